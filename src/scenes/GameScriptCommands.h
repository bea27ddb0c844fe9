#pragma once
/// The game's own script commands (see ScriptCommands):
///
///   warp X Y    puts the vehicle's body at world position (X, Y), at rest
///               (no velocity, no spin); fails when the scene has no vehicle
///   autodig S   lets the digging driver play for S seconds (AutoDig.h)
///
/// Registered once at start, before the script is read.
class GameScriptCommands {
 public:
  static void Register();
};
