/*
 * Runs the game scene's shared services around one vehicle, which each action looks up through the
 * scene context when it runs, giving up or doing nothing when it is gone. Awake registers the
 * manager and loads the countdown, and Update then advances it and rewrites the label. Rewards go
 * out through AdsManager and come back in a callback that changes the vehicle. Doors and bombs
 * both start from the vehicle's cell, while the return trip and the way back to the title also
 * save the game.
 */
#include "flow/GameManager.h"

#include "common/SceneContext.h"
#include "engine/core/Engine.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <optional>
#include <string_view>

#include "common/AudioManager.h"
#include "common/JsonUtil.h"
#include "common/SaveService.h"
#include "data/PlayerData.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/physics/Rigidbody2D.h"
#include "engine/script/StateDump.h"
#include "engine/ui/Text.h"
#include "flow/AdsManager.h"
#include "flow/LoadScenes.h"
#include "hud/UIManager.h"
#include "vehicle/PlayerController.h"
#include "world/MapManger.h"

namespace {

/// The vehicle of the running scene, if it is still there.
PlayerController* Vehicle() {
  PlayerController* pc = SceneContext::Active().vehicle.Get();
  // A vehicle that has lost its game object counts as absent, so callers need only one null test.
  return pc && pc->gameObject() ? pc : nullptr;
}

/// The cell under the vehicle, by the world's ore layer (or whole units
/// without a world).
dr::Vector3Int CellOf(const PlayerController& pc) {
  const dr::Vector3 p = pc.transform()->position();
  if (const MapManger* map = SceneContext::Active().world.Get()) return map->LocalToCell(p);
  // Floor, not a plain cast, keeps cells even below zero: x = -0.3 gives cell -1, where a cast
  // would give 0.
  return {static_cast<int>(std::floor(p.x)), static_cast<int>(std::floor(p.y)), 0};
}

void Tip(const char* text) { UIManager::Active().Tips(TipsInfo{text}); }

}  // namespace

GameManager::GameManager()
    : loadScenePrb(LoadScenes::kTemplate), boom1Prb("Bomb_1"), boom2Prb("Bomb_2") {}

void GameManager::Awake() {
  SceneContext::Of(*this).game = this;
  countdown.Load(AudioManager::GamePreferences());
}

void GameManager::Start() {
  AdsManager::Active().Configure(gameId, myPlacementId, testMode);
  JsonUtil::instance().Init();
  // A game that has never been saved greets its player with the help chat.
  const PlayerController* rig = SceneContext::Of(*this).vehicle.Get();
  // The vehicle names its own record file; the default name serves only when no vehicle is
  // registered.
  if (!JsonUtil::instance().isFile(rig ? rig->dataPath : PlayerData::kRecordName))
    if (dr::GameObject* panel = chat.Get()) panel->SetActive(true);
}

void GameManager::Update() {
  countdown.Tick(dr::Time::unscaledDeltaTime());
  if (dr::ui::Text* label = adBtn.Get()) label->SetText(RewardLabel());
}

void GameManager::OnApplicationFocus(bool focused) {
  if (!focused) countdown.Save(AudioManager::GamePreferences());
}

void GameManager::OnDestroy() {
  countdown.Save(AudioManager::GamePreferences());
  // Both tests matter: a clock stopped elsewhere stays stopped, and a speed set since this
  // manager's pause is kept.
  if (pausedHere_ && dr::Time::timeScale() == 0) dr::Time::SetTimeScale(1);
}

std::string GameManager::RewardLabel() { return countdown.Label(); }

bool GameManager::RewardAccepted() { return countdown.Accepts(); }

void GameManager::ShowAd() {
  PlayerController* pc = Vehicle();
  if (!pc || !pc->RecordApplied()) {
    DR_LOG_WARN("gold-coin reward asked for before the player record is in place; ignored");
    return;
  }
  if (!RewardAccepted()) return;
  // The wait starts with the press, before the outcome is known, so a video that is not completed
  // uses it up too.
  countdown.Restart();
  // Kept at once: quitting right after the reward must not make it ready again.
  countdown.Save(AudioManager::GamePreferences());
  adType = AdType::goldCoin;
  // The answer may come during this call or much later, so the callback captures nothing and finds
  // the vehicle again.
  AdsManager::Active().ShowRewardedAd([](bool completed) {
    PlayerController* vehicle = Vehicle();
    if (!completed || !vehicle) return;
    vehicle->data.goldCoin += kGoldReward;
    Tip(kGoldTip);
  });
}

