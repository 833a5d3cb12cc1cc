#pragma once

// The menus' consistency check: a message box titled "Assert error" naming
// the class source, the handler and the line. It never stops the game.
class MenuAssert {
public:
    static void report(const char* source, const char* function, int line);
};
