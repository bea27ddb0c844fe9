/*
 * Tests passage by flood fill. Label numbers the connected groups of places where a body of a
 * given width fits, and Problem runs it twice. With width 1, each group that can be entered from
 * the roof or a side must also touch the bottom row; with width 2, one group must touch both the
 * top and the bottom row. The rows must be equally long, since the first one sets the width.
 */
#include "world/BuildPassage.h"

#include <deque>

namespace {

bool Open(char c) { return c == '.' || c == 'N' || c == 'T'; }

/// The places of a body `width` cells wide, each labelled with its connected
/// group (moves of one cell in the four directions), or −1 where it does not fit.
struct Groups {
  // count is the number of groups, labelled 0 to count - 1. At does no bounds check.
  int w = 0, h = 0, count = 0;
  std::vector<int> of;
  int At(int c, int r) const { return of[static_cast<size_t>(r * w + c)]; }
};

// A place is named by its leftmost cell: with width 2, column c stands for c and c + 1, so in a
// 40-cell row the last possible place is column 38.
Groups Label(const std::vector<std::string>& rows, int width) {
  Groups g;
  g.h = static_cast<int>(rows.size());
  g.w = g.h ? static_cast<int>(rows[0].size()) : 0;
  g.of.assign(static_cast<size_t>(g.w * g.h), -1);
  auto fits = [&](int c, int r) {
    if (r < 0 || r >= g.h || c < 0 || c + width > g.w) return false;
    for (int i = 0; i < width; ++i)
      if (!Open(rows[static_cast<size_t>(r)][static_cast<size_t>(c + i)])) return false;
    return true;
  };
  for (int r = 0; r < g.h; ++r)
    for (int c = 0; c < g.w; ++c) {
      if (!fits(c, r) || g.At(c, r) >= 0) continue;
      std::deque<std::pair<int, int>> todo{{c, r}};
      // Cells are labelled when queued, not when taken out, so none enters the queue twice.
      g.of[static_cast<size_t>(r * g.w + c)] = g.count;
      while (!todo.empty()) {
        const auto [x, y] = todo.front();
        todo.pop_front();
        const std::pair<int, int> next[] = {{x + 1, y}, {x - 1, y}, {x, y + 1}, {x, y - 1}};
        for (const auto& [nx, ny] : next) {
          if (!fits(nx, ny) || g.At(nx, ny) >= 0) continue;
          g.of[static_cast<size_t>(ny * g.w + nx)] = g.count;
          todo.emplace_back(nx, ny);
        }
      }
      ++g.count;
    }
  return g;
}

}  // namespace

std::string BuildPassage::Problem(const std::vector<std::string>& rows) {
  const Groups one = Label(rows, 1);
  // Covers both no rows and an empty first row. It must come before the bottom row is read, which
  // would be row -1 without any rows.
  if (one.w == 0) return "has no cells";
  std::vector<bool> down(static_cast<size_t>(one.count), false);
  for (int c = 0; c < one.w; ++c)
    if (one.At(c, one.h - 1) >= 0) down[static_cast<size_t>(one.At(c, one.h - 1))] = true;
  for (int r = 0; r < one.h; ++r)
    for (int c = 0; c < one.w; ++c) {
      const bool entry = r == 0 || c == 0 || c == one.w - 1;
      const int g = one.At(c, r);
      if (entry && g >= 0 && !down[static_cast<size_t>(g)])
        return "row " + std::to_string(r) + ", column " + std::to_string(c) +
               ": the rig can get in here but finds no way on down to the floor";
    }
  // A diagonal step shows the difference: "..#" above "#.." passes with width 1 through column 1,
  // but its two-wide places, column 0 above and column 1 below, do not touch, so it fails here.
  const Groups two = Label(rows, 2);
  std::vector<bool> top(static_cast<size_t>(two.count), false);
  for (int c = 0; c < two.w; ++c)
    if (two.At(c, 0) >= 0) top[static_cast<size_t>(two.At(c, 0))] = true;
  for (int c = 0; c < two.w; ++c)
    if (two.At(c, two.h - 1) >= 0 && top[static_cast<size_t>(two.At(c, two.h - 1))]) return "";
  return "no way two cells wide leads from the roof down to the floor";
}
