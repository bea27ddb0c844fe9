/*
 * Keeps named factories in a map and runs one to build an object tree. Both Instantiate forms go
 * through Build, which creates the root, lets the factory fill it, then attaches the parent and
 * sets any given placement last.
 */
#include "engine/core/Templates.h"

#include <map>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"

namespace dr {
namespace {
std::map<std::string, Template::Factory, std::less<>>& Registry() {
  // The transparent comparison lets find take a string_view without making a string.
  static std::map<std::string, Template::Factory, std::less<>> registry;
  return registry;
}

GameObject* Build(const Template& t, Transform* parent, bool worldPositionStays,
                  const Vector3* position, float rotation) {
  auto it = Registry().find(t.name());
  if (it == Registry().end()) {
    DR_LOG_ERROR("unknown template '{}'", t.name());
    return nullptr;
  }
  // Lives until Build returns, so it covers the parent and placement as well as the factory's
  // work.
  Engine::ConstructionScope scope;
  GameObject* root = GameObject::Create(t.name());
  it->second(*root);
  if (parent) root->transform()->SetParent(parent, worldPositionStays);
  // Comes after SetParent so that attaching to the parent cannot shift the requested world
  // position.
  if (position) {
    root->transform()->SetPosition(*position);
    root->transform()->SetRotation(rotation);
  }
  return root;
}
}  // namespace

bool Template::IsValid() const { return Exists(name_); }

void Template::Register(const std::string& name, Factory factory) {
  Registry()[name] = std::move(factory);
}

bool Template::Exists(std::string_view name) { return Registry().find(name) != Registry().end(); }

void Template::Unregister(const std::string& name) { Registry().erase(name); }

GameObject* Instantiate(const Template& t, Transform* parent, bool worldPositionStays) {
  return Build(t, parent, worldPositionStays, nullptr, 0);
}

GameObject* Instantiate(const Template& t, Vector3 position, float rotation, Transform* parent) {
  return Build(t, parent, false, &position, rotation);
}

}  // namespace dr
