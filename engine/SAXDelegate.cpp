/*
 * Defines the interface's virtual destructor out of line, giving its vtable one home.
 */
#include "engine/SAXDelegate.h"

namespace engine {

SAXDelegate::~SAXDelegate() = default;

}  // namespace engine
