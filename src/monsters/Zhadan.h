#pragma once
/// A bomb. At first activation it asks the world to keep the bands around it
/// and lights its fuse; `fuse` seconds of game time later it blasts its
/// pattern of cells around the cell it then stands in, in pattern order, all
/// in one step, leaves the world's watch and removes itself.
///
/// Blasting one cell: an explosion effect (MapManger::BoomAniPrb, carrying
/// BoomR) at the cell's centre, sharing this bomb's list of monsters hit; the
/// tile loses `atk` life through the world's damage entry and breaks at 0 or
/// below, leaving no pickup and no crack (its ore is lost); a cell outside the
/// loaded bands is skipped for the tile only; and the vehicle, if its cell is
/// this cell, loses `atk` life and the camera shakes.
///
/// Every live bomb is listed (All()) for the state dump.
#include <memory>
#include <span>
#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/GameObject.h"

class Zhadan : public dr::Behaviour {
 public:
  enum class BoomType { ZhaDan = 0, C4 = 1 };
  using Hit = std::vector<dr::Ref<dr::GameObject>>;

  /// Monsters already hit by this bomb; shared with all of its effects.
  std::shared_ptr<Hit> masters = std::make_shared<Hit>();
  BoomType boomType = BoomType::ZhaDan;
  double atk = 800;
  float fuse = 5;

  void Awake() override;
  void Start() override;
  void OnDestroy() override;

  /// Seconds left until the blast.
  float FuseLeft() const;
  /// Blasts one cell (see above).
  void Boom(dr::Vector3Int cell);
  /// The offsets blasted, in order: a plus of 5 cells, or for a C4 charge the
  /// 5 x 5 square without its corners (21 cells).
  static std::span<const dr::Vector2Int> Pattern(BoomType type);

  static const std::vector<Zhadan*>& All();

 private:
  dr::Routine Explode();
  float lit_ = 0;
};
