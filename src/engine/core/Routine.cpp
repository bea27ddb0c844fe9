/*
 * Moves control along a chain of nested routines by returning the next handle to resume, so deep
 * nesting does not grow the stack. Awaiting a child makes it the leaf and gives it the caller's
 * state. When the child ends, its parent becomes the leaf again and runs on.
 */
#include "engine/core/Routine.h"

#include <exception>

#include "engine/core/Engine.h"
#include "engine/core/Log.h"

namespace dr {

std::coroutine_handle<> Routine::promise_type::FinalAwaiter::await_suspend(
    std::coroutine_handle<promise_type> h) noexcept {
  promise_type& p = h.promise();
  // After an exception cancelled is already set here, so the parent is not resumed and the state
  // is marked done instead.
  if (p.parent && !(p.state && p.state->cancelled)) {
    // Hand control back to the routine that awaited this one.
    if (p.state) p.state->leaf = p.parent;
    return p.parent;
  }
  if (p.state) p.state->done = true;
  return std::noop_coroutine();
}

void Routine::promise_type::unhandled_exception() {
  try {
    throw;
  } catch (const std::exception& e) {
    DR_LOG_ERROR("routine failed: {}", e.what());
  } catch (...) {
    DR_LOG_ERROR("routine failed with an unknown exception");
  }
  // The whole chain ends; the scheduler frees it after this resume returns.
  if (state) state->cancelled = true;
}

Routine& Routine::operator=(Routine&& o) noexcept {
  if (this != &o) {
    if (handle_) handle_.destroy();
    handle_ = o.handle_;
    o.handle_ = {};
  }
  return *this;
}

Routine::~Routine() {
  if (handle_) handle_.destroy();
}

std::coroutine_handle<> Routine::await_suspend(Handle awaiting) noexcept {
  promise_type& child = handle_.promise();
  child.parent = awaiting;
  // Set before the child runs, because the child's own waits reach the scheduler through this
  // state.
  child.state = awaiting.promise().state;
  if (child.state) child.state->leaf = handle_;
  return handle_;
}

void detail::WaitAwaiter::await_suspend(Routine::Handle h) noexcept {
  RoutineState* s = h.promise().state;
  if (!s) return;
  Engine::Get().SuspendRoutine(*s, kind, seconds, std::move(until));
}

bool RoutineHandle::IsRunning() const { return id_ != 0 && Engine::Get().IsRoutineRunning(id_); }

}  // namespace dr
