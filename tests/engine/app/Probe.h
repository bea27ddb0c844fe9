#pragma once
// A behaviour that writes down what reaches it, frame by frame, so tests can
// check the order of updates, focus callbacks and key states.
#include <string>
#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Input.h"
#include "engine/core/SceneManager.h"

namespace dr::test {

class Probe : public Behaviour {
 public:
  static std::vector<std::string>& Events() {
    static std::vector<std::string> events;
    return events;
  }
  /// Calls Engine::RequestQuit() in this Update (counted from 1); 0: never.
  static int& QuitOnUpdate() {
    static int n = 0;
    return n;
  }

  void Update() override {
    ++updates_;
    std::string e = "update";
    if (Input::GetKeyDown(KeyCode::W)) e += " W-down";
    if (Input::GetKey(KeyCode::W)) e += " W-held";
    if (Input::GetKeyUp(KeyCode::W)) e += " W-up";
    Events().push_back(e);
    if (QuitOnUpdate() == updates_) Engine::Get().RequestQuit();
  }
  void OnApplicationFocus(bool focused) override {
    Events().push_back(focused ? "focus gained" : "focus lost");
  }
  void OnApplicationQuit() override { Events().push_back("quit"); }

 private:
  int updates_ = 0;
};

/// Registers "ProbeScene": one object named "Probe" with a Probe on it.
inline void RegisterProbeScene() {
  Probe::Events().clear();
  Probe::QuitOnUpdate() = 0;
  SceneManager::Register("ProbeScene",
                         [](Scene& scene) { scene.NewObject("Probe")->AddComponent<Probe>(); });
}

}  // namespace dr::test
