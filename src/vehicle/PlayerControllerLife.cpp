// The vehicle's life cycle: the record's load, apply and save, damage, the
// blink, the explosion and the reset.
#include <algorithm>
#include <exception>
#include <optional>

#include "common/JsonUtil.h"
#include "common/Loom.h"
#include "common/SaveService.h"
#include "common/SceneContext.h"
#include "data/CarCompAssets.h"
#include "data/PlayerRecordFile.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/io/JsonRecord.h"
#include "engine/physics/Collider2D.h"
#include "engine/physics/Rigidbody2D.h"
#include "engine/render/Animator.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/script/StateDump.h"
#include "engine/ui/Image.h"
#include "vehicle/GetOre.h"
#include "vehicle/PlayerController.h"
#include "vehicle/VehicleServices.h"

namespace {
const char* BodyTypeName(const dr::Rigidbody2D* body) {
  if (!body) return "None";
  switch (body->bodyType()) {
    case dr::RigidbodyType2D::Dynamic:
      return "Dynamic";
    case dr::RigidbodyType2D::Kinematic:
      return "Kinematic";
    case dr::RigidbodyType2D::Static:
      return "Static";
  }
  return "None";
}

void AddDumpKeys() {
  dr::StateDump::AddProvider("player", [] {
    PlayerController* p = SceneContext::Active().vehicle.Get();
    if (!p || !p->gameObject()) return nlohmann::ordered_json();
    return nlohmann::ordered_json::parse(p->RecordText());
  });
  dr::StateDump::AddProvider("vehicle", [] {
    PlayerController* p = SceneContext::Active().vehicle.Get();
    if (!p || !p->gameObject()) return nlohmann::ordered_json();
    const dr::Vector3 pos = p->transform()->position();
    nlohmann::ordered_json j;
    j["x"] = pos.x;
    j["y"] = pos.y;
    j["IsFly"] = p->IsFly;
    j["IsWork"] = p->IsWork;
    j["isGroud"] = p->isGroud;
    j["workDir"] = {p->workDir.x, p->workDir.y};
    j["bodyType"] = BodyTypeName(p->rBody);
    j["inRock"] = p->InRock();
    return j;
  });
}
}  // namespace

void PlayerController::Awake() {
  SceneContext::Of(*this).vehicle = this;
  JsonUtil::instance().Init();
  DR_LOG_INFO("init");
  seenSaveFailures_ = JsonUtil::instance().FailedSaves();  // an earlier scene's are not ours
  data = PlayerData();
  LoadData();
  rBody = GetComponent<dr::Rigidbody2D>();
  AddDumpKeys();
  saverId_ = SaveService::Add("player record", [this](const SaveService::Request& request) {
    SaveData(request.everything);
  });
}

// The switch to a dynamic body is handed to WaitTo as a callback. It holds a Ref, not `this`,
// because the vehicle may be destroyed before the callback runs.
void PlayerController::Start() {
  dr::Ref<PlayerController> self(this);
  VehicleServices::WaitTo(nullptr, [self] {
    if (PlayerController* p = self.Get()) p->SetPlayerBody();
  });
}

void PlayerController::OnDestroy() {
  SaveService::Remove(saverId_);
  // Only the scene's own vehicle took the dump keys (a second one in a test does not).
  if (SceneContext::Of(*this).vehicle.Get() != this) return;
  dr::StateDump::RemoveProvider("player");
  dr::StateDump::RemoveProvider("vehicle");
}

// The worker gets copies of the path and ticket and never touches the vehicle; the Ref is resolved
// only in the callback queued for the main loop.
void PlayerController::LoadData() {
  const std::string path = dataPath;
  const uint64_t ticket = ++loadTicket_;
  dr::Ref<PlayerController> self(this);
  Loom::RunAsync(
      [path, ticket, self] {
        PlayerRecordLoad loaded = PlayerRecordFile::Load(path);
        Loom::QueueOnMainThread([self, ticket, loaded = std::move(loaded)] {
          PlayerController* p = self.Get();
          // Drops the result if the vehicle is gone or a later LoadData has raised the ticket:
          // with two loads started, only the one holding ticket 2 is applied.
          if (!p || p->loadTicket_ != ticket) return;
          p->ApplyLoaded(loaded);
        });
      },
      path);
}

