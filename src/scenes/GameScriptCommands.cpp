#include "scenes/GameScriptCommands.h"

#include <csignal>

#include "common/Loom.h"
#include "common/SceneContext.h"
#include "engine/core/GameObject.h"
#include "engine/physics/Rigidbody2D.h"
#include "engine/script/ScriptVerbs.h"
#include "scenes/AutoDig.h"
#include "vehicle/PlayerController.h"

namespace {

std::string CheckPoint(const dr::ScriptVerbs::Args& args) {
  // v only receives the parsed number; the first bad argument's message is returned, and an empty
  // string means the point is usable.
  double v = 0;
  for (const std::string& a : args)
    if (std::string problem = dr::ScriptVerbs::CheckNumber("warp", a, v); !problem.empty())
      return problem;
  return {};
}

bool Warp(const dr::ScriptVerbs::Args& args, std::string& error) {
  PlayerController* rig = SceneContext::Active().vehicle.Get();
  if (!rig || !rig->rBody) {
    error = "warp: there is no vehicle in this scene";
    return false;
  }
  double x = 0, y = 0;
  dr::ScriptVerbs::CheckNumber("warp", args[0], x);
  dr::ScriptVerbs::CheckNumber("warp", args[1], y);
  rig->rBody->SetPosition({static_cast<float>(x), static_cast<float>(y)});
  rig->rBody->SetVelocity({0, 0});
  rig->rBody->SetAngularVelocity(0);
  return true;
}

// The way a phone or a power cut ends the game: no quit, no save. The save
// writes already handed to workers finish first, so a test sees what a kill
// right after them leaves.
bool Kill(const dr::ScriptVerbs::Args&, std::string&) {
  Loom::WaitForWorkers();
  std::raise(SIGKILL);
  return false;
}

}  // namespace

void GameScriptCommands::Register() {
  dr::ScriptVerbs::Add("warp", {"warp X Y", 2, CheckPoint, Warp});
  dr::ScriptVerbs::Add("kill", {"kill", 0, nullptr, Kill});
  AutoDig::Register();
}
