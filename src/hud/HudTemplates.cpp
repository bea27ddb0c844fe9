/*
 * Builds the head-up display as a tree of UI objects and ties it to the code that drives it.
 * CreateHud makes the root and its fitted canvas, then runs the builders, which store the widgets
 * others need in one HudParts. The two Connect methods later hand those pointers on: labels to the
 * UIManager, stick and hold buttons to the vehicle. RigLane stands apart from the building: it
 * works out the band of the canvas where the rig can appear, which HudFit uses to test whether the
 * tall layout fits.
 */
#include "hud/HudTemplates.h"

#include <string>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/render/SpriteAtlas.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/Joystick.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiBuilder.h"
#include "hud/HomeGauge.h"
#include "hud/HudArt.h"
#include "hud/HudFit.h"
#include "hud/ScreenRect.h"
#include "hud/UIManager.h"
#include "vehicle/DrillHold.h"
#include "vehicle/PlayerController.h"

namespace {

using dr::Color;
using dr::GameObject;
using dr::Vector2;
namespace ui = dr::ui;
using ui::UiBuilder;

constexpr Color kCaption{0.78f, 0.84f, 0.95f, 1.f};
constexpr Color kNumber{1.f, 1.f, 1.f, 1.f};
// Stands in each number label from building until other code sets its text.
constexpr const char* kUnknown = "-";

// The stats panel: two columns of rows, each an icon, a caption and a number.
constexpr float kMargin = 16;
constexpr float kRowHeight = 42;
// Must hold a whole row: BuildStats puts the icon at 8 to 40, the caption at 48 to 100 and the
// number at 104 to 262, which leaves 6 units before the next column. Those offsets are literals,
// so a narrower column makes the number boxes overlap their neighbours.
constexpr float kColumnWidth = 268;
constexpr float kPanelPadding = 10;
constexpr float kIcon = 32;
constexpr int kCaptionSize = 22;
constexpr int kNumberSize = 27;

struct Stat {
  const char* field;  ///< the label's object name, as UIManager's field
  const char* caption;
  const char* captionName;
  const char* iconName;
  // Only the address is taken here, so the table does not depend on HudArt's strings being
  // constructed first; they are read when BuildStats runs.
  const std::string* icon;
  // A pointer to member, so that one loop can fill a different HudParts field for each row.
  ui::Text* HudParts::*label;
};

// Vehicle numbers on the left, money and the base on the right, so the two
// the player watches while digging (life and fuel) sit nearest the corner.
const Stat kStats[] = {
    {"spaceText", "深度", "SpaceCaption", "SpaceIcon", &HudArt::kDepthIcon, &HudParts::spaceText},
    {"lifeText", "生命", "LifeCaption", "LifeIcon", &HudArt::kLifeIcon, &HudParts::lifeText},
    {"oliText", "燃料", "OliCaption", "OliIcon", &HudArt::kFuelIcon, &HudParts::oliText},
    {"countText", "货舱", "CountCaption", "CountIcon", &HudArt::kCargoIcon, &HudParts::countText},
    {"coinText", "能量", "CoinCaption", "CoinIcon", &HudArt::kEnergyIcon, &HudParts::coinText},
    {"goldCoinText", "金币", "GoldCoinCaption", "GoldCoinIcon", &HudArt::kGoldIcon,
     &HudParts::goldCoinText},
    {"hartLifeText", "基地", "HartLifeCaption", "HartLifeIcon", &HudArt::kBaseIcon,
     &HudParts::hartLifeText},
};
// Also the split between the columns: the first four entries of kStats go left, the other three
// right, with one place free. A ninth entry would start a third column at x = 546, outside the
// panel's two.
constexpr int kRowsPerColumn = 4;

void BuildStats(HudParts& hud) {
  // 4 * 42 + 2 * 10 = 188, so the panel ends 204 units down. HudFit::kTallTopShift is a fixed
  // number that relies on this: the menu button lands at 24 + 196 = 220, 16 below the panel.
  // Change the two together.
  const float height = kRowsPerColumn * kRowHeight + 2 * kPanelPadding;
  GameObject* panel = UiBuilder::Child("Stats", hud.root->transform(), {0, 0}, {kMargin, kMargin},
                                       {2 * kColumnWidth + 2 * kPanelPadding, height});
  panel->AddComponent<ScreenRect>();
  auto* back = UiBuilder::AddPicture(panel, HudArt::kPanel, false);
  // Slicing keeps the rounded corners in shape while the small square picture is stretched over
  // the wide panel. Without a sprite, a plain dark tint still sets the numbers off from the scene.
  if (back->sprite)
    back->type = ui::ImageType::Sliced;
  else
    back->color = {0.05f, 0.06f, 0.1f, 0.7f};
  int i = 0;
  for (const Stat& s : kStats) {
    // Fills down, then across: entry 5 (goldCoinText) has column 5 / 4 = 1 and row 5 % 4 = 1, so
    // it starts at x = 10 + 268 = 278, y = 10 + 42 = 52.
    const Vector2 row{kPanelPadding + (i / kRowsPerColumn) * kColumnWidth,
                      kPanelPadding + (i % kRowsPerColumn) * kRowHeight};
    ++i;
    const float mid = row.y + kRowHeight / 2;
    GameObject* icon = UiBuilder::Child(s.iconName, panel->transform(), {0, 0},
                                        {row.x + 8, mid - kIcon / 2}, {kIcon, kIcon});
    UiBuilder::AddPicture(icon, *s.icon, false)->preserveAspect = true;
    UiBuilder::AddLabel(
        UiBuilder::Child(s.captionName, panel->transform(), {0, 0}, {row.x + 48, row.y},
                         {52, kRowHeight}),
        s.caption, {.size = kCaptionSize, .color = kCaption, .align = ui::TextAnchor::MiddleLeft});
    hud.*s.label = UiBuilder::AddLabel(
        UiBuilder::Child(s.field, panel->transform(), {0, 0}, {row.x + 104, row.y},
                         {158, kRowHeight}),
        kUnknown, {.size = kNumberSize, .color = kNumber, .align = ui::TextAnchor::MiddleLeft});
  }
}

// A fixed stick: a touch anywhere in its square area (a little wider than
// the base, for a thumb that lands off centre) steers toward the touch.
void BuildStick(HudParts& hud) {
  // The area stays inside the bottom row, so the base's ring keeps out of
  // the rig's lane.
  constexpr float area = HudTemplates::kStickSize + 24;
  GameObject* go = UiBuilder::Child(HudTemplates::kStick, hud.root->transform(), {0, 1}, {16, -16},
                                    {area, area});
  go->AddComponent<ui::Image>()->color = Color::Clear();  // the touch area
  go->AddComponent<ScreenRect>();
  // Centred in the area, which leaves 12 units of touch room beyond the ring on each side.
  GameObject* base = UiBuilder::Child("StickBase", go->transform(), {0.5f, 0.5f}, {0, 0},
                                      {HudTemplates::kStickSize, HudTemplates::kStickSize});
  auto* ring = UiBuilder::AddPicture(base, HudArt::kStickBase, false);
  if (!ring->sprite) ring->color = {0.1f, 0.12f, 0.2f, 0.45f};
  GameObject* knob =
      UiBuilder::Child("StickKnob", base->transform(), {0.5f, 0.5f}, {0, 0}, {104, 104});
  auto* cap = UiBuilder::AddPicture(knob, HudArt::kStickKnob, false);
  if (!cap->sprite) cap->color = {0.85f, 0.88f, 0.95f, 0.9f};
  // Sits on the root's direct child, not on the ring: CreateHud pins the stick's own object, and
  // HudFit::Reflow compares pins with the root's direct children only.
  auto* stick = go->AddComponent<ui::Joystick>();
  stick->mode = ui::Joystick::Mode::Fixed;
  stick->background = base->GetComponent<ui::RectTransform>();
  stick->handle = knob->GetComponent<ui::RectTransform>();
  stick->handleRange = 0.55f;  // the knob stays inside the ring
  hud.stick = stick;
}

// The caption hangs from the bottom edge because the painted icon fills the upper part of the
// face. The fallback colour is used only when the face has no sprite, so the button stays visible.
ui::Button* HoldButton(HudParts& hud, const char* name, const char* captionName,
                       const char* caption, const std::string& face, Vector2 at, Color fallback) {
  GameObject* go = UiBuilder::Child(name, hud.root->transform(), {1, 1}, at,
                                    {HudTemplates::kButtonSize, HudTemplates::kButtonSize});
  auto* image = UiBuilder::AddPicture(go, face, true);
  if (!image->sprite) image->color = fallback;
  UiBuilder::AddLabel(
      UiBuilder::Child(captionName, go->transform(), {0.5f, 1}, {0, -22}, {120, 40}), caption,
      {.size = 30, .color = Color::White(), .align = ui::TextAnchor::MiddleCenter});
  return go->AddComponent<ui::Button>();
}

// Drill in the corner, Fly beside it: both within a right thumb's sweep and
// under the rig's lane, with a gap wide enough that a press on one never
// lands on the other.
void BuildButtons(HudParts& hud) {
  hud.drill = HoldButton(hud, HudTemplates::kDrill, "DrillText", "钻探", HudArt::kDrillButton,
                         {-32, -36}, Color::Rgba8(230, 120, 30));
  // Shifted left by one button width plus 36, which is the gap between the two. The bottom-right
  // anchor is one HudFit::ShiftFor leaves alone, so both keep their place in the tall layout.
  hud.fly = HoldButton(hud, HudTemplates::kFly, "FlyText", "飞行", HudArt::kFlyButton,
                       {-32 - HudTemplates::kButtonSize - 36, -36}, Color::Rgba8(50, 120, 230));
}

// The menu button's top-right anchor puts it in the group that HudFit lowers in a tall window.
void BuildTopRight(HudParts& hud) {
  GameObject* go =
      UiBuilder::Child(HudTemplates::kMenu, hud.root->transform(), {1, 0}, {-24, 24}, {150, 96});
  auto* face = UiBuilder::AddPicture(go, HudArt::kMenuButton, true);
  if (face->sprite)
    face->type = ui::ImageType::Sliced;
  else
    face->color = Color::Rgba8(80, 90, 116);
  UiBuilder::AddLabel(
      UiBuilder::Child("MenuText", go->transform(), {0.5f, 0.5f}, {0, 0}, {140, 90}), "菜单",
      {.size = 38, .color = Color::White(), .align = ui::TextAnchor::MiddleCenter});
  hud.menu = go->AddComponent<ui::Button>();

  // Only placed and sized here; it gets no picture or button of its own.
  hud.rewardSlot = UiBuilder::Child(HudTemplates::kRewardSlot, hud.root->transform(),
                                    HudTemplates::kRewardAnchor, HudTemplates::kRewardPosition,
                                    HudTemplates::kRewardSize);
}

}  // namespace

