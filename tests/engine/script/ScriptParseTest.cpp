// The script language's parser: what each line becomes, and what a bad line says.
#include <gtest/gtest.h>

#include "engine/core/NumberArg.h"
#include "engine/script/Script.h"

namespace dr {
namespace {

using Kind = ScriptCommand::Kind;

// Script text goes into Script::Parse, and out comes either a list of commands with their line
// numbers or one error and no commands. Blank and comment lines yield no command but still count
// as lines, which keeps the reported numbers true to the text. Most commands split their arguments
// at blanks, while typed text and file names take the rest of the line. Error messages quote the
// offending word, cut to a bounded length at a character's edge.
TEST(ScriptParse, EveryCommandWithItsArguments) {
  Script s = Script::Parse(
      "# a comment\n"
      "\n"
      "wait 1.5\n"
      "frames 12\n"
      "key down W\n"
      "key up escape\n"
      "key tap 7\n"
      "click StartButton\n"
      "press DrillButton\n"
      "release DrillButton\n"
      "stick MoveStick -0.5 1\n"
      "type NameField  hello  world \n"
      "focus lost\n"
      "focus gained\n"
      "screenshot /tmp/a b.png\n"
      "dump out/state.json\r\n"
      "   quit   \n");
  ASSERT_FALSE(s.error) << s.error->Text();
  // Seventeen lines less the comment and the empty one leave 15 commands. The ASSERT also guards
  // the indexing of c[0] to c[14] below.
  ASSERT_EQ(s.commands.size(), 15u);
  const auto& c = s.commands;
  EXPECT_EQ(c[0].kind, Kind::Wait);
  EXPECT_DOUBLE_EQ(c[0].seconds, 1.5);
  EXPECT_EQ(c[0].line, 3);
  EXPECT_EQ(c[1].kind, Kind::Frames);
  EXPECT_EQ(c[1].frames, 12);
  EXPECT_EQ(c[2].kind, Kind::KeyDown);
  EXPECT_EQ(c[2].key, KeyCode::W);
  EXPECT_EQ(c[3].kind, Kind::KeyUp);
  // The script spells this key in small letters, and it is still found. Command words are
  // stricter: 'Wait' is refused in the table of bad lines.
  EXPECT_EQ(c[3].key, KeyCode::Escape);
  EXPECT_EQ(c[4].kind, Kind::KeyTap);
  // A bare digit names the key of the digit row, not a key code of 7.
  EXPECT_EQ(c[4].key, KeyCode::Digit7);
  EXPECT_EQ(c[5].kind, Kind::Click);
  EXPECT_EQ(c[5].name, "StartButton");
  EXPECT_EQ(c[6].kind, Kind::Press);
  EXPECT_EQ(c[7].kind, Kind::Release);
  EXPECT_EQ(c[7].name, "DrillButton");
  EXPECT_EQ(c[8].kind, Kind::Stick);
  EXPECT_EQ(c[8].name, "MoveStick");
  EXPECT_FLOAT_EQ(c[8].x, -0.5f);
  // The range of a deflection includes its ends, so 1 is accepted, while 2 is refused in the table
  // of bad lines.
  EXPECT_FLOAT_EQ(c[8].y, 1.f);
  EXPECT_EQ(c[9].kind, Kind::Type);
  EXPECT_EQ(c[9].name, "NameField");
  EXPECT_EQ(c[9].text, "hello  world ");  // typed as written, after the separating blanks
  EXPECT_EQ(c[10].kind, Kind::FocusLost);
  EXPECT_EQ(c[11].kind, Kind::FocusGained);
  EXPECT_EQ(c[12].kind, Kind::Screenshot);
  // The file name runs to the end of the line, so a blank inside it needs no quoting.
  EXPECT_EQ(c[12].name, "/tmp/a b.png");
  EXPECT_EQ(c[13].kind, Kind::Dump);
  // This line ends in \r\n; a carriage return left on the name would make it a different file.
  EXPECT_EQ(c[13].name, "out/state.json");
  EXPECT_EQ(c[14].kind, Kind::Quit);
  // Blanks before and after the command word are ignored.
  EXPECT_EQ(c[14].line, 17);
}

// A name or text taken whole cannot make a message of megabytes either, and
// a cut never splits a character.
TEST(ScriptParse, AnErrorMessageStaysShort) {
  ScriptError error{3, "no shown, interactable button named " + std::string(100000, 'z')};
  EXPECT_EQ(error.Text().size(), ScriptError::kMaxText + std::string("…").size());
  std::string chinese;
  // Each of these characters takes three bytes, 600 in all, so a cut at a fixed byte count can
  // land inside one. The cut may then come out shorter than the limit, which is why the ending is
  // checked and not the size.
  for (int i = 0; i < 200; ++i) chinese += "钻";
  const std::string cut = ScriptError{3, chinese}.Text();
  EXPECT_TRUE(cut.ends_with("钻…")) << cut;
  // Thirty bytes are ten whole characters; the quote stops there rather than in the middle of the
  // eleventh.
  EXPECT_EQ(NumberArg::Quote(chinese), "'" + chinese.substr(0, 30) + "…'");
}

TEST(ScriptParse, ChineseTextIsTypedWhole) {
  Script s = Script::Parse("type Field 你好 矿工\n");
  ASSERT_FALSE(s.error);
  // The blank between the words belongs to the text, and bytes outside ASCII must not be taken for
  // separators.
  EXPECT_EQ(s.commands[0].text, "你好 矿工");
}

TEST(ScriptParse, EmptyAndCommentOnlyScriptsHaveNoCommands) {
  // A comment may be indented, and its mark needs no blank after it: "#quit" does not quit.
  for (const char* text : {"", "\n\n", "# only\n  # indented comment\n\t\n", "#quit"}) {
    Script s = Script::Parse(text);
    EXPECT_FALSE(s.error) << text;
    EXPECT_TRUE(s.commands.empty()) << text;
  }
}

TEST(ScriptParse, BadLinesNameTheirLineAndTheFault) {
  const std::vector<std::pair<std::string, std::string>> cases = {
      {"jump", "unknown command 'jump'"},
      {"Wait 1", "unknown command 'Wait'"},
      {"wait", "missing arguments for 'wait', expected: wait SECONDS"},
      {"wait 1 2", "too many arguments for 'wait', expected: wait SECONDS"},
      {"wait soon", "wait needs seconds in 0 ... 1e+06, got 'soon'"},
      {"wait -1", "wait needs seconds in 0 ... 1e+06, got '-1'"},
      {"wait 1,5", "wait needs seconds in 0 ... 1e+06, got '1,5'"},
      {"wait nan", "wait needs seconds in 0 ... 1e+06, got 'nan'"},
      {"wait 1.7976931348623157e308",
       "wait needs seconds in 0 ... 1e+06, got '1.7976931348623157e308'"},
      {"frames 2.5", "frames needs a whole number in 0 ... 1000000000, got '2.5'"},
      {"frames -3", "frames needs a whole number in 0 ... 1000000000, got '-3'"},
      {"frames 99999999999999999999",
       "frames needs a whole number in 0 ... 1000000000, got '99999999999999999999'"},
      {"frames 1000000001", "frames needs a whole number in 0 ... 1000000000, got '1000000001'"},
      {"wait " + std::string(10'000'000, 'x'),
       "wait needs seconds in 0 ... 1e+06, got 'xxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxx…'"},
      {std::string(10'000'000, 'y'), "unknown command 'yyyyyyyyyyyyyyyyyyyyyyyyyyyyyyyy…'"},
      {"key W", "missing arguments for 'key', expected: key down|up|tap KEY"},
      {"key press W", "key needs down, up or tap, got 'press'"},
      {"key down F1", "unknown key 'F1'"},
      {"click", "missing arguments for 'click', expected: click NAME"},
      {"click Two Words", "too many arguments for 'click', expected: click NAME"},
      {"stick Move 0.5", "missing arguments for 'stick', expected: stick NAME X Y"},
      {"stick Move 2 0", "stick deflection must be a number in -1 ... 1, got '2'"},
      {"stick Move 0 left", "stick deflection must be a number in -1 ... 1, got 'left'"},
      {"stick Move nan 0", "stick deflection must be a number in -1 ... 1, got 'nan'"},
      {"type", "missing arguments for 'type', expected: type NAME TEXT"},
      {"type Field", "missing text for 'type', expected: type NAME TEXT"},
      {"focus", "missing arguments for 'focus', expected: focus lost|gained"},
      {"focus away", "focus needs lost or gained, got 'away'"},
      {"screenshot", "missing file name for 'screenshot'"},
      {"dump   ", "missing file name for 'dump'"},
      {"quit now", "too many arguments for 'quit', expected: quit"},
  };
  for (auto& [line, message] : cases) {
    // Two good lines and a comment first, so the number must count them all.
    Script s = Script::Parse("frames 1\n# note\nwait 0.5\n" + line + "\nquit\n");
    ASSERT_TRUE(s.error) << line.substr(0, 40);
    // The failure note prints 40 characters of the line at most, as some cases are millions long.
    EXPECT_EQ(s.error->Text(), "script line 4: " + message) << line.substr(0, 40);
    // The two good lines before the bad one must be dropped as well, although nothing was wrong
    // with them.
    EXPECT_TRUE(s.commands.empty())
        << "nothing runs from a script with a bad line: " << line.substr(0, 40);
  }
}

}  // namespace
}  // namespace dr
