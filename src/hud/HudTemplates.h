#pragma once
/// The game scene's head-up display, laid out for landscape screens: sizes are
/// canvas units at the 1280 x 720 reference, and the canvas keeps 720 units of
/// height, so a 2400 x 1080 phone gets a wider canvas (1600 x 720) with every
/// corner group still in its corner. A window taller than wide keeps 720
/// units across instead and lays the rows out taller (HudFit).
///
///   top left     the stats panel: icon, Chinese caption and number for depth
///                (深度), life (生命), fuel (燃料), cargo (货舱), energy (能量),
///                gold coins (金币) and the base's life (基地)
///   top right    the top row, right to left from the corner, 24 from the top:
///                "Menu" (菜单, x -24), the tasks button (x -190), the reward
///                button's spot (x -326); more buttons go on leftwards
///   bottom left  the drive stick "Stick" (a fixed ui::Joystick)
///   bottom right the hold buttons "Fly" (飞行) and "Drill" (钻探), side by side
///   bottom row   between the stick and "Fly": room for more buttons
///
/// Across the middle runs the rig's lane (RigLane): the camera keeps the rig
/// on the middle row, so the rig and the cells it drills are always inside
/// it. Nothing of the HUD is drawn there; new buttons go in the top or
/// bottom row, which end 16 units clear of it at the 16-row zoom.
///
/// Call HudArt::Paint() before SpriteAtlas::Build(); the HUD looks its
/// sprites up when it is built (and draws plain boxes without them).
#include "engine/core/Math.h"
#include "vehicle/CameraSettings.h"

namespace dr {
class GameObject;
class Transform;
namespace ui {
class Button;
class Joystick;
class Text;
}  // namespace ui
}  // namespace dr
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

  /// The reward button's spot in the top row, anchored at the top-right corner.
  static constexpr dr::Vector2 kRewardAnchor{1, 0};
  static constexpr dr::Vector2 kRewardPosition{-326, 24};
  static constexpr dr::Vector2 kRewardSize{190, 136};
  /// Thumb sizes: the hold buttons' side and the stick's base diameter.
  static constexpr float kButtonSize = 160;
  static constexpr float kStickSize = 240;

  /// The rig's lane on a canvas of `canvasSize` units: the full-width band
  /// around the middle row where the rig (within maxLagY of it) and a cell
  /// above or below it appear when the camera frames it by `camera`.
  static dr::Rect RigLane(dr::Vector2 canvasSize, const CameraSettings& camera);

  /// Builds the HUD under `parent` (the scene root when nullptr), fitted to
  /// the window by HudFit with the rig's lane of `camera`. Labels show a
  /// dash until the first frame with a vehicle writes them.
  static HudParts CreateHud(dr::Transform* parent = nullptr, const CameraSettings& camera = {});

  /// Hands the seven number labels to the manager that rewrites them.
  static void ConnectLabels(const HudParts& hud, UIManager& manager);
  /// The vehicle reads the stick; holding "Fly" flies (InFly, OutFly on
  /// release) and holding "Drill" drills (WorkOre, StopWorkOre on release;
  /// held in the air it starts on landing: DrillHold).
  /// The buttons do nothing once that vehicle is gone.
  static void ConnectVehicle(const HudParts& hud, PlayerController& vehicle);
};