void PlayerController::ApplyLoaded(const PlayerRecordLoad& loaded) {
  data = loaded.record ? *loaded.record : PlayerData();
  data.KeepInRange();  // an edited or foreign file must not reach the game's int casts
  if (loaded.unreadable) {
    // Without the copy aside the unreadable file is all there is: leave it alone.
    if (!loaded.keptAside) saveBlocked_ = true;
    const char* tip = !loaded.keptAside   ? kUnsavableTip
                      : loaded.fromBackup ? kRestoredTip
                                          : kUnreadableTip;
    VehicleServices::Tips(tip);
  }
  Init(true);
  data.version = 2;
  recordApplied_ = true;
}

// Works on a copy, so asking for the text leaves data.space unchanged. Without a game object there
// is no position to read and the stored one is kept.
std::string PlayerController::RecordText() const {
  PlayerData snapshot = data;
  if (gameObject()) snapshot.space = PlayerData::PositionText(transform()->position());
  return dr::ToJson(snapshot);
}

void PlayerController::SaveData(bool everything) {
  if (!recordApplied_) {
    DR_LOG_WARN("player record not applied yet; not saved");
    return;
  }
  if (saveBlocked_) {
    DR_LOG_WARN("player record not saved: the unreadable save could not be kept aside");
    return;
  }
  data.space = PlayerData::PositionText(transform()->position());
  if (data.life > 0) data.wreckReset = false;  // repaired
  // Serialised here, on the main loop: the worker only writes this text.
  std::string text = dr::ToJson(data);
  if (!everything && text == savedText_) return;
  DR_LOG_INFO("{}", data.space);
  savedText_ = text;
  const std::string path = dataPath;
  Loom::RunAsync([path, text = std::move(text)] { PlayerRecordFile::Save(path, text); }, path);
}

dr::GameObject* PlayerController::MountOf(int slot) const {
  switch (static_cast<CarCompAssets::Days>(slot)) {
    case CarCompAssets::Days::Fly:
      return Fly;
    case CarCompAssets::Days::Tail:
      return Tail;
    case CarCompAssets::Days::Body:
      return Body;
    case CarCompAssets::Days::Head:
      return Head;
    case CarCompAssets::Days::Foot:
      return Foot;
    default:
      return nullptr;
  }
}

void PlayerController::Init(bool setSpace) {
  data.Init();
  VehicleServices::InitDoor();
  if (setSpace) PlaceAt(PlayerData::PositionParse(data.space));
  MountVisuals();
  if (data.life <= 0.01f) {
    // A wreck with a sliver of life left would explode without its panel and
    // drive on invisibly: count it as destroyed.
    data.life = 0;
    // A wreck already reset waits at the base for repair: no second
    // explosion, panel or charge.
    if (!data.wreckReset) GameOver();
  } else {
    data.wreckReset = false;
  }
}

void PlayerController::MountVisuals() {
  dr::GameObject* mounts[5] = {Fly, Tail, Body, Head, Foot};
  for (dr::GameObject* mount : mounts) {
    // Only the first child is replaced; other children of the mount stay. This relies on
    // SetAsFirstSibling below, which puts each new visual where the next call will look for the
    // old one.
    if (mount && mount->transform()->childCount() > 0)
      dr::Object::Destroy(mount->transform()->GetChild(0)->gameObject());
  }
  const CarCompAssets* comps[5] = {data.flyComp, data.tailComp, data.bodyComp, data.headComp,
                                   data.footComp};
  for (int i = 0; i < 5; ++i) {
    if (!mounts[i]) continue;
    // A missing component leaves its mount empty, and the remaining mounts are still filled.
    if (!comps[i]) {
      DR_LOG_ERROR("no component to mount on {}", mounts[i]->name);
      continue;
    }
    dr::GameObject* visual = dr::Instantiate(comps[i]->template_, mounts[i]->transform(), false);
    if (visual) visual->transform()->SetAsFirstSibling();
  }
}

void PlayerController::SetPlayerBody() {
  if (rBody) rBody->SetBodyType(dr::RigidbodyType2D::Dynamic);
}

