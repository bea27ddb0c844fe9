// BaseMaster: walking, damage, life bar and death.
#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/physics/Rigidbody2D.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/ui/Text.h"
#include "monsters/BaseMaster.h"
#include "monsters/HartBuild.h"
#include "monsters/MasterLifeBar.h"
#include "monsters/StrayCheck.h"
#include "vehicle/PlayerController.h"

void BaseMaster::FixedUpdate() {
  if (StrayCheck::RemoveIfStranded(*this)) return;
  if (followMode_)
    FollowMuBiao();
  else
    MarchStep();
}

void BaseMaster::FollowMuBiao() {
  if (!rBody) return;
  if (isFollow) {
    rBody->SetVelocity({runSpeed * ray, 0});
    transform()->localScale = {ray, 1, 1};
  } else {
    rBody->SetVelocity({0, 0});
  }
}

void BaseMaster::MarchStep() {
  if (!rBody) return;
  if (!IsMove) {
    rBody->SetVelocity({0, 0});
    return;
  }
  const float coreX =
      HartBuild::Instance ? HartBuild::Instance->GetHartPoint().x : transform()->position().x;
  ray = transform()->position().x - coreX > 0 ? -1.f : 1.f;
  rBody->SetVelocity({ray * runSpeed, 0});
  transform()->localScale = {ray, 1, 1};
}

void BaseMaster::SetLifeInfo() {
  if (dr::ui::Text* text = lifeInfo.Get()) {
    std::string s = std::to_string(static_cast<long long>(std::ceil(life)));
    s += "/";
    s += std::to_string(static_cast<long long>(std::ceil(maxLife)));
    text->SetText(s);
  }
  if (slider) slider->SetValue(static_cast<float>(life / maxLife));
}

void BaseMaster::BeAtk() {
  PlayerController* pc = PlayerController::Instance;
  BeAtk(pc ? pc->data.GetAtk() : 0);
}

void BaseMaster::BeAtk(double damage) {
  if (dead_) return;
  life -= damage;
  if (spriteRenderer) spriteRenderer->color = {1, 0, 0, 1};
  SetLifeInfo();
  if (rBody) {
    rBody->SetVelocity({0, 0});
    rBody->AddForce({-0.5f * beAtkForce * transform()->localScale.x, beAtkForce});
  }
  if (life <= 0) {
    dead_ = true;
    DieAni();
    dr::Object::Destroy(gameObject());
    return;  // the flash routine would end with the object anyway
  }
  if (rColor) StopCoroutine(rColor);
  rColor = StartCoroutine(ResetColorRoutine());
}

dr::Routine BaseMaster::ResetColorRoutine() {
  co_await dr::WaitForSeconds(0.2f);
  if (spriteRenderer) spriteRenderer->color = {1, 1, 1, 1};
}

void BaseMaster::DieAni() {
  if (diePrb) dr::Instantiate(diePrb, transform()->position(), 0);
}
