#pragma once
/// The script command `pad NAME STATE`: a gamepad as scripts hold it.
/// NAME is a pad button (South, East, West, North, Back, Start,
/// LeftShoulder, RightShoulder, DpadUp, DpadDown, DpadLeft, DpadRight) with
/// STATE `down` or `up`, or a pad axis (LeftX, LeftY, RightX, RightY,
/// LeftTrigger, RightTrigger) with STATE a number: sticks -1 … 1 with y up,
/// triggers 0 … 1. The change reaches Input in the frame the command runs.
namespace dr {

class PadCommand {
 public:
  /// Adds the command to the script language.
  static void Install();
};

}  // namespace dr
