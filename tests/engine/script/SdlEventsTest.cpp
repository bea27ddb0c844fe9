// What the window's events become in Input: physical keys, and fingers as
// pointers 1, 2, ... beside the mouse's pointer 0.
#include <gtest/gtest.h>

#include <cmath>

#include "engine/core/Input.h"
#include "engine/sdl/SdlEvents.h"
#include "engine/sdl/SdlVirtualPad.h"

namespace dr {
namespace {

using Phase = SdlEvents::FingerPhase;

// Window events are handed to SdlEvents, directly or through SDL's queue with a virtual pad, and
// the outcome is read from Input. Input's state is static and shared by the tests, so those that
// change it end with Input::Reset to leave nothing held for the next. Input::NewFrame separates
// one frame's down and up edges from the next, so its place before or after an event decides what
// a check sees. Find gives null for an id that is not present, and the tests look a pointer up
// again after each event instead of keeping it.
const Pointer* Find(int id) {
  for (const Pointer& p : Input::Pointers())
    if (p.id == id) return &p;
  return nullptr;
}

// Scancodes stand for places on the keyboard, so 26 is W even where the layout prints another
// letter there. The digits run from 1 at 30 to 9 at 38, with 0 after them at 39, so 30 + digit
// would be wrong. Codes the game has no key for give None.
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
                                                      {20, KeyCode::Q},
                                                      {225, KeyCode::LeftShift},
                                                      {58, KeyCode::None} /* F1 */,
                                                      {0, KeyCode::None}};
  for (auto [scancode, key] : cases)
    EXPECT_EQ(SdlEvents::KeyFromScancode(scancode), key) << scancode;
}

TEST(SdlEvents, FingersArePointersFromOneInWindowPixelsAndIdsAreReused) {
  Input::Reset();
  // There is no window to ask for its size, so it is passed in. Fingers report fractions of it:
  // 0.25 of 1280 is 320, and 0.5 of 720 is 360.
  SdlEvents events(nullptr, {1280, 720});
  Input::PointerDown(0, {10, 10});  // the mouse, held throughout
  // The large ids are SDL's own; the game sees small ones, given out from 1 in the order the
  // fingers land.
  events.Finger(Phase::Down, 7001, {0.25f, 0.5f});
  events.Finger(Phase::Down, 9002, {0.75f, 0.5f});
  ASSERT_TRUE(Find(1) && Find(2));
  EXPECT_EQ(Find(1)->position, (Vector2{320, 360}));
  EXPECT_EQ(Find(2)->position, (Vector2{960, 360}));

  events.Finger(Phase::Move, 9002, {1.f, 1.f});
  EXPECT_EQ(Find(2)->position, (Vector2{1280, 720}));
  events.Finger(Phase::Up, 7001, {0.25f, 0.5f});
  // A lifted pointer stays in the list for the rest of its frame, so that behaviours can see it
  // come up.
  EXPECT_TRUE(Find(1)->up);
  events.Finger(Phase::Move, 4444, {0.5f, 0.5f});  // never went down: ignored
  // Three are the mouse, the lifted finger and the one still down; the unknown finger added none.
  EXPECT_EQ(Input::Pointers().size(), 3u);

  Input::NewFrame();
  // Finger 9002 still holds id 2, so the lowest free one is 1, given up by the finger lifted a
  // frame earlier.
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
  // The key is set in Input directly, not through SdlEvents, so ReleaseAll has to release what
  // Input holds and not just keys it saw go down itself.
  Input::SetKey(KeyCode::D, true);
  events.Finger(Phase::Down, 1, {0.5f, 0.5f});
  // The presses are moved into a past frame, so the edges checked below can come from the release
  // alone.
  Input::NewFrame();
  events.ReleaseAll();
  EXPECT_FALSE(Input::GetKey(KeyCode::D));
  EXPECT_TRUE(Input::GetKeyUp(KeyCode::D)) << "behaviours see the key come up";
  ASSERT_TRUE(Find(1));
  EXPECT_TRUE(Find(1)->up);
  Input::NewFrame();
  events.Finger(Phase::Down, 2, {0.1f, 0.1f});
  // SDL's finger 2 becomes pointer 1, which shows that ReleaseAll also forgot which id finger 1
  // had.
  EXPECT_TRUE(Find(1)) << "finger ids start again from 1";
  Input::Reset();
}