void PlayerController::SetLife(float num) {
  if (data.life <= 0 && data.life + num <= 0) return;
  if (dr::GameObject* label = dr::Instantiate(getOrePrb, transform()->position(), 0)) {
    if (GetOre* ore = label->GetComponent<GetOre>()) {
      // Shown as a whole number; a change beyond an int (a fuel debt read
      // from a broken file) shows as the int's end, never as overflow.
      const double shown = std::clamp(static_cast<double>(num), -2147483647.0, 2147483647.0);
      ore->Init(hartSprite, static_cast<int>(shown));
      if (ore->spriteRenderer) ore->spriteRenderer->transform()->localScale = {0.5f, 0.5f, 1};
    }
  }
  data.life = data.life + num;
  if (data.life <= 0) {
    data.life = 0;
    GameOver();
  }
}

void PlayerController::OnTriggerStay2D(dr::Collider2D* other) {
  if (!other || !other->gameObject()->CompareTag("Master") || CanWudi) return;
  CanWudi = true;
  CanMove = false;
  if (rBody) {
    rBody->SetVelocity({0, 0});
    rBody->AddForce({tuning.rightNum * -transform()->localScale.x, tuning.upNum});
  }
  SetLife(-10);
  shanShuo_ = StartCoroutine(ShanShuo());
}

// Blinks ten times, hidden and shown for 0.1 s each. Control returns at the third reappearance,
// about 0.6 s after the hit, and CanWudi is cleared at about 2.2 s, so the player can drive away
// before the next hit counts. Alpha always ends at 1.
dr::Routine PlayerController::ShanShuo() {
  const dr::Color c = carMaterial ? carMaterial->color : dr::Color::White();
  int i = 0;
  co_await dr::WaitForSeconds(0.1f);
  while (true) {
    if (carMaterial) carMaterial->color = {c.r, c.g, c.b, 0};
    co_await dr::WaitForSeconds(0.1f);
    if (carMaterial) carMaterial->color = {c.r, c.g, c.b, 1};
    if (i == 2) CanMove = true;
    ++i;
    if (i < 10) {
      co_await dr::WaitForSeconds(0.1f);
      continue;
    }
    co_await dr::WaitForSeconds(0.2f);
    break;
  }
  CanWudi = false;
}

void PlayerController::GameOver() {
  data.wreckReset = false;  // a new wreck
  for (dr::Transform* child : transform()->children()) child->gameObject()->SetActive(false);
  PlayBoom();
}

void PlayerController::PlayBoom() {
  VehicleServices::PlayBoomAudio();
  if (gameOverSpriteRenderer) gameOverSpriteRenderer->SetEnabled(true);
  if (gameOverAnimator) gameOverAnimator->SetEnabled(true);
}

void PlayerController::GameOverSet() {
  if (gameOverAnimator) {
    // Rewound before it is disabled, because PlayBoom only enables the animator and would
    // otherwise resume at the end of the last explosion.
    gameOverAnimator->Play("Boom");
    gameOverAnimator->Advance(0);
    gameOverAnimator->SetEnabled(false);
  }
  if (gameOverSpriteRenderer) gameOverSpriteRenderer->SetEnabled(false);
  if (data.life <= 0)
    if (dr::GameObject* plane = gameOverPlane.Get()) plane->SetActive(true);
}

int PlayerController::BaseRebuildCost() const {
  // The full life is truncated before multiplying: a maximum of 100.9 costs 20 * 100 = 2000.
  return data.hartLife <= 0 ? kRebuildEnergyPerLife * static_cast<int>(data.hartLifeMax) : 0;
}

void PlayerController::GameReset(bool LookAd) {
  for (dr::Transform* child : transform()->children()) child->gameObject()->SetActive(true);
  // The flight unit shows only while flying.
  if (Fly) Fly->SetActive(IsFly);
  if (LookAd) {
    data.life = data.GetLifeMax();
    data.oli = data.GetOliMax();
  } else {
    data.ores.clear();
  }
  // At rest: a wreck that was falling must not land hard at the start.
  PlaceAt({20, 1, transform()->position().z});
  if (data.hartLife <= 0) {
    if (!LookAd) data.coin = data.coin - BaseRebuildCost();
    data.hartLife = data.hartLifeMax;
  }
  if (dr::GameObject* plane = gameOverPlane.Get()) plane->SetActive(false);
  // The reset and its charges are one event: saved at once, never offered again.
  data.wreckReset = data.life <= 0;
  SaveService::Save(SaveReason::GameOver);
}
