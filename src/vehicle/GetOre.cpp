/*
 * Builds a floating UI label and keeps it over a world point while it rises and fades. Start
 * records the point and moves the label under its canvas; from then on age_ drives the rise, the
 * call to Remove and the fade. LateUpdate recomputes the canvas position every frame, because both
 * the point and the camera's view of it can change.
 */
#include "vehicle/GetOre.h"

#include <algorithm>
#include <string>

#include "engine/core/GameObject.h"
#include "engine/core/Templates.h"
#include "engine/core/Time.h"
#include "engine/render/Camera.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"

void GetOre::RegisterTemplate() {
  dr::Template::Register(kTemplate, [](dr::GameObject& root) {
    auto* rt = dr::ui::RectTransform::Ensure(&root);
    rt->anchorMin = rt->anchorMax = {0, 0};
    rt->sizeDelta = {96, 32};
    auto* label = root.AddComponent<GetOre>();

    dr::GameObject* icon = dr::GameObject::Create("Icon", root.transform());
    dr::ui::RectTransform::Ensure(icon)->Place({0, 0.5f}, {0, 0}, {32, 32});
    label->spriteRenderer = icon->AddComponent<dr::ui::Image>();
    label->spriteRenderer->raycastTarget = false;
    label->spriteRenderer->preserveAspect = true;

    dr::GameObject* text = dr::GameObject::Create("Count", root.transform());
    dr::ui::RectTransform::Ensure(text)->Stretch(34, 0, 0, 0);
    label->count = text->AddComponent<dr::ui::Text>();
    label->count->SetFontSize(22);
    label->count->SetAlignment(dr::ui::TextAnchor::MiddleLeft);
    label->count->color = kTemplateColor;
  });
}

void GetOre::Init(const dr::Sprite* sprite, int num) {
  if (spriteRenderer) spriteRenderer->sprite = sprite;
  if (!count) return;
  if (num > 0) {
    std::string text = "+";  // appended, not concatenated: GCC 12 misreads the latter (-Wrestrict)
    text += std::to_string(num);
    count->SetText(text);
    count->color = {0, 1, 0, 1};
  } else {
    count->SetText(std::to_string(num));
  }
}

void GetOre::Remove() {
  // Update calls this on every frame after the rise, so the guard keeps the destruction from being
  // scheduled again.
  if (removing_) return;
  removing_ = true;
  dr::Object::Destroy(gameObject(), 1.5f);
}

dr::Vector3 GetOre::WorldPoint() const {
  // At age 0.4 the rise is 0.8 * 0.5 = 0.4 units; from 0.8 s on it stays at 0.8.
  return origin_ + dr::Vector3{0, kRise * std::min(age_ / kRiseTime, 1.f), 0};
}

void GetOre::Start() {
  // Read before the change of parent, which may alter the world position.
  origin_ = transform()->position();
  if (dr::GameObject* layer = dr::GameObject::Find(kLayerName))
    transform()->SetParent(layer->transform(), false);
  Follow();
}

void GetOre::Update() {
  age_ += dr::Time::deltaTime();
  if (age_ >= kRiseTime) Remove();
  if (!removing_) return;
  // Fades out over the second and a half before it goes.
  const float a = std::clamp(1.f - (age_ - kRiseTime) / 1.5f, 0.f, 1.f);
  if (spriteRenderer) spriteRenderer->color.a = a;
  if (count) count->color.a = a;
}

void GetOre::LateUpdate() { Follow(); }

void GetOre::Follow() {
  auto* rt = GetComponent<dr::ui::RectTransform>();
  dr::Transform* parent = transform()->parent();
  if (!rt || !parent) return;
  auto* canvas = parent->gameObject()->GetComponent<dr::ui::Canvas>();
  dr::Camera* camera = dr::Camera::main();
  if (!canvas || !camera) return;
  const dr::Vector3 screen = camera->WorldToScreenPoint(WorldPoint());
  // Zero anchors make the anchored position count from the canvas's corner, and the centred pivot
  // puts the label's middle on the point.
  rt->anchorMin = rt->anchorMax = {0, 0};
  rt->pivot = {0.5f, 0.5f};
  rt->anchoredPosition = canvas->ScreenToCanvas({screen.x, screen.y});
}
