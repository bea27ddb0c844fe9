#include "engine/sdl/SdlTextRasterizer.h"

#include <SDL.h>
#include <SDL_ttf.h>
#include <fcntl.h>
#include <fontconfig/fontconfig.h>
#include <sys/mman.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <filesystem>

#include "engine/core/Log.h"

namespace dr {
namespace {

constexpr int kMinSize = 1;
constexpr int kMaxSize = 512;

/// Lower-cased family without spaces, so "WenQuanYi Micro Hei" matches
/// "WenQuanYi Micro Hei,文泉驿微米黑" style lists loosely.
std::string Squash(std::string s) {
  s.erase(std::remove(s.begin(), s.end(), ' '), s.end());
  std::transform(s.begin(), s.end(), s.begin(), [](unsigned char c) { return std::tolower(c); });
  return s;
}

std::string FontconfigMatch(const char* family) {
  if (!FcInit()) return {};
  std::string result;
  FcPattern* pattern = FcNameParse(reinterpret_cast<const FcChar8*>(family));
  FcConfigSubstitute(nullptr, pattern, FcMatchPattern);
  FcDefaultSubstitute(pattern);
  FcResult res = FcResultNoMatch;
  FcPattern* match = FcFontMatch(nullptr, pattern, &res);
  if (match) {
    FcChar8* file = nullptr;
    FcChar8* found = nullptr;
    // fontconfig always answers with something; take it only if it is the family asked for.
    bool same = FcPatternGetString(match, FC_FAMILY, 0, &found) == FcResultMatch &&
                Squash(reinterpret_cast<const char*>(found)).find(Squash(family)) == 0;
    if (same && FcPatternGetString(match, FC_FILE, 0, &file) == FcResultMatch)
      result = reinterpret_cast<const char*>(file);
    FcPatternDestroy(match);
  }
  FcPatternDestroy(pattern);
  return result;
}

}  // namespace

std::string SdlTextRasterizer::FindFont() {
  // The font package's own file is the font asked for; starting fontconfig
  // (it reads its whole configuration and cache) costs more than the rest of
  // the text set-up, so it is only asked when that file is not there.
  std::error_code ec;
  if (std::filesystem::is_regular_file(kFallbackPath, ec)) return kFallbackPath;
  return FontconfigMatch(kFamily);
}

SdlTextRasterizer::SdlTextRasterizer(const std::string& fontPath) {
  if (TTF_Init() != 0) {
    error_ = std::string("cannot start SDL_ttf: ") + TTF_GetError();
    return;
  }
  ttfStarted_ = true;
  path_ = fontPath.empty() ? FindFont() : fontPath;
  if (path_.empty()) {
    error_ = std::string("cannot find the font \"") + kFamily +
             "\" (install fonts-wqy-microhei or pass --font PATH)";
    return;
  }
  MapFontFile();
  // Open one size now so a wrong path is reported at start-up, not at the first label.
  if (!Font(16)) return;
  ok_ = true;
}

SdlTextRasterizer::~SdlTextRasterizer() {
  for (auto& [size, font] : fonts_) TTF_CloseFont(font);
  if (ttfStarted_) TTF_Quit();
  if (mapped_) ::munmap(mapped_, mappedSize_);
}

void SdlTextRasterizer::MapFontFile() {
  // Every size opens the file again and reads its tables: from memory that
  // costs no system calls, and only the parts read are ever loaded.
  const int fd = ::open(path_.c_str(), O_RDONLY | O_CLOEXEC);
  if (fd < 0) return;
  struct stat info {};
  if (::fstat(fd, &info) == 0 && info.st_size > 0) {
    void* at = ::mmap(nullptr, static_cast<size_t>(info.st_size), PROT_READ, MAP_PRIVATE, fd, 0);
    if (at != MAP_FAILED) {
      mapped_ = at;
      mappedSize_ = static_cast<size_t>(info.st_size);
    }
  }
  ::close(fd);
}

TTF_Font* SdlTextRasterizer::Font(int pixelSize) {
  pixelSize = std::clamp(pixelSize, kMinSize, kMaxSize);
  if (auto it = fonts_.find(pixelSize); it != fonts_.end()) return it->second;
  if (!ttfStarted_ || path_.empty()) return nullptr;
  TTF_Font* font =
      mapped_
          ? TTF_OpenFontRW(SDL_RWFromConstMem(mapped_, static_cast<int>(mappedSize_)), 1, pixelSize)
          : TTF_OpenFont(path_.c_str(), pixelSize);
  if (!font) {
    error_ = "cannot open the font " + path_ + ": " + TTF_GetError();
    DR_LOG_ERROR("{}", error_);
    return nullptr;
  }
  fonts_[pixelSize] = font;
  return font;
}

Image SdlTextRasterizer::Rasterize(const std::string& utf8, int pixelSize) {
  ++calls_;
  pixelSize = std::clamp(pixelSize, kMinSize, kMaxSize);
  // Outlined titles draw one text several times over: rasterise it once.
  const auto key = std::make_pair(pixelSize, utf8);
  if (auto it = recent_.find(key); it != recent_.end()) return it->second;
  Image out = RasterizeNow(utf8, pixelSize);
  const size_t bytes = out.pixels.size() * sizeof(Rgba8);
  if (bytes > kRecentBytes) return out;
  if (recentBytes_ + bytes > kRecentBytes) {
    recent_.clear();
    recentBytes_ = 0;
  }
  recentBytes_ += bytes;
  recent_.emplace(key, out);
  return out;
}

Image SdlTextRasterizer::RasterizeNow(const std::string& utf8, int pixelSize) {
  TTF_Font* font = Font(pixelSize);
  if (!font || utf8.empty()) return {};
  // Wrapped rendering honours '\n' in labels; width 0 wraps only there.
  SDL_Surface* glyphs =
      TTF_RenderUTF8_Blended_Wrapped(font, utf8.c_str(), SDL_Color{255, 255, 255, 255}, 0);
  if (!glyphs) {
    DR_LOG_WARN("cannot draw text: {}", TTF_GetError());
    return {};
  }
  SDL_Surface* rgba = SDL_ConvertSurfaceFormat(glyphs, SDL_PIXELFORMAT_RGBA32, 0);
  SDL_FreeSurface(glyphs);
  if (!rgba) return {};
  Image out(rgba->w, rgba->h);
  for (int y = 0; y < rgba->h; ++y)
    SDL_memcpy(&out.At(0, y), static_cast<const Uint8*>(rgba->pixels) + y * rgba->pitch,
               static_cast<size_t>(rgba->w) * 4);
  SDL_FreeSurface(rgba);
  return out;
}

Vector2 SdlTextRasterizer::Measure(const std::string& utf8, int pixelSize) {
  pixelSize = std::clamp(pixelSize, kMinSize, kMaxSize);
  // Wrapping measures text a character at a time: the same few again and again.
  auto key = std::make_pair(pixelSize, utf8);
  if (auto it = measured_.find(key); it != measured_.end()) return it->second;
  TTF_Font* font = Font(pixelSize);
  if (!font) return {};
  if (measured_.size() >= kMeasuredCount) measured_.clear();
  return measured_[std::move(key)] = MeasureNow(font, utf8);
}

Vector2 SdlTextRasterizer::MeasureNow(TTF_Font* font, const std::string& utf8) {
  // Lines are measured one by one, as Rasterize stacks them.
  float width = 0;
  int lines = 0;
  size_t start = 0;
  while (start <= utf8.size()) {
    size_t nl = utf8.find('\n', start);
    if (nl == std::string::npos) nl = utf8.size();
    std::string line = utf8.substr(start, nl - start);
    int w = 0, h = 0;
    if (!line.empty() && TTF_SizeUTF8(font, line.c_str(), &w, &h) == 0)
      width = std::max(width, static_cast<float>(w));
    ++lines;
    start = nl + 1;
  }
  if (utf8.empty()) return {0, 0};
  return {width, static_cast<float>(lines * TTF_FontLineSkip(font))};
}

}  // namespace dr
