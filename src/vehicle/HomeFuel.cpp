#include "vehicle/HomeFuel.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "engine/core/GameObject.h"
#include "engine/physics/Physics2D.h"
#include "engine/physics/Rigidbody2D.h"
#include "vehicle/PlayerController.h"

double HomeFuel::ClimbSeconds(double speed, double tau, double height) {
  // From rest the height climbed is x(t) = v (t - tau (1 - e^(-t / tau))):
  // convex and rising, so Newton's steps from the bound h / v + tau (where
  // x >= h) come down onto the root without overshooting.
  double t = height / speed + tau;
  for (int i = 0; i < 16; ++i) {
    const double fall = std::exp(-t / tau);
    const double step = (speed * (t - tau * (1 - fall)) - height) / (speed * (1 - fall));
    t -= step;
    if (step < 1e-6) break;
  }
  return t;
}

double HomeFuel::Needed(const HomeClimb& climb, double height) {
  if (height <= 0) return 0;
  constexpr double kNever = std::numeric_limits<double>::infinity();
  const double m = std::max(static_cast<double>(climb.mass), 1e-6);
  // The added force equal to the vertical speed works against the drag.
  const double k = climb.drag - 1.0 / m;
  const double excess = static_cast<double>(climb.lift) - climb.weight;
  if (excess <= 0 || k <= 0) return kNever;
  const double speed = excess / (m * k);
  const double seconds = ClimbSeconds(speed, 1.0 / k, height);
  // Half a tick more: the climb may start just before a tick of the fuel clock.
  const double burn = std::max(static_cast<double>(climb.burnRate), 0.0) * (seconds + kTick / 2);
  return std::ceil(burn * kMargin * 10) / 10;
}

HomeClimb HomeFuel::Of(const PlayerController& rig) {
  HomeClimb climb;
  // The same single-precision sums as Movement() and UpdateOli().
  climb.lift =
      std::max(rig.tuning.jumpForce * (static_cast<float>(rig.data.GetFlyForce()) + 1.f), 1.f) +
      50.f;
  climb.burnRate = std::max(static_cast<float>(rig.tuning.decOli + rig.data.GetDecOli()), 0.1f);
  if (const dr::Rigidbody2D* body = rig.rBody) {
    climb.mass = body->mass();
    climb.drag = body->linearDrag();
    climb.weight = body->mass() * body->gravityScale() * std::fabs(dr::Physics2D::gravity().y);
  }
  return climb;
}

HomeFuel::Estimate HomeFuel::For(const PlayerController& rig) {
  Estimate e;
  if (!rig.gameObject()) return e;
  e.underground = rig.GetIntY() < 0;
  if (!e.underground) return e;
  const double y = rig.transform()->position().y;
  e.fuelNeeded = Needed(Of(rig), kSurfaceY - y);
  e.canReturn = rig.data.oli > e.fuelNeeded;
  return e;
}
