/*
 * Forwards the vehicle's requests to callbacks in one shared table. The table is read at the time
 * of each call, so a slot filled or cleared later counts from the next request. Sounds go through
 * Sound, door and monster calls through Call, while Tips and WaitTo handle an empty slot
 * themselves.
 */
#include "vehicle/VehicleServices.h"

#include "common/AudioManager.h"
#include "common/SceneContext.h"
#include "engine/core/Log.h"

// Built on first use, so slots can be filled even during static initialisation.
VehicleServices::Slots& VehicleServices::slots() {
  static Slots s;
  return s;
}

void VehicleServices::Reset() { slots() = Slots{}; }

namespace {
template <class F, class... Args>
void Call(const F& slot, Args&&... args) {
  if (slot) slot(std::forward<Args>(args)...);
}
}  // namespace

void VehicleServices::Tips(const std::string& text) {
  if (slots().tips) {
    slots().tips(text);
  } else {
    // Without an overlay the message still reaches the log, so nothing is lost silently.
    DR_LOG_INFO("tip: {}", text);
  }
}

void VehicleServices::WaitTo(Step first, Step second) {
  if (slots().waitTo) {
    slots().waitTo(std::move(first), std::move(second));
  } else {
    // Both steps finish, in order, before WaitTo returns. Each is tested first because calling an
    // empty std::function throws.
    if (first) first();
    if (second) second();
  }
}

void VehicleServices::InitDoor() { Call(slots().initDoor); }

namespace {
/// The slot when a test or the scene set one, else the scene's AudioManager.
template <class F>
void Sound(const std::function<void()>& slot, F&& play) {
  // A set slot replaces the AudioManager's sound; with neither, nothing plays.
  if (slot) {
    slot();
  } else if (AudioManager* audio = SceneContext::Active().audio.Get()) {
    play(*audio);
  }
}
}  // namespace

void VehicleServices::PlayCoinAudio() {
  Sound(slots().playCoin, [](AudioManager& a) { a.PlayCoinAudio(); });
}
void VehicleServices::PlayBoomAudio() {
  Sound(slots().playBoom, [](AudioManager& a) { a.PlayBoomAudio(); });
}
void VehicleServices::PlayFlyAudio() {
  Sound(slots().playFly, [](AudioManager& a) { a.PlayFlyAudio(); });
}
void VehicleServices::StopFlyAudio() {
  Sound(slots().stopFly, [](AudioManager& a) { a.StopFlyAudio(); });
}
void VehicleServices::PlayAtkOreAudio() {
  Sound(slots().playAtkOre, [](AudioManager& a) { a.PlayAtkOreAudio(0); });
}
void VehicleServices::StopAtkOreAudio() {
  Sound(slots().stopAtkOre, [](AudioManager& a) { a.StopAtkOreAudio(); });
}
void VehicleServices::BeAtk(dr::GameObject& monster) { Call(slots().beAtk, monster); }
