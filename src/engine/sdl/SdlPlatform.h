#pragma once
/// SDL's lifetime for one run of the app: SDL_Init on construction (video and
/// events; audio too unless headless), SDL_Quit on destruction. Headless runs
/// use SDL's dummy video driver so no display is needed.
#include <string>

namespace dr {

class SdlPlatform {
 public:
  /// `appId`: the desktop's name for the app's windows.
  SdlPlatform(bool headless, const char* appId);
  ~SdlPlatform();
  SdlPlatform(const SdlPlatform&) = delete;
  SdlPlatform& operator=(const SdlPlatform&) = delete;

  /// False if SDL could not start; Error() says why.
  bool Ok() const { return ok_; }
  const std::string& Error() const { return error_; }

  /// SDL's per-user folder for the app (created by SDL), without a trailing
  /// slash; empty if SDL cannot tell.
  static std::string PrefPath(const std::string& org, const std::string& app);
  /// The folder holding the executable, without a trailing slash; empty if unknown.
  static std::string BasePath();

 private:
  bool ok_ = false;
  std::string error_;
};

}  // namespace dr
