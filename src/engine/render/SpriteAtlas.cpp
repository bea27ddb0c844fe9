/*
 * Collects named images, packs them into square texture pages and keeps the Sprite objects that
 * point into those pages. Add, called directly or through Paint and the pixel-map loaders, only
 * stores the image and leaves the sprite's texture at 0. Build then makes the silhouettes, packs
 * everything, uploads the pages and writes texture and rect into each packed sprite. All functions
 * share one static state, and sprite objects are reused by name, so a pointer handed out earlier
 * sees the new contents after a rebuild.
 */
#include "engine/render/SpriteAtlas.h"

#include <algorithm>
#include <filesystem>
#include <map>
#include <memory>
#include <numeric>

#include "engine/core/Log.h"
#include "engine/render/ArtCache.h"
#include "engine/render/PixelMap.h"

namespace dr {
namespace {

/// Skyline bottom-left packing: the used area's top edge is kept as a list of
/// horizontal segments; each rectangle goes where its top ends lowest.
class Skyline {
 public:
  explicit Skyline(int size) : size_(size) { segments_.push_back({0, 0, size}); }

  /// The top-left corner for a w x h rectangle, or false if it does not fit.
  bool Insert(int w, int h, int& outX, int& outY) {
    // One more than any top Fits can accept, so the first segment that fits is taken.
    int bestTop = size_ + 1, bestX = 0, bestIndex = -1;
    for (size_t i = 0; i < segments_.size(); ++i) {
      int y = 0;
      if (!Fits(i, w, h, y)) continue;
      if (y + h < bestTop || (y + h == bestTop && segments_[i].x < bestX)) {
        bestTop = y + h;
        bestX = segments_[i].x;
        bestIndex = static_cast<int>(i);
      }
    }
    if (bestIndex < 0) return false;
    outX = bestX;
    outY = bestTop - h;
    Raise(static_cast<size_t>(bestIndex), w, bestTop);
    return true;
  }

 private:
  struct Segment {
    int x, y, w;
  };

  /// Whether w x h fits with its left edge at segment i; y is where it rests.
  bool Fits(size_t i, int w, int h, int& y) const {
    // The segments span the full width without gaps, so only the right edge has to be checked
    // before walking along them.
    if (segments_[i].x + w > size_) return false;
    int remaining = w;
    y = 0;
    for (size_t j = i; remaining > 0; ++j) {
      if (j >= segments_.size()) return false;
      // The rectangle rests on the highest segment below it; any gap left under it is lost, since
      // only the top edge is remembered.
      y = std::max(y, segments_[j].y);
      if (y + h > size_) return false;
      remaining -= segments_[j].w;
    }
    return true;
  }

  // Keeps the segments sorted by x, adjacent and spanning the page. In a 64 wide page holding
  // {0,10,20} and {20,0,44}, a 30x10 rectangle goes to x 20: {20,10,30} is inserted, the old
  // segment shrinks to {50,0,14}, and the two at height 10 merge into {0,10,50}.
  void Raise(size_t index, int w, int top) {
    int x = segments_[index].x;
    segments_.insert(segments_.begin() + static_cast<long>(index), Segment{x, top, w});
    // Trim the segments now covered by the new one.
    size_t i = index + 1;
    while (i < segments_.size()) {
      Segment& s = segments_[i];
      int end = x + w;
      if (s.x >= end) break;
      int cut = end - s.x;
      if (cut >= s.w) {
        // The next segment slides into place i, so i must not advance.
        segments_.erase(segments_.begin() + static_cast<long>(i));
      } else {
        s.x += cut;
        s.w -= cut;
        break;
      }
    }
    // Merge neighbours at the same height.
    for (size_t j = 0; j + 1 < segments_.size();) {
      if (segments_[j].y == segments_[j + 1].y) {
        segments_[j].w += segments_[j + 1].w;
        // Staying at j lets a run of three or more equal heights collapse into one segment.
        segments_.erase(segments_.begin() + static_cast<long>(j) + 1);
      } else {
        ++j;
      }
    }
  }

