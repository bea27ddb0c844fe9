/*
 * Translates between the text lines of a session recording and ScriptCommand or InputEvent values,
 * in both directions. Parse fills a command by cutting words off the front of the line, with input
 * lines handed to ParseInput, while the writers build the same lines from values. The two sides
 * share the kInputs table and the Escape and Unescape pair, so a change to the form of a line has
 * to be made in its reader and its writer together. The functions keep no state between calls.
 */
#include "engine/script/ReplayLines.h"

#include <array>
#include <charconv>
#include <cstdio>
#include <vector>

#include "engine/core/NumberArg.h"

namespace dr {
namespace {

using Kind = InputEvent::Kind;

// Parse has no branch for an unknown verb: whatever it does not recognise is read as an expect
// line. This list is therefore the gate to pass before calling it.
constexpr std::array<std::string_view, 8> kVerbs = {"session", "file",  "step",   "input",
                                                    "worker",  "check", "expect", "resize"};

bool IsBlank(char c) { return c == ' ' || c == '\t' || c == '\r'; }

// Skips leading blanks, cuts off one word and advances `rest` past it. An empty result means the
// line is used up, which the loops below take as their end and the checks for surplus words as
// success. The word is a view into the line, not a copy.
std::string_view Word(std::string_view& rest) {
  while (!rest.empty() && IsBlank(rest.front())) rest.remove_prefix(1);
  size_t end = 0;
  while (end < rest.size() && !IsBlank(rest[end])) ++end;
  std::string_view w = rest.substr(0, end);
  rest.remove_prefix(end);
  return w;
}

/// What follows the one blank after the words read so far.
std::string_view Tail(std::string_view rest) {
  // Just one blank is the separator; a second one already belongs to the text and stays.
  if (!rest.empty() && IsBlank(rest.front())) rest.remove_prefix(1);
  return rest;
}

// Seventeen significant digits are enough for a double to read back as the same value, nine for a
// float. The shortest form is not the aim: 0.1 comes out as 0.10000000000000001.
std::string Real(double v) {
  char buf[40];
  std::snprintf(buf, sizeof buf, "%.17g", v);
  return buf;
}
std::string Real(float v) {
  char buf[32];
  std::snprintf(buf, sizeof buf, "%.9g", static_cast<double>(v));
  return buf;
}

std::optional<uint64_t> Unsigned(std::string_view text, int base = 10) {
  uint64_t v = 0;
  auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), v, base);
  // The whole word has to be digits of the given base: "12x" stops early, a value beyond 64 bits
  // sets ec, and a minus sign is not accepted for an unsigned type.
  if (ec != std::errc() || end != text.data() + text.size() || text.empty()) return std::nullopt;
  return v;
}

struct InputName {
  std::string_view word;
  Kind kind;
};
// Read by word when parsing and by kind when writing, so each word and each kind may stand here
// only once.
constexpr std::array<InputName, 10> kInputs = {{{"key", Kind::Key},
                                                {"down", Kind::PointerDown},
                                                {"move", Kind::PointerMove},
                                                {"up", Kind::PointerUp},
                                                {"text", Kind::Text},
                                                {"wheel", Kind::Wheel},
                                                {"pad", Kind::PadButton},
                                                {"axis", Kind::PadAxis},
                                                {"releasepad", Kind::ReleasePad},
                                                {"reset", Kind::Reset}}};

std::string_view InputWord(Kind kind) {
  for (const InputName& n : kInputs)
    if (n.kind == kind) return n.word;
  return "reset";
}

