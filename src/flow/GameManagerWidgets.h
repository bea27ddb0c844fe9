#pragma once
/// The game services' widgets as the game scene mounts them under its HUD
/// canvas: the reward button ("Reward") with its countdown label, the
/// game-over panel with the revival ("Revive") and the plain reset ("Reset"),
/// and the help chat ("Chat", closed with "CloseChat"). Sizes are canvas
/// units at the 1280 x 720 reference; every button is at least thumb-sized.
///
/// Call PaintArt() before SpriteAtlas::Build(), together with
/// MessageArt::Paint() (the panel and the two buttons come from the overlay's
/// art); the widgets look their sprites up when they are built.
namespace dr {
class GameObject;
class Transform;
namespace ui {
class Text;
}
}  // namespace dr
class GameManager;

class GameManagerWidgets {
 public:
  struct Mounted {
    dr::ui::Text* rewardLabel = nullptr;
    dr::GameObject* gameOverPlane = nullptr;  ///< hidden; the vehicle shows it
    dr::GameObject* chat = nullptr;           ///< hidden; GameManager shows it
  };

  static constexpr const char* kReward = "Reward";
  static constexpr const char* kRevive = "Revive";
  static constexpr const char* kReset = "Reset";
  static constexpr const char* kChat = "Chat";
  static constexpr const char* kCloseChat = "CloseChat";
  static constexpr const char* kGameOver = "GameOverPlane";
  /// The game-over panel's own canvas: over the head-up display and its
  /// sticks, under the menu and the message overlay (its tips must show).
  static constexpr int kGameOverSortingOrder = 40;

  /// Adds the coin icon, the reward button's panels.
  static void PaintArt();

  /// The reward button in the top-right corner, under the menu button. Its
  /// tap calls the scene's GameManager ShowAd(). Returns the countdown label.
  static dr::ui::Text* RewardButton(dr::Transform* parent);
  /// The hidden full-screen game-over panel: "Revive" calls
  /// the scene's GameManager ShowfuhuoAd(), "Reset" calls
  /// the scene's vehicle GameReset(false).
  static dr::GameObject* GameOverPanel(dr::Transform* parent);
  /// The hidden help chat; "CloseChat" hides it.
  static dr::GameObject* HelpChat(dr::Transform* parent);
  /// Builds the three under `hud` and hands the label and the chat to `manager`.
  static Mounted Mount(GameManager& manager, dr::Transform* hud);
};
