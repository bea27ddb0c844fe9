#pragma once
/// The ore catalogue of the running scene and its pool of pickups.
/// Ore id k is catalogue entry k - 1.
#include <deque>
#include <mutex>
#include <string>
#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/Templates.h"
#include "world/GoodsItemAssets.h"

class OreData : public dr::Behaviour {
 public:
  static OreData* Instance;

  std::vector<GoodsItemAssets> ores;
  dr::Template OreTemplate;

  /// Reads the catalogue file. Throws dr::ContentError naming the file, the
  /// entry and the field when it is not a valid catalogue.
  static std::vector<GoodsItemAssets> LoadCatalogue(const std::string& path);

  void Awake() override;
  void OnDestroy() override;

  /// The catalogue record of ore `Id`; nullptr for ids below 1 or missing entries.
  const GoodsItemAssets* GetAssetsById(int Id) const;
  /// A pickup for ore `Id` at (0, 0, 0), from the pool or new; nullptr when
  /// there is no such ore.
  dr::GameObject* GetSpriteById(int Id);
  /// Parks a pickup out of play and puts it back into the pool (once).
  void Remove(dr::GameObject* pickup);

  size_t PoolSize() const { return orePool_.size(); }

 private:
  std::deque<dr::Ref<dr::GameObject>> orePool_;
  std::mutex poolLock_;
};
