#pragma once
/// A monster nest: it creates monsters from `allMaster` in waves. A wave is
/// `count` monsters, one every `time` / `count` seconds (that wait follows the
/// last one too); with `isShuaxing` waves repeat forever, each after a random
/// pause in [shuaxingMinTime, shuaxingMaxTime]. Templates come in turn, or at
/// random with `isRand` (the index still advances after a random pick).
///
/// A new monster appears at the nest, becomes its child (so the child count is
/// the number alive: GetMasterLifeCount), gets the nest's `follow` and an
/// attack range lowered by a random 0 ... 1/5 of its own. With `open` the nest
/// starts by itself; otherwise StartCreate() starts it (each call runs one
/// more wave routine). Removing the nest removes its monsters and stops it.
/// A nest with no templates creates nothing.
#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/Object.h"
#include "engine/core/Templates.h"

namespace dr {
class GameObject;
}

class MasterMather : public dr::Behaviour {
 public:
  bool open = false;
  int count = 1;
  float time = 1;
  bool isRand = false;
  bool isShuaxing = false;
  float shuaxingMinTime = 0;
  float shuaxingMaxTime = 0;
  std::vector<dr::Template> allMaster;
  dr::Ref<dr::GameObject> follow;
  /// Monsters of this nest taken away for straying out of the world in memory
  /// (see StrayCheck); they did not die, so the nest is not wiped out by them.
  int strayed = 0;

  void StartCreate();
  /// The monster made, or nullptr (no templates, or one that did not build).
  dr::GameObject* CreateMaster();
  int GetMasterLifeCount() const;
  int MasterIndex() const { return masterIndex; }

  void Start() override;

 private:
  dr::Routine CreateMasterRoutine();
  int masterIndex = 0;
};
