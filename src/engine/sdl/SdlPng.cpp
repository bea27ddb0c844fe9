/*
 * Moves RGBA8 images to and from PNG files with libpng's simplified API, reporting failure through
 * the return value and an optional message.
 */
#include "engine/sdl/SdlPng.h"

#include <png.h>

namespace dr {

bool SavePng(const Image& image, const std::string& path, std::string* error) {
  if (image.Empty()) {
    if (error) *error = "the image is empty";
    return false;
  }
  png_image png{};
  png.version = PNG_IMAGE_VERSION;
  png.width = static_cast<png_uint_32>(image.width);
  png.height = static_cast<png_uint_32>(image.height);
  png.format = PNG_FORMAT_RGBA;
  const bool ok = png_image_write_to_file(&png, path.c_str(), 0, image.pixels.data(), 0, nullptr);
  if (!ok && error) *error = "cannot write " + path + ": " + png.message;
  png_image_free(&png);
  return ok;
}

bool LoadPng(const std::string& path, Image& out, std::string* error) {
  png_image png{};
  png.version = PNG_IMAGE_VERSION;
  if (!png_image_begin_read_from_file(&png, path.c_str())) {
    if (error) *error = "cannot read " + path + ": " + png.message;
    png_image_free(&png);
    return false;
  }
  // Set only after the header is read, since that step fills format with the file's own; libpng
  // then converts the pixels to four bytes each, matching the buffer.
  png.format = PNG_FORMAT_RGBA;
  Image image(static_cast<int>(png.width), static_cast<int>(png.height));
  if (!png_image_finish_read(&png, nullptr, image.pixels.data(), 0, nullptr)) {
    if (error) *error = "cannot read " + path + ": " + png.message;
    png_image_free(&png);
    return false;
  }
  // Assigned last, so a failed read leaves out untouched; png_image_finish_read has already
  // released libpng's state.
  out = std::move(image);
  return true;
}

}  // namespace dr
