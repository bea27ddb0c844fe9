/*
 * Owns the objects in a vector in creation order, and each object remembers its slot. Taking one
 * out leaves an empty slot instead of shifting the rest, so the other indices stay right until
 * Compact closes the gaps. Moves between scenes go through Take and Put, which keep the live count
 * in step.
 */
#include "engine/core/Scene.h"

#include <algorithm>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"

namespace dr {

Scene::Scene(std::string name) : name_(std::move(name)) {}

Scene::~Scene() { DestroyAll(); }

GameObject* Scene::NewObject(std::string name) {
  auto* raw = new GameObject();
  raw->name = std::move(name);
  raw->scene_ = this;
  Put(std::unique_ptr<GameObject>(raw));
  return raw;
}

std::vector<GameObject*> Scene::RootObjects() const {
  std::vector<GameObject*> out;
  for (auto& o : objects_)
    if (o && !o->transform()->parent() && !o->IsDestroyed()) out.push_back(o.get());
  return out;
}

std::vector<GameObject*> Scene::AllObjects() const {
  std::vector<GameObject*> out;
  out.reserve(live_);
  for (auto& o : objects_)
    if (o && !o->IsDestroyed()) out.push_back(o.get());
  return out;
}

void Scene::DestroyAll() {
  // OnDestroy callbacks may make new objects here; a few passes catch those.
  for (int pass = 0; pass < 8 && live_ > 0; ++pass) {
    // The loop walks a copied list, so destroying objects may change objects_ meanwhile.
    for (GameObject* root : RootObjects()) Object::DestroyImmediate(root);
    for (GameObject* left : AllObjects()) Object::DestroyImmediate(left);
  }
  Compact();
}

std::unique_ptr<GameObject> Scene::Take(GameObject* object) {
  size_t i = object->sceneIndex_;
  // The stored index is the fast path; if it does not match, a linear search decides, and an
  // object not held here gives nullptr.
  if (i >= objects_.size() || objects_[i].get() != object) {
    auto it = std::find_if(objects_.begin(), objects_.end(),
                           [&](const std::unique_ptr<GameObject>& p) { return p.get() == object; });
    if (it == objects_.end()) return nullptr;
    i = static_cast<size_t>(it - objects_.begin());
  }
  std::unique_ptr<GameObject> owned = std::move(objects_[i]);
  holes_ = true;
  live_--;
  return owned;
}

void Scene::Put(std::unique_ptr<GameObject> object) {
  object->scene_ = this;
  object->sceneIndex_ = objects_.size();
  objects_.push_back(std::move(object));
  live_++;
}

void Scene::Compact() {
  if (!holes_) return;
  size_t out = 0;
  // With slots A, empty, C, the entry C moves to slot 1 and takes index 1, and the resize drops
  // the third slot.
  for (auto& o : objects_) {
    if (!o) continue;
    o->sceneIndex_ = out;
    if (&objects_[out] != &o) objects_[out] = std::move(o);
    ++out;
  }
  objects_.resize(out);
  holes_ = false;
}

void Scene::Release(GameObject* object) {
  if (auto owned = Take(object)) Engine::Get().Bury(std::move(owned));
}

void Scene::AdoptTree(GameObject* top) {
  std::vector<GameObject*> tree{top};
  // Goes by index because push_back can reallocate the vector while it grows into the full list of
  // descendants.
  for (size_t i = 0; i < tree.size(); ++i)
    for (Transform* c : tree[i]->transform()->children()) tree.push_back(c->gameObject());
  for (GameObject* g : tree) {
    if (g->scene_ == this) continue;
    if (auto owned = g->scene_->Take(g)) Put(std::move(owned));
  }
}

void Scene::Adopt(GameObject* root) {
  if (root->scene_ == this) return;
  root->transform()->SetParent(nullptr, true);
  AdoptTree(root);
}

}  // namespace dr
