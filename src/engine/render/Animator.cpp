/*
 * Plays named states, each a list of sprite frames, on a SpriteRenderer. Update calls Advance,
 * which applies transitions, turns the time since Play into a frame count, fires the events of the
 * frames passed and shows the sprite through Apply. Callbacks may call Play or add events in the
 * middle of a step, so Advance checks after each frame's events whether the state was restarted.
 */
#include "engine/render/Animator.h"

#include <cmath>

#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/render/SpriteAtlas.h"
#include "engine/render/SpriteRenderer.h"

namespace dr {
namespace {
// A step longer than this many passes of a state fires only this many; a
// stalled frame must not run thousands of callbacks.
constexpr long kMaxPassesPerStep = 8;
}  // namespace

AnimatorState& Animator::AddState(const std::string& name, std::vector<std::string> frames,
                                  float fps, bool loop) {
  AnimatorState& s = states_[name];
  // Replacing a state assigns in place, so a pointer such as state_ stays valid, while the sprites
  // cached in the old value go away with it.
  s = AnimatorState{name, std::move(frames), fps, loop, {}};
  // Replaced frames of the shown state are set again at the next step.
  if (&s == shownState_) shownState_ = nullptr;
  if (current_.empty()) Play(name);
  return s;
}

void Animator::AddTransition(const std::string& from, const std::string& param, bool value,
                             const std::string& to) {
  transitions_.push_back(Transition{from, param, to, value});
  transitionsDirty_ = true;
}

void Animator::SetBool(const std::string& param, bool value) {
  auto [it, added] = bools_.try_emplace(param, value);
  // Setting the same value every frame therefore costs no new scan of the transitions.
  if (!added && it->second == value) return;
  it->second = value;
  transitionsDirty_ = true;
}

bool Animator::GetBool(const std::string& param) const {
  auto it = bools_.find(param);
  return it != bools_.end() && it->second;
}

void Animator::AddEvent(const std::string& state, int frame, std::function<void()> fn) {
  events_.push_back(Event{state, frame, std::move(fn), {}});
}

void Animator::AddEvent(const std::string& state, int frame, const std::string& method) {
  events_.push_back(Event{state, frame, {}, method});
}

void Animator::RegisterMethod(const std::string& method, std::function<void()> fn) {
  methods_[method] = std::move(fn);
}

void Animator::Play(const std::string& state) {
  auto it = states_.find(state);
  if (it == states_.end()) {
    DR_LOG_WARN("animator on '{}' has no state '{}'", gameObject() ? name() : "", state);
    return;
  }
  current_ = state;
  state_ = &it->second;
  // Counts replays of the same state too, which Advance could not tell from the state's name or
  // pointer.
  ++plays_;
  transitionsDirty_ = true;
  time_ = 0;
  // At -1 the next Advance starts with frame 0, so the events on that frame fire as well.
  firedThrough_ = -1;
  frame_ = 0;
}

bool Animator::IsFinished() const {
  if (!state_ || state_->loop) return false;
  // True as soon as the last frame is reached, not once its time is up: with 4 frames, from frame
  // 3 on. A state without frames is finished at once.
  return frame_ >= static_cast<int>(state_->frames.size()) - 1;
}

void Animator::ApplyTransitions() {
  // Nothing they read changed since they last played nothing.
  if (!transitionsDirty_) return;
  transitionsDirty_ = false;
  // The first match in the order added wins, and at most one plays per step. Play marks the
  // transitions dirty again, so a chain continues at the next step. An empty from matches any
  // state.
  for (const Transition& t : transitions_) {
    if (!t.from.empty() && t.from != current_) continue;
    if (GetBool(t.param) != t.value || current_ == t.to) continue;
    Play(t.to);
    return;
  }
}

void Animator::Advance(float dt) {
  ApplyTransitions();
  // A zero step forgets what was shown, so Apply sets the sprite again even if the frame is the
  // same.
  if (dt == 0) shownState_ = nullptr;
  AnimatorState* s = Current();
  if (!s || s->frames.empty()) return;
  time_ += static_cast<double>(dt) * speed;
  if (time_ < 0) time_ = 0;
  long n = static_cast<long>(s->frames.size());
  // Counts frames since Play without wrapping: 4 frames at 10 fps and 0.55 s give 5, shown as
  // frame 1.
  long absolute = s->fps > 0 ? static_cast<long>(std::floor(time_ * s->fps)) : 0;
  if (!s->loop) absolute = std::min(absolute, n - 1);
  // Fire every frame passed since the last step, in order.
  long from = std::max(firedThrough_ + 1, absolute - kMaxPassesPerStep * n + 1);
  const unsigned long plays = plays_;
  // With 4 frames, firedThrough_ at 10 and absolute at 100, from is 69: the last 32 frames fire
  // and the older ones are dropped.
  for (long f = from; f <= absolute; ++f) {
    // Stored before the events run, so a callback's Play can reset it without being overwritten.
    firedThrough_ = f;
    FireEvents(*s, static_cast<int>(f % n));
    // An event may have played another state; its own step comes next frame.
    if (plays_ != plays || firedThrough_ != f) return Apply(*Current());
  }
  frame_ = static_cast<int>(absolute % n);
  Apply(*s);
}

void Animator::FireEvents(const AnimatorState& state, int frame) {
  frame_ = frame;
  // The index and the fresh size check keep the loop valid when a callback adds events.
  for (size_t i = 0; i < events_.size(); ++i) {
    if (events_[i].frame != frame || events_[i].state != state.name) continue;
    // Copy: the callback may add events or replay the state.
    Event e = events_[i];
    if (e.fn) {
      e.fn();
    } else if (auto it = methods_.find(e.method); it != methods_.end()) {
      it->second();
    } else {
      DR_LOG_WARN("animator event calls unknown method '{}'", e.method);
    }
  }
}

void Animator::Apply(AnimatorState& state) {
  if (!target || state.frames.empty()) return;
  // Sprites are looked up once, when the state is first shown, and kept for later steps.
  if (state.resolved.size() != state.frames.size()) {
    state.resolved.clear();
    for (const std::string& f : state.frames) state.resolved.push_back(SpriteAtlas::Get(f));
  }
  int i = std::clamp(frame_, 0, static_cast<int>(state.resolved.size()) - 1);
  // Writing only on a change leaves a sprite set by other code in place until the next frame
  // change.
  if (&state == shownState_ && i == shownFrame_ && target == shownTarget_) return;
  shownState_ = &state;
  shownFrame_ = i;
  shownTarget_ = target;
  if (state.resolved[static_cast<size_t>(i)])
    target->sprite = state.resolved[static_cast<size_t>(i)];
}

void Animator::Awake() {
  if (!target) target = GetComponent<SpriteRenderer>();
}

void Animator::Update() { Advance(unscaledTime ? Time::unscaledDeltaTime() : Time::deltaTime()); }

}  // namespace dr
