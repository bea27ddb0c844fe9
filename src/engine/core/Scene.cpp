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
  objects_.emplace_back(raw);
  return raw;
}

std::vector<GameObject*> Scene::RootObjects() const {
  std::vector<GameObject*> out;
  for (auto& o : objects_)
    if (!o->transform()->parent() && !o->IsDestroyed()) out.push_back(o.get());
  return out;
}

std::vector<GameObject*> Scene::AllObjects() const {
  std::vector<GameObject*> out;
  out.reserve(objects_.size());
  for (auto& o : objects_)
    if (!o->IsDestroyed()) out.push_back(o.get());
  return out;
}

void Scene::DestroyAll() {
  for (GameObject* root : RootObjects()) Object::DestroyImmediate(root);
  // Anything left (should not happen) is destroyed in place.
  while (!objects_.empty()) {
    GameObject* o = objects_.back().get();
    if (!o->IsDestroyed()) {
      Object::DestroyImmediate(o);
    } else {
      objects_.pop_back();
    }
  }
}

std::unique_ptr<GameObject> Scene::Take(GameObject* object) {
  auto it = std::find_if(objects_.begin(), objects_.end(),
                         [&](const std::unique_ptr<GameObject>& p) { return p.get() == object; });
  if (it == objects_.end()) return nullptr;
  std::unique_ptr<GameObject> owned = std::move(*it);
  objects_.erase(it);
  return owned;
}

void Scene::Release(GameObject* object) {
  if (auto owned = Take(object)) Engine::Get().Bury(std::move(owned));
}

void Scene::Adopt(GameObject* root) {
  Scene* from = root->scene_;
  if (from == this) return;
  root->transform()->SetParent(nullptr, true);
  std::vector<GameObject*> tree{root};
  for (size_t i = 0; i < tree.size(); ++i)
    for (Transform* c : tree[i]->transform()->children()) tree.push_back(c->gameObject());
  for (GameObject* g : tree) {
    if (auto owned = from->Take(g)) {
      g->scene_ = this;
      objects_.push_back(std::move(owned));
    }
  }
}

}  // namespace dr
