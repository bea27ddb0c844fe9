#include "engine/core/GameObject.h"

#include "engine/core/Component.h"
#include "engine/core/Engine.h"
#include "engine/core/Scene.h"

namespace dr {

GameObject::GameObject() : transform_(this) {}

GameObject::~GameObject() = default;

GameObject* GameObject::Create(std::string name, Transform* parent) {
  Scene* scene = parent ? parent->gameObject()->scene() : &Engine::Get().ActiveScene();
  GameObject* go = scene->NewObject(std::move(name));
  if (parent) {
    go->transform_.SetParent(parent, false);
    // A dead parent's memory goes at the end of the frame; a child left on it
    // would hang on freed memory.
    if (parent->gameObject()->IsDestroyed()) DestroyImmediate(go);
  }
  return go;
}

GameObject* GameObject::Find(std::string_view name) {
  return Engine::Get().FindObject([&](GameObject* g) { return g->name == name; });
}

GameObject* GameObject::FindWithTag(std::string_view tag) {
  return Engine::Get().FindObject([&](GameObject* g) { return g->tag == tag; });
}

std::vector<GameObject*> GameObject::FindGameObjectsWithTag(std::string_view tag) {
  return Engine::Get().FindObjects([&](GameObject* g) { return g->tag == tag; });
}

bool GameObject::activeInHierarchy() const {
  if (IsDestroyed()) return false;
  for (const Transform* t = &transform_; t; t = t->parent())
    if (!t->gameObject()->activeSelf_) return false;
  return true;
}

void GameObject::SetActive(bool active) {
  if (activeSelf_ == active || IsDestroyed()) return;
  activeSelf_ = active;
  // Before any OnEnable/OnDisable runs: they may ask who receives callbacks.
  transform_.MarkChangedAbove();
  PropagateActive();
}

void GameObject::OnHierarchyChanged(bool wasActiveInHierarchy) {
  // A child belongs to its parent's scene, so it survives (or dies in) the
  // same scene change as the parent.
  if (Transform* parent = transform_.parent()) {
    Scene* to = parent->gameObject()->scene_;
    if (to && to != scene_) to->AdoptTree(this);
  }
  if (wasActiveInHierarchy != activeInHierarchy()) PropagateActive();
}

bool GameObject::RefreshReceives() const {
  // The parent keeps its own answer, so a deep subtree walks each link once.
  bool own = activeSelf_ && !IsDestroyed() && !IsDestroyPending();
  const Transform* parent = transform_.parent();
  receives_ = own && (!parent || parent->gameObject()->ReceivesCallbacks());
  receivesAt_ = transform_.aboveVersion();
  receivesKnown_ = true;
  return receives_;
}

void GameObject::OnDestroyPending() { transform_.MarkChangedAbove(); }

void GameObject::PropagateActive() {
  // Copy: callbacks may add components or children.
  std::vector<Component*> comps;
  for (auto& c : components_) comps.push_back(c.get());
  for (Component* c : comps) c->SyncActiveState();
  std::vector<Transform*> kids = transform_.children();
  for (Transform* child : kids) {
    if (child->gameObject()->activeSelf_) child->gameObject()->PropagateActive();
  }
}

void GameObject::Attach(std::unique_ptr<Component> component) {
  Component* c = component.get();
  c->gameObject_ = this;
  components_.push_back(std::move(component));
  Engine::Get().RegisterComponent(c);
  if (IsDestroyed()) {
    // Added to a dead object (whose memory is about to go): dies with it.
    DestroyImmediate(c);
    return;
  }
  c->SyncActiveState();
}

void GameObject::RemoveDestroyed(Component* component) {
  if (dying_) return;
  for (auto it = components_.begin(); it != components_.end(); ++it) {
    if (it->get() == component) {
      Engine::Get().Bury(std::move(*it));
      components_.erase(it);
      return;
    }
  }
}

void GameObject::DestroyChildren() {
  // A child that is itself mid-destruction (it destroyed us) stays listed until
  // it finishes; the pass limit keeps that from looping.
  for (int pass = 0; pass < 8 && !transform_.children().empty(); ++pass) {
    std::vector<Transform*> kids = transform_.children();
    for (auto it = kids.rbegin(); it != kids.rend(); ++it) DestroyImmediate((*it)->gameObject());
  }
}

bool GameObject::IsGone(const Component* c) { return c->IsDestroyed(); }

void GameObject::OnDestroyRequested() {
  if (IsDestroyed() || dying_) return;
  dying_ = true;
  // Children first, then own components, so a component's OnDestroy can still
  // see its own object. By index: an OnDestroy may add components or children.
  DestroyChildren();
  for (size_t i = 0; i < components_.size(); ++i) DestroyImmediate(components_[i].get());
  DestroyChildren();
  transform_.Detach();
  MarkDestroyed();
  // A root object has no parent to detach from, so nothing else told its
  // kept answer (and a collider's) that it is gone.
  transform_.MarkChangedAbove();
  if (scene_) scene_->Release(this);
}

}  // namespace dr
