#pragma once
/// An animation controller: named states, each a sequence of sprite frames
/// played at a frame rate, looping or holding the last frame; bool parameters
/// with simple transitions ("while X is true, go to state Y"); a speed; events
/// at frames that call a function or a method registered by name.
///
/// Timing runs on scaled time (unscaledTime to opt out), so a paused game
/// (time scale 0) holds its animations. Update(0) — Advance(0) — applies the
/// current frame now. An event fires exactly once each time the animation
/// passes its frame, however many frames one long step skips.
///
/// A crowd runs hundreds of these, so a step that changes nothing costs
/// little: the transitions are looked at again only after a parameter changed
/// value, a state was played or a transition added, and the sprite is set
/// only when the shown frame (state, frame, target) changed — or on Advance(0),
/// which always sets it.
#include <functional>
#include <map>
#include <string>
#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/render/Sprite.h"

namespace dr {

class SpriteRenderer;

struct AnimatorState {
  std::string name;
  std::vector<std::string> frames;  ///< sprite names in the atlas
  float fps = 12.f;
  bool loop = true;
  std::vector<const Sprite*> resolved;  ///< filled on first use
};

class Animator : public Behaviour {
 public:
  float speed = 1.f;
  bool unscaledTime = false;
  /// Drawn by this animator; found on the same object at Awake if left null.
  SpriteRenderer* target = nullptr;

  /// Adds (or replaces) a state; the first state added is the starting one.
  AnimatorState& AddState(const std::string& name, std::vector<std::string> frames,
                          float fps = 12.f, bool loop = true);
  bool HasState(const std::string& name) const { return states_.count(name) > 0; }

  /// While `param` equals `value` (and the state is `from`, or any state when
  /// `from` is empty), the animator plays `to`.
  void AddTransition(const std::string& from, const std::string& param, bool value,
                     const std::string& to);
  void SetBool(const std::string& param, bool value);
  bool GetBool(const std::string& param) const;

  /// Calls `fn` each time `state` reaches frame `frame` (0-based).
  void AddEvent(const std::string& state, int frame, std::function<void()> fn);
  /// Calls the method registered as `method` each time `state` reaches `frame`.
  void AddEvent(const std::string& state, int frame, const std::string& method);
  /// Makes `fn` callable by name from events (e.g. "OnExplosionEnd").
  void RegisterMethod(const std::string& method, std::function<void()> fn);

  /// Plays `state` from its first frame (also when it is already playing).
  /// Unknown states log and change nothing.
  void Play(const std::string& state);
  /// Advances by `dt` seconds (times speed), fires events, applies the frame.
  void Advance(float dt);

  const std::string& CurrentState() const { return current_; }
  int CurrentFrame() const { return frame_; }
  /// A non-looping state has shown its last frame.
  bool IsFinished() const;

  void Awake() override;
  void Update() override;

 private:
  struct Event {
    std::string state;
    int frame;
    std::function<void()> fn;
    std::string method;
  };
  struct Transition {
    std::string from, param, to;
    bool value;
  };
  void ApplyTransitions();
  void FireEvents(const AnimatorState& state, int frame);
  void Apply(AnimatorState& state);
  AnimatorState* Current() { return state_; }

  std::map<std::string, AnimatorState> states_;
  std::map<std::string, bool> bools_;
  std::map<std::string, std::function<void()>> methods_;
  std::vector<Event> events_;
  std::vector<Transition> transitions_;
  std::string current_;
  AnimatorState* state_ = nullptr;  ///< the node of current_ (map nodes stay put)
  unsigned long plays_ = 0;         ///< grows with every Play
  bool transitionsDirty_ = true;    ///< a parameter, the state or the rules changed
  // What Apply last put on the target; the same frame is not set again.
  const AnimatorState* shownState_ = nullptr;
  int shownFrame_ = -1;
  const SpriteRenderer* shownTarget_ = nullptr;
  double time_ = 0;         ///< seconds into the current state
  long firedThrough_ = -1;  ///< absolute frame index whose events already fired
  int frame_ = 0;
};

}  // namespace dr
