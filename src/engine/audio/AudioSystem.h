#pragma once
/// Joins the audio backend to the frame: at the start of every frame it calls
/// Audio::Backend().Update(Time::unscaledDeltaTime()). Audio follows unscaled
/// time, as a sound card does: a paused game (time scale 0) still hears its
/// music, and a headless run with a fixed frame time advances the silent
/// backend by exactly that time per frame. Audio registers it on first use.
#include "engine/core/Engine.h"

namespace dr {

class AudioSystem : public EngineSystem {
 public:
  void BeginFrame() override;
  int Order() const override { return 50; }
};

}  // namespace dr
