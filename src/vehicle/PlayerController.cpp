// The vehicle's motion: input, driving, lift, drill direction, fuel, bounds and landings.
#include "vehicle/PlayerController.h"

#include <algorithm>
#include <cmath>

#include "common/GameSettings.h"
#include "common/JsonUtil.h"
#include "common/SaveService.h"
#include "engine/core/GameObject.h"
#include "engine/core/Input.h"
#include "engine/core/Time.h"
#include "engine/physics/LayerMask.h"
#include "engine/physics/Physics2D.h"
#include "engine/physics/Rigidbody2D.h"
#include "engine/render/CameraShake.h"
#include "engine/render/ParticleEmitter.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/ui/Joystick.h"
#include "vehicle/Global.h"
#include "vehicle/VehicleServices.h"

PlayerController::PlayerController() { carMaterial = &ownMaterial_; }

PlayerController::~PlayerController() {}

void PlayerController::Update() {
  // Saves run on workers; a failure among them (the record or a band) is
  // told once per frame it happens in, and the next save writes anew.
  const unsigned failed = JsonUtil::instance().FailedSaves();
  if (failed != seenSaveFailures_) {
    seenSaveFailures_ = failed;
    VehicleServices::Tips(kSaveFailedTip);
  }
  if (dr::Input::GetKeyDown(GameSettings::Key(GameSettings::Action::Fly))) IsFly = true;
  if (dr::Input::GetKeyUp(GameSettings::Key(GameSettings::Action::Fly))) OutFly();
}

void PlayerController::FixedUpdate() {
  Movement();
  CreateRay();
  UpdateOli();
  CarGroundLock();
  KeepOutOfRock();
  HoldAboveUndrawnRows();
  SaveOnSurfacing();
}

void PlayerController::SaveOnSurfacing() {
  if (!recordApplied_) return;
  // Down a row and back up on the grass: a margin, so a rig that hovers at
  // the shaft's mouth does not save every step.
  const int y = GetIntY();
  if (y < 0) {
    underground_ = true;
  } else if (underground_ && y >= 1) {
    underground_ = false;
    SaveService::Save(SaveReason::Surface);
  }
}

void PlayerController::LateUpdate() {
  if (rBody) {
    const dr::Vector2 v = rBody->velocity();
    if (!(v == dr::Vector2{})) lastVelocity = v;
  }
  IsGroud();
  TintVisuals();
}

void PlayerController::Movement() {
  if (!CanMove || data.life <= 0) return;
  int d = 0;
  int g = 0;
  const dr::ui::Joystick* stick = joystick.Get();
  const float h = stick ? stick->Horizontal() : 0.f;
  const float v = stick ? stick->Vertical() : 0.f;
  // Later tests win: left beats right, and keys beat the stick.
  if (h > 0.1f) d = 1;
  if (h < -0.1f) d = -1;
  if (dr::Input::GetKey(GameSettings::Key(GameSettings::Action::DriveRight))) d = 1;
  if (dr::Input::GetKey(GameSettings::Key(GameSettings::Action::DriveLeft))) d = -1;
  if (v > 0.5f) g = 1;
  if (v < -0.5f || dr::Input::GetKey(GameSettings::Key(GameSettings::Action::DrillDown))) g = -1;

  if (d != 0) {
    const float fd = static_cast<float>(d);
    transform()->localScale = {fd, 1, 1};
    if (particle) particle->transform()->localScale = {fd, fd, 1};
  }
  if (rBody) {
    const float fx = d != 0 ? static_cast<float>(d) * 4.f *
                                  (tuning.speed + static_cast<float>(data.GetRunSpeed()))
                            : 0.f;
    // The vertical part equals the current vertical speed, also without input.
    rBody->AddForce({fx, rBody->velocity().y});
    StopCreeping(d);
  }
  if (IsFly) {
    const float lift =
        std::max(tuning.jumpForce * (static_cast<float>(data.GetFlyForce()) + 1.f), 1.f) + 50.f;
    if (rBody) rBody->AddForce({0, lift});
    if (Fly) Fly->SetActive(true);
    IsWork = false;
    SlipIntoShaft(d);
    VehicleServices::PlayFlyAudio();
  }
  if (g != 0) {
    workDir = {0, static_cast<float>(g)};
    if (Head) Head->transform()->localRotation = static_cast<float>(g) * 90.f;
    PlaceDrillFx();
  } else if (d != 0) {
    workDir = {static_cast<float>(d), 0};
    if (Head) Head->transform()->localRotation = 0;
    PlaceDrillFx();
  }
}

void PlayerController::StopCreeping(int sideways) {
  if (sideways != 0 || IsFly || !OnGround() || !rBody) return;
  const dr::Vector2 v = rBody->velocity();
  if (v.x != 0 && std::fabs(v.x) < kCreep) rBody->SetVelocity({0, v.y});
}

