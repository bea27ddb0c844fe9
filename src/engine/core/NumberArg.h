#pragma once
/// Numbers typed by a player or a tester, on the command line or in a script,
/// are read one way: a whole decimal text (no blanks, no sign '+', a point as
/// the decimal separator whatever the locale), finite, and inside the limits
/// below, which the options and the script commands share. Error messages
/// quote at most a short prefix of what was given, so a huge argument cannot
/// flood the terminal.
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace dr {

class NumberArg {
 public:
  /// Frames of one run (--frames) and of one script command (frames N).
  static constexpr std::int64_t kMaxFrames = 1'000'000'000;
  /// Seconds of one script wait.
  static constexpr double kMaxSeconds = 1'000'000;
  /// Simulated seconds per headless frame (--frame-time).
  static constexpr double kMinFrameTime = 1e-4;
  static constexpr double kMaxFrameTime = 1.0 / 3.0;
  /// Largest size of a position given to a game command (warp, spawn).
  static constexpr double kMaxCoordinate = 1'000'000;
  /// Longest piece of an argument quoted in a message.
  static constexpr std::size_t kQuoteLength = 32;

  /// A finite number in min ... max, or nothing.
  static std::optional<double> Real(std::string_view text, double min, double max);
  /// A whole number in min ... max, or nothing.
  static std::optional<std::int64_t> Whole(std::string_view text, std::int64_t min,
                                           std::int64_t max);
  /// "'text'", or its first kQuoteLength bytes (never a split UTF-8
  /// character) and "…" inside the quotes when it is longer.
  static std::string Quote(std::string_view text);
  /// "min ... max" with at most six significant digits each ("0 ... 1e+06").
  static std::string Range(double min, double max);

  /// The messages both readers give: "<what> in <range>, got '<text>'".
  static std::string RealError(std::string_view what, std::string_view text, double min,
                               double max);
  static std::string WholeError(std::string_view what, std::string_view text, std::int64_t min,
                                std::int64_t max);
};

}  // namespace dr
