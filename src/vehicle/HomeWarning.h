#pragma once
/// The point-of-no-return warning's memory: it is raised when the tank falls
/// to or below the fuel the way home needs while underground, and raised
/// again only after the tank has been above that line (a refuel, a climb
/// that shortened the way, or the surface), so a rig hovering at the line
/// does not nag every frame.
class HomeWarning {
 public:
  /// One frame's numbers; true when the warning is to be raised now.
  bool Step(bool underground, double fuel, double fuelNeeded);
  /// The next crossing raises the warning again.
  void Rearm() { armed_ = true; }
  bool Armed() const { return armed_; }

 private:
  bool armed_ = true;
};
