#pragma once
/// Script commands the game adds to the platform's language (`spawn NAME X Y`,
/// `warp X Y`, ...). A verb is registered once, before the script is parsed:
/// Script::Parse accepts a line whose first word is a registered verb when it
/// has the verb's number of arguments and its check (if any) passes; the
/// runner then calls the verb's action with the words after the verb.
///
/// The check runs at parse time, so it may look only at the words themselves
/// (numbers well formed and in range); anything that needs the running game
/// (a name that exists, an object to act on) belongs in the action, which
/// reports failure through `error` and stops the script there.
///
/// A platform verb (wait, key, click, ...) cannot be replaced.
#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace dr {

class ScriptVerbs {
 public:
  using Args = std::vector<std::string>;
  /// Empty string when the words are fine, else what is wrong with them.
  using Check = std::function<std::string(const Args& args)>;
  /// True when done; false with `error` set stops the script.
  using Action = std::function<bool(const Args& args, std::string& error)>;

  struct Verb {
    std::string usage;  ///< shown in arity errors, e.g. "spawn NAME X Y"
    size_t arity = 0;   ///< words after the verb
    Check check;
    Action action;
  };

  /// Adds `name`, or replaces the verb of that name. False (and a log line)
  /// for a platform verb or an empty name.
  static bool Add(const std::string& name, Verb verb);
  static void Remove(const std::string& name);
  /// The verb of that name, or nullptr.
  static const Verb* Find(std::string_view name);
  /// Parse-time helper for checks: the word as a finite number, or an error text.
  static std::string CheckNumber(std::string_view verb, std::string_view word, double& out);
};

}  // namespace dr