  int size_;
  std::vector<Segment> segments_;
};

// The image is kept after packing, because every Build packs and uploads all of them again.
struct Entry {
  std::unique_ptr<Sprite> sprite;  ///< stable address handed out by Add/Get
  Image image;
};

// textures[i] is the upload of pages[i]; Placement::page indexes both.
struct AtlasState {
  std::map<std::string, Entry> entries;
  std::map<const Sprite*, Entry> flashes;  ///< white silhouettes of small sprites
  std::vector<Image> pages;
  std::vector<TextureId> textures;
  RenderDevice* device = nullptr;
  bool built = false;
  /// Sprites of earlier atlases, kept so pointers held by tiles or catalogues
  /// never dangle; a sprite added again under its name gets its old object back.
  std::map<std::string, std::unique_ptr<Sprite>> retired;
  std::vector<std::unique_ptr<Sprite>> retiredFlashes;
};

AtlasState& S() {
  static AtlasState state;
  return state;
}

// Inclusive, and both sides count: 64x64 gets a silhouette, 65x10 does not.
constexpr int kFlashMaxSize = 64;

/// Refreshes the silhouette of every small sprite (same alpha, white colour).
void MakeFlashes(AtlasState& st) {
  std::map<const Sprite*, Entry> next;
  for (auto& [name, e] : st.entries) {
    if (e.image.Empty() || e.image.width > kFlashMaxSize || e.image.height > kFlashMaxSize)
      continue;
    auto old = st.flashes.find(e.sprite.get());
    Entry f;
    // Reusing the old object keeps pointers from FlashOf valid across a rebuild while the sprite
    // still qualifies.
    f.sprite = old != st.flashes.end() ? std::move(old->second.sprite) : std::make_unique<Sprite>();
    *f.sprite = *e.sprite;
    // Pivot, scale and border stay as copied, so the silhouette lines up with its sprite; Build
    // gives it its own texture and rect.
    f.sprite->name = name + ".flash";
    f.image = e.image;
    for (Rgba8& p : f.image.pixels) p = Rgba8{255, 255, 255, p.a};
    next.emplace(e.sprite.get(), std::move(f));
  }
  st.flashes = std::move(next);
}

// Adds the plain white sprite only when the name is free, so one supplied by the game is kept.
// Needed on every Build, as Reset empties the entries.
void EnsureWhite() {
  if (!S().entries.count("white"))
    SpriteAtlas::Add("white", Image(4, 4, Rgba8{255, 255, 255, 255}));
}

struct Placement {
  Entry* entry;
  int page, x, y;
};

/// Places `items` (largest first) on pages of at most kMaxPageSize, each page
/// as small a power of two as holds what it gets; returns the page sizes.
std::vector<int> PackPages(const std::vector<Entry*>& items, std::vector<Placement>& out) {
  constexpr int pad = SpriteAtlas::kPadding;
  std::vector<int> pageSizes;
  std::vector<Entry*> rest = items;
  // Each round must place at least one item or this would never end. Build ensures it by leaving
  // out images that, with padding, exceed the largest page.
  while (!rest.empty()) {
    std::vector<Placement> placed;
    std::vector<Entry*> left;
    int pageSize = 64;
    // Every size starts again with an empty skyline and all remaining items; only at the largest
    // size may some be left for another page.
    for (;; pageSize *= 2) {
      Skyline sky(pageSize);
      placed.clear();
      left.clear();
      for (Entry* e : rest) {
        int x = 0, y = 0;
        // The padding is reserved right of and below the image, so x and y are the image's own
        // corner.
        if (sky.Insert(e->image.width + pad, e->image.height + pad, x, y))
          placed.push_back({e, static_cast<int>(pageSizes.size()), x, y});
        else
          left.push_back(e);
      }
      if (left.empty() || pageSize >= SpriteAtlas::kMaxPageSize) break;
    }
    out.insert(out.end(), placed.begin(), placed.end());
    pageSizes.push_back(pageSize);
    rest = std::move(left);
  }
  return pageSizes;
}

// Copies row by row, as the two images differ in width. Nothing is clipped: the target must hold
// the whole source at (x0, y0).
void Blit(const Image& from, Image& to, int x0, int y0) {
  for (int y = 0; y < from.height; ++y) std::copy_n(&from.At(0, y), from.width, &to.At(x0, y0 + y));
}

}  // namespace

const Sprite* SpriteAtlas::Add(const std::string& name, Image image, Vector2 pivot,
                               float pixelsPerUnit, SpriteBorder border) {
  // Adding an existing name replaces its contents in place. The object comes from the current
  // entry, else from the retired ones, else it is new.
  Entry& e = S().entries[name];
  if (!e.sprite) {
    auto old = S().retired.find(name);
    if (old != S().retired.end()) {
      e.sprite = std::move(old->second);
      S().retired.erase(old);
    } else {
      e.sprite = std::make_unique<Sprite>();
    }
  }
  Sprite& s = *e.sprite;
  s.name = name;
  s.pivot = pivot;
  s.pixelsPerUnit = pixelsPerUnit;
  s.border = border;
  s.texture = 0;  // until the next Build
  // Carries the size at once, so WorldSize works before Build; the position is filled in there.
  s.rect = Rect{0, 0, static_cast<float>(image.width), static_cast<float>(image.height)};
  e.image = std::move(image);
  return &s;
}

const Sprite* SpriteAtlas::Paint(const std::string& name, int w, int h,
                                 const std::function<Rgba8(int, int)>& paint, Vector2 pivot,
                                 float pixelsPerUnit) {
  auto painted = [&] {
    Image image(w, h);
    for (int y = 0; y < h; ++y)
      for (int x = 0; x < w; ++x) image.At(x, y) = paint(x, y);
    return image;
  };
  // With an active cache the painter is passed on as a callback instead of being run here.
  ArtCache* cache = ArtCache::Active();
  return Add(name, cache ? cache->Get(name, w, h, painted) : painted(), pivot, pixelsPerUnit);
}

// A name already in the atlas is replaced, not reported.
void SpriteAtlas::AddPixelMapFile(const std::string& path) {
  for (PixelMapSprite& s : PixelMap::ParseFile(path))
    Add(s.name, std::move(s.image), s.pivot, s.pixelsPerUnit, s.border);
}

int SpriteAtlas::AddPixelMapFolder(const std::string& folder) {
  namespace fs = std::filesystem;
  std::vector<fs::path> files;
  std::error_code ec;
  // With an error code, a folder that cannot be opened gives an empty range instead of throwing,
  // and the check below turns it into a PixelMapError.
  for (const auto& item : fs::directory_iterator(folder, ec))
    if (item.is_regular_file() && item.path().extension() == ".txt") files.push_back(item.path());
  if (ec) throw PixelMapError(folder, 0, "cannot list the folder: " + ec.message());
  // Directory order is unspecified; sorting makes the load order, and which duplicate gets
  // reported, repeatable.
  std::sort(files.begin(), files.end());
  // Parse everything first: a bad file adds nothing, and a name given twice
  // across files is a mistake the artist should hear about.
  std::vector<PixelMapSprite> all;
  std::map<std::string, std::string> where;
  for (const fs::path& file : files) {
    for (PixelMapSprite& s : PixelMap::ParseFile(file.string())) {
      // emplace leaves an existing name untouched, so the message points to the first definition,
      // such as "ore.txt:12".
      auto [it, fresh] =
          where.emplace(s.name, file.filename().string() + ":" + std::to_string(s.line));
      if (!fresh)
        throw PixelMapError(file.string(), s.line,
                            "sprite '" + s.name + "' is already defined in " + it->second);
      all.push_back(std::move(s));
    }
  }
  for (PixelMapSprite& s : all) Add(s.name, std::move(s.image), s.pivot, s.pixelsPerUnit, s.border);
  return static_cast<int>(all.size());
}

void SpriteAtlas::Build(RenderDevice& device) {
  AtlasState& st = S();
  EnsureWhite();
  // Texture ids mean something only to the device that made them.
  if (st.device == &device)
    for (TextureId t : st.textures) device.DestroyTexture(t);
  st.pages.clear();
  st.textures.clear();

  // Must come before the entries are collected: it replaces the flashes map, and the pointers
  // taken below lead into that map.
  MakeFlashes(st);
  std::vector<std::pair<const std::string*, Entry*>> all;
  for (auto& [name, e] : st.entries) all.emplace_back(&name, &e);
  for (auto& [owner, f] : st.flashes) all.emplace_back(&f.sprite->name, &f);
  std::vector<Entry*> items;
  for (auto& [namePtr, ePtr] : all) {
    const std::string& name = *namePtr;
    Entry& e = *ePtr;
    // Stays 0 for a sprite that is skipped below, so IsValid is false for it.
    e.sprite->texture = 0;
    if (e.image.Empty()) continue;
    if (e.image.width + kPadding > kMaxPageSize || e.image.height + kPadding > kMaxPageSize) {
      DR_LOG_ERROR("sprite '{}' is {}x{}, larger than an atlas page; left out", name, e.image.width,
                   e.image.height);
      continue;
    }
    items.push_back(&e);
  }
  // Tall first, then wide: the skyline stays flat and pages stay small.
  std::stable_sort(items.begin(), items.end(), [](const Entry* a, const Entry* b) {
    if (a->image.height != b->image.height) return a->image.height > b->image.height;
    return a->image.width > b->image.width;
  });
  std::vector<Placement> placed;
  std::vector<int> sizes = PackPages(items, placed);
  for (int size : sizes) st.pages.emplace_back(size, size);
  for (const Placement& p : placed) Blit(p.entry->image, st.pages[p.page], p.x, p.y);
  // Uploads only after all images are copied in, since the device receives the page as it is now.
  for (const Image& page : st.pages) st.textures.push_back(device.CreateTexture(page));
  for (const Placement& p : placed) {
    Sprite& s = *p.entry->sprite;
    s.texture = st.textures[static_cast<size_t>(p.page)];
    s.rect =
        Rect{static_cast<float>(p.x), static_cast<float>(p.y),
             static_cast<float>(p.entry->image.width), static_cast<float>(p.entry->image.height)};
    const auto& px = p.entry->image.pixels;
    s.opaque =
        !px.empty() && std::all_of(px.begin(), px.end(), [](const Rgba8& c) { return c.a == 255; });
  }
  st.device = &device;
  st.built = true;
}

// Stays true after a later Add, although that sprite has no texture until the next Build.
bool SpriteAtlas::Built() { return S().built; }

const Sprite* SpriteAtlas::Get(const std::string& name) {
  auto it = S().entries.find(name);
  if (it == S().entries.end()) {
    DR_LOG_WARN("no sprite named '{}'", name);
    return nullptr;
  }
  return it->second.sprite.get();
}

// The same lookup as Get, but a missing name is not logged.
const Sprite* SpriteAtlas::Find(const std::string& name) {
  auto it = S().entries.find(name);
  return it == S().entries.end() ? nullptr : it->second.sprite.get();
}

bool SpriteAtlas::Has(const std::string& name) { return S().entries.count(name) > 0; }

// Sorted by name, as the map is; silhouettes are not listed.
std::vector<std::string> SpriteAtlas::Names() {
  std::vector<std::string> out;
  for (const auto& [name, e] : S().entries) out.push_back(name);
  return out;
}

// Null for a sprite that is too large, has an empty image or was first added after the last Build.
const Sprite* SpriteAtlas::FlashOf(const Sprite* sprite) {
  auto it = S().flashes.find(sprite);
  return it == S().flashes.end() ? nullptr : it->second.sprite.get();
}

const std::vector<Image>& SpriteAtlas::Pages() { return S().pages; }

std::vector<TextureId> SpriteAtlas::PageTextures() { return S().textures; }

void SpriteAtlas::Reset() {
  AtlasState& st = S();
  // Moved out first, because assigning a fresh AtlasState below would destroy the retired sprites.
  auto retired = std::move(st.retired);
  auto retiredFlashes = std::move(st.retiredFlashes);
  for (auto& [name, e] : st.entries) {
    e.sprite->texture = 0;  // its page is gone: draws nothing until rebuilt
    // Never overwrites a retired object: Add takes a name out of this map when it brings the
    // sprite back.
    retired[name] = std::move(e.sprite);
  }
  for (auto& [key, f] : st.flashes) {
    f.sprite->texture = 0;
    retiredFlashes.push_back(std::move(f.sprite));
  }
  st = AtlasState{};
  st.retired = std::move(retired);
  st.retiredFlashes = std::move(retiredFlashes);
}

}  // namespace dr
