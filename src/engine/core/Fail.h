#pragma once
/// Guards for what cannot happen unless the game has a bug: a service missing
/// where the scene always has one, a null that no caller passes. Unlike a
/// silent `if (!x) return;` each one logs an error naming the condition, the
/// function, the file and the line, and then returns as the silent guard
/// did, so a player's game goes on and the log says where it went wrong.
/// Where an absent thing is normal (an optional part, an object that may
/// have gone), keep the plain test: these are for faults only.
///
///   DR_FAIL_IF(cond)              logs and returns when `cond` holds
///   DR_FAIL_IF_V(cond, value)     the same, returning `value`
///   DR_FAIL_IF_NULL(p)            logs and returns when `p` is null
///   DR_FAIL_IF_NULL_V(p, value)   the same, returning `value`
///
/// Tests read the line through Log::StartCapture; FailMessage builds it.
#include <string>

namespace dr {

/// "<function> (<file>:<line>): <what>", the text every guard logs; the file
/// is cut to its path from "src/" (or its name), so logs read the same on
/// every machine.
std::string FailMessage(const char* function, const char* file, int line, const char* what);
/// Logs FailMessage as an error.
void LogFail(const char* function, const char* file, int line, const char* what);

}  // namespace dr

#define DR_FAIL_IF_V(cond, value)                                    \
  do {                                                               \
    if (cond) {                                                      \
      ::dr::LogFail(__func__, __FILE__, __LINE__, "failed: " #cond); \
      return value;                                                  \
    }                                                                \
  } while (false)
#define DR_FAIL_IF(cond) DR_FAIL_IF_V(cond, )
#define DR_FAIL_IF_NULL_V(p, value)                             \
  do {                                                          \
    if ((p) == nullptr) {                                       \
      ::dr::LogFail(__func__, __FILE__, __LINE__, "null: " #p); \
      return value;                                             \
    }                                                           \
  } while (false)
#define DR_FAIL_IF_NULL(p) DR_FAIL_IF_NULL_V(p, )
