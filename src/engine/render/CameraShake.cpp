/*
 * Shakes a camera by giving its shakeOffset a random direction each LateUpdate, at a length that
 * fades linearly to zero. One switch shared by all instances blocks new impulses and ends a
 * running shake at its next Advance.
 */
#include "engine/render/CameraShake.h"

#include <algorithm>
#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/core/Random.h"
#include "engine/core/Time.h"
#include "engine/render/Camera.h"

namespace dr {
namespace {
bool shakeOn = true;
}  // namespace

void CameraShake::SetEnabled(bool on) { shakeOn = on; }

bool CameraShake::Enabled() { return shakeOn; }

void CameraShake::Impulse(float amplitude) {
  // The negated test also turns away NaN.
  if (!(amplitude > 0) || !shakeOn) return;
  // A stronger impulse restarts the decay from its size; a weaker one is lost
  // in the shake already running.
  if (amplitude <= amplitude_) return;
  amplitude_ = peak_ = amplitude;
}

void CameraShake::ShakeMain(float amplitude) {
  Camera* cam = Camera::main();
  if (!cam) return;
  CameraShake* shake = cam->GetComponent<CameraShake>();
  if (!shake) shake = cam->gameObject()->AddComponent<CameraShake>();
  shake->Impulse(amplitude);
}

void CameraShake::Advance(float dt) {
  Camera* cam = GetComponent<Camera>();
  if (!shakeOn) amplitude_ = 0;
  // The loss is a share of the peak, not of what is left: peak 0.5, duration 0.25 and dt 0.05 take
  // 0.1 per step.
  if (amplitude_ > 0 && duration > 0 && dt > 0)
    amplitude_ = std::max(0.f, amplitude_ - peak_ * dt / duration);
  if (amplitude_ <= 0) {
    amplitude_ = peak_ = 0;
    // Written on idle frames too, so an offset set elsewhere does not last.
    if (cam) cam->shakeOffset = {};
    return;
  }
  if (!cam) return;
  float angle = Random::Range(0.f, 2 * Mathf::PI);
  cam->shakeOffset = Vector2{std::cos(angle), std::sin(angle)} * amplitude_;
}

void CameraShake::LateUpdate() { Advance(Time::deltaTime()); }

void CameraShake::OnDisable() {
  amplitude_ = peak_ = 0;
  if (Camera* cam = GetComponent<Camera>()) cam->shakeOffset = {};
}

}  // namespace dr
