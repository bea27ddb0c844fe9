#include "engine/sdl/SdlPng.h"

#include <SDL.h>
#include <SDL_image.h>

namespace dr {

bool SavePng(const Image& image, const std::string& path, std::string* error) {
  if (image.Empty()) {
    if (error) *error = "the image is empty";
    return false;
  }
  // SDL only reads the pixels here, the const_cast never writes through them.
  SDL_Surface* s =
      SDL_CreateRGBSurfaceWithFormatFrom(const_cast<Rgba8*>(image.pixels.data()), image.width,
                                         image.height, 32, image.width * 4, SDL_PIXELFORMAT_RGBA32);
  if (!s) {
    if (error) *error = std::string("cannot wrap the image: ") + SDL_GetError();
    return false;
  }
  bool ok = IMG_SavePNG(s, path.c_str()) == 0;
  if (!ok && error) *error = "cannot write " + path + ": " + IMG_GetError();
  SDL_FreeSurface(s);
  return ok;
}

bool LoadPng(const std::string& path, Image& out, std::string* error) {
  SDL_Surface* loaded = IMG_Load(path.c_str());
  if (!loaded) {
    if (error) *error = "cannot read " + path + ": " + IMG_GetError();
    return false;
  }
  SDL_Surface* rgba = SDL_ConvertSurfaceFormat(loaded, SDL_PIXELFORMAT_RGBA32, 0);
  SDL_FreeSurface(loaded);
  if (!rgba) {
    if (error) *error = std::string("cannot convert ") + path + ": " + SDL_GetError();
    return false;
  }
  out = Image(rgba->w, rgba->h);
  for (int y = 0; y < rgba->h; ++y)
    SDL_memcpy(&out.At(0, y), static_cast<const Uint8*>(rgba->pixels) + y * rgba->pitch,
               static_cast<size_t>(rgba->w) * 4);
  SDL_FreeSurface(rgba);
  return true;
}

}  // namespace dr