// Turns the words after "input" into cmd.input. The first word picks the kind, and the kind
// decides how many words must follow and what they mean. On false, `error` is set and `cmd` may be
// partly filled.
bool ParseInput(std::string_view rest, ScriptCommand& cmd, std::string& error) {
  std::string_view what = Word(rest);
  const InputName* name = nullptr;
  for (const InputName& n : kInputs)
    if (n.word == what) name = &n;
  if (!name) {
    error = "unknown input " + NumberArg::Quote(what);
    return false;
  }
  InputEvent& e = cmd.input;
  e.kind = name->kind;
  // Typed text is taken before the split into words, which would lose its blanks. It is stored in
  // cmd.text rather than in the event; EventOf joins the two again.
  if (e.kind == Kind::Text) {
    cmd.text = ReplayLines::Unescape(Tail(rest));
    return true;
  }
  std::vector<std::string_view> w;
  for (std::string_view x = Word(rest); !x.empty(); x = Word(rest)) w.push_back(x);
  // Indexes `w` without a check, so each case has to test w.size() before calling it.
  auto real = [&](size_t i) { return NumberArg::Real(w[i], -1e9, 1e9); };
  auto fail = [&] {
    error = "bad input " + std::string(what) + " line";
    return false;
  };
  switch (e.kind) {
    case Kind::Key:
    case Kind::PadButton: {
      if (w.size() != 2 || (w[1] != "0" && w[1] != "1")) return fail();
      e.code = e.kind == Kind::Key ? static_cast<int>(Input::KeyFromName(w[0]))
                                   : static_cast<int>(Input::PadButtonFromName(w[0]));
      e.down = w[1] == "1";
      // Code 0 is the "None" entry, the result for a name that is not known. fail() returns false,
      // so `|| fail()` sets the message and gives the result in one step.
      return e.code != 0 || fail();
    }
    case Kind::PadAxis: {
      if (w.size() != 2) return fail();
      e.code = static_cast<int>(Input::PadAxisFromName(w[0]));
      auto v = real(1);
      if (!v || e.code == 0) return fail();
      e.value = static_cast<float>(*v);
      return true;
    }
    case Kind::PointerDown:
    case Kind::PointerMove:
    case Kind::PointerUp: {
      if (w.size() != 3) return fail();
      auto id = NumberArg::Whole(w[0], 0, 1'000'000);
      auto x = real(1), y = real(2);
      if (!id || !x || !y) return fail();
      e.code = static_cast<int>(*id);
      // Moves and releases both leave `down` false; what tells them apart is the kind.
      e.down = e.kind == Kind::PointerDown;
      e.position = {static_cast<float>(*x), static_cast<float>(*y)};
      return true;
    }
    case Kind::Wheel: {
      if (w.size() != 3) return fail();
      auto x = real(0), y = real(1), n = real(2);
      if (!x || !y || !n) return fail();
      e.position = {static_cast<float>(*x), static_cast<float>(*y)};
      e.value = static_cast<float>(*n);
      return true;
    }
    case Kind::ReleasePad:
    case Kind::Reset:
    case Kind::Text:
      return w.empty() || fail();
  }
  return fail();
}

}  // namespace

bool ReplayLines::IsReplayVerb(std::string_view verb) {
  for (std::string_view v : kVerbs)
    if (v == verb) return true;
  return false;
}

bool ReplayLines::Parse(std::string_view verb, std::string_view rest, ScriptCommand& cmd,
                        std::string& error) {
  cmd.kind = ScriptCommand::Kind::Replay;
  cmd.name = std::string(verb);
  auto bad = [&](const std::string& usage) {
    error = "bad " + std::string(verb) + " line, expected: " + usage;
    return false;
  };
  if (verb == "input") return ParseInput(rest, cmd, error);
  if (verb == "session") {
    // The setup words are kept as they stand, in order; nothing here looks into their key=value
    // form or refuses an unknown one.
    for (std::string_view w = Word(rest); !w.empty(); w = Word(rest)) cmd.args.emplace_back(w);
    return true;
  }
  if (verb == "file") {
    std::string_view name = Word(rest);
    if (name.empty()) return bad("file NAME TEXT");
    // The name is escaped as well, so one with a space is still a single word here: a\sb.txt is
    // read as "a b.txt". A missing text is accepted and gives an empty file content.
    cmd.args.push_back(Unescape(name));
    cmd.text = Unescape(Tail(rest));
    return true;
  }
  if (verb == "step") {
    auto s = NumberArg::Real(Word(rest), 0, NumberArg::kMaxSeconds);
    // The extra Word call must come back empty, so "step 0.02 0.03" is refused instead of losing
    // its second number.
    if (!s || !Word(rest).empty()) return bad("step SECONDS");
    cmd.seconds = *s;
    return true;
  }
  if (verb == "resize") {
    // The two initialisers run in the order written, each cutting a word off `rest`, so the width
    // is read first. Both sides must lie in 1 to 16384.
    auto w = NumberArg::Whole(Word(rest), 1, 16384), h = NumberArg::Whole(Word(rest), 1, 16384);
    if (!w || !h || !Word(rest).empty()) return bad("resize W H");
    cmd.frame = static_cast<uint64_t>(*w);   // the width
    cmd.number = static_cast<uint64_t>(*h);  // the height
    return true;
  }
  // The verbs left, worker, check and expect, all begin with a frame number.
  auto frame = Unsigned(Word(rest));
  if (!frame) return bad(std::string(verb) + " FRAME ...");
  cmd.frame = *frame;
  if (verb == "worker") {
    auto job = Unsigned(Word(rest));
    if (!job || !Word(rest).empty()) return bad("worker FRAME JOB");
    cmd.number = *job;
    return true;
  }
  if (verb == "check") {
    // The random reading is hexadecimal, as Check writes it: "ff" is 255. The order of these two
    // lines is the order of the words in the line.
    auto random = Unsigned(Word(rest), 16);
    auto time = NumberArg::Real(Word(rest), 0, 1e15);
    if (!random || !time || !Word(rest).empty()) return bad("check FRAME RANDOM TIME");
    cmd.number = *random;
    cmd.seconds = *time;
    return true;
  }
  // expect
  cmd.text = std::string(Tail(rest));
  // The JSON is taken unescaped with its inner blanks, so it must have been written on one line.
  if (cmd.text.empty()) return bad("expect FRAME JSON");
  return true;
}

