#include "scenes/AutoDig.h"

#include <algorithm>
#include <cmath>
#include <map>
#include <set>
#include <vector>

#include "common/GameSettings.h"
#include "common/SceneContext.h"
#include "engine/core/GameObject.h"
#include "engine/core/Input.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/script/ScriptVerbs.h"
#include "monsters/BaseMaster.h"
#include "monsters/LoneBuild.h"
#include "vehicle/PlayerController.h"
#include "world/DigRoute.h"
#include "world/MapManger.h"

namespace {
using dr::KeyCode;
using dr::Vector2Int;

constexpr KeyCode kKeys[] = {KeyCode::S, KeyCode::Space, KeyCode::A, KeyCode::D, KeyCode::W};
constexpr size_t kKeyCount = std::size(kKeys);
/// The key the player bound to the action a default key stands for: the
/// driver plans with W A S D and Space and holds what does that now.
KeyCode Bound(KeyCode key) {
  using Action = GameSettings::Action;
  switch (key) {
    case KeyCode::S:
      return GameSettings::Key(Action::DrillDown);
    case KeyCode::Space:
      return GameSettings::Key(Action::Drill);
    case KeyCode::A:
      return GameSettings::Key(Action::DriveLeft);
    case KeyCode::D:
      return GameSettings::Key(Action::DriveRight);
    case KeyCode::W:
      return GameSettings::Key(Action::Fly);
    default:
      return key;
  }
}
/// Drilling that has not taken the rig deeper for this long has met something.
constexpr float kStuckSeconds = 2.5f;
/// A step of a planned way the rig has not made in this long is planned anew.
constexpr float kStepSeconds = 3.f;
/// How long a cell the rig kept failing to get into stays out of the plans.
constexpr float kAvoidSeconds = 20.f;
/// A monster in the way is fought once the rig has been held up this long,
/// for this long at most, and then not again for a while.
constexpr float kFightAfter = 1.f, kFightSeconds = 4.f, kCalmSeconds = 8.f;
/// A rig that has not got deeper for this long has no way round the monsters
/// in its way (they stand in the only gap of a floor): it plans through them
/// and fights each one in the way for longer, as a player would.
constexpr float kBoldAfter = 8.f, kBoldFightSeconds = 12.f, kBoldCalmSeconds = 1.f;
/// The drill's ray runs straight down from the rig's middle: it meets a
/// monster below whose middle is this near across. The rig's wheels are this
/// far under its middle, and a monster's back this far over its own; a rig
/// flying over a monster keeps its wheels this far above that back.
constexpr float kDrillReach = 0.48f, kRigUnder = 0.45f, kMonsterTop = 0.3f, kClearance = 0.4f;
/// How far a monster's body reaches from its middle, a little inside its
/// collider: the cells it covers are the ones it stands in the way in.
constexpr float kMonsterHalfWidth = 0.4f, kMonsterHalfHeight = 0.15f;

class Driver : public dr::EngineSystem {
 public:
  void Start(double seconds) {
    if (!added_) dr::Engine::Get().AddSystem(this);
    added_ = true;
    endTime_ = dr::Time::timeAsDouble() + seconds;
    plans_ = 0;
    Forget();
  }
  void Stop() {
    Release();
    if (added_) dr::Engine::Get().RemoveSystem(this);
    added_ = false;
  }
  bool Playing() const { return added_; }
  int Plans() const { return plans_; }

  void BeginFrame() override;
  void SceneUnloading() override { Forget(); }
  void EngineReset() override {
    Stop();  // the clocks start again: a running end time means nothing now
    Forget();
  }
  int Order() const override { return 1000; }  // after the platform's own input

 private:
  enum class Mode { Drill, Follow };

