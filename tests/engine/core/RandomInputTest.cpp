// The shared random source and the per-frame key and pointer edges.
#include <gmock/gmock.h>

#include <climits>
#include <set>

#include "CoreFixture.h"
#include "engine/core/Random.h"

namespace dr::test {
namespace {

TEST(RandomTest, IntRangeIncludesLowExcludesHigh) {
  Random::Seed(7);
  std::set<int> seen;
  // With five possible values, 2000 draws are plenty to meet each of them, so the set comparison
  // below tests both ends of the range.
  for (int i = 0; i < 2000; ++i) {
    int v = Random::Range(-2, 3);
    ASSERT_GE(v, -2);
    ASSERT_LT(v, 3);
    seen.insert(v);
  }
  EXPECT_EQ(seen, (std::set<int>{-2, -1, 0, 1, 2}));
  // An empty or reversed range returns its low end instead of failing, and a range of width one
  // has only one possible result.
  EXPECT_EQ(Random::Range(5, 5), 5);
  EXPECT_EQ(Random::Range(5, 1), 5);
  EXPECT_EQ(Random::Range(4, 5), 4);
  // The width of this range does not fit in an int, so computing it as high minus low in int would
  // overflow.
  int wide = Random::Range(INT_MIN, INT_MAX);
  EXPECT_LT(wide, INT_MAX);
}

TEST(RandomTest, FloatRangeIncludesBothEndsAndStaysInside) {
  Random::Seed(11);
  // Near 1e6 neighbouring floats are 0.0625 apart, so rounding in the scaling can easily step past
  // an end. The negative and the inexact decimal ranges test the same limit elsewhere.
  const std::pair<float, float> ranges[] = {
      {0.f, 1.f}, {0.1f, 0.7f}, {-3.3f, -1.1f}, {1e6f, 1e6f + 64}};
  for (auto [lo, hi] : ranges) {
    for (int i = 0; i < 20000; ++i) {
      float v = Random::Range(lo, hi);
      ASSERT_GE(v, lo);
      ASSERT_LE(v, hi);
    }
  }
  EXPECT_EQ(Random::Range(2.f, 2.f), 2.f);
}

TEST(RandomTest, SeedReplaysTheSequence) {
  // Each value mixes an integer and a float draw, so the comparison covers both kinds of Range
  // after one Seed.
  auto draw = [] {
    std::vector<float> out;
    for (int i = 0; i < 50; ++i) out.push_back(Random::Range(0, 1000) + Random::Range(0.f, 1.f));
    return out;
  };
  Random::Seed(42);
  auto a = draw();
  Random::Seed(42);
  auto b = draw();
  Random::Seed(43);
  auto c = draw();
  EXPECT_EQ(a, b);
  EXPECT_NE(a, c);
}

class InputTest : public CoreTest {};

TEST_F(InputTest, KeyEdgesLastOneFrame) {
  Input::NewFrame();
  Input::SetKey(KeyCode::W, true);
  EXPECT_TRUE(Input::GetKeyDown(KeyCode::W));
  EXPECT_TRUE(Input::GetKey(KeyCode::W));
  // A new frame clears the down and up edges but keeps the held state, which only SetKey changes.
  Input::NewFrame();
  Input::SetKey(KeyCode::W, true);  // key repeat is not a new press
  EXPECT_FALSE(Input::GetKeyDown(KeyCode::W));
  EXPECT_TRUE(Input::GetKey(KeyCode::W));
  Input::NewFrame();
  Input::SetKey(KeyCode::W, false);
  EXPECT_TRUE(Input::GetKeyUp(KeyCode::W));
  EXPECT_FALSE(Input::GetKey(KeyCode::W));
  Input::NewFrame();
  EXPECT_FALSE(Input::GetKeyUp(KeyCode::W));

  // Pressed and released within one frame still counts as a press.
  Input::SetKey(KeyCode::Space, true);
  Input::SetKey(KeyCode::Space, false);
  // Both edges are remembered apart from the held state. Code that only polled GetKey would miss
  // this press.
  EXPECT_TRUE(Input::GetKeyDown(KeyCode::Space));
  EXPECT_TRUE(Input::GetKeyUp(KeyCode::Space));
  EXPECT_FALSE(Input::GetKey(KeyCode::Space));
}

TEST_F(InputTest, KeyNamesAndOutOfRangeCodes) {
  EXPECT_EQ(Input::KeyFromName("escape"), KeyCode::Escape);
  EXPECT_EQ(Input::KeyFromName("F11"), KeyCode::F11);
  EXPECT_EQ(Input::KeyFromName("7"), KeyCode::Digit7);
  EXPECT_EQ(Input::KeyFromName("None"), KeyCode::None);
  // "Wx" starts with the name of a real key, so a match on the beginning alone must not count.
  EXPECT_EQ(Input::KeyFromName("Wx"), KeyCode::None);
  EXPECT_STREQ(Input::KeyName(KeyCode::D), "D");
  // Count lies one past the last key and the other two are far outside. They must read as not
  // pressed, and setting them must leave no edge behind.
  for (KeyCode bad : {KeyCode::Count, static_cast<KeyCode>(-1), static_cast<KeyCode>(500)}) {
    EXPECT_STREQ(Input::KeyName(bad), "None");
    EXPECT_FALSE(Input::GetKey(bad));
    Input::SetKey(bad, true);
    EXPECT_FALSE(Input::GetKeyDown(bad));
  }
}

TEST_F(InputTest, PointerDownMoveUpAcrossFrames) {
  Input::NewFrame();
  Input::PointerDown(1, {10, 20});
  ASSERT_EQ(Input::Pointers().size(), 1u);
  // p is a copy, so it is fetched again after each change.
  Pointer p = Input::Pointers()[0];
  EXPECT_TRUE(p.down && p.held && !p.up);

  Input::NewFrame();
  Input::PointerMove(1, {15, 25});
  p = Input::Pointers()[0];
  EXPECT_TRUE(!p.down && p.held && !p.up);
  EXPECT_EQ(p.position, (Vector2{15, 25}));

  Input::PointerDown(2, {0, 0});  // a second finger
  Input::NewFrame();
  Input::PointerUp(1, {16, 26});
  ASSERT_EQ(Input::Pointers().size(), 2u);
  // A lifted pointer stays in the list for the rest of its frame, with up set and its last
  // position, so that readers can see the release. The next NewFrame drops it.
  p = Input::Pointers()[0];
  EXPECT_TRUE(!p.down && !p.held && p.up);
  EXPECT_EQ(p.position, (Vector2{16, 26}));

  Input::NewFrame();
  ASSERT_EQ(Input::Pointers().size(), 1u) << "the lifted finger is gone";
  // The second finger has moved to index 0, so a pointer is followed by its id and not by its
  // place in the list.
  EXPECT_EQ(Input::Pointers()[0].id, 2);
  Input::PointerMove(9, {1, 1});  // unknown pointers are ignored
  Input::PointerUp(9, {1, 1});
  EXPECT_EQ(Input::Pointers().size(), 1u);
}

TEST_F(InputTest, TapWithinOneFrameShowsBothEdges) {
  Input::NewFrame();
  Input::PointerDown(0, {5, 5});
  Input::PointerUp(0, {5, 5});
  ASSERT_EQ(Input::Pointers().size(), 1u);
  Pointer p = Input::Pointers()[0];
  EXPECT_TRUE(p.down && p.up && !p.held);
  Input::AddText("矿");
  Input::AddText("石");
  // Text from several calls within a frame is joined in order, then cleared by NewFrame along with
  // the finished tap.
  EXPECT_EQ(Input::TextInput(), "矿石");
  Input::NewFrame();
  EXPECT_TRUE(Input::Pointers().empty());
  EXPECT_TRUE(Input::TextInput().empty());
}

}  // namespace
}  // namespace dr::test
