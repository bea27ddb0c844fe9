// Points of service: the function button follows the vehicle in and out of
// the area, and the dump lists the points and the shown panels.
#include <gtest/gtest.h>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/physics/BoxCollider2D.h"
#include "engine/script/StateDump.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "hud/NpcShowBtn.h"
#include "hud/PanelMark.h"
#include "hud/ServicePoints.h"

namespace {

using dr::GameObject;

// These tests call the trigger callbacks of a point directly with hand-made colliders, so no
// physics step or frame has to run. What a player would see is read back in two ways: from the
// active flag of the button or panel, and from the JSON that the dump providers build. Engine
// objects, dump providers and named points are shared by the whole process, so they are cleared
// both before and after a test.
class ServicePointTest : public ::testing::Test {
 protected:
  void SetUp() override { Clean(); }
  void TearDown() override { Clean(); }
  static void Clean() {
    dr::Engine::Get().Reset();
    dr::StateDump::ResetProviders();
    // The dump test adds "Base" with a lambda that refers to one of its local variables, so the
    // entry must not outlive that test.
    ServicePoints::Remove("Base");
  }
  // The tag doubles as the object's name. The collider is only an argument for the trigger
  // callbacks, so its size and place don't matter.
  static dr::Collider2D* Body(const char* tag) {
    GameObject* go = GameObject::Create(tag);
    go->tag = tag;
    return go->AddComponent<dr::BoxCollider2D>();
  }
  NpcShowBtn* Point(const char* buttonName, dr::Vector2 at) {
    GameObject* button = GameObject::Create(buttonName);
    // The button starts hidden, so finding it active later means that the point has switched it
    // on.
    button->SetActive(false);
    auto* point = GameObject::Create("Area")->AddComponent<NpcShowBtn>();
    point->funcBtn = button;
    point->standAt = at;
    return point;
  }
};

TEST_F(ServicePointTest, OnlyThePlayerShowsAndHidesTheButton) {
  NpcShowBtn* sale = Point("OpenSale", {14.5f, 0.45f});
  GameObject* button = sale->funcBtn.Get();
  dr::Collider2D* rig = Body("Player");
  dr::Collider2D* monster = Body("Master");
  dr::Collider2D* pickup = Body("Untagged");

  sale->OnTriggerEnter2D(monster);
  sale->OnTriggerEnter2D(pickup);
  EXPECT_FALSE(button->activeSelf()) << "a monster or a pickup shows nothing";
  sale->OnTriggerEnter2D(rig);
  EXPECT_TRUE(button->activeSelf());
  sale->OnTriggerExit2D(monster);
  EXPECT_TRUE(button->activeSelf()) << "a monster leaving does not hide it";
  // A second collider of the rig inside: the first exit still hides (no count).
  sale->OnTriggerEnter2D(rig);
  sale->OnTriggerExit2D(rig);
  EXPECT_FALSE(button->activeSelf());
}

TEST_F(ServicePointTest, WithoutAButtonNothingHappens) {
  auto* point = GameObject::Create("Area")->AddComponent<NpcShowBtn>();
  dr::Collider2D* rig = Body("Player");
  point->OnTriggerEnter2D(rig);
  point->OnTriggerExit2D(rig);
  // A null collider must be survived too, here by a point whose button was never set.
  point->OnTriggerEnter2D(nullptr);
  EXPECT_TRUE(ServicePoints::Dump().empty()) << "a point without a button is no service";
}

TEST_F(ServicePointTest, PointsDumpTheirStandingPlaceByButtonOrOwnName) {
  Point("OpenSale", {14.5f, 0.45f});
  NpcShowBtn* door = Point("DoorBack", {3, -40});
  // An explicit pointName wins over the button's name: the dump lists "Door_2", not "DoorBack".
  door->pointName = "Door_2";
  NpcShowBtn* gone = Point("OpenStore", {8.5f, 0.45f});
  // Only the point's own object counts here. The button of "OpenSale" is inactive as well, yet
  // that point is listed.
  gone->gameObject()->SetActive(false);
  bool baseBuilt = false;
  // The place is asked for at each dump. While the function returns nullopt the entry is left out,
  // and flipping baseBuilt is enough to make it appear.
  ServicePoints::Add("Base", [&]() -> std::optional<dr::Vector2> {
    if (!baseBuilt) return std::nullopt;
    return dr::Vector2{2.5f, 1.f};
  });
  ServicePoints::RegisterDumpProvider();

  nlohmann::ordered_json points = dr::StateDump::Build()["points"];
  // Comparing the text pins the order of the entries and the number format too. A plain widening
  // of 0.45f to double would print a long tail of digits instead of 0.45.
  EXPECT_EQ(points.dump(), R"({"OpenSale":[14.5,0.45],"Door_2":[3.0,-40.0]})");
  baseBuilt = true;
  EXPECT_EQ(ServicePoints::Dump()["Base"].dump(), "[2.5,1.0]");
  dr::Object::DestroyImmediate(door->gameObject());
  EXPECT_FALSE(ServicePoints::Dump().contains("Door_2"));
}

TEST_F(ServicePointTest, ShownPanelsAreListedAndOpeningOneLetsGoOfHeldButtons) {
  GameObject* canvas = GameObject::Create("HUD");
  dr::ui::RectTransform::Ensure(canvas)->Stretch();
  canvas->AddComponent<dr::ui::Canvas>();
  GameObject* drillObject = GameObject::Create("Drill", canvas->transform());
  dr::ui::RectTransform::Ensure(drillObject)->Place({1, 1}, {}, {100, 100});
  drillObject->AddComponent<dr::ui::Image>();
  auto* drill = drillObject->AddComponent<dr::ui::Button>();
  int released = 0;
  drill->onRelease.AddListener([&] { ++released; });

  GameObject* sale = GameObject::Create("SalePanel", canvas->transform());
  sale->AddComponent<PanelMark>();
  GameObject* store = GameObject::Create("StorePanel", canvas->transform());
  store->AddComponent<PanelMark>();
  store->SetActive(false);
  sale->SetActive(false);
  PanelMark::RegisterDumpProvider();
  // With both panels hidden the dump still holds an empty array, not null or a missing key.
  EXPECT_EQ(dr::StateDump::Build()["panels"], nlohmann::ordered_json::array());

  // The press is held and the test never lets go itself, so the single release counted below comes
  // from the panel opening.
  ASSERT_TRUE(drill->SimulatePress());
  store->SetActive(true);
  EXPECT_EQ(released, 1) << "the drill lets go when a panel covers it";
  EXPECT_FALSE(drill->pressed());
  sale->SetActive(true);
  // StorePanel was opened first but is listed second, so the list doesn't follow the order of
  // opening.
  EXPECT_EQ(PanelMark::ShownNames(), (std::vector<std::string>{"SalePanel", "StorePanel"}));
  // Both panels keep their own active flag; only the parent changes, so ShownNames has to look at
  // the parents as well.
  canvas->SetActive(false);
  EXPECT_TRUE(PanelMark::ShownNames().empty()) << "a panel under a hidden parent is not shown";
}

TEST_F(ServicePointTest, PanelsOverThePlayFieldShowOneAtATimeAndLeaveTheOthersAlone) {
  GameObject* canvas = GameObject::Create("HUD");
  auto panel = [&](const char* name, bool oneAtATime) {
    GameObject* go = GameObject::Create(name, canvas->transform());
    go->AddComponent<PanelMark>()->oneAtATime = oneAtATime;
    // Each panel is hidden again before the next is made, so the test starts with none shown.
    go->SetActive(false);
    return go;
  };
  GameObject* tasks = panel("TaskPanel", true);
  GameObject* doors = panel("DoorPanel", true);
  GameObject* bag = panel("SpBag", true);
  GameObject* sale = panel("SalePanel", false);
  using Names = std::vector<std::string>;

  doors->SetActive(true);
  tasks->SetActive(true);
  EXPECT_EQ(PanelMark::ShownNames(), Names{"TaskPanel"}) << "the doors made way";
  bag->SetActive(true);
  EXPECT_EQ(PanelMark::ShownNames(), Names{"SpBag"});
  sale->SetActive(true);
  EXPECT_EQ(PanelMark::ShownNames(), (Names{"SpBag", "SalePanel"}))
      << "a screen of the base covers the others and hides none";
  // Two panels are up at this point. TaskPanel replaces SpBag, which shares its flag, and leaves
  // SalePanel, which doesn't.
  tasks->SetActive(true);
  EXPECT_EQ(PanelMark::ShownNames(), (Names{"TaskPanel", "SalePanel"}))
      << "nor is it hidden by them";
  tasks->SetActive(false);
  EXPECT_EQ(PanelMark::ShownNames(), Names{"SalePanel"}) << "closing one brings none back";
}

}  // namespace
