#pragma once
/// The way home: how much fuel the rig needs to fly straight up from where it
/// is to the surface, from its current stats. Cheap enough for every frame:
/// no search of the tunnels, only the straight climb in closed form.
///
/// The climb: lift L (Movement's flight force) against the weight m g, the
/// body's linear drag c, and the extra vertical force Movement adds equal to
/// the vertical speed. The speed tends to v = (L - m g) / (c m - 1) with a
/// time constant tau = 1 / (c - 1 / m); from rest it climbs
/// x(t) = v (t - tau (1 - e^(-t / tau))), solved for the height in a few
/// Newton steps. The fuel is that time's burn, with half a tick
/// of the fuel clock (0.5 s) for its phase, plus 10 %, rounded up to a
/// tenth of a unit.
/// A rig whose lift cannot carry it (or whose drag cannot hold its speed)
/// never gets home: the estimate is infinite.
struct HomeClimb {
  float lift = 0;      ///< upward force while flying
  float weight = 0;    ///< mass times gravity times the gravity scale
  float mass = 1;      ///< the body's mass
  float drag = 0;      ///< the body's linear drag
  float burnRate = 0;  ///< fuel per second while flying
};

class PlayerController;

class HomeFuel {
 public:
  /// Where a rig's body rests on the surface: its centre this high above y = 0.
  static constexpr double kSurfaceY = 0.5;
  static constexpr double kMargin = 1.1;
  /// One tick of the fuel clock (PlayerController::UpdateOli).
  static constexpr double kTick = 0.5;

  /// Fuel to climb `height` units straight up from rest; 0 for no height,
  /// infinity when the climb never ends.
  static double Needed(const HomeClimb& climb, double height);
  /// Seconds to climb `height` from rest towards `speed` with time constant `tau`.
  static double ClimbSeconds(double speed, double tau, double height);

  /// The rig's climb numbers now: its flight unit's lift, its body and the
  /// fuel its flight unit burns.
  static HomeClimb Of(const PlayerController& rig);

  struct Estimate {
    bool underground = false;  ///< the rig's row is below the surface
    double fuelNeeded = 0;     ///< 0 at and above the surface; may be infinite
    /// The tank holds more than the way home needs (always at the surface).
    bool canReturn = true;
  };
  static Estimate For(const PlayerController& rig);
};
