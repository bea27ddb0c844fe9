/*
 * Finds SDL_mixer at run time instead of linking to it, so a missing library becomes an error text
 * rather than a failed start. Get runs Load once; Load opens the shared object, Bind fills the
 * function table one symbol at a time, and a table with a gap is not handed out.
 */
#include "engine/sdl/SdlMixerLibrary.h"

#include <dlfcn.h>

#include <mutex>

namespace dr {
namespace {

// Tried in order: the versioned runtime name first, then the plain name that development packages
// usually add.
constexpr const char* kNames[] = {"libSDL2_mixer-2.0.so.0", "libSDL2_mixer.so"};

struct Loaded {
  SdlMixerLibrary functions{};
  bool ok = false;
  std::string error;
};

template <typename F>
bool Bind(void* library, const char* name, F& out, std::string& error) {
  out = reinterpret_cast<F>(dlsym(library, name));
  if (!out) error = std::string("SDL_mixer has no ") + name;
  return out != nullptr;
}

Loaded Load() {
  Loaded l;
  void* library = nullptr;
  for (const char* name : kNames)
    if ((library = dlopen(name, RTLD_NOW | RTLD_LOCAL))) break;
  if (!library) {
    const char* why = dlerror();
    l.error = std::string("cannot load SDL_mixer: ") + (why ? why : "not found");
    return l;
  }
  // Kept loaded for the rest of the process: chunks and channels live in it.
  SdlMixerLibrary& f = l.functions;
  std::string& e = l.error;
  // The chain stops at the first symbol that is absent, so the error names that one.
  l.ok = Bind(library, "Mix_OpenAudio", f.OpenAudio, e) &&
         Bind(library, "Mix_CloseAudio", f.CloseAudio, e) &&
         Bind(library, "Mix_QuerySpec", f.QuerySpec, e) &&
         Bind(library, "Mix_AllocateChannels", f.AllocateChannels, e) &&
         Bind(library, "Mix_QuickLoad_RAW", f.QuickLoad_RAW, e) &&
         Bind(library, "Mix_FreeChunk", f.FreeChunk, e) &&
         Bind(library, "Mix_PlayChannel", f.PlayChannel, e) &&
         Bind(library, "Mix_HaltChannel", f.HaltChannel, e) &&
         Bind(library, "Mix_Pause", f.Pause, e) && Bind(library, "Mix_Resume", f.Resume, e) &&
         Bind(library, "Mix_Volume", f.Volume, e) && Bind(library, "Mix_Playing", f.Playing, e) &&
         Bind(library, "Mix_GetChunk", f.GetChunk, e);
  return l;
}

}  // namespace

// A failed load is remembered too: later calls return nullptr with the same error and do not try
// again. On success error is left alone.
const SdlMixerLibrary* SdlMixerLibrary::Get(std::string& error) {
  static std::once_flag once;
  static Loaded loaded;
  std::call_once(once, [] { loaded = Load(); });
  if (!loaded.ok) error = loaded.error;
  return loaded.ok ? &loaded.functions : nullptr;
}

}  // namespace dr
