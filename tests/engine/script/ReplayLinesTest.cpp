// The lines of a session recording: every input event, step and text reads
// back to exactly what was written, broken lines are refused with the line's
// number, and the state comparison names the first field that differs.
#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "engine/script/ReplayLines.h"
#include "engine/script/Script.h"
#include "engine/script/StateDiff.h"

namespace {

using dr::InputEvent;
using dr::ReplayLines;
using dr::Script;
using json = nlohmann::ordered_json;
using Kind = InputEvent::Kind;

// Each recording line is written by ReplayLines, parsed back through Script::Parse and compared
// with the values it was made from, exactly and without tolerance. Event builds the input events,
// One turns a line into its single command, and EventOf turns a Replay command back into an
// InputEvent. Broken lines go through the same parser and must come back as an error with a line
// number. StateDiff is tested apart from the lines: it gets pairs of JSON states and must answer
// with the path and both values of a difference, or with nothing.
InputEvent Event(Kind kind, int code = 0, bool down = false, dr::Vector2 at = {}, float v = 0) {
  InputEvent e;
  e.kind = kind;
  e.code = code;
  e.down = down;
  e.position = at;
  e.value = v;
  return e;
}

/// The one command `line` parses to (a failure when it does not).
dr::ScriptCommand One(const std::string& line) {
  Script s = Script::Parse(line);
  // EXPECT rather than ASSERT, since gtest's ASSERT macros return without a value and cannot stand
  // in a function that returns one. The streamed Text() is evaluated on failure, when there is an
  // error to read.
  EXPECT_FALSE(s.error) << line << ": " << s.error->Text();
  EXPECT_EQ(s.commands.size(), 1u) << line;
  // After a failed parse the caller still gets a default command, so its own checks fail instead
  // of indexing an empty vector.
  return s.commands.empty() ? dr::ScriptCommand{} : s.commands[0];
}

TEST(ReplayLinesTest, EveryInputEventReadsBackAsWritten) {
  // A third has no finite binary or decimal form: a line written with six digits, 0.333333, would
  // read back as a different float.
  const float third = 1.f / 3;
  InputEvent text = Event(Kind::Text);
  // The backslash is followed by the letter n, so an escape scheme that left backslashes alone
  // would read the pair back as a line break.
  text.text = " 深钻 \\n\tx ";  // blanks at both ends, a backslash, a tab
  const InputEvent events[] = {
      Event(Kind::Key, static_cast<int>(dr::KeyCode::Space), true),
      Event(Kind::Key, static_cast<int>(dr::KeyCode::Digit7), false),
      Event(Kind::PointerDown, 0, true, {640.25f, third}),
      Event(Kind::PointerMove, 3, false, {-1e-7f, 1e6f}),
      Event(Kind::PointerUp, 12, false, {0, 719}),
      Event(Kind::Wheel, 0, false, {10, 20}, -third),
      Event(Kind::PadButton, static_cast<int>(dr::PadButton::DpadRight), true),
      Event(Kind::PadAxis, static_cast<int>(dr::PadAxis::LeftY), false, {}, -0.123456789f),
      Event(Kind::ReleasePad),
      Event(Kind::Reset),
      text,
  };
  for (const InputEvent& e : events) {
    const std::string line = ReplayLines::Input(e);
    SCOPED_TRACE(line);
    const dr::ScriptCommand cmd = One(line);
    // EventOf is meant for Replay commands, so a line parsed as something else ends the test here.
    ASSERT_EQ(cmd.kind, dr::ScriptCommand::Kind::Replay);
    const InputEvent back = ReplayLines::EventOf(cmd);
    EXPECT_EQ(back.kind, e.kind);
    EXPECT_EQ(back.code, e.code);
    EXPECT_EQ(back.down, e.down);
    EXPECT_EQ(back.position, e.position);
    EXPECT_EQ(back.value, e.value);
    EXPECT_EQ(back.text, e.text);
  }
}

TEST(ReplayLinesTest, StepsFilesAndCountersReadBackExactly) {
  // 0.016734000000000001 takes 17 significant digits to come back as the same double. Zero is a
  // legal step, while -1 is refused in the test of broken lines.
  for (double s : {1.0 / 60, 0.016734000000000001, 0.0, 1e-9, 2.5}) {
    const auto cmd = One(ReplayLines::Step(s));
    EXPECT_EQ(cmd.seconds, s) << ReplayLines::Step(s);
  }
  // The content holds quotes, a carriage return and two line feeds. All of it has to travel within
  // one script line, as One expects a single command.
  const auto file = One(ReplayLines::File("JsonData1/Json_Player_data.json", "{\"a\": 1}\r\n\n"));
  EXPECT_EQ(file.args.at(0), "JsonData1/Json_Player_data.json");
  EXPECT_EQ(file.text, "{\"a\": 1}\r\n\n");
  // The number has its top bit set, so it fits neither a signed 64-bit integer nor, without loss,
  // a double.
  const auto check = One(ReplayLines::Check(90, 0xfedcba9876543210ull, 1.4500000216066837));
  EXPECT_EQ(check.frame, 90u);
  EXPECT_EQ(check.number, 0xfedcba9876543210ull);
  EXPECT_EQ(check.seconds, 1.4500000216066837);
  // Commands share general fields: here frame carries the width and number the height.
  const auto resize = One(ReplayLines::Resize({1366, 768}));
  EXPECT_EQ(resize.frame, 1366u);
  EXPECT_EQ(resize.number, 768u);
  const auto worker = One(ReplayLines::Worker(105, 3));
  EXPECT_EQ(worker.frame, 105u);
  EXPECT_EQ(worker.number, 3u);
  // The blank inside "a b" must survive, so the JSON cannot end at the first blank as an ordinary
  // argument would.
  const auto expect = One(ReplayLines::Expect(7, R"({"tips":["a b"]})"));
  EXPECT_EQ(expect.text, R"({"tips":["a b"]})");
}

TEST(ReplayLinesTest, ABrokenLineIsRefusedWithItsNumber) {
  const char* bad[] = {
      "input key F1 1",
      "input key W 2",
      "input down 1 x 2",
      "input axis Sideways 0.5",
      "input reset now",
      "input fly",
      "step -1",
      "step 1 2",
      "worker 3",
      "worker x 3",
      "expect 5",
      "check 1 zz 0",
      "file",
      "check 4 ff",
  };
  for (const char* line : bad) {
    // A good line goes first so that the expected number is 2; a parser that reported 1 for every
    // error would fail.
    Script s = Script::Parse(std::string("frames 1\n") + line + "\n");
    ASSERT_TRUE(s.error) << line;
    EXPECT_EQ(s.error->line, 2) << line;
  }
}

TEST(StateDiffTest, NamesTheFirstFieldThatDiffers) {
  const json recorded = json::parse(
      R"({"scene":"GameScene","player":{"coin":12,"ores":[{"id":1,"num":3}]},"tips":["金币+5"],"x":0.100000001490116})");
  // The difference is spelled as a path, with dots between keys and [i] for list entries, then
  // both values. Lists of unequal length are reported by their entry counts, and a key found on
  // one side reads "none" on the other.
  struct Case {
    const char* what;
    const char* replayed;
    const char* difference;  // "" for none
  };
  const Case cases[] = {
      {"the same",
       R"({"scene":"GameScene","player":{"coin":12,"ores":[{"id":1,"num":3}]},"tips":["金币+5"],"x":0.100000001490116})",
       ""},
      {"a nested number",
       R"({"scene":"GameScene","player":{"coin":7,"ores":[{"id":1,"num":3}]},"tips":["金币+5"],"x":0.100000001490116})",
       "player.coin: recorded 12, replayed 7"},
      {"inside a list",
       R"({"scene":"GameScene","player":{"coin":12,"ores":[{"id":1,"num":4}]},"tips":["金币+5"],"x":0.100000001490116})",
       "player.ores[0].num: recorded 3, replayed 4"},
      {"a shorter list",
       R"({"scene":"GameScene","player":{"coin":12,"ores":[{"id":1,"num":3}]},"tips":[],"x":0.100000001490116})",
       "tips: recorded 1 entries, replayed 0"},
      {"a key gone",
       R"({"scene":"GameScene","player":{"coin":12,"ores":[{"id":1,"num":3}]},"tips":["金币+5"]})",
       "x: recorded 0.100000001490116, replayed none"},
      {"a key more",
       R"({"scene":"GameScene","player":{"coin":12,"ores":[{"id":1,"num":3}],"life":1},"tips":["金币+5"],"x":0.100000001490116})",
       "player.life: recorded none, replayed 1"},
  };
  for (const Case& c : cases) {
    auto d = dr::StateDiff::First(recorded, json::parse(c.replayed));
    // First gives an empty optional when the states agree; value_or turns that into the "" of the
    // table.
    EXPECT_EQ(d.value_or(""), c.difference) << c.what;
  }
  // A float replayed reads as the recording wrote it.
  json replayedFloat = recorded;
  // Widened to double, 0.1f is about 0.10000000149011612, two digits longer than the
  // 0.100000001490116 in the recording. Compact's text, parsed again, plays the recorded side
  // against the full value, so digits lost in writing must not count as a difference.
  replayedFloat["x"] = static_cast<double>(0.1f);
  EXPECT_FALSE(
      dr::StateDiff::First(json::parse(dr::StateDiff::Compact(replayedFloat)), replayedFloat));
}

}  // namespace
