/*
 * Reads a whole test script into a list of commands, or into one error and no commands.
 * Script::Parse walks the text line by line and gives each line that is not blank or a comment to
 * a new LineParser, which picks a reader by the first word and fills one ScriptCommand. Recording
 * lines go on to ReplayLines, and words the language does not know itself are looked up among the
 * registered ScriptVerbs. Nothing is run here; the readers check the count, range and names of
 * arguments so that mistakes show before the start.
 */
#include "engine/script/Script.h"

#include <map>

#include "engine/core/NumberArg.h"
#include "engine/script/ReplayLines.h"
#include "engine/script/ScriptVerbs.h"

namespace dr {
namespace {

using Kind = ScriptCommand::Kind;

bool IsSpace(char c) { return c == ' ' || c == '\t' || c == '\r'; }

std::string_view Trim(std::string_view s) {
  while (!s.empty() && IsSpace(s.front())) s.remove_prefix(1);
  while (!s.empty() && IsSpace(s.back())) s.remove_suffix(1);
  return s;
}

/// Splits off the first word; `rest` keeps what follows its separator.
std::string_view NextWord(std::string_view& rest) {
  while (!rest.empty() && IsSpace(rest.front())) rest.remove_prefix(1);
  size_t end = 0;
  while (end < rest.size() && !IsSpace(rest[end])) ++end;
  std::string_view word = rest.substr(0, end);
  rest = rest.substr(end);
  return word;
}

// Runs of blanks count as one separator, so no empty words come out. The views point into `s` and
// are valid only as long as the line's text is.
std::vector<std::string_view> Words(std::string_view s) {
  std::vector<std::string_view> out;
  for (std::string_view w = NextWord(s); !w.empty(); w = NextWord(s)) out.push_back(w);
  return out;
}

std::string Q(std::string_view text) { return NumberArg::Quote(text); }

// Holds the state for one line: the command being filled and the message if it fails. The readers
// set fields as they go, so after a false result `cmd` may be half filled and only `error` is
// meant to be used.
struct LineParser {
  ScriptCommand cmd;
  std::string error;

  // Returns false so that a reader can set the message and leave in one statement.
  bool Fail(std::string message) {
    error = std::move(message);
    return false;
  }
  // Must pass before a reader indexes `args`; the readers below rely on it for args[0] and
  // onwards.
  bool Arity(std::string_view verb, const std::vector<std::string_view>& args, size_t n,
             std::string_view usage) {
    if (args.size() == n) return true;
    return Fail(std::string(args.size() < n ? "missing arguments" : "too many arguments") +
                " for '" + std::string(verb) + "', expected: " + std::string(usage));
  }

  bool Parse(std::string_view line) {
    std::string_view rest = line;
    std::string_view verb = NextWord(rest);
    // The keys are views of string literals, which live as long as the program, so the static map
    // can hold them without copies.
    static const std::map<std::string_view, Kind, std::less<>> kSimple = {
        {"click", Kind::Click},
        {"press", Kind::Press},
        {"release", Kind::Release},
        {"screenshot", Kind::Screenshot},
        {"dump", Kind::Dump}};
    // Typed text and recording lines get the untouched rest of the line, before any split into
    // words, because blanks in them can matter.
    if (verb == "type") return ParseType(rest);
    if (ReplayLines::IsReplayVerb(verb)) return ReplayLines::Parse(verb, rest, cmd, error);
    if (auto it = kSimple.find(verb); it != kSimple.end()) {
      cmd.kind = it->second;
      bool file = cmd.kind == Kind::Screenshot || cmd.kind == Kind::Dump;
      if (file) {
        // File names may hold spaces: take the rest of the line.
        cmd.name = std::string(Trim(rest));
        if (cmd.name.empty()) return Fail("missing file name for '" + std::string(verb) + "'");
        return true;
      }
      // A button name is a single word here: "click Start Game" fails with too many arguments.
      auto args = Words(rest);
      if (!Arity(verb, args, 1, std::string(verb) + " NAME")) return false;
      cmd.name = std::string(args[0]);
      return true;
    }
    auto args = Words(rest);
    if (verb == "wait") return ParseWait(args);
    if (verb == "frames") return ParseFrames(args);
    if (verb == "key") return ParseKey(args);
    if (verb == "stick") return ParseStick(args);
    if (verb == "focus") return ParseFocus(args);
    if (verb == "quit") {
      cmd.kind = Kind::Quit;
      return Arity(verb, args, 0, "quit");
    }
    // Registered verbs are looked up last, so the built-in words win: a game verb named "wait"
    // would not be reached.
    if (const ScriptVerbs::Verb* game = ScriptVerbs::Find(verb))
      return ParseVerb(verb, *game, args);
    return Fail("unknown command " + Q(verb));
  }

