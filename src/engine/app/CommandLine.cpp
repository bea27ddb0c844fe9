/*
 * Turns argv into an AppOptions, or into an exit code with text for the caller to print. Parse
 * declares each option on a CLI::App, bound to a field of the result or to a local, and the
 * validators judge an option's raw text before CLI11 converts it. Locals are copied into the
 * options only after a successful parse. Help, version and bad input leave CLI11 as exceptions,
 * which Parse catches and turns into fields of the result.
 */
#include "engine/app/CommandLine.h"

#include <CLI/CLI.hpp>

#include <charconv>
#include <cstdint>
#include <sstream>
#include <vector>

#include "engine/core/NumberArg.h"

namespace dr {
namespace {

// Reads one side of a size. from_chars works within the bounds given, so the view needs no
// terminating zero, and the text must be used up to its end: "12a" stops at the a and is refused,
// as are an empty text, a number too big for int, "0" and "16385".
std::optional<int> ParseSide(std::string_view text) {
  int value = 0;
  auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), value);
  if (ec != std::errc() || end != text.data() + text.size() || value < 1 || value > 16384)
    return std::nullopt;
  return value;
}

// Checks an option's text with the rules the script's numbers follow.
CLI::Validator Real(const char* what, double min, double max) {
  // CLI11 takes an empty string from a validator as a pass and anything else as the error message.
  // Only the pointer `what` is captured, so its text must outlive the parser; the callers pass
  // string literals.
  return CLI::Validator(
      [what, min, max](std::string& text) {
        return NumberArg::Real(text, min, max) ? std::string()
                                               : NumberArg::RealError(what, text, min, max);
      },
      "NUMBER");
}

// The counterpart of Real for whole numbers. It sees the text before CLI11 converts it to the
// option's own type, so a value outside the range is refused with this message instead of CLI11's.
CLI::Validator Whole(const char* what, std::int64_t min, std::int64_t max) {
  return CLI::Validator(
      [what, min, max](std::string& text) {
        return NumberArg::Whole(text, min, max) ? std::string()
                                                : NumberArg::WholeError(what, text, min, max);
      },
      "N");
}

// A seed is any unsigned 64-bit number, written in plain decimal: no sign, no
// wrap-around of -1 or of a number past the range.
CLI::Validator Seed() {
  return CLI::Validator(
      [](std::string& text) {
        std::uint64_t value = 0;
        auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), value);
        // from_chars takes no minus sign for an unsigned type, and 18446744073709551616, one past
        // the range, sets ec. The test on `end` refuses trailing text, as in "7x".
        if (!text.empty() && ec == std::errc() && end == text.data() + text.size())
          return std::string();
        return "needs a whole number in 0 ... 18446744073709551615, got " + NumberArg::Quote(text);
      },
      "N");
}

// CLI11 quotes whatever it was given; a huge argument must not flood stderr.
std::string Shortened(std::string message) {
  // The limit counts bytes, not characters, and the ellipsis comes on top of it.
  constexpr std::size_t kMax = 240;
  if (message.size() <= kMax) return message;
  // Bytes of the form 10xxxxxx continue a UTF-8 character, so the cut moves back to a byte that
  // starts one. With a three-byte character at bytes 239 to 241, byte 240 is a continuation, the
  // cut drops to 239 and the whole character goes.
  std::size_t cut = kMax;
  while (cut > 0 && (static_cast<unsigned char>(message[cut]) & 0xC0) == 0x80) --cut;
  return message.substr(0, cut) + "…";
}

}  // namespace

std::optional<Vector2Int> CommandLine::ParseSize(std::string_view text) {
  // Splits at the first x only: "1280x720" gives 1280 and 720, while "1x2x3" leaves "2x3" as the
  // second part, which ParseSide refuses. A missing side, as in "x720", is an empty text and fails
  // there too.
  size_t x = text.find_first_of("xX");
  if (x == std::string_view::npos) return std::nullopt;
  auto w = ParseSide(text.substr(0, x));
  auto h = ParseSide(text.substr(x + 1));
  if (!w || !h) return std::nullopt;
  return Vector2Int{*w, *h};
}

