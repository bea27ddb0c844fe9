#include "engine/render/ArtCache.h"

#include <cstring>
#include <filesystem>
#include <optional>
#include <string_view>

#include "engine/core/Log.h"
#include "engine/io/FileSystem.h"

namespace dr {
namespace {

constexpr std::string_view kMagic = "DRART\n";
constexpr std::size_t kMaxSide = 8192;

uint64_t Fnv(std::string_view bytes, uint64_t h = 1469598103934665603ull) {
  for (unsigned char c : bytes) h = (h ^ c) * 1099511628211ull;
  return h;
}

template <typename T>
void Put(std::string& out, T value) {
  out.append(reinterpret_cast<const char*>(&value), sizeof value);
}

/// Reads fixed-size values off the front of the file; fails once it runs out.
class Reader {
 public:
  explicit Reader(std::string_view bytes) : rest_(bytes) {}
  template <typename T>
  bool Take(T& value) {
    if (rest_.size() < sizeof value) return false;
    std::memcpy(&value, rest_.data(), sizeof value);
    rest_.remove_prefix(sizeof value);
    return true;
  }
  bool Take(std::size_t n, std::string_view& out) {
    if (rest_.size() < n) return false;
    out = rest_.substr(0, n);
    rest_.remove_prefix(n);
    return true;
  }
  bool Done() const { return rest_.empty(); }

 private:
  std::string_view rest_;
};

bool ReadPicture(Reader& in, std::map<std::string, Image>& out) {
  uint32_t nameLength = 0, w = 0, h = 0;
  std::string_view name, pixels;
  if (!in.Take(nameLength) || !in.Take(nameLength, name) || !in.Take(w) || !in.Take(h))
    return false;
  if (w == 0 || h == 0 || w > kMaxSide || h > kMaxSide) return false;
  if (!in.Take(std::size_t{w} * h * sizeof(Rgba8), pixels)) return false;
  Image image(static_cast<int>(w), static_cast<int>(h));
  std::memcpy(image.pixels.data(), pixels.data(), pixels.size());
  out[std::string(name)] = std::move(image);
  return true;
}

/// The pictures in `bytes`, or nullopt if it is not a whole file of this
/// format written for `stamp`.
std::optional<std::map<std::string, Image>> Parse(std::string_view bytes, uint64_t stamp) {
  uint64_t sum = 0;
  if (bytes.size() < kMagic.size() + sizeof sum) return std::nullopt;
  std::memcpy(&sum, bytes.data() + bytes.size() - sizeof sum, sizeof sum);
  std::string_view body = bytes.substr(0, bytes.size() - sizeof sum);
  if (body.substr(0, kMagic.size()) != kMagic || Fnv(body) != sum) return std::nullopt;
  Reader in(body.substr(kMagic.size()));
  uint32_t format = 0, count = 0;
  uint64_t fileStamp = 0;
  if (!in.Take(format) || !in.Take(fileStamp) || !in.Take(count)) return std::nullopt;
  if (format != ArtCache::kFormat || fileStamp != stamp) return std::nullopt;
  std::map<std::string, Image> out;
  for (uint32_t i = 0; i < count; ++i)
    if (!ReadPicture(in, out)) return std::nullopt;
  if (!in.Done()) return std::nullopt;
  return out;
}

}  // namespace

ArtCache::ArtCache(std::string path, uint64_t stamp) : path_(std::move(path)), stamp_(stamp) {
  if (stamp_ != 0 && FileSystem::IsFile(path_)) Load();
}

void ArtCache::Load() {
  auto bytes = FileSystem::ReadText(path_);
  if (!bytes) return;
  auto pictures = Parse(*bytes, stamp_);
  if (!pictures) {
    DR_LOG_INFO("art cache {} is stale or damaged; painting afresh", path_);
    return;
  }
  stored_ = std::move(*pictures);
}

Image ArtCache::Get(const std::string& name, int w, int h, const std::function<Image()>& paint) {
  auto it = stored_.find(name);
  if (it != stored_.end() && it->second.width == w && it->second.height == h) {
    used_[name] = it->second;
    return it->second;
  }
  ++painted_;
  Image image = paint();
  if (stamp_ != 0) used_[name] = image;
  return image;
}

bool ArtCache::Save() {
  if (stamp_ == 0 || painted_ == 0) return true;
  std::string out(kMagic);
  Put(out, kFormat);
  Put(out, stamp_);
  Put(out, static_cast<uint32_t>(used_.size()));
  for (const auto& [name, image] : used_) {
    Put(out, static_cast<uint32_t>(name.size()));
    out += name;
    Put(out, static_cast<uint32_t>(image.width));
    Put(out, static_cast<uint32_t>(image.height));
    out.append(reinterpret_cast<const char*>(image.pixels.data()),
               image.pixels.size() * sizeof(Rgba8));
  }
  Put(out, Fnv(out));
  if (FileSystem::WriteTextAtomic(path_, out)) return true;
  DR_LOG_WARN("cannot write the art cache {}", path_);
  return false;
}

uint64_t ArtCache::ProgramStamp() {
  namespace fs = std::filesystem;
  std::error_code ec;
  fs::path exe = fs::read_symlink("/proc/self/exe", ec);
  if (ec) return 0;
  auto size = fs::file_size(exe, ec);
  if (ec) return 0;
  auto time = fs::last_write_time(exe, ec);
  if (ec) return 0;
  std::string key = exe.string();
  Put(key, static_cast<uint64_t>(size));
  Put(key, static_cast<int64_t>(time.time_since_epoch().count()));
  uint64_t stamp = Fnv(key);
  return stamp == 0 ? 1 : stamp;
}

}  // namespace dr
