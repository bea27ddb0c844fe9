#pragma once
/// The script lines a session recording is made of, beyond the commands a
/// person writes: both their text (for the recorder) and their reading (for
/// the script parser). Numbers are written so they read back to the same
/// value (doubles with 17 digits, floats with 9).
///
///   session version=V build=B seed=N size=WxH   the run's setup (read before the start)
///   file NAME TEXT     a data-folder file as the session found it (before the start)
///   step S             the frame time of the following frames, in seconds
///   input key K 0|1    a key let go or held          (input events, applied at once,
///   input down|move|up ID X Y   a pointer             in the order given)
///   input text TEXT    typed text
///   input wheel X Y N  the mouse wheel
///   input pad B 0|1    a pad button; input axis A V  a pad axis
///   input releasepad   every pad control let go; input reset  everything forgotten
///   resize W H         the window took this size (in pixels)
///   worker F J         frame F applied the result of worker job J (read before the start)
///   check F R T        after frame F the random source reads R (hex) and game time T
///   expect F JSON      after frame F the state dump is JSON (compact, one line)
///
/// TEXT is escaped: a backslash as \\, a line break as \n, a carriage
/// return as \r, a tab as \t, a space as \s (so blanks at either end stay).
#include <cstdint>
#include <string>
#include <string_view>

#include "engine/core/Input.h"
#include "engine/script/Script.h"

namespace dr {

class ReplayLines {
 public:
  /// True if `verb` is one of the words above.
  static bool IsReplayVerb(std::string_view verb);
  /// Fills `cmd` (kind Replay, name = the verb) from the line's words after
  /// the verb; false with `error` set when they do not fit.
  static bool Parse(std::string_view verb, std::string_view rest, ScriptCommand& cmd,
                    std::string& error);

  static std::string Escape(std::string_view text);
  static std::string Unescape(std::string_view text);

  static std::string Step(double seconds);
  static std::string Input(const InputEvent& event);
  static std::string Resize(Vector2Int size);
  static std::string Worker(uint64_t frame, uint64_t job);
  static std::string Check(uint64_t frame, uint64_t random, double time);
  static std::string Expect(uint64_t frame, const std::string& compactJson);
  static std::string File(const std::string& name, std::string_view content);
  /// The event an `input` command holds (its text points into `cmd`).
  static InputEvent EventOf(const ScriptCommand& cmd);
};

}  // namespace dr
