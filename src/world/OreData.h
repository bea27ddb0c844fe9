#pragma once
/// The ore catalogue of the running scene and its pool of pickups.
/// Ore id k is catalogue entry k - 1.
///
/// Every pickup handed out and not yet back is "loose": it lies in the
/// world as a live body until the hold takes it or the world returns it
/// (ReturnLoose) when the band it lies in is dropped, so the live pickups
/// are bounded by the bands in memory, however long a full hold digs.
#include <deque>
#include <functional>
#include <mutex>
#include <string>
#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/Templates.h"
#include "world/GoodsItemAssets.h"

class OreData : public dr::Behaviour {
 public:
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
  /// Pickups handed out and neither taken nor returned (nor destroyed).
  size_t LooseCount();
  /// Shows every handed-out pickup with or without its ore's mark, as the
  /// ore marks now say (OreMarks).
  void ShowMarks();
  /// Puts back every loose pickup whose position `keep` refuses.
  void ReturnLoose(const std::function<bool(dr::Vector3)>& keep);

 private:
  std::deque<dr::Ref<dr::GameObject>> orePool_;
  std::vector<dr::Ref<dr::GameObject>> loose_;
  std::mutex poolLock_;
};
