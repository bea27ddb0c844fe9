#pragma once
/// Scene-wide game services of the game scene: the gold-coin reward button
/// with its countdown, the revival after a game over, pausing the game clock,
/// the teleport door slots, the return trip to the surface, dropping bombs,
/// the way back to the title, the position text reader and the help chat of
/// a game that has never been saved.
///
/// The reward's countdown (RewardCountdown) counts frame time, so it runs
/// while the game is paused and a replay sees the same; it is kept in the
/// preferences, so it runs on across scene loads and restarts. The label
/// counts down 5 minutes from the last reward, but a press is accepted after
/// 4: in the countdown's last minute a press already grants and starts a new
/// countdown.
#include <string>
#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/Math.h"
#include "engine/core/Object.h"
#include "engine/core/Templates.h"
#include "flow/DoorSlot.h"
#include "flow/RewardCountdown.h"

namespace dr {
class GameObject;
namespace ui {
class Text;
}
}  // namespace dr

/// Which reward was asked for last.
enum class AdType : int { goldCoin = 0, resetGame = 1 };

class GameManager : public dr::Behaviour {
 public:
  // --- fields, in declaration order (the scene sets the references) ---
  /// The manager of the running scene; set at creation, cleared when it goes.
  dr::Ref<dr::ui::Text> adBtn;                ///< the reward button's label
  dr::Ref<dr::GameObject> chat;               ///< the help chat panel
  std::vector<dr::Ref<DoorSlot>> chuanSongs;  ///< the door slots, in slot order
  RewardCountdown countdown;                  ///< since the last gold-coin reward
  AdType adType = AdType::goldCoin;
  dr::Template loadScenePrb;       ///< the loading overlay (LoadScenes)
  dr::Template boom1Prb;           ///< the first bomb kind
  dr::Template boom2Prb;           ///< the second bomb kind
  std::string gameId = "deeprig";  ///< the reward service's game identifier
  std::string myPlacementId = "rewardedVideo";
  bool testMode = false;
  dr::Ref<dr::GameObject> DoorBackBtn;  ///< the return button, for the NPC buttons

  static constexpr const char* kReadyLabel = "准备好了";
  static constexpr const char* kGoldTip = "金币+5";
  static constexpr const char* kReviveTip = "已经免费补充状态";
  static constexpr const char* kTitleScene = "LoginScene";
  static constexpr int kGoldReward = 5;
  /// Where the return trip puts the vehicle (x, y; z is kept).
  static constexpr float kReturnX = 14.5f;
  static constexpr float kReturnY = 1.f;

  /// Defaults: the overlay LoadScenes::kTemplate, bombs "Bomb_1" and "Bomb_2".
  GameManager();

  /// Takes its place in the scene context; the countdown goes on from the preferences.
  void Awake() override;
  /// Configures the reward service and shows the help chat when there is no
  /// player record file.
  void Start() override;
  /// Counts the frame into the countdown and rewrites the reward label.
  void Update() override;
  /// Keeps the countdown in the preferences (losing focus is when the game saves).
  void OnApplicationFocus(bool focused) override;
  /// Keeps the countdown; unregisters; a game clock this manager stopped
  /// runs again, so the next scene does not start frozen.
  void OnDestroy() override;

  /// The reward button: 5 gold coins and the tip "金币+5", at most once every
  /// 4 minutes. A press while the vehicle's record is still loading is
  /// ignored (and starts no wait): the loaded record would replace the coins.
  void ShowAd();
  /// The game-over panel's revival: full life and fuel at the start position
  /// and the tip "已经免费补充状态". No cooldown.
  void ShowfuhuoAd();
  /// The game clock stops (time scale 0) / runs again (time scale 1).
  void PauseGame();
  void ResumeGame();
  /// Init() on every door slot, in order.
  void InitDoor();
  /// Puts a door at the vehicle's cell into the first slot in state UnUsed.
  /// False when there is none (or no vehicle); nothing changes then.
  bool SetBackDoor();
  /// Behind the screen fade, the vehicle goes to (14.5, 1, its z), at rest.
  void DoorBack();
  /// Drops a bomb of the first / second kind at the centre of the vehicle's
  /// cell. The bomb, or nullptr (logged) without a vehicle or template.
  dr::GameObject* SetBoom1();
  dr::GameObject* SetBoom2();
  /// Back to the title: a loading overlay from loadScenePrb loads "LoginScene".
  /// False (logged) when no overlay could be made or a load is already running.
  bool BackIndex();

  /// What the reward label reads now: "准备好了", or the remaining minutes
  /// and seconds as "m:s" without leading zeros ("4:5").
  std::string RewardLabel();
  /// A press of the reward button would be accepted now.
  bool RewardAccepted();

  /// Reads a position text: PlayerData::PositionParse, kept under the name
  /// the door slots and the vehicle know it by.
  static dr::Vector3 Vector3Parse(std::string name);

  /// Adds the dump key "services": {"reward" (the label), "adType"}.
  static void RegisterDumpProvider();

 private:
  dr::GameObject* DropBomb(const dr::Template& bomb);

  bool pausedHere_ = false;
};
