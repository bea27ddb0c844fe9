#include "engine/render/ArtCache.h"

#include <cstring>

namespace dr {
namespace {

constexpr uint32_t kMaxSide = 8192;

ArtCache* active = nullptr;

/// A blob is the width and height (32 bits each) and then the RGBA pixels.
bool Decode(std::string_view blob, int w, int h, Image& out) {
  uint32_t size[2] = {0, 0};
  if (blob.size() < sizeof size) return false;
  std::memcpy(size, blob.data(), sizeof size);
  if (size[0] != static_cast<uint32_t>(w) || size[1] != static_cast<uint32_t>(h)) return false;
  if (w <= 0 || h <= 0 || size[0] > kMaxSide || size[1] > kMaxSide) return false;
  const size_t bytes = size_t{size[0]} * size[1] * sizeof(Rgba8);
  if (blob.size() != sizeof size + bytes) return false;
  out.width = w;
  out.height = h;
  out.pixels.resize(size_t{size[0]} * size[1]);
  std::memcpy(out.pixels.data(), blob.data() + sizeof size, bytes);
  return true;
}

std::string Encode(const Image& image) {
  const uint32_t size[2] = {static_cast<uint32_t>(image.width),
                            static_cast<uint32_t>(image.height)};
  std::string out(reinterpret_cast<const char*>(size), sizeof size);
  out.append(reinterpret_cast<const char*>(image.pixels.data()),
             image.pixels.size() * sizeof(Rgba8));
  return out;
}

}  // namespace

ArtCache::ArtCache(std::string path, uint64_t stamp) : file_(std::move(path), stamp) {}

Image ArtCache::Get(const std::string& name, int w, int h, const std::function<Image()>& paint) {
  // A name painted again in one run (a sprite replaced) is its own picture:
  // the n-th ask for a name is the n-th picture, in the order they come.
  const int earlier = asks_[name]++;
  const std::string key = earlier == 0 ? name : name + "#" + std::to_string(earlier);
  Image image;
  if (auto blob = file_.Find(key); blob && Decode(*blob, w, h, image)) return image;
  ++painted_;
  image = paint();
  file_.Put(key, Encode(image));
  return image;
}

bool ArtCache::Save() { return file_.Save(); }

uint64_t ArtCache::ProgramStamp() { return CacheFile::ProgramStamp(); }

uint64_t ArtCache::Stamp(const std::string& contentFolder) {
  const uint64_t program = ProgramStamp();
  return program == 0 ? 0 : CacheFile::FolderStamp(contentFolder, program);
}

ArtCache* ArtCache::Active() { return active; }

ArtCache::Use::Use(ArtCache& cache) : before_(active) { active = &cache; }

ArtCache::Use::~Use() { active = before_; }

}  // namespace dr
