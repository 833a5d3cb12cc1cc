/*
 * Prints one int through snprintf into a fixed stack buffer, which bounds the result's length.
 */
#include "Classes/app/NumberText.h"

#include <cstdio>

std::string NumberText::decimal(int number) {
    return formatted("%d", number);
}

std::string NumberText::formatted(const char* format, int number) {
    char text[64];
    std::snprintf(text, sizeof text, format, number);
    return text;
}
