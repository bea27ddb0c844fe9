/*
 * Keeps one process-wide list of layer names and answers each query by a linear search or an index
 * into it, so an id or mask taken before Set or Reset may stand for another layer afterwards.
 */
#include "engine/render/SortingLayers.h"

#include <algorithm>

namespace dr {
namespace {

std::vector<std::string> Defaults() {
  return {"Background", "Default", "Ground", "Ore", "Effects", "Foreground"};
}

std::vector<std::string>& Layers() {
  static std::vector<std::string> layers = Defaults();
  return layers;
}

}  // namespace

void SortingLayers::Set(std::vector<std::string> backToFront) {
  if (std::find(backToFront.begin(), backToFront.end(), "Default") == backToFront.end())
    backToFront.push_back("Default");
  // Keeps ids within 0 to 31, so the shift in Mask stays inside its 32-bit word.
  if (backToFront.size() > 32) backToFront.resize(32);
  Layers() = std::move(backToFront);
}

void SortingLayers::Reset() { Layers() = Defaults(); }

int SortingLayers::Id(const std::string& name) {
  const auto& l = Layers();
  auto it = std::find(l.begin(), l.end(), name);
  return it == l.end() ? -1 : static_cast<int>(it - l.begin());
}

const std::string& SortingLayers::Name(int id) {
  // Static because the function returns a reference, which must outlive the call.
  static const std::string none;
  const auto& l = Layers();
  return id >= 0 && id < static_cast<int>(l.size()) ? l[static_cast<size_t>(id)] : none;
}

int SortingLayers::Count() { return static_cast<int>(Layers().size()); }

uint32_t SortingLayers::Mask(const std::string& name) {
  int id = Id(name);
  return id < 0 ? 0u : (1u << id);
}

}  // namespace dr