void PlayerController::SlipIntoShaft(int sideways) {
  if (sideways != 0 || !rBody || rBody->velocity().y > 0.5f) return;
  const dr::Vector2 p = rBody->position();
  const float off = p.x - (std::floor(p.x) + 0.5f);
  if (std::fabs(off) < 0.01f) return;
  const int ground = dr::LayerMask::GetMask("Ground");
  // The body's top is 0.35 over its position; the probes start just inside it.
  const bool rim =
      static_cast<bool>(Raycast({off > 0 ? 0.43f : -0.43f, 0.3f}, {0, 1}, 0.2f, ground));
  const bool open = !Raycast({-off, 0.3f}, {0, 1}, 0.7f, ground);
  if (!rim || !open) return;
  const float step = std::min(std::fabs(off), kShaftSlip);
  rBody->SetPosition({p.x - (off > 0 ? step : -step), p.y});
}

void PlayerController::PlaceDrillFx() {
  // The body is mirrored to face its driving direction, so "forward" is +x locally.
  const dr::Vector3 tip =
      workDir.y != 0 ? dr::Vector3{0, workDir.y * kDrillTip, 0} : dr::Vector3{kDrillTip, 0, 0};
  if (Dig) Dig->transform()->localPosition = tip;
  if (particle) particle->transform()->localPosition = tip;
}

void PlayerController::UpdateOli() {
  const float now = dr::Time::fixedTime();
  if (now - lastDecOliTime < 0.5f) return;
  lastDecOliTime = now;
  const float vx = rBody ? rBody->velocity().x : 0.f;
  if (std::fabs(vx) < Global::TOLERANCE && !IsWork && !IsFly) return;
  const float rate = std::max(static_cast<float>(tuning.decOli + data.GetDecOli()), 0.1f);
  data.oli = data.oli - 0.5 * rate;
  if (data.oli < 0) {
    // Running on an empty tank eats into life: 10 per missing unit.
    SetLife(static_cast<float>(data.oli * 10));
    data.oli = 0;
  }
}

void PlayerController::CarGroundLock() {
  if (!rBody) return;
  const dr::Vector3 p = transform()->position();
  if (p.x < 0.5f) {
    rBody->SetPosition({0.51f, p.y});
  } else if (p.x > 39.5f) {
    rBody->SetPosition({39.49f, p.y});
  }
  // The x just written stays: a vehicle in a top corner is put back on both axes.
  if (p.y > 19.5f) rBody->SetPosition({rBody->position().x, kCeiling});
}

void PlayerController::InFly() { IsFly = true; }

void PlayerController::OutFly() {
  IsFly = false;
  if (Fly) Fly->SetActive(false);
  VehicleServices::StopFlyAudio();
}

bool PlayerController::IsGroud() {
  const int ground = dr::LayerMask::GetMask("Ground");
  const bool left = static_cast<bool>(Raycast({-0.2f, -0.36f}, {0, -1}, 0.2f, ground));
  const bool right = static_cast<bool>(Raycast({0.2f, -0.36f}, {0, -1}, 0.2f, ground));
  if (!isGroud && (left || right)) {
    isGroud = true;
    Diaoluo();
  } else if (!left && !right) {
    isGroud = false;
  }
  return isGroud;
}

void PlayerController::Diaoluo() {
  if (lastVelocity.y < -15.f) {
    SetLife((lastVelocity.y + 15.f) * 10.f);
    PlayBoom();
  }
}

dr::RaycastHit2D PlayerController::Raycast(dr::Vector2 offset, dr::Vector2 rayDiraction,
                                           float length, int layerMask) const {
  const dr::Vector2 origin =
      (rBody ? rBody->position() : dr::Vector2(transform()->position())) + offset;
  return dr::Physics2D::Raycast(origin, rayDiraction, length, layerMask);
}

int PlayerController::GetIntX() const {
  return static_cast<int>(std::ceil(transform()->position().x));
}

int PlayerController::GetIntY() const {
  return static_cast<int>(std::ceil(transform()->position().y));
}

void PlayerController::PositionMust() {
  if (!IsWork || !rBody) return;
  const dr::Vector2 p = rBody->position();
  // fmod keeps the sign of x - 0.5, as the rule asks.
  const float a = std::fmod(p.x - 0.5f, 1.f);
  if (a == 0) return;
  float target = p.x - a;
  if (a >= 0.5f) target += 1;
  if (a <= -0.5f) target -= 1;
  rBody->MovePosition({target, p.y});
}

void PlayerController::Impulse() {
  if (dr::CameraShake* shake = MyInpulse.Get()) {
    shake->Impulse(tuning.shake);
  } else {
    dr::CameraShake::ShakeMain(tuning.shake);
  }
}

void PlayerController::TintVisuals() {
  if (!carMaterial) return;
  for (dr::GameObject* mount : {Fly, Tail, Body, Head, Foot}) {
    if (!mount) continue;
    for (dr::SpriteRenderer* r : mount->GetComponentsInChildren<dr::SpriteRenderer>(true)) {
      if (r == Dig) continue;  // the flash keeps its own alpha
      r->material().color = carMaterial->color;
    }
  }
}
