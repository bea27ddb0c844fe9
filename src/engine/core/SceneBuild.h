#pragma once
/// A scene's build in parts, as a C++20 coroutine: the builder makes its
/// objects and says where a part ends with `co_await SceneBuild::Pause();`.
///
///   SceneBuild BuildMine(Scene&) {
///     MakeWorld();
///     co_await SceneBuild::Pause();
///     MakeHud();
///   }
///
/// Nothing runs until the first Step(); each Step() runs one part (up to the
/// next Pause or the end). The engine steps a scene registered in parts a
/// few parts a frame (Engine.h, "set-up frames"), so a big scene never makes
/// one long frame. An exception thrown by a part comes out of that Step().
#include <coroutine>
#include <exception>

namespace dr {

class SceneBuild {
 public:
  struct promise_type {
    std::exception_ptr error;

    SceneBuild get_return_object() {
      return SceneBuild(std::coroutine_handle<promise_type>::from_promise(*this));
    }
    std::suspend_always initial_suspend() noexcept { return {}; }
    std::suspend_always final_suspend() noexcept { return {}; }
    void return_void() noexcept {}
    void unhandled_exception() noexcept { error = std::current_exception(); }
  };

  /// Ends the current part; the next one runs at a later Step().
  static std::suspend_always Pause() { return {}; }

  SceneBuild() = default;
  SceneBuild(SceneBuild&& other) noexcept;
  SceneBuild& operator=(SceneBuild&& other) noexcept;
  SceneBuild(const SceneBuild&) = delete;
  SceneBuild& operator=(const SceneBuild&) = delete;
  ~SceneBuild();

  /// Runs the next part; true once the build has ended (then it does
  /// nothing more). Rethrows what a part threw; the build has ended then too.
  bool Step();
  /// True when there is no build or it has run to its end.
  bool Done() const;

 private:
  explicit SceneBuild(std::coroutine_handle<promise_type> handle) : handle_(handle) {}
  std::coroutine_handle<promise_type> handle_;
};

}  // namespace dr
