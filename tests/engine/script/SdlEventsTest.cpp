// What the window's events become in Input: physical keys, and fingers as
// pointers 1, 2, ... beside the mouse's pointer 0.
#include <gtest/gtest.h>

#include "engine/core/Input.h"
#include "engine/sdl/SdlEvents.h"

namespace dr {
namespace {

using Phase = SdlEvents::FingerPhase;

const Pointer* Find(int id) {
  for (const Pointer& p : Input::Pointers())
    if (p.id == id) return &p;
  return nullptr;
}

TEST(SdlEvents, ScancodesMapToTheGamesKeys) {
  // USB HID usage ids, which SDL's scancodes are.
  const std::vector<std::pair<int, KeyCode>> cases = {{26, KeyCode::W},
                                                      {4, KeyCode::A},
                                                      {22, KeyCode::S},
                                                      {7, KeyCode::D},
                                                      {41, KeyCode::Escape},
                                                      {68, KeyCode::F11},
                                                      {44, KeyCode::Space},
                                                      {40, KeyCode::Return},
                                                      {42, KeyCode::Backspace},
                                                      {82, KeyCode::Up},
                                                      {81, KeyCode::Down},
                                                      {80, KeyCode::Left},
                                                      {79, KeyCode::Right},
                                                      {30, KeyCode::Digit1},
                                                      {38, KeyCode::Digit9},
                                                      {39, KeyCode::Digit0},
                                                      {20, KeyCode::None} /* Q */,
                                                      {0, KeyCode::None}};
  for (auto [scancode, key] : cases)
    EXPECT_EQ(SdlEvents::KeyFromScancode(scancode), key) << scancode;
}

TEST(SdlEvents, FingersArePointersFromOneInWindowPixelsAndIdsAreReused) {
  Input::Reset();
  SdlEvents events(nullptr, {1280, 720});
  Input::PointerDown(0, {10, 10});  // the mouse, held throughout
  events.Finger(Phase::Down, 7001, {0.25f, 0.5f});
  events.Finger(Phase::Down, 9002, {0.75f, 0.5f});
  ASSERT_TRUE(Find(1) && Find(2));
  EXPECT_EQ(Find(1)->position, (Vector2{320, 360}));
  EXPECT_EQ(Find(2)->position, (Vector2{960, 360}));

  events.Finger(Phase::Move, 9002, {1.f, 1.f});
  EXPECT_EQ(Find(2)->position, (Vector2{1280, 720}));
  events.Finger(Phase::Up, 7001, {0.25f, 0.5f});
  EXPECT_TRUE(Find(1)->up);
  events.Finger(Phase::Move, 4444, {0.5f, 0.5f});  // never went down: ignored
  EXPECT_EQ(Input::Pointers().size(), 3u);

  Input::NewFrame();
  events.Finger(Phase::Down, 5003, {0.5f, 0.f});
  ASSERT_TRUE(Find(1));
  EXPECT_TRUE(Find(1)->down) << "the lifted finger's id goes to the next finger";
  EXPECT_TRUE(Find(0)->held) << "the mouse is untouched";
  EXPECT_TRUE(Find(2)->held);
  Input::Reset();
}

TEST(SdlEvents, ReleaseAllLetsGoOfKeysAndPointersWithTheirEdges) {
  Input::Reset();
  SdlEvents events(nullptr);
  Input::SetKey(KeyCode::D, true);
  events.Finger(Phase::Down, 1, {0.5f, 0.5f});
  Input::NewFrame();
  events.ReleaseAll();
  EXPECT_FALSE(Input::GetKey(KeyCode::D));
  EXPECT_TRUE(Input::GetKeyUp(KeyCode::D)) << "behaviours see the key come up";
  ASSERT_TRUE(Find(1));
  EXPECT_TRUE(Find(1)->up);
  Input::NewFrame();
  events.Finger(Phase::Down, 2, {0.1f, 0.1f});
  EXPECT_TRUE(Find(1)) << "finger ids start again from 1";
  Input::Reset();
}

}  // namespace
}  // namespace dr
