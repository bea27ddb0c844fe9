#pragma once
// Shared pieces of the core tests: a behaviour that writes every callback it
// receives into one event list, optional hooks to act inside a callback, and
// a fixture that gives each test a fresh engine.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Input.h"
#include "engine/core/Time.h"

namespace dr::test {

inline std::vector<std::string>& Events() {
  static std::vector<std::string> events;
  return events;
}

/// Events that start with `prefix` ("a:" for the probe named a).
inline std::vector<std::string> EventsOf(const std::string& prefix) {
  std::vector<std::string> out;
  for (const auto& e : Events())
    if (e.rfind(prefix, 0) == 0) out.push_back(e);
  return out;
}

/// Events without the fixed steps, for tests about the per-frame callbacks.
inline std::vector<std::string> FrameEvents(const std::string& prefix = "") {
  std::vector<std::string> out;
  for (const auto& e : EventsOf(prefix))
    if (e.find(":FixedUpdate") == std::string::npos) out.push_back(e);
  return out;
}

inline int CountEvent(const std::string& event) {
  int n = 0;
  for (const auto& e : Events()) n += e == event;
  return n;
}

/// Records "<label>:<Callback>" for every callback; hooks run after recording.
class Probe : public Behaviour {
 public:
  using Hook = std::function<void(Probe&)>;
  explicit Probe(std::string name = "p") : label(std::move(name)) {}

  std::string label;
  int value = 0;  ///< set by a template factory, read back in Awake
  int awakeSawValue = -1;
  Hook onAwake, onEnable, onStart, onFixedUpdate, onUpdate, onLateUpdate, onDisable, onDestroy;

  void Awake() override {
    awakeSawValue = value;
    Record("Awake", onAwake);
  }
  void OnEnable() override { Record("OnEnable", onEnable); }
  void Start() override { Record("Start", onStart); }
  void FixedUpdate() override { Record("FixedUpdate", onFixedUpdate); }
  void Update() override { Record("Update", onUpdate); }
  void LateUpdate() override { Record("LateUpdate", onLateUpdate); }
  void OnDisable() override { Record("OnDisable", onDisable); }
  void OnDestroy() override { Record("OnDestroy", onDestroy); }

 private:
  void Record(const char* what, const Hook& hook) {
    Events().push_back(label + ":" + what);
    if (hook) hook(*this);
  }
};

/// Frames of `dt` real seconds each.
inline void Frames(int n, double dt = 1.0 / 60) {
  for (int i = 0; i < n; ++i) Engine::Get().Frame(dt);
}

class CoreTest : public ::testing::Test {
 protected:
  void SetUp() override {
    Engine::Get().Reset();
    Input::Reset();
    Events().clear();
  }
  void TearDown() override {
    Engine::Get().Reset();
    Events().clear();
  }

  /// An active object with one probe (Awake and OnEnable already ran).
  Probe* MakeProbe(const std::string& label, Transform* parent = nullptr) {
    return GameObject::Create(label, parent)->AddComponent<Probe>(label);
  }
};

}  // namespace dr::test
