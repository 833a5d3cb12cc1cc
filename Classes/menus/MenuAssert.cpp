/*
 * Formats where a check failed, cut to 255 characters, and shows it in a message box.
 */
#include "Classes/menus/MenuAssert.h"

#include <cstdio>

#include "engine/MessageBox.h"

void MenuAssert::report(const char* source, const char* function, int line) {
    char text[256];
    std::snprintf(text, sizeof text, "%s function:%s line:%d", source, function, line);
    engine::messageBox(text, "Assert error");
}
