/*
 * Owns one coroutine frame through its handle, which moves pass on and the destructor frees.
 */
#include "engine/core/SceneBuild.h"

#include <utility>

namespace dr {

SceneBuild::SceneBuild(SceneBuild&& other) noexcept
    : handle_(std::exchange(other.handle_, nullptr)) {}

SceneBuild& SceneBuild::operator=(SceneBuild&& other) noexcept {
  if (this != &other) {
    if (handle_) handle_.destroy();
    handle_ = std::exchange(other.handle_, nullptr);
  }
  return *this;
}

SceneBuild::~SceneBuild() {
  if (handle_) handle_.destroy();
}

bool SceneBuild::Step() {
  if (Done()) return true;
  handle_.resume();
  // Taking the error out means it is thrown once; the coroutine has then reached its final
  // suspend, so later calls return true.
  if (std::exception_ptr error = std::exchange(handle_.promise().error, nullptr))
    std::rethrow_exception(error);
  return handle_.done();
}

bool SceneBuild::Done() const { return !handle_ || handle_.done(); }

}  // namespace dr
