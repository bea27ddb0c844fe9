/*
 * Holds one process-wide table of 32 layer names and 32 collision masks, which the static methods
 * read and edit in place. Bit b of mask a says whether a and b collide, and edits write both
 * halves, so the matrix stays symmetric. Loading fills a separate state and installs it as the
 * last step. Matrix edits, loads and resets raise the version, which PhysicsSystem compares before
 * a step to learn that its colliders need refiltering.
 */
#include "engine/physics/PhysicsLayers.h"

#include <cassert>
#include <fstream>
#include <nlohmann/json.hpp>
#include <sstream>

namespace dr {

namespace {
bool ValidIndex(int layer) { return layer >= 0 && layer < PhysicsLayers::kMaxLayers; }
}  // namespace

PhysicsLayers::State PhysicsLayers::Defaults() {
  State s;
  s.names[0] = "Default";
  s.masks.fill(~0u);
  return s;
}

PhysicsLayers::State& PhysicsLayers::S() {
  static State state = Defaults();
  return state;
}

int PhysicsLayers::NameToLayer(std::string_view name) {
  // Unnamed slots hold empty strings, so without this check an empty name would match the first
  // unnamed layer.
  if (name.empty()) return -1;
  const State& s = S();
  for (int i = 0; i < kMaxLayers; ++i)
    if (s.names[static_cast<size_t>(i)] == name) return i;
  return -1;
}

std::string PhysicsLayers::LayerToName(int layer) {
  return ValidIndex(layer) ? S().names[static_cast<size_t>(layer)] : std::string();
}

void PhysicsLayers::SetLayerName(int layer, std::string name) {
  assert(layer > 0 && layer < kMaxLayers && "layer 0 is always Default");
  S().names[static_cast<size_t>(layer)] = std::move(name);
}

void PhysicsLayers::IgnoreLayerCollision(int a, int b, bool ignore) {
  assert(ValidIndex(a) && ValidIndex(b));
  State& s = S();
  uint32_t& ma = s.masks[static_cast<size_t>(a)];
  uint32_t& mb = s.masks[static_cast<size_t>(b)];
  if (ignore) {
    // Ignoring layers 2 and 5 clears bit 5 of mask 2 and bit 2 of mask 5. With a equal to b both
    // lines touch the same bit, which decides whether a layer collides with itself.
    ma &= ~(1u << b);
    mb &= ~(1u << a);
  } else {
    ma |= 1u << b;
    mb |= 1u << a;
  }
  s.version++;
}

bool PhysicsLayers::GetIgnoreLayerCollision(int a, int b) {
  assert(ValidIndex(a) && ValidIndex(b));
  return (S().masks[static_cast<size_t>(a)] >> b & 1u) == 0;
}

uint32_t PhysicsLayers::CollisionMask(int layer) {
  return ValidIndex(layer) ? S().masks[static_cast<size_t>(layer)] : ~0u;
}

uint32_t PhysicsLayers::Version() { return S().version; }

void PhysicsLayers::ResetToDefaults() {
  // The version is carried across the reset. Starting again at 0 could match the number the
  // physics step saw last and hide the change from it.
  uint32_t version = S().version;
  S() = Defaults();
  S().version = version + 1;
}

void PhysicsLayers::LoadFile(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  if (!in) throw PhysicsLayersError(path, "cannot be read");
  std::ostringstream text;
  text << in.rdbuf();
  LoadJson(text.str(), path);
}

void PhysicsLayers::LoadJson(std::string_view text, const std::string& source) {
  using nlohmann::json;
  auto fail = [&](const std::string& what) { throw PhysicsLayersError(source, what); };
  // With exceptions turned off the parser returns a discarded value, so bad text is reported as a
  // PhysicsLayersError like the other problems.
  json doc = json::parse(text.begin(), text.end(), nullptr, false);
  if (doc.is_discarded()) fail("not valid JSON");
  if (!doc.is_object()) fail("expected an object with \"layers\" and \"ignore\"");

  // Build the new state aside so a bad file changes nothing.
  State next = Defaults();
  next.names[0].clear();
  auto layers = doc.find("layers");
  if (layers == doc.end() || !layers->is_array() || layers->empty())
    fail("\"layers\" must be a non-empty list of names");
  if (layers->size() > static_cast<size_t>(kMaxLayers))
    fail("\"layers\" has " + std::to_string(layers->size()) + " names, at most 32 fit");
  for (size_t i = 0; i < layers->size(); ++i) {
    const json& entry = (*layers)[i];
    std::string where = "layers[" + std::to_string(i) + "]";
    if (!entry.is_string() || entry.get<std::string>().empty())
      fail(where + ": expected a non-empty name");
    std::string name = entry.get<std::string>();
    if (i == 0 && name != "Default")
      fail(where + ": layer 0 must be \"Default\", not \"" + name + "\"");
    for (size_t j = 0; j < i; ++j)
      if (next.names[j] == name) fail(where + ": duplicate layer name \"" + name + "\"");
    next.names[i] = name;
  }

  auto ignore = doc.find("ignore");
  if (ignore != doc.end()) {
    if (!ignore->is_array()) fail("\"ignore\" must be a list of name pairs");
    for (size_t i = 0; i < ignore->size(); ++i) {
      const json& pair = (*ignore)[i];
      std::string where = "ignore[" + std::to_string(i) + "]";
      if (!pair.is_array() || pair.size() != 2 || !pair[0].is_string() || !pair[1].is_string())
        fail(where + ": expected a pair of layer names");
      int index[2];
      for (int k = 0; k < 2; ++k) {
        std::string name = pair[static_cast<size_t>(k)].get<std::string>();
        index[k] = -1;
        // Names are looked up in the state being built, as NameToLayer would still search the old
        // table.
        for (int l = 0; l < kMaxLayers; ++l)
          if (!name.empty() && next.names[static_cast<size_t>(l)] == name) index[k] = l;
        if (index[k] < 0) fail(where + ": unknown layer \"" + name + "\"");
      }
      next.masks[static_cast<size_t>(index[0])] &= ~(1u << index[1]);
      next.masks[static_cast<size_t>(index[1])] &= ~(1u << index[0]);
    }
  }
  next.version = S().version + 1;
  S() = std::move(next);
}

}  // namespace dr