HudParts HudTemplates::CreateHud(dr::Transform* parent, const CameraSettings& camera) {
  dr::Engine::ConstructionScope scope;
  HudParts hud;
  hud.root = GameObject::Create(kRoot, parent);
  ui::RectTransform::Ensure(hud.root)->Stretch();
  HudFit::Make(*hud.root, camera)->sortingOrder = kSortingOrder;
  BuildStats(hud);
  // Needs the fuel label that BuildStats has just stored; without one, Build returns nullptr and
  // there is no gauge.
  HomeGauge::Build(hud.oliText);
  BuildStick(hud);
  // The stick keeps its corner in the tall layout; the bottom row's middle
  // rises over it.
  hud.root->GetComponent<HudFit>()->Pin(*hud.stick->gameObject());
  BuildButtons(hud);
  BuildTopRight(hud);
  return hud;
}

// The lane spans the full width and is centred on the canvas's middle. With 12 rows on a 720-unit
// canvas and a maxLagY of 1, a row is 60 units, half is 2.5 * 60 = 150, and the lane runs from 210
// to 510. A canvas without width has no shape to ask RowsFor about, so rowsInView is used and the
// division by zero avoided.
dr::Rect HudTemplates::RigLane(dr::Vector2 canvasSize, const CameraSettings& camera) {
  const float rows =
      canvasSize.x > 0 ? camera.RowsFor(canvasSize.y / canvasSize.x) : camera.rowsInView;
  const float unitsPerRow = canvasSize.y / rows;
  // The rig's half height, its lag and one drilled cell on either side.
  const float half = (camera.maxLagY + 0.5f + 1.f) * unitsPerRow;
  return {0, canvasSize.y / 2 - half, canvasSize.x, 2 * half};
}