void GameManager::ShowfuhuoAd() {
  adType = AdType::resetGame;
  // If another video is still open, AdsManager answers false at once and the vehicle is not reset.
  AdsManager::Active().ShowRewardedAd([](bool completed) {
    PlayerController* vehicle = Vehicle();
    if (!completed || !vehicle) return;
    vehicle->GameReset(true);
    Tip(kReviveTip);
  });
}

void GameManager::PauseGame() {
  dr::Time::SetTimeScale(0);
  pausedHere_ = true;
}

void GameManager::ResumeGame() {
  dr::Time::SetTimeScale(1);
  pausedHere_ = false;
}

void GameManager::InitDoor() {
  for (const dr::Ref<DoorSlot>& ref : chuanSongs)
    if (DoorSlot* slot = ref.Get()) slot->Init();
}

bool GameManager::SetBackDoor() {
  PlayerController* pc = Vehicle();
  if (!pc) return false;
  for (const dr::Ref<DoorSlot>& ref : chuanSongs) {
    DoorSlot* slot = ref.Get();
    const ChuanSongData* record = slot ? slot->Record() : nullptr;
    // Slots without a record are passed over like used ones; the first match ends the search, so
    // one call places at most one door.
    if (!record || record->status != ChuanSongStatus::UnUsed) continue;
    const dr::Vector3Int cell = CellOf(*pc);
    // The slot gets the cell's whole coordinates, not its centre as DropBomb uses.
    slot->SetSpace(
        {static_cast<float>(cell.x), static_cast<float>(cell.y), static_cast<float>(cell.z)});
    return true;
  }
  return false;
}

void GameManager::DoorBack() {
  dr::Ref<PlayerController> vehicle(Vehicle());
  // The move waits for the fade, and the vehicle may be gone by then, hence the Ref tested inside.
  UIManager::Active().WaitTo(
      [vehicle] {
        PlayerController* pc = vehicle.Get();
        if (!pc) return;
        const dr::Vector3 to{kReturnX, kReturnY, pc->transform()->position().z};
        pc->transform()->SetPosition(to);
        if (pc->rBody) {
          pc->rBody->SetPosition({to.x, to.y});
          // Arriving at rest: a fall's speed carried to the surface would end
          // in a hard landing.
          pc->rBody->SetVelocity({0, 0});
        }
        pc->lastVelocity = {};
        // Saved last, once the vehicle is already at its destination and at rest.
        SaveService::Save(SaveReason::ReturnTrip);
      },
      nullptr);
}

dr::GameObject* GameManager::SetBoom1() { return DropBomb(boom1Prb); }

dr::GameObject* GameManager::SetBoom2() { return DropBomb(boom2Prb); }

dr::GameObject* GameManager::DropBomb(const dr::Template& bomb) {
  PlayerController* pc = Vehicle();
  if (!pc) {
    DR_LOG_ERROR("no vehicle to drop bomb {} at", bomb.name());
    return nullptr;
  }
  const dr::Vector3Int cell = CellOf(*pc);
  // Half a unit reaches the cell's centre: cell (3, -2) drops the bomb at (3.5, -1.5).
  return dr::Instantiate(bomb, {cell.x + 0.5f, cell.y + 0.5f, static_cast<float>(cell.z)}, 0);
}

bool GameManager::BackIndex() {
  // Leaving the game saves it: Continue then starts from this moment.
  if (!LoadScenes::Busy()) SaveService::Save(SaveReason::BackToTitle);
  if (LoadScenes::Begin(loadScenePrb, kTitleScene)) return true;
  DR_LOG_ERROR("cannot go back to the title: no loading overlay \"{}\" or a load is running",
               loadScenePrb.name());
  return false;
}

void GameManager::RegisterDumpProvider() {
  // The manager is looked up at each dump, so the provider can outlive a scene; without one it
  // returns a null value.
  dr::StateDump::AddProvider("services", [] {
    nlohmann::ordered_json j;
    GameManager* gm = SceneContext::Active().game.Get();
    if (!gm || !gm->gameObject()) return j;
    j["reward"] = gm->RewardLabel();
    j["adType"] = static_cast<int>(gm->adType);
    return j;
  });
}

dr::Vector3 GameManager::Vector3Parse(std::string name) { return PlayerData::PositionParse(name); }
