#pragma once
/// One vehicle component type of the catalogue (content/economy/components.json).
/// A record describes the type, not a level: the level of an owned component
/// lives in the player's owned entry, found through `carName`.
#include <cstdint>
#include <string>

#include "engine/core/Templates.h"
#include "engine/io/JsonRecord.h"

namespace dr {
struct Sprite;
}

struct CarCompAssets {
  /// The slot a component fits, stored as one byte (and as its integer in files).
  enum class Days : std::uint8_t { Fly = 0, Tail = 1, Body = 2, Head = 3, Foot = 4, AllComp = 5 };

  int id = 0;
  std::string title;
  std::string carName;  ///< ownership key, compared exactly
  /// The visual mounted on the vehicle while equipped. Run-time: not stored;
  /// the catalogue loader names it after `visual`.
  dr::Template template_;
  std::string icon;    ///< sprite name of the picture in the detail panel
  std::string visual;  ///< sprite name of the mounted visual (and the card picture)
  double flyForce = 0;
  double runSpeed = 0;
  double atk = 0;
  double def = 0;
  double decOli = 0;  ///< may be negative: a component that saves fuel
  double oliMax = 0;
  int itemMax = 0;
  double lifeMax = 0;
  Days type = Days::Fly;
  int coin = 0;   ///< unlock price in energy, also the base of the upgrade price
  int level = 1;  ///< nominal only; owned levels live in the player record

  /// Atlas sprites by name (nullptr and a log line when missing).
  const dr::Sprite* iconSprite() const;
  const dr::Sprite* visualSprite() const;

  static constexpr auto Fields() {
    using C = CarCompAssets;
    return dr::FieldList(dr::Field("id", &C::id), dr::Field("title", &C::title),
                         dr::Field("carName", &C::carName), dr::Field("icon", &C::icon),
                         dr::Field("visual", &C::visual), dr::Field("flyForce", &C::flyForce),
                         dr::Field("runSpeed", &C::runSpeed), dr::Field("atk", &C::atk),
                         dr::Field("def", &C::def), dr::Field("decOli", &C::decOli),
                         dr::Field("oliMax", &C::oliMax), dr::Field("itemMax", &C::itemMax),
                         dr::Field("lifeMax", &C::lifeMax), dr::Field("type", &C::type),
                         dr::Field("coin", &C::coin), dr::Field("level", &C::level));
  }
};
