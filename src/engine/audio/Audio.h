#pragma once
/// The audio backend of the run. It starts as a SilentAudioBackend; the app
/// hands in the mixer backend once a device is open (SdlMixerBackend::Create)
/// and hands it back (SetBackend(nullptr)) before shutting SDL down.
///
/// Replacing the backend drops every voice of the old one: sources notice and
/// read as stopped, and their next Play starts on the new backend.
#include <cstdint>
#include <memory>

#include "engine/audio/AudioBackend.h"

namespace dr {

class Audio {
 public:
  /// The current backend (makes the silent one and joins the frame on first use).
  static AudioBackend& Backend();
  /// Installs `backend`; nullptr installs a fresh silent backend.
  static void SetBackend(std::unique_ptr<AudioBackend> backend);
  /// Counts SetBackend calls, so a voice id can be tied to the backend that made it.
  static uint64_t Generation();
};

}  // namespace dr