// The result holds no space, tab or line break, so it can stand as one word in a line. The
// backslash is doubled too; otherwise a text that already contains \n as two characters would come
// back as a line break.
std::string ReplayLines::Escape(std::string_view text) {
  std::string out;
  out.reserve(text.size());
  for (char c : text) {
    switch (c) {
      case '\\':
        out += "\\\\";
        break;
      case '\n':
        out += "\\n";
        break;
      case '\r':
        out += "\\r";
        break;
      case '\t':
        out += "\\t";
        break;
      case ' ':
        out += "\\s";
        break;
      default:
        out += c;
    }
  }
  return out;
}

std::string ReplayLines::Unescape(std::string_view text) {
  std::string out;
  out.reserve(text.size());
  for (size_t i = 0; i < text.size(); ++i) {
    // A backslash at the very end has nothing to escape and is kept as it is.
    if (text[i] != '\\' || i + 1 == text.size()) {
      out += text[i];
      continue;
    }
    // Steps past the backslash and its partner together, so an escaped backslash cannot start
    // another escape: the three characters \\n become a backslash and an n.
    switch (text[++i]) {
      case 'n':
        out += '\n';
        break;
      case 'r':
        out += '\r';
        break;
      case 't':
        out += '\t';
        break;
      case 's':
        out += ' ';
        break;
      default:
        out += text[i];  // "\\" and anything unknown: the character itself
    }
  }
  return out;
}

std::string ReplayLines::Step(double seconds) { return "step " + Real(seconds); }

std::string ReplayLines::Input(const InputEvent& e) {
  std::string out = "input ";
  out += InputWord(e.kind);
  switch (e.kind) {
    case Kind::Key:
      return out + " " + Input::KeyName(static_cast<KeyCode>(e.code)) + (e.down ? " 1" : " 0");
    case Kind::PadButton: {
      static constexpr std::array<const char*, 13> kButtons = {
          "None",         "South",         "East",   "West",     "North",    "Back",     "Start",
          "LeftShoulder", "RightShoulder", "DpadUp", "DpadDown", "DpadLeft", "DpadRight"};
      // The code is the position in the table, so the names must stay in the numbering Input uses.
      // A negative code becomes a huge size_t, so the one comparison below catches both ends and
      // writes "None", which ParseInput refuses if it reads as code 0.
      const auto i = static_cast<size_t>(e.code);
      return out + " " + (i < kButtons.size() ? kButtons[i] : "None") + (e.down ? " 1" : " 0");
    }
    case Kind::PadAxis: {
      static constexpr std::array<const char*, 7> kAxes = {
          "None", "LeftX", "LeftY", "RightX", "RightY", "LeftTrigger", "RightTrigger"};
      const auto i = static_cast<size_t>(e.code);
      return out + " " + (i < kAxes.size() ? kAxes[i] : "None") + " " + Real(e.value);
    }
    case Kind::PointerDown:
    case Kind::PointerMove:
    case Kind::PointerUp:
      return out + " " + std::to_string(e.code) + " " + Real(e.position.x) + " " +
             Real(e.position.y);
    case Kind::Wheel:
      return out + " " + Real(e.position.x) + " " + Real(e.position.y) + " " + Real(e.value);
    case Kind::Text:
      return out + " " + Escape(e.text);
    case Kind::ReleasePad:
    case Kind::Reset:
      return out;
  }
  return out;
}

std::string ReplayLines::Resize(Vector2Int size) {
  return "resize " + std::to_string(size.x) + " " + std::to_string(size.y);
}

std::string ReplayLines::Worker(uint64_t frame, uint64_t job) {
  return "worker " + std::to_string(frame) + " " + std::to_string(job);
}

// Writes the random reading in lower-case hex without a prefix, the form Parse expects, and the
// time with 17 digits so it can be compared exactly after reading.
std::string ReplayLines::Check(uint64_t frame, uint64_t random, double time) {
  char buf[64];
  std::snprintf(buf, sizeof buf, "%llx", static_cast<unsigned long long>(random));
  return "check " + std::to_string(frame) + " " + buf + " " + Real(time);
}

std::string ReplayLines::Expect(uint64_t frame, const std::string& compactJson) {
  return "expect " + std::to_string(frame) + " " + compactJson;
}

std::string ReplayLines::File(const std::string& name, std::string_view content) {
  return "file " + Escape(name) + " " + Escape(content);
}

// For kinds other than text, cmd.input is already complete.
InputEvent ReplayLines::EventOf(const ScriptCommand& cmd) {
  InputEvent e = cmd.input;
  if (e.kind == Kind::Text) e.text = cmd.text;
  return e;
}

}  // namespace dr
