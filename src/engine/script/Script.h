#pragma once
/// The test script language: one command per line; blank lines and lines
/// starting with '#' are skipped.
///
///   wait S             run frames for S seconds of frame time
///   frames N           run N frames
///   key down|up|tap K  K a key name (W, A, S, D, Escape, Space, 0 ... 9, ...);
///                      tap is down in one frame and up in the next
///   click NAME         click the topmost shown, interactable button named NAME
///   press NAME         hold that button down; release NAME lets it go
///   stick NAME X Y     deflect the on-screen stick NAME (X, Y in -1 ... 1);
///                      "stick NAME 0 0" lets it go
///   type NAME TEXT     type TEXT (the rest of the line) into input field NAME
///   focus lost|gained  send the app-focus callbacks
///   screenshot FILE    write the current frame as a PNG at window size
///   dump FILE          write the state dump (see StateDump.h) as JSON
///   quit               end the run as closing the window would
///   VERB ARGS...       a command the game registered (see ScriptVerbs.h)
///   session, file, step, input, worker, check, expect
///                      the lines of a session recording (see ReplayLines.h)
///
/// Parse() checks every line before anything runs, so a typo on line 40 does
/// not waste the 39 lines before it.
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Input.h"

namespace dr {

struct ScriptCommand {
  enum class Kind {
    Wait,
    Frames,
    KeyDown,
    KeyUp,
    KeyTap,
    Click,
    Press,
    Release,
    Stick,
    Type,
    FocusLost,
    FocusGained,
    Screenshot,
    Dump,
    Quit,
    Verb,   ///< a game verb: `name` is the verb, `args` its words
    Replay  ///< a line of a session recording (ReplayLines.h): `name` is the verb
  };
  Kind kind = Kind::Quit;
  int line = 0;          ///< 1-based line in the file
  double seconds = 0;    ///< wait
  long long frames = 0;  ///< frames
  KeyCode key = KeyCode::None;
  std::string name;               ///< button, stick or field name; file for screenshot and dump
  std::string text;               ///< type
  float x = 0, y = 0;             ///< stick
  std::vector<std::string> args;  ///< a game verb's words
  std::string source;             ///< the line as written (without its line break)
  // A recording's lines (ReplayLines.h):
  uint64_t frame = 0;   ///< worker, check, expect
  uint64_t number = 0;  ///< worker: the job; check: the random reading
  InputEvent input;     ///< input (a text event's text is `text`)
};

struct ScriptError {
  int line = 0;
  std::string message;
  /// A replay reached another state than its recording (exit 1, not 2).
  bool difference = false;
  /// "script line N: message", cut after kMaxText bytes.
  std::string Text() const;
  static constexpr std::size_t kMaxText = 240;
};

struct Script {
  std::vector<ScriptCommand> commands;
  std::optional<ScriptError> error;  ///< the first bad line, if any

  static Script Parse(std::string_view text);
};

}  // namespace dr
