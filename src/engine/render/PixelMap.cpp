/*
 * Parser walks the text line by line and holds one open sprite: its header values, its own palette
 * and its rows as text. The next sprite statement or the end of the input closes it, and only then
 * are its characters turned into colours. Rows are checked against the palette as they arrive,
 * which is what lets that last step look colours up without testing for failure. The first error
 * throws, so a caller gets every sprite of the text or none.
 */
#include "engine/render/PixelMap.h"

#include <charconv>
#include <fstream>
#include <map>
#include <sstream>

namespace dr {
namespace {

// Dropping '\r' lets files with CRLF line ends parse the same; a blank line comes back empty.
std::string_view Trim(std::string_view s) {
  size_t b = s.find_first_not_of(" \t\r");
  if (b == std::string_view::npos) return {};
  size_t e = s.find_last_not_of(" \t\r");
  return s.substr(b, e - b + 1);
}

std::vector<std::string_view> Words(std::string_view s) {
  std::vector<std::string_view> out;
  size_t i = 0;
  while (i < s.size()) {
    while (i < s.size() && (s[i] == ' ' || s[i] == '\t')) ++i;
    size_t start = i;
    while (i < s.size() && s[i] != ' ' && s[i] != '\t') ++i;
    if (i > start) out.push_back(s.substr(start, i - start));
  }
  return out;
}

// The number must fill the whole word: "1.5x" is refused although its start parses.
bool ParseFloat(std::string_view s, float& out) {
  const char* end = s.data() + s.size();
  auto [p, ec] = std::from_chars(s.data(), end, out);
  return ec == std::errc() && p == end;
}

int HexDigit(char c) {
  if (c >= '0' && c <= '9') return c - '0';
  if (c >= 'a' && c <= 'f') return c - 'a' + 10;
  if (c >= 'A' && c <= 'F') return c - 'A' + 10;
  return -1;
}

/// Walks the lines of one file, keeping the state of the sprite being read.
class Parser {
 public:
  // Both the text and the file name are kept by reference, so they must outlive the parser.
  Parser(std::string_view text, const std::string& file) : text_(text), file_(file) {}

  std::vector<PixelMapSprite> Run() {
    size_t pos = 0;
    // Text that ends in a newline yields one more, empty line, which Line ignores. After the last
    // line pos is size + 1, which ends the loop.
    while (pos <= text_.size()) {
      size_t nl = text_.find('\n', pos);
      if (nl == std::string_view::npos) nl = text_.size();
      ++line_;
      Line(Trim(text_.substr(pos, nl - pos)));
      pos = nl + 1;
    }
    if (inRows_) Fail(current_.line, "sprite '" + current_.name + "' has rows but no 'end'");
    FinishSprite();
    return std::move(out_);
  }

 private:
  [[noreturn]] void Fail(int line, const std::string& message) const {
    throw PixelMapError(file_, line, message);
  }
  [[noreturn]] void Fail(const std::string& message) const { Fail(line_, message); }

  void Line(std::string_view line) {
    if (line.empty() || line[0] == '#') return;
    // Inside rows a line is pixels even if it reads like a statement. Comments are taken out
    // before this, which is why '#' cannot be a palette character.
    if (inRows_) return Row(line);
    std::vector<std::string_view> w = Words(line);
    // The line is trimmed and not empty, so there is at least one word.
    std::string_view key = w[0];
    if (key == "color") return Color(w);
    if (key == "sprite") return StartSprite(w);
    if (!haveSprite_) Fail("'" + std::string(key) + "' before any 'sprite' line");
    if (key == "pivot") return Pivot(w);
    if (key == "ppu") return Ppu(w);
    if (key == "border") return Border(w);
    if (key == "rows") return StartRows(w);
    if (key == "end") Fail("'end' without 'rows'");
    Fail("unknown statement '" + std::string(key) + "'");
  }

  void Color(const std::vector<std::string_view>& w) {
    if (w.size() != 3 || w[1].size() != 1)
      Fail("expected 'color C VALUE' with a single character C");
    char c = w[1][0];
    if (c == '#') Fail("'#' starts a comment and cannot be a palette character");
    Rgba8 rgba;
    if (!PixelMap::ParseColor(w[2], rgba)) Fail("bad colour '" + std::string(w[2]) + "'");
    if (haveSprite_) {
      // Colours are resolved when the sprite closes, so a late entry would recolour rows already
      // read.
      if (!rows_.empty()) Fail("colour given after the rows of sprite '" + current_.name + "'");
      local_[c] = rgba;
    } else {
      shared_[c] = rgba;
    }
  }

  void StartSprite(const std::vector<std::string_view>& w) {
    if (w.size() != 2) Fail("expected 'sprite NAME'");
    // The previous sprite must be closed first: this needs its rows and local palette, both
    // cleared below, and puts it in out_ where the duplicate check can see it.
    FinishSprite();
    current_ = PixelMapSprite{};
    current_.name = std::string(w[1]);
    current_.line = line_;
    for (const PixelMapSprite& s : out_)
      if (s.name == current_.name)
        Fail("sprite '" + current_.name + "' already defined at line " + std::to_string(s.line));
    local_.clear();
    rows_.clear();
    haveSprite_ = true;
  }

