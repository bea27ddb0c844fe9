/*
 * Registers a check and an action for one script verb. The parser runs the check on every such
 * line, which lets the action repeat the lookups without handling failure.
 */
#include "engine/script/PadCommand.h"

#include "engine/core/Input.h"
#include "engine/script/ScriptVerbs.h"

namespace dr {
namespace {

std::string CheckPadWords(const ScriptVerbs::Args& args) {
  const std::string& name = args[0];
  const std::string& state = args[1];
  if (Input::PadButtonFromName(name) != PadButton::None) {
    if (state == "down" || state == "up") return {};
    return "pad: button " + name + " needs down or up, got '" + state + "'";
  }
  const PadAxis axis = Input::PadAxisFromName(name);
  if (axis == PadAxis::None) return "pad: unknown button or axis '" + name + "'";
  double v = 0;
  if (std::string problem = ScriptVerbs::CheckNumber("pad", state, v); !problem.empty())
    return problem;
  // Triggers have no negative half: -0.5 is accepted for LeftX but refused for LeftTrigger.
  const bool trigger = axis == PadAxis::LeftTrigger || axis == PadAxis::RightTrigger;
  if (v > 1 || v < (trigger ? 0 : -1))
    return "pad: axis " + name + " takes " + (trigger ? "0" : "-1") + " ... 1, got '" + state + "'";
  return {};
}

bool RunPad(const ScriptVerbs::Args& args, std::string&) {
  if (PadButton b = Input::PadButtonFromName(args[0]); b != PadButton::None) {
    Input::SetPadButton(b, args[1] == "down");
    return true;
  }
  double v = 0;
  // The result is dropped because CheckPadWords() has accepted this text already; the call is only
  // here to fill v.
  ScriptVerbs::CheckNumber("pad", args[1], v);
  Input::SetPadAxis(Input::PadAxisFromName(args[0]), static_cast<float>(v));
  return true;
}

}  // namespace

void PadCommand::Install() {
  ScriptVerbs::Add("pad", {"pad NAME STATE", 2, CheckPadWords, RunPad});
}

}  // namespace dr
