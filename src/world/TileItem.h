#pragma once
/// A world tile's extra data. The world keeps one as the carrier of the depth
/// choice (CreateRandMapByDeep writes the chosen ore id into it).
#include "engine/core/GameObject.h"

struct GoodsItemAssets;
struct ItemAssets;

struct TileItem {
  const GoodsItemAssets* ore = nullptr;
  dr::Ref<dr::GameObject> ryan;
  int oreId = 0;
  double life = -1;
  ItemAssets* itemAssets = nullptr;
};
