#pragma once
/// PNG files through libpng (screenshots, checks of drawn frames).
#include <string>

#include "engine/render/Image.h"

namespace dr {

/// Writes `image` as a PNG at `path`; false with `error` set on failure.
bool SavePng(const Image& image, const std::string& path, std::string* error = nullptr);
/// Reads a PNG into RGBA8; false with `error` set on failure.
bool LoadPng(const std::string& path, Image& out, std::string* error = nullptr);

}  // namespace dr
