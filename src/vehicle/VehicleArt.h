#pragma once
/// The vehicle's pixel art, painted in code into the sprite atlas at start-up
/// (before SpriteAtlas::Build): every component of the catalogue in its slot's
/// shape and its tier's colours, so an equipped component visibly swaps;
/// the components' icons; the drill flash, the dust, the heart of the
/// life-change labels and the explosion.
///
/// Sprite names: a component's visual and icon are named by its catalogue
/// entry ("comp_head_13", "comp_icon_13"); its animation frames add "_1",
/// "_2" to the visual's name.
#include <string>
#include <vector>

#include "data/CarCompAssets.h"

class VehicleArt {
 public:
  static constexpr const char* kDig = "vehicle_dig";
  static constexpr const char* kDust = "vehicle_dust";
  static constexpr const char* kHeart = "vehicle_heart";
  static constexpr const char* kBoomPrefix = "vehicle_boom_";
  static constexpr int kBoomFrames = 6;
  /// Animation frames per slot (the first is the visual itself).
  static int FrameCount(CarCompAssets::Days slot);
  /// The name of frame `frame` of a visual.
  static std::string FrameName(const std::string& visual, int frame);

  /// Paints everything; `catalogue` gives the components' names, slots and
  /// tiers (a component's rank among those of its slot, in catalogue order).
  static void Paint(const std::vector<CarCompAssets>& catalogue);
};
