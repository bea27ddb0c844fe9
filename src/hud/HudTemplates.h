#pragma once
/// The game scene's head-up display, laid out for landscape screens: sizes are
/// canvas units at the 1280 x 720 reference, and the canvas keeps 720 units of
/// height, so a 2400 x 1080 phone gets a wider canvas (1600 x 720) with every
/// corner group still in its corner.
///
///   top left     the stats panel: icon, Chinese caption and number for depth
///                (深度), life (生命), fuel (燃料), cargo (货舱), energy (能量),
///                gold coins (金币) and the base's life (基地)
///   top right    "Menu" (菜单), and below it a free spot for the reward button
///   bottom left  the drive stick "Stick" (a fixed ui::Joystick)
///   bottom right the hold buttons "Fly" (飞行) and "Drill" (钻探)
///
/// Call HudArt::Paint() before SpriteAtlas::Build(); the HUD looks its
/// sprites up when it is built (and draws plain boxes without them).
#include "engine/core/Math.h"

namespace dr {
class GameObject;
class Transform;
namespace ui {
class Button;
class Joystick;
class Text;
}  // namespace ui
}  // namespace dr
class Menu;
class PlayerController;
class UIManager;

/// What CreateHud made, for the scene to wire.
struct HudParts {
  dr::GameObject* root = nullptr;  ///< "HUD": the canvas; other HUD widgets may go under it
  dr::ui::Text* spaceText = nullptr;
  dr::ui::Text* lifeText = nullptr;
  dr::ui::Text* oliText = nullptr;
  dr::ui::Text* coinText = nullptr;
  dr::ui::Text* goldCoinText = nullptr;
  dr::ui::Text* hartLifeText = nullptr;
  dr::ui::Text* countText = nullptr;
  dr::ui::Joystick* stick = nullptr;
  dr::ui::Button* fly = nullptr;
  dr::ui::Button* drill = nullptr;
  dr::ui::Button* menu = nullptr;
  /// An empty, pointer-transparent rectangle ("RewardSlot") that keeps the
  /// reward button's place free: kRewardAnchor / kRewardPosition / kRewardSize.
  dr::GameObject* rewardSlot = nullptr;
};

class HudTemplates {
 public:
  /// Under the game-over panel (40), the menu (50) and the message overlay (100).
  static constexpr int kSortingOrder = 10;
  static constexpr const char* kRoot = "HUD";
  static constexpr const char* kStick = "Stick";
  static constexpr const char* kFly = "Fly";
  static constexpr const char* kDrill = "Drill";
  static constexpr const char* kMenu = "Menu";
  static constexpr const char* kRewardSlot = "RewardSlot";

  /// The reward button's spot, anchored at the top-right corner.
  static constexpr dr::Vector2 kRewardAnchor{1, 0};
  static constexpr dr::Vector2 kRewardPosition{-24, 140};
  static constexpr dr::Vector2 kRewardSize{190, 136};
  /// Thumb sizes: the hold buttons' side and the stick's base diameter.
  static constexpr float kButtonSize = 160;
  static constexpr float kStickSize = 260;

  /// Builds the HUD under `parent` (the scene root when nullptr). Labels show
  /// a dash until the first frame with a vehicle writes them.
  static HudParts CreateHud(dr::Transform* parent = nullptr);

  /// Hands the seven number labels to the manager that rewrites them.
  static void ConnectLabels(const HudParts& hud, UIManager& manager);
  /// The vehicle reads the stick; holding "Fly" flies (InFly, OutFly on
  /// release) and holding "Drill" drills (WorkOre, StopWorkOre on release).
  /// The buttons do nothing once that vehicle is gone.
  static void ConnectVehicle(const HudParts& hud, PlayerController& vehicle);
  /// "Menu" shows the menu panel (mount it with Menu::Mount(hud.root, false)
  /// so there is one menu button).
  static void ConnectMenu(const HudParts& hud, Menu& menu);
};
