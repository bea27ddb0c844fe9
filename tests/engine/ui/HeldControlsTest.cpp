// Script paths ("A/B") and letting go of every held control when a panel
// opens over them.
#include "UiTestSupport.h"
#include "engine/script/UiState.h"
#include "engine/ui/Button.h"
#include "engine/ui/InputField.h"
#include "engine/ui/Joystick.h"

namespace dr::test {
namespace {

using ui::Button;

class ScriptPaths : public UiTest {};

// Each name in a path must lie somewhere below the one before it, with any number of levels
// between. "Item_2/Buy" skips over Actions and reaches the same button as the full path, which is
// why that button counts two clicks.
TEST_F(ScriptPaths, ANameInsideANamedObjectAtAnyDepth) {
  ui::Canvas* canvas = MakeCanvas();
  // Two rows with a "Buy" each; the second row's button sits one level deeper.
  GameObject* row1 = Box("Item_1", canvas, {0, 0}, {0, 0}, {400, 60});
  GameObject* row2 = Box("Item_2", canvas, {0, 0}, {0, 100}, {400, 60});
  GameObject* inner = Box("Actions", row2, {0, 0}, {}, {400, 60});
  int bought1 = 0, bought2 = 0;
  Widget<Button>("Buy", row1, {0, 0}, {}, {80, 40})->onClick.AddListener([&] { ++bought1; });
  Widget<Button>("Buy", inner, {0, 0}, {}, {80, 40})->onClick.AddListener([&] { ++bought2; });
  std::string error;

  EXPECT_TRUE(UiState::Click("Item_2/Buy", error)) << error;
  EXPECT_TRUE(UiState::Click("Item_2/Actions/Buy", error)) << error;
  EXPECT_TRUE(UiState::Click("Item_1/Buy", error)) << error;
  EXPECT_EQ(bought1, 1);
  EXPECT_EQ(bought2, 2);

  // In turn: a row that does not exist, real names in the wrong order, a level that belongs to the
  // other row, and a path from child to parent.
  const char* misses[] = {"Item_3/Buy", "Actions/Item_2/Buy", "Item_1/Actions/Buy", "Buy/Item_1"};
  for (const char* path : misses) {
    EXPECT_FALSE(UiState::Click(path, error)) << path;
    EXPECT_EQ(error, std::string("no shown, interactable button named ") + path);
  }
  // The total is still 3, so a failed lookup clicked nothing, not even a button that matched part
  // of the path.
  EXPECT_EQ(bought1 + bought2, 3);
}

// Press, release and typing resolve paths by the same rule as clicks. The last check shows that a
// matching final name is not enough when its ancestor does not exist.
TEST_F(ScriptPaths, PressReleaseAndTypeTakePathsToo) {
  ui::Canvas* canvas = MakeCanvas();
  GameObject* dialog = Box("LostDialog", canvas, {0, 0}, {}, {600, 200});
  Button* hold = Widget<Button>("Hold", dialog, {0, 0}, {}, {80, 40});
  GameObject* field = Box("LostAmount", dialog, {0, 0}, {200, 0}, {200, 60});
  field->AddComponent<ui::Image>();
  auto* input = field->AddComponent<ui::InputField>();
  std::string error;

  EXPECT_TRUE(UiState::Press("LostDialog/Hold", error)) << error;
  EXPECT_TRUE(hold->pressed());
  EXPECT_TRUE(UiState::Release("LostDialog/Hold", error)) << error;
  EXPECT_FALSE(hold->pressed());
  EXPECT_TRUE(UiState::Type("LostDialog/LostAmount", "12", error)) << error;
  EXPECT_EQ(input->text(), "12");
  EXPECT_FALSE(UiState::Type("Other/LostAmount", "3", error));
}

class ReleaseAll : public UiTest {};

// Covers three ways a control can be held: by a finger (Drill), by a simulated press (Fly) and by
// a simulated deflection (the stick). The touch at (1200, 640) is the centre of Drill, which fills
// the bottom right 160 x 160 of the screen.
TEST_F(ReleaseAll, FingersCodeHoldsAndSticksAllLetGo) {
  ui::Canvas* canvas = MakeCanvas();
  Button* drill = Widget<Button>("Drill", canvas, {1, 1}, {}, {160, 160});
  Button* fly = Widget<Button>("Fly", canvas, {1, 1}, {-300, 0}, {160, 160});
  GameObject* area = Box("Stick", canvas, {0, 1}, {}, {300, 300});
  area->AddComponent<ui::Image>();
  auto* stick = area->AddComponent<ui::Joystick>();
  int drillReleases = 0, drillClicks = 0, flyReleases = 0;
  drill->onRelease.AddListener([&] { ++drillReleases; });
  drill->onClick.AddListener([&] { ++drillClicks; });
  fly->onRelease.AddListener([&] { ++flyReleases; });

  Down({1200, 640}, 1);  // a finger on the drill button
  ASSERT_TRUE(drill->pressed());
  ASSERT_TRUE(fly->SimulatePress());
  stick->SimulateDeflect(1, 0);

  // One call must end all three holds and raise the release event once per button, so code that
  // started something on press also gets to stop it.
  ui::EventSystem::Get().ReleaseAll();
  EXPECT_FALSE(drill->pressed());
  EXPECT_FALSE(fly->pressed());
  EXPECT_EQ(drillReleases, 1);
  EXPECT_EQ(flyReleases, 1);
  EXPECT_EQ(stick->Direction(), (Vector2{0, 0}));

  // The finger lifted later neither clicks nor presses again.
  Up({1200, 640}, 1);
  // The press had already ended, so the late lift has nothing left to click or release, and
  // pointer 1 must not stay captured and block its next touch.
  EXPECT_EQ(drillClicks, 0);
  EXPECT_EQ(drillReleases, 1);
  EXPECT_FALSE(ui::EventSystem::Get().IsCaptured(1));
}

}  // namespace
}  // namespace dr::test