// A new stat needs a line here as well as its kStats entry, or its label is built but never
// reaches the manager.
void HudTemplates::ConnectLabels(const HudParts& hud, UIManager& manager) {
  manager.spaceText = hud.spaceText;
  manager.lifeText = hud.lifeText;
  manager.oliText = hud.oliText;
  manager.coinText = hud.coinText;
  manager.goldCoinText = hud.goldCoinText;
  manager.hartLifeText = hud.hartLifeText;
  manager.countText = hud.countText;
}

// Each call adds listeners and a DrillHold and removes none, so a second call on the same HUD
// would make one press act twice.
void HudTemplates::ConnectVehicle(const HudParts& hud, PlayerController& vehicle) {
  vehicle.joystick = hud.stick;
  dr::Ref<PlayerController> ref(&vehicle);
  // Wraps a PlayerController method as a listener. The inner lambda copies the Ref because it
  // outlives this function, and it looks the vehicle up at each press, doing nothing once the Ref
  // is empty.
  auto on = [ref](void (PlayerController::*action)()) {
    return [ref, action] {
      if (PlayerController* p = ref.Get()) (p->*action)();
    };
  };
  if (hud.fly) {
    hud.fly->onPress.AddListener(on(&PlayerController::InFly));
    hud.fly->onRelease.AddListener(on(&PlayerController::OutFly));
  }
  if (hud.drill) {
    hud.drill->onPress.AddListener(on(&PlayerController::WorkOre));
    hud.drill->onRelease.AddListener(on(&PlayerController::StopWorkOre));
    auto* hold = hud.drill->gameObject()->AddComponent<DrillHold>();
    hold->button = hud.drill;
    hold->rig = ref;
  }
}
