#pragma once
/// The monsters' painted pixel art, added to the sprite atlas at start-up
/// (Paint, before the atlas is built). Sprite names:
///   <look>_walk_<0..3>, <look>_stand_<0..1>  walkers and the thrower's body
///   thrower_arm_<0..2>                        the thrower's throw ("Che1")
///   chest_stand_<0..1>                        the treasure box (a glint)
///   spit, seeker, rock                        projectiles
///   monster_die_<0..4>, monster_shard         the death flash and its shards
///                                             (white, for the monster's tint)
///   master_bar_back, master_bar_fill          the life bar (1 unit wide)
///   hart_core_<0..1>, hart_icon               the base's core and its pop-up icon
///   nest_mound                                a nest's burrow
#include <string>

#include "engine/core/Math.h"

class MonsterArt {
 public:
  static constexpr int kWalkFrames = 4;
  static constexpr int kStandFrames = 2;
  static constexpr int kArmFrames = 3;
  static constexpr int kDieFrames = 5;
  static constexpr const char* kShard = "monster_shard";

  static std::string Walk(const std::string& look, int frame);
  static std::string Stand(const std::string& look, int frame);
  static std::string Arm(int frame);
  static std::string Die(int frame);
  /// The body colour a look is painted in: the colour of its death burst.
  static dr::Color Tone(const std::string& look);

  /// Paints every look named in the catalogue's kinds (crawler, hound,
  /// thrower, chest are drawn; an unknown look gets a plain blob so content
  /// can add kinds before their art).
  static void Paint();
  static void PaintLook(const std::string& look);
};