  void Forget() {
    mode_ = Mode::Drill;
    route_.clear();
    markTime_ = dr::Time::time();
    markY_ = 1e9f;
    deeperTime_ = markTime_;
    fruitless_ = 0;
  }
  void Release() {
    for (size_t k = 0; k < kKeyCount; ++k) {
      if (held_[k]) dr::Input::SetKey(Bound(kKeys[k]), false);
      held_[k] = false;
    }
  }
  DigCell Probe(Vector2Int c) const;
  void Plan(Vector2Int from, float now);
  void Drill(const PlayerController& rig, Vector2Int cell, float now);
  void Follow(const PlayerController& rig, Vector2Int cell, float now);
  /// `dropsAfter`: the way goes down from `next`.
  void Steer(const PlayerController& rig, Vector2Int cell, Vector2Int next, bool dropsAfter);
  void Want(KeyCode key) {
    want_[static_cast<size_t>(std::find(kKeys, kKeys + kKeyCount, key) - kKeys)] = true;
  }
  void WantDrill(const PlayerController& rig);
  bool Fight(const PlayerController& rig);
  /// Fights a monster in the way once the rig has been held up for a moment,
  /// for a few seconds at most before it gets deeper: then it goes round (the
  /// cell it could not get into is avoided) and fights nothing for a while.
  bool Fighting(const PlayerController& rig, float now);
  void Apply();
  bool Bold(float now) const { return now - deeperTime_ > kBoldAfter; }

