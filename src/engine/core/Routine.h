#pragma once
/// Timed behaviour as C++20 coroutines ("routines").
///
///   Routine Blink() {
///     for (int i = 0; i < 3; ++i) { Hide(); co_await WaitForSeconds(0.1f); Show(); co_await
///     NextFrame(); }
///   }
///   handle = StartCoroutine(Blink());
///
/// A routine runs at once up to its first co_await. Waits:
/// - WaitForSeconds(s): s seconds of scaled time (stalls while the time scale is 0);
///   resumes after Update of the first frame whose time is s past the suspension.
/// - NextFrame(): resumes after Update of the next frame.
/// - WaitForFixedUpdate(): resumes after the next fixed step's physics.
/// - WaitForEndOfFrame(): resumes after this frame has been rendered.
/// - WaitUntil(pred): checked after every Update.
/// - co_await Other(): runs another routine to its end inside this one.
/// A routine ends when it returns, when stopped through its handle or
/// Behaviour::StopCoroutine, and when its owner is destroyed or deactivated
/// (an end-of-frame Destroy ends it at the end of the frame). A routine that
/// stops itself, or destroys or hides its own object, runs on to its next
/// co_await and ends there. An exception thrown inside ends the whole chain
/// with a log line. Nested routines share their caller's handle.
#include <coroutine>
#include <cstdint>
#include <functional>
#include <memory>

namespace dr {

class Behaviour;

enum class WaitKind { None, Seconds, NextFrame, FixedStep, EndOfFrame, Until };

/// What the scheduler keeps per started routine (shared by its nested chain).
struct RoutineState {
  uint64_t id = 0;
  Behaviour* owner = nullptr;
  std::coroutine_handle<> top;
  std::coroutine_handle<> leaf;  ///< the innermost running routine
  WaitKind wait = WaitKind::None;
  double resumeAt = 0;     ///< for Seconds: scaled time
  uint64_t frameMark = 0;  ///< frame or fixed-step counter at suspension
  std::function<bool()> until;
  bool running = false;
  bool done = false;
  bool cancelled = false;
};

class Routine {
 public:
  struct promise_type {
    RoutineState* state = nullptr;
    std::coroutine_handle<> parent;

    Routine get_return_object() {
      return Routine(std::coroutine_handle<promise_type>::from_promise(*this));
    }
    std::suspend_always initial_suspend() noexcept { return {}; }
    struct FinalAwaiter {
      bool await_ready() noexcept { return false; }
      std::coroutine_handle<> await_suspend(std::coroutine_handle<promise_type> h) noexcept;
      void await_resume() noexcept {}
    };
    FinalAwaiter final_suspend() noexcept { return {}; }
    void return_void() {}
    void unhandled_exception();
  };
  using Handle = std::coroutine_handle<promise_type>;

  Routine() = default;
  explicit Routine(Handle h) : handle_(h) {}
  Routine(Routine&& o) noexcept : handle_(o.handle_) { o.handle_ = {}; }
  Routine& operator=(Routine&& o) noexcept;
  Routine(const Routine&) = delete;
  ~Routine();

  /// Gives up ownership of the coroutine frame (the scheduler takes it).
  Handle Release() {
    Handle h = handle_;
    handle_ = {};
    return h;
  }
  bool Valid() const { return static_cast<bool>(handle_); }

  // Awaiting a routine runs it as a nested step of the current one.
  bool await_ready() const noexcept { return !handle_ || handle_.done(); }
  std::coroutine_handle<> await_suspend(Handle awaiting) noexcept;
  void await_resume() const noexcept {}

 private:
  Handle handle_;
};

/// Names a started routine so it can be stopped later.
class RoutineHandle {
 public:
  RoutineHandle() = default;
  explicit RoutineHandle(uint64_t id) : id_(id) {}
  uint64_t Id() const { return id_; }
  bool IsRunning() const;
  explicit operator bool() const { return id_ != 0; }

 private:
  uint64_t id_ = 0;
};

namespace detail {
struct WaitAwaiter {
  WaitKind kind;
  double seconds = 0;
  std::function<bool()> until;
  bool await_ready() const noexcept { return false; }
  void await_suspend(Routine::Handle h) noexcept;
  void await_resume() const noexcept {}
};
}  // namespace detail

inline detail::WaitAwaiter WaitForSeconds(float s) { return {WaitKind::Seconds, s, {}}; }
inline detail::WaitAwaiter NextFrame() { return {WaitKind::NextFrame, 0, {}}; }
inline detail::WaitAwaiter WaitForFixedUpdate() { return {WaitKind::FixedStep, 0, {}}; }
inline detail::WaitAwaiter WaitForEndOfFrame() { return {WaitKind::EndOfFrame, 0, {}}; }
inline detail::WaitAwaiter WaitUntil(std::function<bool()> pred) {
  return {WaitKind::Until, 0, std::move(pred)};
}

}  // namespace dr
