#pragma once
/// Templates: named factories that build an object tree with its values, the
/// way a scene editor's saved objects are copied into a running scene.
#include <functional>
#include <string>
#include <string_view>

#include "engine/core/Math.h"

namespace dr {

class GameObject;
class Transform;

/// A reference to a registered template, as an object field holds it.
class Template {
 public:
  /// Fills a freshly made root object (name already set to the template's name).
  using Factory = std::function<void(GameObject& root)>;

  Template() = default;
  explicit Template(std::string name) : name_(std::move(name)) {}
  const std::string& name() const { return name_; }
  /// True if a factory of this name is registered.
  bool IsValid() const;
  explicit operator bool() const { return IsValid(); }

  static void Register(const std::string& name, Factory factory);
  static bool Exists(std::string_view name);
  static void Unregister(const std::string& name);

 private:
  std::string name_;
};

/// Builds `t` under `parent`. Without worldPositionStays the template's own
/// local position, rotation and scale are kept relative to the parent.
/// Awake and OnEnable run once the whole tree has its values. nullptr (and a
/// log line) for an unknown template.
GameObject* Instantiate(const Template& t, Transform* parent = nullptr,
                        bool worldPositionStays = false);
/// Builds `t` at a world position and rotation, optionally under `parent`.
GameObject* Instantiate(const Template& t, Vector3 position, float rotation,
                        Transform* parent = nullptr);

}  // namespace dr