TEST(SdlEvents, AVirtualGamepadIsOpenedAndReadThroughSdl) {
  Input::Reset();
  SdlEvents events(nullptr);
  {
    // The pad lives as long as this block; its destruction at the closing brace is the unplugging
    // that the last Poll picks up.
    SdlVirtualPad pad;
    // The skip leaves the test at once, before anything has been pressed, so the missing final
    // Reset does no harm.
    if (!pad.ok()) GTEST_SKIP() << "SDL offers no virtual pad here: " << pad.error();
    events.Poll();  // the pad arrives and is opened
    ASSERT_EQ(events.OpenPads(), 1u);

    pad.SetButton(PadButton::South, true);
    pad.SetAxis(PadAxis::LeftX, -1);
    // SDL's vertical axes grow downwards, so the sign is turned once on the way into SDL and once
    // on the way out.
    pad.SetAxis(PadAxis::LeftY, 0.5f);  // pushed up
    pad.SetAxis(PadAxis::RightTrigger, 1);
    // NewFrame comes before Poll, so the button's down edge falls in the frame being checked. The
    // other way round, NewFrame would end that frame before the checks.
    Input::NewFrame();
    events.Poll();
    EXPECT_TRUE(Input::GetPadButton(PadButton::South));
    EXPECT_TRUE(Input::GetPadButtonDown(PadButton::South));
    EXPECT_FALSE(Input::GetPadButton(PadButton::West));
    // Axis values travel through SDL as 16-bit integers, so 0.5 comes back rounded by a step of
    // about 0.00003; hence the tolerance.
    EXPECT_NEAR(Input::GetPadAxis(PadAxis::LeftX), -1, 1e-3);
    EXPECT_NEAR(Input::GetPadAxis(PadAxis::LeftY), 0.5f, 1e-3) << "up reads positive";
    EXPECT_NEAR(Input::GetPadAxis(PadAxis::RightTrigger), 1, 1e-3);

    pad.SetButton(PadButton::South, false);
    Input::NewFrame();
    events.Poll();
    EXPECT_FALSE(Input::GetPadButton(PadButton::South));
    EXPECT_TRUE(Input::GetPadButtonUp(PadButton::South));

    pad.SetButton(PadButton::Start, true);
    Input::NewFrame();
    events.Poll();
    // The checks after the unplugging mean nothing unless Start was really held before it.
    ASSERT_TRUE(Input::GetPadButton(PadButton::Start));
  }
  // Unplugged while Start was held: the game sees it let go.
  Input::NewFrame();
  events.Poll();
  EXPECT_EQ(events.OpenPads(), 0u);
  EXPECT_FALSE(Input::GetPadButton(PadButton::Start));
  EXPECT_TRUE(Input::GetPadButtonUp(PadButton::Start));
  // LeftX was last set to -1 and not moved back, so the zero comes from the pad's removal.
  EXPECT_EQ(Input::GetPadAxis(PadAxis::LeftX), 0);
  Input::Reset();
}

TEST(SdlEvents, PadCodesAndRangesMapToTheGames) {
  EXPECT_EQ(SdlEvents::PadButtonFromSdl(0), PadButton::South);  // SDL's A
  EXPECT_EQ(SdlEvents::PadButtonFromSdl(2), PadButton::West);   // SDL's X
  EXPECT_EQ(SdlEvents::PadButtonFromSdl(6), PadButton::Start);
  EXPECT_EQ(SdlEvents::PadButtonFromSdl(-1), PadButton::None);
  EXPECT_EQ(SdlEvents::PadAxisFromSdl(5), PadAxis::RightTrigger);
  // SDL reports a stick pulled fully down as 32767, which the game reads as -1; the horizontal
  // axis on the next line keeps its sign.
  EXPECT_FLOAT_EQ(SdlEvents::PadAxisValue(PadAxis::LeftY, 32767), -1);
  EXPECT_FLOAT_EQ(SdlEvents::PadAxisValue(PadAxis::LeftX, 32767), 1);
  // Input keeps every axis in its range, whatever a pad reports.
  Input::SetPadAxis(PadAxis::LeftX, SdlEvents::PadAxisValue(PadAxis::LeftX, -32768));
  // A signed 16-bit axis reaches one step further down than up: on the scale where 32767 is 1,
  // -32768 is about -1.00003.
  EXPECT_EQ(Input::GetPadAxis(PadAxis::LeftX), -1);
  Input::SetPadAxis(PadAxis::LeftTrigger, -0.5f);
  // Triggers rest at 0 and have no negative side, so their lower bound differs from a stick's.
  EXPECT_EQ(Input::GetPadAxis(PadAxis::LeftTrigger), 0);
  // NaN fails every ordering comparison, so a plain clamp would hand it on; it has to end as 0, a
  // centred stick.
  Input::SetPadAxis(PadAxis::RightX, NAN);
  EXPECT_EQ(Input::GetPadAxis(PadAxis::RightX), 0);
  // Names are matched here without regard to case, and an unknown one gives None.
  EXPECT_EQ(Input::PadButtonFromName("dpadleft"), PadButton::DpadLeft);
  EXPECT_EQ(Input::PadAxisFromName("LeftTrigger"), PadAxis::LeftTrigger);
  EXPECT_EQ(Input::PadButtonFromName("Select"), PadButton::None);
  Input::Reset();
}

}  // namespace
}  // namespace dr
