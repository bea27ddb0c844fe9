// A clickable object runs its configured actions in order on a tap.
#include "HudFixture.h"
#include "engine/ui/Image.h"
#include "hud/ShopSelectItem.h"

namespace {

// Sends taps through the HUD fixture to an object on a canvas and records in a list which of its
// actions ran, and in what order.
class ShopSelectItemTest : public HudTest {};

TEST_F(ShopSelectItemTest, ATapRunsEveryActionInOrderAndATapBesideItNone) {
  dr::GameObject* canvas = dr::GameObject::Create("Canvas");
  dr::ui::RectTransform::Ensure(canvas)->Stretch();
  canvas->AddComponent<dr::ui::Canvas>();
  dr::GameObject* go = dr::GameObject::Create("Npc", canvas->transform());
  dr::ui::RectTransform::Ensure(go)->Place({0, 0}, {100, 100}, {80, 80});
  go->AddComponent<dr::ui::Image>();
  auto* item = go->AddComponent<ShopSelectItem>();
  std::vector<int> ran;
  // The null entry in the middle must be stepped over, or the action that records 2 would not run.
  item->callback = {[&] { ran.push_back(1); }, nullptr, [&] { ran.push_back(2); }};
  Frame();
  Tap({20, 20});
  EXPECT_TRUE(ran.empty());
  Tap(CentreOf(go));
  EXPECT_EQ(ran, (std::vector<int>{1, 2}));
}

}  // namespace
