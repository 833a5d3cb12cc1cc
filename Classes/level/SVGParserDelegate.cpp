/*
 * Empty defaults let a delegate implement the body callback alone.
 */
#include "Classes/level/SVGParserDelegate.h"

SVGParserDelegate::~SVGParserDelegate() = default;

void SVGParserDelegate::pathRead(const std::vector<Edge>&, const std::string&) {}
