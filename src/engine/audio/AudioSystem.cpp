/*
 * Advances the current audio backend at the start of a frame.
 */
#include "engine/audio/AudioSystem.h"

#include "engine/audio/Audio.h"
#include "engine/core/Time.h"

namespace dr {

void AudioSystem::BeginFrame() { Audio::Backend().Update(Time::unscaledDeltaTime()); }

}  // namespace dr
