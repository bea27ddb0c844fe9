#pragma once
/// One ore kind of the catalogue (content/world/ores.json).
#include <string>

#include "engine/io/JsonRecord.h"

namespace dr {
struct Sprite;
}

struct GoodsItemAssets {
  int id = 0;
  std::string title;
  std::string info;
  std::string spriteName;     ///< face drawn on the ore layer
  std::string oreSpriteName;  ///< the pickup and its icon in lists
  int life = 100;
  int coin = 0;
  int num = 0;

  /// Atlas sprites, looked up by name when first asked for (nullptr if missing).
  const dr::Sprite* sprite() const;
  const dr::Sprite* oreSprite() const;

  static constexpr auto Fields() {
    return dr::FieldList(
        dr::Field("id", &GoodsItemAssets::id), dr::Field("title", &GoodsItemAssets::title),
        dr::Field("info", &GoodsItemAssets::info),
        dr::Field("sprite", &GoodsItemAssets::spriteName),
        dr::Field("oreSprite", &GoodsItemAssets::oreSpriteName),
        dr::Field("life", &GoodsItemAssets::life), dr::Field("coin", &GoodsItemAssets::coin),
        dr::Field("num", &GoodsItemAssets::num));
  }
};