CommandLineResult CommandLine::Parse(int argc, const char* const* argv, std::string_view version) {
  CommandLineResult result;
  // A reference into the result, so options bound to it write straight into what Parse returns.
  // After a failed parse some fields may already be set; exitCode tells the caller not to run with
  // them.
  AppOptions& o = result.options;
  CLI::App app{"Deep Rig: a 2D mining game.", "deeprig"};
  app.set_version_flag("--version", "deeprig " + std::string(version),
                       "Print the version and exit");

  std::string size;
  uint64_t seed = 0;
  int64_t frames = 0;
  int pace = 0;
  app.add_flag("--headless", o.headless,
               "No window and no audio device: draw offscreen, run frames as fast as possible");
  app.add_option("--data-dir", o.dataDir, "Folder for saves, preferences and the log");
  app.add_option("--content", o.contentDir, "The game's content folder")
      ->check(CLI::ExistingDirectory);
  app.add_option("--font", o.fontPath, "Font file for all text (default: the CJK font)")
      ->check(CLI::ExistingFile);
  auto* seedOpt = app.add_option("--seed", seed, "Fix the random sequence")->check(Seed());
  auto* framesOpt = app.add_option("--frames", frames, "Quit after N frames")
                        ->check(Whole("needs a whole number", 0, NumberArg::kMaxFrames));
  auto* frameTimeOpt =
      app.add_option("--frame-time", o.frameTime, "Seconds of simulated time per headless frame")
          ->check(Real("needs seconds", NumberArg::kMinFrameTime, NumberArg::kMaxFrameTime));
  app.add_option(
         "--render-threads", o.renderThreads,
         "Threads drawing the frame when the CPU renders it (headless, no graphics driver); "
         "default: from the hardware")
      ->check(Whole("needs a thread count", 1, 64));
  auto* paceOpt =
      app.add_option("--pace", pace,
                     "Hold to HZ frames a second, sleeping between frames (a window: 60; headless: "
                     "none); a paced headless run steps by the measured time, as a window does")
          ->check(Whole("needs frames a second", 0, 1000));
  app.add_option("--script", o.scriptPath, "Drive the game from a script file")
      ->check(CLI::ExistingFile);
  app.add_option("--stats", o.statsPath, "Write frame statistics as JSON to FILE");
  app.add_option("--record", o.recordPath,
                 "Write the session to FILE as a script that plays it again (--replay-check)");
  auto* checkOpt =
      app.add_option("--replay-check", o.replayCheckPath,
                     "Play a recorded session headless (in a scratch data folder unless "
                     "--data-dir) and compare its state with the recording's; exit 1 on a "
                     "difference")
          ->check(CLI::ExistingPath);
  // CLI11 looks this name up among the options already added, so the call has to come after
  // --script is declared.
  checkOpt->excludes("--script");
  app.add_option("--scene", o.sceneName, "Start in this scene instead of the title");
  app.add_option("--size", size, "Window (or offscreen) size, WxH (default 1280x720)")
      ->check(CLI::Validator(
          [](std::string& s) {
            return ParseSize(s) ? std::string() : "expected WxH, e.g. 1280x720, got '" + s + "'";
          },
          "WxH"));

  // CLI11 wants a mutable argv; the reversed vector form leaves ours alone.
  std::vector<std::string> args;
  // CLI11 takes arguments from the back of the vector, so `deeprig --seed 7` is passed as "7",
  // "--seed". argv[0] is left out because it is the program and not an argument.
  for (int i = argc - 1; i >= 1; --i) args.emplace_back(argv[i]);
  // CallForHelp and CallForVersion derive from ParseError, so their handlers must stand before the
  // general one, or --help would end as a usage error.
  try {
    app.parse(args);
  } catch (const CLI::CallForHelp&) {
    result.out = app.help();
    result.exitCode = 0;
    return result;
  } catch (const CLI::CallForVersion&) {
    result.out = "deeprig " + std::string(version) + "\n";
    result.exitCode = 0;
    return result;
  } catch (const CLI::ParseError& e) {
    result.err = "deeprig: " + Shortened(e.what()) + "\nRun with --help for more information.\n";
    result.exitCode = kUsageError;
    return result;
  }
  // An option converts to true when it was given, which keeps `--seed 0` apart from no seed at
  // all. Otherwise the default in AppOptions stands.
  if (*seedOpt) o.seed = seed;
  if (*framesOpt) o.frames = frames;
  if (*paceOpt) o.pace = pace;
  o.frameTimeGiven = static_cast<bool>(*frameTimeOpt);
  // The validator on --size has already run ParseSize on this same text, so the dereference finds
  // a value.
  if (!size.empty()) {
    o.size = *ParseSize(size);
    o.sizeGiven = true;
  }
  return result;
}

}  // namespace dr
