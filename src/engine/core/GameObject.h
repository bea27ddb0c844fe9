#pragma once
/// A named object in a scene: a transform, a list of components, a tag, a layer
/// and an active flag. Objects are created into the active scene (or built by a
/// template, see Templates.h) and owned by their scene.
#include <memory>
#include <string>
#include <string_view>
#include <type_traits>
#include <vector>

#include "engine/core/Object.h"
#include "engine/core/ObjectLayer.h"
#include "engine/core/Transform.h"

namespace dr {

class Collider2D;
class Component;
class Scene;

class GameObject : public Object {
 public:
  /// Creates an empty, active object in the active scene (under `parent` if given,
  /// in the parent's scene). Under a parent that is already destroyed the new
  /// object is destroyed at once.
  static GameObject* Create(std::string name = "GameObject", Transform* parent = nullptr);
  /// The first active object of the active scene with this name (nullptr if none).
  static GameObject* Find(std::string_view name);
  static GameObject* FindWithTag(std::string_view tag);
  static std::vector<GameObject*> FindGameObjectsWithTag(std::string_view tag);

  ~GameObject() override;

  std::string name;
  std::string tag = "Untagged";
  ObjectLayer layer{this};

  Transform* transform() { return &transform_; }
  const Transform* transform() const { return &transform_; }
  Scene* scene() const { return scene_; }

  bool activeSelf() const { return activeSelf_; }
  bool activeInHierarchy() const;
  /// Shows or hides the object and its subtree (OnEnable/OnDisable follow).
  void SetActive(bool active);
  bool CompareTag(std::string_view t) const { return tag == t; }

  template <class T, class... Args>
  T* AddComponent(Args&&... args) {
    auto owned = std::make_unique<T>(std::forward<Args>(args)...);
    T* raw = owned.get();
    // Known from the type: the physics step sends trigger stays only to
    // objects that have a component that listens for them.
    if constexpr (!std::is_same_v<decltype(&T::OnTriggerStay2D), void (Component::*)(Collider2D*)>)
      hearsTriggerStay_ = true;
    raw->passes_ = T::template PassesOf<T>();
    Attach(std::move(owned));
    return raw;
  }
  template <class T>
  T* GetComponent() const {
    for (auto& c : components_)
      if (auto* t = dynamic_cast<T*>(c.get()); t && !IsGone(c.get())) return t;
    return nullptr;
  }
  template <class T>
  std::vector<T*> GetComponents() const {
    std::vector<T*> out;
    for (auto& c : components_)
      if (auto* t = dynamic_cast<T*>(c.get()); t && !IsGone(c.get())) out.push_back(t);
    return out;
  }
  /// Searches this object, then its descendants depth first.
  template <class T>
  T* GetComponentInChildren(bool includeInactive = false) const {
    if (includeInactive || activeInHierarchy())
      if (T* t = GetComponent<T>()) return t;
    for (Transform* child : transform_.children())
      if (T* t = child->gameObject()->GetComponentInChildren<T>(includeInactive)) return t;
    return nullptr;
  }
  template <class T>
  std::vector<T*> GetComponentsInChildren(bool includeInactive = false) const {
    std::vector<T*> out;
    CollectInChildren<T>(out, includeInactive);
    return out;
  }
  template <class T>
  T* GetComponentInParent() const {
    for (const Transform* t = &transform_; t; t = t->parent())
      if (T* c = t->gameObject()->GetComponent<T>()) return c;
    return nullptr;
  }
  const std::vector<std::unique_ptr<Component>>& components() const { return components_; }
  /// True once a component that overrides OnTriggerStay2D was added (it stays
  /// true when that component goes: a stay sent to nobody is only wasted).
  bool hearsTriggerStay() const { return hearsTriggerStay_; }

  /// Called by Transform when the parent changed: follows the new parent's
  /// scene and activation.
  void OnHierarchyChanged(bool wasActiveInHierarchy);

 protected:
  void OnDestroyRequested() override;
  void OnDestroyPending() override;

 private:
  friend class Scene;
  friend class Engine;
  friend class Component;
  GameObject();
  void Attach(std::unique_ptr<Component> component);
  static bool IsGone(const Component* c);
  /// Re-evaluates every component of the subtree after an activation change.
  void PropagateActive();
  /// Active in the hierarchy, and neither it nor a parent is being destroyed.
  /// Asked for every component in every pass, so the answer is kept until
  /// something above changes: activation, parenting and destruction all move
  /// the transform's aboveVersion for the whole subtree.
  bool ReceivesCallbacks() const {
    if (receivesKnown_ && receivesAt_ == transform_.aboveVersion()) return receives_;
    return RefreshReceives();
  }
  bool RefreshReceives() const;
  /// Destroys the children, including any made while doing so.
  void DestroyChildren();
  template <class T>
  void CollectInChildren(std::vector<T*>& out, bool includeInactive) const {
    if (includeInactive || activeInHierarchy())
      for (T* t : GetComponents<T>()) out.push_back(t);
    for (Transform* child : transform_.children())
      child->gameObject()->CollectInChildren<T>(out, includeInactive);
  }

  /// Takes a destroyed component out of the list (not while the object dies).
  void RemoveDestroyed(Component* component);

  Transform transform_;
  Scene* scene_ = nullptr;
  size_t sceneIndex_ = 0;  ///< position in the scene's object list
  bool dying_ = false;
  bool activeSelf_ = true;
  bool hearsTriggerStay_ = false;
  mutable bool receivesKnown_ = false;
  mutable bool receives_ = false;
  mutable uint32_t receivesAt_ = 0;  ///< aboveVersion the kept answer was worked out at
  std::vector<std::unique_ptr<Component>> components_;
};

}  // namespace dr

// Components are complete for every user of GameObject's templates.
#include "engine/core/Component.h"
