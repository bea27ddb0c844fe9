#pragma once
/// SDL_mixer, loaded when a sound device is first opened rather than with the
/// program: headless runs and tests never pay for the library and the dozens
/// of decoder libraries it brings, and a start does not wait for them before
/// the window has anything to show. Get() loads it once (the system's
/// library names, "libSDL2_mixer-2.0.so.0" first) and returns its functions,
/// or nullptr with `error` set when it cannot be found; the game then plays
/// silently. Only the functions the mixer backend calls are listed.
#include <SDL_mixer.h>

#include <string>

namespace dr {

struct SdlMixerLibrary {
  decltype(&::Mix_OpenAudio) OpenAudio;
  decltype(&::Mix_CloseAudio) CloseAudio;
  decltype(&::Mix_QuerySpec) QuerySpec;
  decltype(&::Mix_AllocateChannels) AllocateChannels;
  decltype(&::Mix_QuickLoad_RAW) QuickLoad_RAW;
  decltype(&::Mix_FreeChunk) FreeChunk;
  decltype(&::Mix_PlayChannel) PlayChannel;
  decltype(&::Mix_HaltChannel) HaltChannel;
  decltype(&::Mix_Pause) Pause;
  decltype(&::Mix_Resume) Resume;
  decltype(&::Mix_Volume) Volume;
  decltype(&::Mix_Playing) Playing;
  decltype(&::Mix_GetChunk) GetChunk;

  static const SdlMixerLibrary* Get(std::string& error);
};

}  // namespace dr
