#pragma once
/// The scene services the vehicle calls that live in the layers above it:
/// tips and the screen fade (UIManager), the door slots
/// (GameManager.InitDoor) and a monster under the drill (BaseMaster.BeAtk);
/// and the game's sounds. The scene assembly (scenes/) fills the slots, so the
/// vehicle never includes the HUD or the game services. A slot set by the
/// scene or a test is called first; an empty sound slot falls back to the
/// running scene's AudioManager. Any other empty slot does nothing, except
/// that Tips logs its text and WaitTo runs both steps at once, so nothing
/// waits on a fade that never comes.
///
/// Reset() clears every slot.
#include <functional>
#include <string>

namespace dr {
class GameObject;
}

class VehicleServices {
 public:
  using Step = std::function<void()>;
  struct Slots {
    std::function<void(const std::string& text)> tips;
    std::function<void(Step first, Step second)> waitTo;
    std::function<void()> initDoor;
    std::function<void()> playCoin;
    std::function<void()> playBoom;
    std::function<void()> playFly;
    std::function<void()> stopFly;
    std::function<void()> playAtkOre;
    std::function<void()> stopAtkOre;
    /// A monster under the drill takes the vehicle's attack value.
    std::function<void(dr::GameObject& monster)> beAtk;
  };
  static Slots& slots();
  static void Reset();

  static void Tips(const std::string& text);
  static void WaitTo(Step first, Step second);
  static void InitDoor();
  static void PlayCoinAudio();
  static void PlayBoomAudio();
  static void PlayFlyAudio();
  static void StopFlyAudio();
  static void PlayAtkOreAudio();
  static void StopAtkOreAudio();
  static void BeAtk(dr::GameObject& monster);
};
