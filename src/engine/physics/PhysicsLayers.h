#pragma once
/// Named physics layers (index 0…31) and the matrix of which layers collide.
///
/// A GameObject's `layer` is the layer of its colliders; two colliders touch
/// only if the matrix lets their layers collide (LayerFilter applies it, as
/// Box2D's own category bits hold only 16 layers).
/// Layer 0 is always "Default". Until a file is loaded only "Default" exists
/// and every layer collides with every other.
///
/// The game's layers live in content/physics/layers.json:
///   {"layers": ["Default", "Ground", ...], "ignore": [["Ore", "Master"], ...]}
/// "layers" lists names by index; each "ignore" entry is a pair of names that
/// do not collide. Raycasts and overlap queries ignore the matrix: they use
/// the layer mask they are given.
#include <array>
#include <cstdint>
#include <stdexcept>
#include <string>
#include <string_view>

#include "engine/core/ContentError.h"

namespace dr {

/// A layers file that cannot be used; the message names the file and entry.
class PhysicsLayersError : public ContentError {
 public:
  PhysicsLayersError(const std::string& file, const std::string& problem)
      : ContentError(file, "", "", problem) {}
};

class PhysicsLayers {
 public:
  static constexpr int kMaxLayers = 32;

  /// The index of a named layer, or -1.
  static int NameToLayer(std::string_view name);
  /// The name of a layer, or "" for an unnamed or out-of-range index.
  static std::string LayerToName(int layer);
  /// Names (or renames) a layer. `layer` must be in 1…31.
  static void SetLayerName(int layer, std::string name);

  /// Sets whether layers `a` and `b` collide (symmetric). Existing fixtures
  /// take the change at the next physics step.
  static void IgnoreLayerCollision(int a, int b, bool ignore = true);
  static bool GetIgnoreLayerCollision(int a, int b);
  /// The bits of every layer that `layer` collides with.
  static uint32_t CollisionMask(int layer);
  /// Grows by one at every change of the matrix (the physics step refilters).
  static uint32_t Version();

  /// Replaces names and matrix with the file's. On error nothing changes.
  static void LoadFile(const std::string& path);
  /// The same from text; `source` names it in error messages.
  static void LoadJson(std::string_view text, const std::string& source);
  /// Back to only "Default", everything colliding.
  static void ResetToDefaults();

 private:
  struct State {
    std::array<std::string, kMaxLayers> names;
    std::array<uint32_t, kMaxLayers> masks;
    uint32_t version = 0;
  };
  static State& S();
  static State Defaults();
};

}  // namespace dr
