#pragma once

#include <string>

// Texts made from one whole number: labels, counters and numbered frame names.
class NumberText {
public:
    // The number in decimal ("-12").
    static std::string decimal(int number);
    // format (a fixed pattern holding one %d) filled with number; cut to 63 bytes.
    static std::string formatted(const char* format, int number);
};
