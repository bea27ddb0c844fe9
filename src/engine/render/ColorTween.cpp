/*
 * Runs colour tweens from one shared list. To() appends an entry and makes sure the engine system
 * exists; that system calls Tick each frame, which reads the start colour once, writes the blended
 * colour through the setter and removes finished entries. An id of 0 marks an entry as dead until
 * Tick sweeps it out, so lookups and counts skip it.
 */
#include "engine/render/ColorTween.h"

#include <vector>

#include "engine/core/Engine.h"
#include "engine/core/Time.h"
#include "engine/render/SpriteRenderer.h"

namespace dr {
namespace {

struct Tween {
  ColorTween::Id id;
  ColorTween::Getter get;
  ColorTween::Setter set;
  Color from, to;
  float duration, delay, elapsed = 0;
  bool started = false, unscaled = false, hasOwner = false;
  Ref<Object> owner;
  std::function<void()> onComplete;
};

/// Runs the tweens at the start of every frame, before any Update reads colours.
class TweenSystem : public EngineSystem {
 public:
  TweenSystem() { Engine::Get().AddSystem(this); }
  ~TweenSystem() override { Engine::Get().RemoveSystem(this); }
  void BeginFrame() override { ColorTween::Tick(Time::deltaTime(), Time::unscaledDeltaTime()); }
  void SceneUnloading() override { ColorTween::KillAll(); }
  int Order() const override { return 200; }
};

struct State {
  std::vector<Tween> tweens;
  ColorTween::Id next = 1;
};

State& S() {
  static State state;
  return state;
}

// The static local registers the system with the engine on the first call only.
void EnsureSystem() { static TweenSystem system; }

}  // namespace

ColorTween::Id ColorTween::To(Getter get, Setter set, Color endColor, float duration,
                              Options options) {
  if (!get || !set) return 0;
  EnsureSystem();
  Tween t;
  t.id = S().next++;
  t.get = std::move(get);
  t.set = std::move(set);
  t.to = endColor;
  t.duration = std::max(duration, 0.f);
  t.delay = std::max(options.delay, 0.f);
  t.unscaled = options.unscaled;
  // Remembered separately because an empty owner reference alone cannot tell "never had an owner"
  // from "owner destroyed".
  t.hasOwner = options.owner != nullptr;
  t.owner = options.owner;
  t.onComplete = std::move(options.onComplete);
  S().tweens.push_back(std::move(t));
  return S().tweens.back().id;
}

ColorTween::Id ColorTween::To(SpriteRenderer* target, Color endColor, float duration, float delay,
                              std::function<void()> onComplete) {
  if (!target) return 0;
  Ref<SpriteRenderer> ref(target);
  Options o;
  o.delay = delay;
  o.onComplete = std::move(onComplete);
  o.owner = target;
  // The lambdas hold a Ref, not the raw pointer, so they can test whether the renderer still
  // exists before touching it.
  return To([ref] { return ref ? ref->color : Color{}; },
            [ref](Color c) {
              if (ref) ref->color = c;
            },
            endColor, duration, std::move(o));
}

void ColorTween::Kill(Id id) {
  auto& v = S().tweens;
  for (Tween& t : v)
    if (t.id == id) t.id = 0;  // removed at the next tick, safe inside a callback
}

bool ColorTween::IsRunning(Id id) {
  if (id == 0) return false;
  for (const Tween& t : S().tweens)
    if (t.id == id) return true;
  return false;
}

int ColorTween::RunningCount() {
  int n = 0;
  for (const Tween& t : S().tweens) n += t.id != 0;
  return n;
}

void ColorTween::Tick(float scaledDelta, float unscaledDelta) {
  // Callbacks may start tweens: walk by index over the tweens present now.
  auto& v = S().tweens;
  size_t count = v.size();
  // Completions wait here until the walk and the sweep are over, so one that starts a tween cannot
  // move the list under the loop. Such a tween first advances on the next tick.
  std::vector<std::function<void()>> done;
  for (size_t i = 0; i < count; ++i) {
    Tween& t = v[i];
    if (t.id == 0) continue;
    // Checked before the getter or setter runs, since those may use the owner.
    if (t.hasOwner && !t.owner) {
      t.id = 0;
      continue;
    }
    float dt = t.unscaled ? unscaledDelta : scaledDelta;
    if (!t.started) {
      if (t.delay > dt) {
        t.delay -= dt;
        continue;
      }
      // Time left over from the delay counts towards the tween: with 0.05 seconds of delay left
      // and a step of 0.08, it starts 0.03 seconds in.
      dt -= t.delay;
      t.delay = 0;
      t.started = true;
      t.from = t.get();
    }
    t.elapsed += dt;
    bool finished = t.elapsed >= t.duration;
    // A zero duration is finished on its first started tick, so the division is never reached with
    // zero. The last step writes the exact end colour.
    t.set(finished ? t.to : Color::Lerp(t.from, t.to, t.elapsed / t.duration));
    if (finished) {
      t.id = 0;
      if (t.onComplete) done.push_back(std::move(t.onComplete));
    }
  }
  std::erase_if(v, [](const Tween& t) { return t.id == 0; });
  for (auto& fn : done) fn();
}

void ColorTween::KillAll() { S().tweens.clear(); }

}  // namespace dr
