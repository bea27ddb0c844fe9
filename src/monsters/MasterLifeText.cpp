#include "monsters/MasterLifeText.h"

#include "engine/core/GameObject.h"
#include "engine/render/Camera.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "vehicle/GetOre.h"

dr::ui::Text* MasterLifeText::Create(dr::GameObject& monster, float height) {
  dr::GameObject* layer = dr::GameObject::Find(GetOre::kLayerName);
  if (!layer) return nullptr;
  dr::GameObject* go = dr::GameObject::Create("MasterLife", layer->transform());
  auto* rt = dr::ui::RectTransform::Ensure(go);
  rt->anchorMin = rt->anchorMax = {0, 0};
  rt->pivot = {0.5f, 0.5f};
  rt->sizeDelta = {80, 18};
  auto* text = go->AddComponent<dr::ui::Text>();
  text->SetFontSize(14);
  text->color = {1, 1, 1, 0.9f};
  auto* follower = go->AddComponent<MasterLifeText>();
  follower->monster = &monster;
  follower->label = text;
  follower->height = height;
  follower->LateUpdate();
  return text;
}

void MasterLifeText::LateUpdate() {
  dr::GameObject* m = monster.Get();
  if (!m || m->IsDestroyPending()) {
    dr::Object::Destroy(gameObject());
    return;
  }
  auto* rt = GetComponent<dr::ui::RectTransform>();
  dr::Transform* parent = transform()->parent();
  dr::Camera* camera = dr::Camera::main();
  if (!rt || !parent || !camera) return;
  auto* canvas = parent->gameObject()->GetComponent<dr::ui::Canvas>();
  if (!canvas) return;
  dr::Vector3 p = m->transform()->position();
  p.y += height;
  const dr::Vector3 screen = camera->WorldToScreenPoint(p);
  rt->anchoredPosition = canvas->ScreenToCanvas({screen.x, screen.y});
  // A crowd reaches far past the screen's edges: the labels out there are not
  // laid out or drawn. The margin is wider than any life text.
  constexpr float kMargin = 160;
  const dr::Vector2 size = canvas->size();
  const dr::Vector2 at = rt->anchoredPosition;
  const bool near =
      at.x > -kMargin && at.x < size.x + kMargin && at.y > -kMargin && at.y < size.y + kMargin;
  if (dr::ui::Text* text = label.Get(); text && text->enabled() != near) text->SetEnabled(near);
}
