/*
 * Gives the abstract audio interface its out-of-line virtual destructor.
 */
#include "engine/AudioBackend.h"

namespace engine {

AudioBackend::~AudioBackend() = default;

}  // namespace engine
