#pragma once
/// Where tips stand: in a lane of their own, never over the HUD's panels, a
/// shop's window, a dialog, a button or another tip.
///
/// A tip goes to the free spot nearest its lane: the row a third of the way
/// down the screen (at 1280 x 720 the band between the HUD's top row and the
/// rig's lane), as near the middle as it can be. Free means clear of every
/// box the dump's "rects" lists (ScreenRect) and of `playLane` (the rig's
/// lane, where the play goes on); while a window that takes the whole screen
/// stands open (a shop, the equipment screen, a dialog, the game-over
/// panel), only that window and what stands over it count: the HUD under its
/// dim takes no taps. A tip drawn larger by the interface scale with no free
/// spot shrinks back toward its size at 100 % until one is free, and a tip
/// with no room at that size (a wide warning beside a list and a function
/// button) on down to 60 %; with none even then it keeps the top of the
/// screen.
///
/// Arrange() looks at every tip on screen, oldest first, and moves those that
/// were never placed or now stand over something (a panel opened under them).
#include <functional>

#include "engine/core/Math.h"

class TipLane {
 public:
  /// The rig's lane on a canvas of the given size in canvas units, or an
  /// empty rectangle when the scene has none.
  static std::function<dr::Rect(dr::Vector2 canvasSize)> playLane;

  /// Places the tips on screen (see above).
  static void Arrange();
};