  bool added_ = false;
  double endTime_ = 0;
  int plans_ = 0;
  Mode mode_ = Mode::Drill;
  std::vector<Vector2Int> route_;
  size_t at_ = 0;         ///< the rig's place on route_
  float stepTime_ = 0;    ///< when the rig got to route_[at_]
  float markTime_ = 0;    ///< when the rig last went deeper
  float markY_ = 0;       ///< how deep it was then
  float deeperTime_ = 0;  ///< the same, but not moved on by plans
  bool bold_ = false;     ///< the last plan went through the monsters' cells
  int fruitless_ = 0;     ///< plans in a row that led nowhere deeper
  float fought_ = 0;      ///< seconds of fighting since the rig last got deeper
  float lastFight_ = 0;   ///< the last time a monster was in reach
  float calmUntil_ = 0;   ///< no fights before this time
  std::map<std::pair<int, int>, float> avoid_;  ///< cell to the time it is tried again
  std::set<std::pair<int, int>> crowd_;         ///< cells with monsters in them at the last plan
  bool want_[kKeyCount] = {};
  bool held_[kKeyCount] = {};
};

Driver& TheDriver() {
  static Driver driver;
  return driver;
}

DigCell Driver::Probe(Vector2Int c) const {
  MapManger* map = SceneContext::Active().world.Get();
  if (!map || c.x < 0 || c.x >= map->groupCol) return DigCell::Blocked;
  // Held up long enough, the rig fights its way through where monsters
  // stand, even where it failed before: they are what it failed on.
  const bool crowded = crowd_.count({c.x, c.y}) > 0;
  if (crowded && bold_) return DigCell::Monster;
  if (auto it = avoid_.find({c.x, c.y}); it != avoid_.end() && it->second > dr::Time::time())
    return DigCell::Blocked;
  if (crowded) return DigCell::Blocked;
  if (c.y > -1) return DigCell::Open;  // the open air above the ground
  if (LoneBuild::KeepsOut(c)) return DigCell::Blocked;
  const ItemAssets* record = map->FindTileData({c.x, c.y, 0});
  if (!record) return DigCell::Blocked;  // not in memory: nothing is known of it
  if (record->oreId == -1 || record->oreId == -2) return DigCell::Blocked;  // a hazard
  return map->IsSolid({c.x, c.y, 0}) == true ? DigCell::Rock : DigCell::Open;
}

void Driver::Plan(Vector2Int from, float now) {
  MapManger* map = SceneContext::Active().world.Get();
  DigRoute::Area area;
  area.columns = map ? map->groupCol : 0;
  area.rowsUp = 8;  // out of a structure the way it came in, to go round it
  // Monsters stand where the rig cannot go while they live: the way goes
  // round where they are now (they move, and the way is planned anew when
  // it does not work out). A monster is wider than its middle's cell: one in
  // a floor's gap sticks up into the row above, where the rig drives into it.
  crowd_.clear();
  bold_ = Bold(now);
  for (const BaseMaster* m : BaseMaster::All()) {
    if (!m || m->IsDestroyed() || m->life <= 0) continue;
    const dr::Vector3 q = m->transform()->position();
    for (float dx : {-kMonsterHalfWidth, kMonsterHalfWidth})
      for (float dy : {-kMonsterHalfHeight, kMonsterHalfHeight}) {
        const std::pair<int, int> c{static_cast<int>(std::floor(q.x + dx)),
                                    static_cast<int>(std::floor(q.y + dy))};
        if (c != std::pair<int, int>{from.x, from.y}) crowd_.insert(c);
      }
  }
  route_ = DigRoute::Plan(
      from, [this](Vector2Int c) { return Probe(c); }, area);
  if (bold_ && route_.size() <= 1 && !avoid_.empty()) {
    // Held up long and nothing leads on: the cells given up on may lead on
    // now that the monsters moved or were fought; try them all again.
    avoid_.clear();
    route_ = DigRoute::Plan(
        from, [this](Vector2Int c) { return Probe(c); }, area);
  }
  ++plans_;
  at_ = 0;
  stepTime_ = now;
  mode_ = Mode::Follow;
  std::string way;
  for (const Vector2Int& c : route_) way += std::to_string(c.x) + "," + std::to_string(c.y) + " ";
  DR_LOG_INFO("autodig: from ({}, {}) a way of {} cells{}: {}", from.x, from.y, route_.size(),
              bold_ ? " through the monsters" : "", way);
}

void Driver::BeginFrame() {
  std::fill(std::begin(want_), std::end(want_), false);
  PlayerController* rig = SceneContext::Active().vehicle.Get();
  MapManger* map = SceneContext::Active().world.Get();
  if (dr::Time::timeAsDouble() >= endTime_) {
    Stop();
    return;
  }
  if (!rig || rig->IsDestroyed() || !rig->rBody || !map || rig->data.life <= 0) {
    Apply();
    return;
  }
  const float now = dr::Time::time();
  const dr::Vector3 p = rig->transform()->position();
  const dr::Vector3Int c3 = map->WorldToCell(p);
  const Vector2Int cell{c3.x, c3.y};
  if (p.y < markY_ - 0.4f) {
    markY_ = p.y;
    markTime_ = deeperTime_ = now;
    fruitless_ = 0;
    fought_ = 0;
  }
  if (!Fighting(*rig, now)) {
    if (mode_ == Mode::Follow) Follow(*rig, cell, now);
    if (mode_ == Mode::Drill) Drill(*rig, cell, now);
  }
  Apply();
}

void Driver::Drill(const PlayerController& rig, Vector2Int cell, float now) {
  if (now - markTime_ > kStuckSeconds) {
    // Drilling got nowhere twice after plans that said "straight down": what
    // is below cannot be seen in the records (a monster, a pile), so go round it.
    if (++fruitless_ > 2) {
      avoid_[{cell.x, cell.y - 1}] = now + kAvoidSeconds;
      fruitless_ = 0;
    }
    markTime_ = now;
    Plan(cell, now);
    if (mode_ == Mode::Follow) return Follow(rig, cell, now);
  }
  const float off = rig.transform()->position().x - (static_cast<float>(cell.x) + 0.5f);
  if (std::fabs(off) > 0.2f) Want(off > 0 ? KeyCode::A : KeyCode::D);
  Want(KeyCode::S);
  WantDrill(rig);
}

void Driver::Follow(const PlayerController& rig, Vector2Int cell, float now) {
  for (size_t i = at_; i < route_.size(); ++i)
    if (route_[i] == cell) {
      if (i != at_) stepTime_ = now;
      at_ = i;
      break;
    }
  // The rest of the way is straight down (or there is none): drill on.
  bool down = true;
  for (size_t i = at_ + 1; i < route_.size() && down; ++i)
    down = route_[i].x == route_[i - 1].x && route_[i].y < route_[i - 1].y;
  if (down || at_ + 1 >= route_.size()) {
    mode_ = Mode::Drill;
    markTime_ = now;
    return;
  }
  if (now - stepTime_ > kStepSeconds) {
    const Vector2Int next = route_[at_ + 1];
    // The rig keeps failing to get into that cell: plan without it for a while.
    avoid_[{next.x, next.y}] = now + kAvoidSeconds;
    Plan(cell, now);
    return;
  }
  const bool dropsAfter = at_ + 2 < route_.size() && route_[at_ + 2].y < route_[at_ + 1].y;
  Steer(rig, route_[at_] == cell ? cell : route_[at_], route_[at_ + 1], dropsAfter);
}

void Driver::Steer(const PlayerController& rig, Vector2Int cell, Vector2Int next, bool dropsAfter) {
  const dr::Vector3 p = rig.transform()->position();
  const bool rock = Probe(next) == DigCell::Rock;
  // The drill runs on every step it can: it breaks the rock ahead and hits a
  // monster standing in the way, as a player's would.
  if (next.x != cell.x) {
    Want(next.x > cell.x ? KeyCode::D : KeyCode::A);
    // Over open space a sideways step is flown, so the rig does not drop
    // below the way before it gets there.
    // So is one over a monster standing below the way: the rig would come
    // down on its back and be thrown off.
    const DigCell below = Probe({next.x, next.y - 1});
    const bool overMonster = crowd_.count({next.x, next.y - 1}) > 0;
    if (!rock && !dropsAfter && (below == DigCell::Open || overMonster) &&
        p.y < static_cast<float>(next.y) + 0.45f)
      Want(KeyCode::W);
    else
      WantDrill(rig);
    return;
  }
  const float off = p.x - (static_cast<float>(cell.x) + 0.5f);
  if (std::fabs(off) > 0.15f) Want(off > 0 ? KeyCode::A : KeyCode::D);
  if (next.y > cell.y) {
    Want(KeyCode::W);
  } else {
    Want(KeyCode::S);
    WantDrill(rig);
  }
}

bool Driver::Fighting(const PlayerController& rig, float now) {
  const float held = now - (mode_ == Mode::Follow ? stepTime_ : markTime_);
  // Thrown off a monster's back, the rig goes straight back at it while it
  // blinks (it cannot be hurt again then): no waiting to be held up.
  const bool comeback = rig.CanWudi && fought_ > 0;
  if (now < calmUntil_ || (held < kFightAfter && !comeback) || !Fight(rig)) return false;
  // The fighting done since the rig last got deeper adds up: monsters that
  // drop out of reach and come back (knocked away, the rig hopping) do not
  // start the count again.
  fought_ += now - std::max(lastFight_, now - 0.1f);
  lastFight_ = now;
  const bool bold = Bold(now);
  if (fought_ < (bold ? kBoldFightSeconds : kFightSeconds)) return true;
  fought_ = 0;
  calmUntil_ = now + (bold ? kBoldCalmSeconds : kCalmSeconds);
  if (mode_ == Mode::Follow && at_ + 1 < route_.size())
    avoid_[{route_[at_ + 1].x, route_[at_ + 1].y}] = now + kAvoidSeconds;
  markTime_ = now - 2 * kStuckSeconds;  // plan round them at once
  mode_ = Mode::Drill;
  return false;
}

bool Driver::Fight(const PlayerController& rig) {
  // A monster beside or below the rig stands in the way (they come for the
  // rig): drill it, as a player would, before going on. One above is out of
  // the drill's reach.
  const dr::Vector3 p = rig.transform()->position();
  const BaseMaster* nearest = nullptr;
  float best = 1e9f;
  for (const BaseMaster* m : BaseMaster::All()) {
    if (!m || m->IsDestroyed() || m->life <= 0) continue;
    const dr::Vector3 q = m->transform()->position();
    const float dx = q.x - p.x, dy = q.y - p.y;
    // One lower down (in a floor's gap) is fought from a little further off:
    // landing on it throws the rig back about a cell, and the rig comes
    // straight back at it while it blinks and cannot be hurt.
    const float reach = dy < -0.3f ? (rig.CanWudi ? 3.f : 2.1f) : 1.3f;
    const float depth = rig.CanWudi ? 1.8f : 1.3f;  // flying back over it
    if (std::fabs(dx) > reach || dy > 0.4f || dy < -depth) continue;
    if (dx * dx + dy * dy < best) best = dx * dx + dy * dy, nearest = m;
  }
  if (!nearest) return false;
  const dr::Vector3 q = nearest->transform()->position();
  const float dx = q.x - p.x;
  if (q.y - p.y > -0.3f) {
    Want(dx > 0 ? KeyCode::D : KeyCode::A);  // beside: drill it sideways
    WantDrill(rig);
  } else if (std::fabs(dx) <= kDrillReach) {
    // Right above it (standing on it, or dropping onto it): drill down. The
    // landing hurts and throws the rig back, but the blink after that
    // leaves time to come back and drill it.
    if (std::fabs(dx) > 0.15f) Want(dx > 0 ? KeyCode::D : KeyCode::A);
    Want(KeyCode::S);
    WantDrill(rig);
  } else if (rig.OnGround() && p.y - kRigUnder > q.y + kMonsterTop) {
    // On its back, or on a floor above it: drive over it, ready to drill.
    Want(dx > 0 ? KeyCode::D : KeyCode::A);
    Want(KeyCode::S);
  } else {
    // Lower down and aside: fly over it, well clear of its back (the rig is
    // hurt only when it comes down on it), to drop and drill it from above.
    Want(dx > 0 ? KeyCode::D : KeyCode::A);
    if (p.y - kRigUnder < q.y + kMonsterTop + kClearance) Want(KeyCode::W);
  }
  return true;
}

void Driver::WantDrill(const PlayerController& rig) {
  // The drill starts only when Space goes down on the ground: a rig that has
  // landed with Space held gets it pressed again, as a player would.
  const size_t space = 1;
  if (held_[space] && !rig.IsWork && rig.OnGround() && !rig.IsFly) return;
  want_[space] = true;
}

void Driver::Apply() {
  for (size_t k = 0; k < kKeyCount; ++k) {
    if (want_[k] != held_[k]) dr::Input::SetKey(Bound(kKeys[k]), want_[k]);
    held_[k] = want_[k];
  }
}

std::string CheckSeconds(const dr::ScriptVerbs::Args& args) {
  double seconds = 0;
  if (std::string problem = dr::ScriptVerbs::CheckNumber("autodig", args[0], seconds);
      !problem.empty())
    return problem;
  if (seconds < 0 || seconds > 1e6) return "autodig: SECONDS must lie within 0 … 1000000";
  return {};
}

}  // namespace

void AutoDig::Play(double seconds) {
  if (seconds > 0)
    TheDriver().Start(seconds);
  else
    TheDriver().Stop();
}

bool AutoDig::Playing() { return TheDriver().Playing(); }

int AutoDig::Plans() { return TheDriver().Plans(); }

void AutoDig::Register() {
  dr::ScriptVerbs::Add("autodig", {"autodig SECONDS", 1, CheckSeconds,
                                   [](const dr::ScriptVerbs::Args& args, std::string&) {
                                     double seconds = 0;
                                     dr::ScriptVerbs::CheckNumber("autodig", args[0], seconds);
                                     AutoDig::Play(seconds);
                                     return true;
                                   }});
}
