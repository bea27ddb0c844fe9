/*
 * Keeps the process's one audio backend in a static built on first use, together with the system
 * that updates it. SetBackend swaps the backend and raises a generation number, by which holders
 * of voice ids can tell that theirs are stale.
 */
#include "engine/audio/Audio.h"

#include "engine/audio/AudioSystem.h"
#include "engine/audio/SilentAudioBackend.h"
#include "engine/core/Engine.h"

namespace dr {
namespace {

struct AudioState {
  AudioState() : backend(std::make_unique<SilentAudioBackend>()) {
    // Engine::Get() finishes constructing first, so it outlives this state.
    Engine::Get().AddSystem(&system);
  }
  ~AudioState() { Engine::Get().RemoveSystem(&system); }

  std::unique_ptr<AudioBackend> backend;
  AudioSystem system;
  // Starts at 1 so that the 0 in a new AudioSource matches no backend.
  uint64_t generation = 1;
};

AudioState& State() {
  static AudioState state;
  return state;
}

}  // namespace

AudioBackend& Audio::Backend() { return *State().backend; }

void Audio::SetBackend(std::unique_ptr<AudioBackend> backend) {
  AudioState& s = State();
  s.backend = backend ? std::move(backend) : std::make_unique<SilentAudioBackend>();
  s.generation++;
}

uint64_t Audio::Generation() { return State().generation; }

}  // namespace dr