  bool ParseWait(const std::vector<std::string_view>& args) {
    cmd.kind = Kind::Wait;
    if (!Arity("wait", args, 1, "wait SECONDS")) return false;
    auto s = NumberArg::Real(args[0], 0, NumberArg::kMaxSeconds);
    if (!s)
      return Fail(NumberArg::RealError("wait needs seconds", args[0], 0, NumberArg::kMaxSeconds));
    cmd.seconds = *s;
    return true;
  }
  bool ParseFrames(const std::vector<std::string_view>& args) {
    cmd.kind = Kind::Frames;
    if (!Arity("frames", args, 1, "frames N")) return false;
    auto n = NumberArg::Whole(args[0], 0, NumberArg::kMaxFrames);
    if (!n)
      return Fail(
          NumberArg::WholeError("frames needs a whole number", args[0], 0, NumberArg::kMaxFrames));
    cmd.frames = *n;
    return true;
  }
  bool ParseKey(const std::vector<std::string_view>& args) {
    if (!Arity("key", args, 2, "key down|up|tap KEY")) return false;
    if (args[0] == "down")
      cmd.kind = Kind::KeyDown;
    else if (args[0] == "up")
      cmd.kind = Kind::KeyUp;
    else if (args[0] == "tap")
      cmd.kind = Kind::KeyTap;
    else
      return Fail("key needs down, up or tap, got " + Q(args[0]));
    // KeyFromName answers an unknown name with KeyCode::None, so None itself cannot be used as a
    // key in a script.
    cmd.key = Input::KeyFromName(args[1]);
    if (cmd.key == KeyCode::None) return Fail("unknown key " + Q(args[1]));
    return true;
  }
  bool ParseStick(const std::vector<std::string_view>& args) {
    cmd.kind = Kind::Stick;
    if (!Arity("stick", args, 3, "stick NAME X Y")) return false;
    cmd.name = std::string(args[0]);
    auto x = NumberArg::Real(args[1], -1, 1);
    auto y = NumberArg::Real(args[2], -1, 1);
    // Checks X before Y and reports the first bad one with the text as written. Both values are
    // dereferenced only after this loop has passed: "stick Move 0 2" stops here on the 2.
    for (auto [v, text] : {std::pair{x, args[1]}, std::pair{y, args[2]}})
      if (!v) return Fail(NumberArg::RealError("stick deflection must be a number", text, -1, 1));
    cmd.x = static_cast<float>(*x);
    cmd.y = static_cast<float>(*y);
    return true;
  }
  bool ParseFocus(const std::vector<std::string_view>& args) {
    if (!Arity("focus", args, 1, "focus lost|gained")) return false;
    if (args[0] == "lost")
      cmd.kind = Kind::FocusLost;
    else if (args[0] == "gained")
      cmd.kind = Kind::FocusGained;
    else
      return Fail("focus needs lost or gained, got " + Q(args[0]));
    return true;
  }
  bool ParseVerb(std::string_view verb, const ScriptVerbs::Verb& game,
                 const std::vector<std::string_view>& args) {
    cmd.kind = Kind::Verb;
    cmd.name = std::string(verb);
    if (!Arity(verb, args, game.arity, game.usage)) return false;
    for (std::string_view a : args) cmd.args.emplace_back(a);
    // The verb's own check is optional and runs after the count is known to be right, so it can
    // index its arguments up to the arity. An empty string means no objection; other text becomes
    // the error message.
    if (game.check) {
      std::string problem = game.check(cmd.args);
      if (!problem.empty()) return Fail(std::move(problem));
    }
    return true;
  }
  bool ParseType(std::string_view rest) {
    cmd.kind = Kind::Type;
    std::string_view name = NextWord(rest);
    if (name.empty()) return Fail("missing arguments for 'type', expected: type NAME TEXT");
    cmd.name = std::string(name);
    // The text is everything after the one run of blanks that ends the name,
    // so inner and trailing spaces are typed as written (only '\r' is dropped).
    while (!rest.empty() && (rest.front() == ' ' || rest.front() == '\t')) rest.remove_prefix(1);
    while (!rest.empty() && rest.back() == '\r') rest.remove_suffix(1);
    // Blanks alone do not count as text, since the run after the name has already been removed.
    if (rest.empty()) return Fail("missing text for 'type', expected: type NAME TEXT");
    cmd.text = std::string(rest);
    return true;
  }
};

}  // namespace

// Builds the message with its line number and limits its length in bytes without splitting a UTF-8
// character.
std::string ScriptError::Text() const {
  // Arguments are quoted short already; this also bounds what a long name
  // or text taken whole (click NAME, type NAME TEXT) adds to a message.
  std::string text = "script line " + std::to_string(line) + ": " + message;
  if (text.size() <= kMaxText) return text;
  // Bytes of the form 10xxxxxx continue a character, so the cut moves back to where that character
  // starts. If a three-byte one begins at 239, the cut goes from 240 to 239 and the whole
  // character is left out. The ellipsis is added on top of kMaxText.
  std::size_t cut = kMaxText;
  while (cut > 0 && (static_cast<unsigned char>(text[cut]) & 0xC0) == 0x80) --cut;
  return text.substr(0, cut) + "…";
}

// Stops at the first bad line. Skipped lines are counted as well, so the numbers match what an
// editor shows.
Script Script::Parse(std::string_view text) {
  Script script;
  int number = 0;
  size_t pos = 0;
  while (pos < text.size()) {
    size_t nl = text.find('\n', pos);
    // The last line may lack a line break. `pos` then ends up one past the size, which ends the
    // loop; a text that does end in a break yields no extra empty line.
    if (nl == std::string_view::npos) nl = text.size();
    std::string_view line = text.substr(pos, nl - pos);
    pos = nl + 1;
    ++number;
    std::string_view body = Trim(line);
    // The test uses the trimmed line, so a comment may be indented. A '#' later in a line is part
    // of the command.
    if (body.empty() || body.front() == '#') continue;
    LineParser parser;
    parser.cmd.line = number;
    // As written, so a recording repeats it exactly (a typed text's blanks too).
    std::string_view source = line;
    while (!source.empty() && source.back() == '\r') source.remove_suffix(1);
    parser.cmd.source = std::string(source);
    // Gets the line itself and not the trimmed `body`, or the trailing spaces of a "type" text
    // would be lost.
    if (!parser.Parse(line)) {
      script.error = ScriptError{number, parser.error};
      // Drops the commands read so far, so a script with an error cannot be run in part.
      script.commands.clear();
      return script;
    }
    script.commands.push_back(std::move(parser.cmd));
  }
  return script;
}

}  // namespace dr
