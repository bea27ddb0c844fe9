#include "monsters/MasterLifeText.h"

#include "engine/core/GameObject.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "hud/ScreenRect.h"
#include "monsters/LifeTextBoard.h"
#include "vehicle/GetOre.h"

dr::ui::Text* MasterLifeText::Create(dr::GameObject& monster, float height) {
  dr::GameObject* layer = dr::GameObject::Find(GetOre::kLayerName);
  if (!layer) return nullptr;
  LifeTextBoard* board = LifeTextBoard::On(*layer);
  dr::GameObject* go = dr::GameObject::Create("MasterLife", layer->transform());
  auto* rt = dr::ui::RectTransform::Ensure(go);
  rt->anchorMin = rt->anchorMax = {0, 0};
  rt->pivot = {0.5f, 0.5f};
  rt->sizeDelta = {80, 18};
  auto* text = go->AddComponent<dr::ui::Text>();
  text->SetFontSize(14);
  text->color = {1, 1, 1, 0.9f};
  go->AddComponent<ScreenRect>();
  auto* follower = go->AddComponent<MasterLifeText>();
  follower->monster = &monster;
  follower->label = text;
  follower->height = height;
  follower->rect_ = rt;
  follower->shown_ = text->enabled();
  // Placed at once too, for a label made after this frame's pass.
  board->PlaceNow(*follower);
  return text;
}

void MasterLifeText::OnEnable() {
  dr::Transform* parent = transform()->parent();
  auto* board = parent ? parent->gameObject()->GetComponent<LifeTextBoard>() : nullptr;
  if (!board) return;
  board_ = board;
  board->Join(this);
}

void MasterLifeText::OnDisable() {
  if (board_) board_->Leave(this);
  board_ = nullptr;
}

void MasterLifeText::Follow(const View* view) {
  dr::GameObject* m = monster.Get();
  if (!m || m->IsDestroyPending()) {
    dr::Object::Destroy(gameObject());
    return;
  }
  if (view) Place(*m, *view);
}

void MasterLifeText::Place(const dr::GameObject& m, const View& view) {
  dr::ui::RectTransform* rt = rect_.Get();
  if (!rt) return;
  dr::Vector3 p = m.transform()->position();
  p.y += height;
  rt->anchoredPosition = view.mapping.WorldToPixel({p.x, p.y}) / view.scale;
  // A crowd reaches far past the screen's edges: the labels out there are not
  // laid out or drawn. The margin is wider than any life text.
  constexpr float kMargin = 160;
  const dr::Vector2 at = rt->anchoredPosition;
  near_ = at.x > -kMargin && at.x < view.size.x + kMargin && at.y > -kMargin &&
          at.y < view.size.y + kMargin;
  if (!board_) Show(near_);  // a board decides after its whole pass
}

dr::ui::RectTransform* MasterLifeText::rect() const { return rect_.Get(); }

void MasterLifeText::Show(bool shown) {
  // What it last set is what the text shows: a crowd's texts are not read
  // every frame to find that out.
  if (shown == shown_) return;
  if (dr::ui::Text* text = label.Get()) {
    text->SetEnabled(shown);
    if (auto* rect = GetComponent<ScreenRect>()) rect->SetEnabled(shown);
    shown_ = shown;
  }
}
