#include "Classes/level/SVGParserDelegate.h"

SVGParserDelegate::~SVGParserDelegate() = default;
