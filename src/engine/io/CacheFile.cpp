/*
 * Reads a file of named blobs in one go, checks it, and serves views into its bytes. The
 * constructor loads the file, Parse turns the image into a name index, and Find looks first at
 * blobs put in this run, then at that index, noting which stored names were asked for. Save uses
 * that note to write a new file from the asked-for and new blobs. Because the index only borrows
 * bytes, the mapping or the read buffer has to outlive it. A stamp of 0 disables loading, keeping
 * and writing alike.
 */
#include "engine/io/CacheFile.h"

#include <fcntl.h>
#include <link.h>
#include <sys/mman.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cstring>
#include <filesystem>
#include <vector>

#include "engine/core/Log.h"
#include "engine/io/FileSystem.h"

namespace dr {
namespace {

// The layout is these 8 bytes, byte order (4), format (4), stamp (8) and count (4), then per blob
// a name length (4), name, size (8) and bytes, and last an 8-byte hash of everything before it. A
// file with no blobs is thus 36 bytes.
constexpr std::string_view kMagic = "DRCACHE\n";
/// Follows the magic as the writing machine holds it: every number and blob
/// after it is in that machine's byte order, so a machine of the other order
/// reads 0x04030201 here and ignores the file.
constexpr uint32_t kByteOrder = 0x01020304u;
constexpr uint64_t kPrime = 0x9E3779B97F4A7C15ull;

uint64_t Mix(uint64_t h, uint64_t word) {
  h ^= word * kPrime;
  h = (h << 31) | (h >> 33);
  return h * 0xBF58476D1CE4E5B9ull;
}

template <typename T>
void Append(std::string& out, T value) {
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
  // The length is compared as 64 bits before it is narrowed, so a huge size read from the file
  // fails here instead of being cut to a small one. `out` borrows the bytes.
  bool Take(uint64_t n, std::string_view& out) {
    if (rest_.size() < n) return false;
    out = rest_.substr(0, static_cast<size_t>(n));
    rest_.remove_prefix(static_cast<size_t>(n));
    return true;
  }
  bool Done() const { return rest_.empty(); }

 private:
  std::string_view rest_;
};

/// The blobs in `bytes`, or nullopt if it is not a whole file of this format
/// written for `stamp`.
std::optional<std::map<std::string, std::string_view>> Parse(std::string_view bytes,
                                                             uint64_t stamp) {
  uint64_t sum = 0;
  if (bytes.size() < kMagic.size() + sizeof sum) return std::nullopt;
  std::memcpy(&sum, bytes.data() + bytes.size() - sizeof sum, sizeof sum);
  std::string_view body = bytes.substr(0, bytes.size() - sizeof sum);
  // The checksum is compared before any field is read, so a truncated file is normally turned away
  // here; the bounds checks in Reader still guard each length.
  if (body.substr(0, kMagic.size()) != kMagic || CacheFile::Hash(body) != sum) return std::nullopt;
  Reader in(body.substr(kMagic.size()));
  uint32_t order = 0, format = 0, count = 0;
  uint64_t fileStamp = 0;
  if (!in.Take(order) || order != kByteOrder) return std::nullopt;
  if (!in.Take(format) || !in.Take(fileStamp) || !in.Take(count)) return std::nullopt;
  if (format != CacheFile::kFormat || fileStamp != stamp) return std::nullopt;
  std::map<std::string, std::string_view> out;
  for (uint32_t i = 0; i < count; ++i) {
    uint32_t nameLength = 0;
    uint64_t size = 0;
    std::string_view name, blob;
    if (!in.Take(nameLength) || !in.Take(nameLength, name) || !in.Take(size) ||
        !in.Take(size, blob))
      return std::nullopt;
    // The name is copied but the blob stays a view into `bytes`. If a name came twice, the later
    // blob would win.
    out[std::string(name)] = blob;
  }
  // Bytes left over after the last blob mean the count and the content disagree, so the whole file
  // is refused.
  if (!in.Done()) return std::nullopt;
  return out;
}

/// The GNU build id note of the main program, found in its loaded headers
/// (no file system needed), or empty.
std::string BuildId() {
  std::string id;
  dl_iterate_phdr(
      [](dl_phdr_info* info, size_t, void* out) -> int {
        // The first object listed is the program itself.
        for (int i = 0; i < info->dlpi_phnum; ++i) {
          const ElfW(Phdr)& ph = info->dlpi_phdr[i];
          if (ph.p_type != PT_NOTE) continue;
          const char* at = reinterpret_cast<const char*>(info->dlpi_addr + ph.p_vaddr);
          const char* end = at + ph.p_memsz;
          while (at + sizeof(ElfW(Nhdr)) <= end) {
            ElfW(Nhdr) note;
            std::memcpy(&note, at, sizeof note);
            const char* name = at + sizeof note;
            // Name and descriptor are each padded to 4 bytes: a 5-byte name takes (5 + 3) & ~3 =
            // 8. The unpadded lengths are still the ones compared and copied below.
            const char* desc = name + ((note.n_namesz + 3) & ~3u);
            const char* next = desc + ((note.n_descsz + 3) & ~3u);
            if (next > end) break;
            if (note.n_type == NT_GNU_BUILD_ID && note.n_namesz == 4 &&
                std::memcmp(name, "GNU", 4) == 0) {
              static_cast<std::string*>(out)->assign(desc, note.n_descsz);
              return 1;
            }
            at = next;
          }
        }
        // A non-zero return ends the walk, so a program without the note gives an empty id rather
        // than the id of some shared library.
        return 1;
      },
      &id);
  return id;
}

/// The executable's path, size and modification time, or empty.
std::string ExecutableIdentity() {
  namespace fs = std::filesystem;
  std::error_code ec;
  fs::path exe = fs::read_symlink("/proc/self/exe", ec);
  if (ec) return {};
  auto size = fs::file_size(exe, ec);
  if (ec) return {};
  auto time = fs::last_write_time(exe, ec);
  if (ec) return {};
  std::string key = exe.string();
  Append(key, static_cast<uint64_t>(size));
  Append(key, static_cast<int64_t>(time.time_since_epoch().count()));
  return key;
}

}  // namespace

uint64_t CacheFile::Hash(std::string_view bytes, uint64_t seed) {
  // Four lanes, so the multiplies of neighbouring words overlap.
  uint64_t lane[4] = {seed ^ 0x243F6A8885A308D3ull, seed ^ 0x13198A2E03707344ull,
                      seed ^ 0xA4093822299F31D0ull, seed ^ 0x082EFA98EC4E6C89ull};
  const char* p = bytes.data();
  size_t n = bytes.size();
  for (; n >= 32; p += 32, n -= 32) {
    for (int i = 0; i < 4; ++i) {
      uint64_t word;
      std::memcpy(&word, p + 8 * i, 8);
      lane[i] = Mix(lane[i], word);
    }
  }
  // The length is mixed in along with the lanes. A 45-byte input takes one 32-byte round, one
  // 8-byte word and a 5-byte tail.
  uint64_t h = Mix(Mix(Mix(Mix(bytes.size(), lane[0]), lane[1]), lane[2]), lane[3]);
  for (; n >= 8; p += 8, n -= 8) {
    uint64_t word;
    std::memcpy(&word, p, 8);
    h = Mix(h, word);
  }
  if (n > 0) {
    uint64_t word = 0;
    std::memcpy(&word, p, n);
    h = Mix(h, word ^ (uint64_t{n} << 56));
  }
  h ^= h >> 29;
  h *= 0x94D049BB133111EBull;
  return h ^ (h >> 32);
}

uint64_t CacheFile::ProgramStamp() {
  std::string identity = BuildId();
  if (identity.empty()) identity = ExecutableIdentity();
  if (identity.empty()) return 0;
  const uint64_t stamp = Hash(identity, kFormat);
  // 0 is kept to mean "no stamp", so a hash that happens to be 0 becomes 1.
  return stamp == 0 ? 1 : stamp;
}

uint64_t CacheFile::FolderStamp(const std::string& folder, uint64_t seed) {
  namespace fs = std::filesystem;
  std::vector<std::string> files;
  std::error_code ec;
  for (fs::recursive_directory_iterator it(folder, ec), end; !ec && it != end; it.increment(ec))
    if (it->is_regular_file(ec)) files.push_back(fs::relative(it->path(), folder, ec).string());
  // Directory iteration order is unspecified; without the sort the same files could give different
  // stamps.
  std::sort(files.begin(), files.end());
  uint64_t h = Hash(folder, seed);
  for (const std::string& file : files) {
    auto bytes = FileSystem::ReadText(folder + "/" + file);
    h = Hash(file, h);
    // A file that ReadText refuses, including one over its size cap, counts as this fixed marker,
    // so it still affects the stamp.
    h = Hash(bytes ? *bytes : std::string_view("\0unreadable", 11), h);
  }
  return h == 0 ? 1 : h;
}

CacheFile::CacheFile(std::string path, uint64_t stamp) : path_(std::move(path)), stamp_(stamp) {
  // The IsFile test keeps a first start quiet, since ReadText logs an error for a missing file.
  if (stamp_ != 0 && FileSystem::IsFile(path_)) Load();
}

CacheFile::~CacheFile() {
  if (mapped_) ::munmap(const_cast<char*>(mapped_), mappedSize_);
}

void CacheFile::Load() {
  // Mapped, the file's pages come straight from the page cache: a start
  // neither copies nor zero-fills megabytes it only reads.
  std::string_view bytes;
  const int fd = ::open(path_.c_str(), O_RDONLY | O_CLOEXEC);
  struct stat info {};
  if (fd >= 0 && ::fstat(fd, &info) == 0 && info.st_size > 0) {
    void* at = ::mmap(nullptr, static_cast<size_t>(info.st_size), PROT_READ, MAP_PRIVATE, fd, 0);
    if (at != MAP_FAILED) {
      mapped_ = static_cast<const char*>(at);
      mappedSize_ = static_cast<size_t>(info.st_size);
      bytes = std::string_view(mapped_, mappedSize_);
    }
  }
  // A mapping stays valid after its descriptor is closed.
  if (fd >= 0) ::close(fd);
  if (!mapped_) {
    auto text = FileSystem::ReadText(path_);
    if (!text) return;
    // The text is moved into the member before the view is taken, because moving a short string
    // can copy its characters to a new address.
    read_ = std::move(*text);
    bytes = read_;
  }
  auto blobs = Parse(bytes, stamp_);
  if (!blobs) {
    DR_LOG_INFO("cache {} is stale or damaged; making it afresh", path_);
    return;
  }
  stored_ = std::move(*blobs);
}

std::vector<std::string> CacheFile::Names() const {
  std::vector<std::string> names;
  for (const auto& [name, blob] : stored_) names.push_back(name);
  return names;
}

std::optional<std::string_view> CacheFile::Find(const std::string& name) {
  // A view of a new blob points into `fresh_`, so it holds only until the next Put of the same
  // name.
  if (auto it = fresh_.find(name); it != fresh_.end()) return std::string_view(it->second);
  auto it = stored_.find(name);
  if (it == stored_.end()) return std::nullopt;
  used_.insert(name);
  return it->second;
}

void CacheFile::Put(const std::string& name, std::string bytes) {
  if (stamp_ == 0) return;
  used_.erase(name);
  fresh_[name] = std::move(bytes);
}

bool CacheFile::Save() {
  if (stamp_ == 0 || fresh_.empty()) return true;
  // These are views into `fresh_` and the loaded file, so neither may change until `out` is built.
  // With a and b stored, finding a and putting c writes a and c; b is dropped.
  std::map<std::string_view, std::string_view> blobs(fresh_.begin(), fresh_.end());
  // `at` finds every name, as Find adds to `used_` only what it found in `stored_`, which is not
  // changed after loading.
  for (const std::string& name : used_) blobs.emplace(name, stored_.at(name));
  std::string out(kMagic);
  Append(out, kByteOrder);
  Append(out, kFormat);
  Append(out, stamp_);
  Append(out, static_cast<uint32_t>(blobs.size()));
  for (const auto& [name, blob] : blobs) {
    Append(out, static_cast<uint32_t>(name.size()));
    out += name;
    Append(out, static_cast<uint64_t>(blob.size()));
    out += blob;
  }
  // The hash is computed before Append grows `out`, so it covers exactly the body that Parse will
  // hash.
  Append(out, Hash(out));
  if (FileSystem::WriteTextAtomic(path_, out)) {
    DR_LOG_INFO("cache {} written", path_);
    return true;
  }
  DR_LOG_WARN("cannot write the cache {}", path_);
  return false;
}

}  // namespace dr