  void Pivot(const std::vector<std::string_view>& w) {
    if (w.size() != 3 || !ParseFloat(w[1], current_.pivot.x) || !ParseFloat(w[2], current_.pivot.y))
      Fail("expected 'pivot X Y' with two numbers");
  }

  void Ppu(const std::vector<std::string_view>& w) {
    // Written as !(x > 0) so that NaN is refused too.
    if (w.size() != 2 || !ParseFloat(w[1], current_.pixelsPerUnit) || !(current_.pixelsPerUnit > 0))
      Fail("expected 'ppu N' with a number above 0");
  }

  void Border(const std::vector<std::string_view>& w) {
    SpriteBorder& b = current_.border;
    if (w.size() != 5 || !ParseFloat(w[1], b.left) || !ParseFloat(w[2], b.bottom) ||
        !ParseFloat(w[3], b.right) || !ParseFloat(w[4], b.top) || b.left < 0 || b.bottom < 0 ||
        b.right < 0 || b.top < 0)
      Fail("expected 'border LEFT BOTTOM RIGHT TOP' with four numbers of at least 0");
  }

  void StartRows(const std::vector<std::string_view>& w) {
    if (w.size() != 1) Fail("'rows' takes nothing after it");
    if (!rows_.empty()) Fail("sprite '" + current_.name + "' already has rows");
    inRows_ = true;
  }

  void Row(std::string_view line) {
    // This test comes first, so a row of the three pixels 'e', 'n', 'd' cannot be written.
    if (line == "end") {
      if (rows_.empty()) Fail("sprite '" + current_.name + "' has no rows");
      inRows_ = false;
      return;
    }
    if (!rows_.empty() && line.size() != rows_[0].size())
      Fail("row is " + std::to_string(line.size()) + " pixels wide, the first row is " +
           std::to_string(rows_[0].size()));
    // FinishSprite dereferences Lookup's result unchecked and relies on this test.
    for (size_t x = 0; x < line.size(); ++x)
      if (!Lookup(line[x]))
        Fail("character '" + std::string(1, line[x]) + "' at column " + std::to_string(x + 1) +
             " is not in the palette");
    rows_.emplace_back(line);
  }

  // The sprite's own colours win over shared ones for the same character.
  const Rgba8* Lookup(char c) const {
    if (auto it = local_.find(c); it != local_.end()) return &it->second;
    if (auto it = shared_.find(c); it != shared_.end()) return &it->second;
    return nullptr;
  }

  // Does nothing when no sprite is open, so StartSprite can call it before the first sprite and
  // Run can call it on a file without any. The first text row becomes image row y = 0.
  void FinishSprite() {
    if (!haveSprite_) return;
    if (rows_.empty()) Fail(current_.line, "sprite '" + current_.name + "' has no rows");
    int w = static_cast<int>(rows_[0].size());
    int h = static_cast<int>(rows_.size());
    current_.image = Image(w, h);
    for (int y = 0; y < h; ++y)
      for (int x = 0; x < w; ++x) current_.image.At(x, y) = *Lookup(rows_[y][x]);
    out_.push_back(std::move(current_));
    haveSprite_ = false;
  }

  std::string_view text_;
  const std::string& file_;
  int line_ = 0;
  std::map<char, Rgba8> shared_, local_;
  std::vector<std::string> rows_;
  PixelMapSprite current_;
  bool haveSprite_ = false;
  bool inRows_ = false;
  std::vector<PixelMapSprite> out_;
};

}  // namespace

PixelMapError::PixelMapError(const std::string& file, int line, const std::string& message)
    : ContentError(file, "line " + std::to_string(line), "",
                   file + ":" + std::to_string(line) + ": " + message, Worded{}),
      line_(line) {}

std::vector<PixelMapSprite> PixelMap::Parse(std::string_view text, const std::string& file) {
  return Parser(text, file).Run();
}

std::vector<PixelMapSprite> PixelMap::ParseFile(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  if (!in) throw PixelMapError(path, 0, "cannot read the file");
  std::ostringstream text;
  text << in.rdbuf();
  return Parse(text.str(), path);
}

// `out` is written only when the result is true.
bool PixelMap::ParseColor(std::string_view text, Rgba8& out) {
  if (text == "transparent") {
    out = Rgba8{0, 0, 0, 0};
    return true;
  }
  if (text.empty() || text[0] != '#') return false;
  std::string_view hex = text.substr(1);
  // Checking every digit here means the lambdas below never see HexDigit's -1.
  for (char c : hex)
    if (HexDigit(c) < 0) return false;
  auto pair = [&](size_t i) {
    return static_cast<uint8_t>(HexDigit(hex[i]) * 16 + HexDigit(hex[i + 1]));
  };
  // Times 17 repeats the digit: 'a' is 10, giving 170, which is 0xaa, so #abc equals #aabbcc.
  auto single = [&](size_t i) { return static_cast<uint8_t>(HexDigit(hex[i]) * 17); };
  switch (hex.size()) {
    case 3:
      out = Rgba8{single(0), single(1), single(2), 255};
      return true;
    case 6:
      out = Rgba8{pair(0), pair(2), pair(4), 255};
      return true;
    case 8:
      out = Rgba8{pair(0), pair(2), pair(4), pair(6)};
      return true;
    default:
      return false;
  }
}

}  // namespace dr
