#pragma once
/// The item bag panel: one row per entry of the player record's special
/// items, in record order, rebuilt one frame after the panel is shown and at
/// once after every use. Entries whose id the catalogue lacks, or whose
/// count is not positive, get no row and stay in the record as they are.
///
/// The selected row (an opened row) switches the function button to its
/// place control, no selection back to the drill, one frame after the
/// selection changes (several changes in one frame switch it once, to the
/// last state). Hiding the bag clears the selection and shows the drill.
#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/Object.h"
#include "engine/core/Routine.h"
#include "engine/core/Templates.h"

namespace dr {
class GameObject;
}
class FunBtn;
struct PlayerSpData;
class SpItem;

class SpBag : public dr::Behaviour {
 public:
  dr::Ref<dr::GameObject> group;  ///< the rows' container
  dr::Template spItem;            ///< one row (its root carries a SpItem)
  dr::Ref<SpItem> activeItem;
  /// The function button; the scene's when unset.
  dr::Ref<FunBtn> funBtn;
  /// Shown while the bag has no rows; may be absent.
  dr::Ref<dr::GameObject> emptyTip;

  void OnEnable() override;
  void OnDisable() override;

  /// Rebuilds the rows from the record.
  void UpdateShow();
  /// Selects `item`, or none.
  void SetActiveItem(SpItem* item);

 private:
  void AddRows(const std::vector<PlayerSpData>& sps, dr::GameObject& container);
  dr::Routine ShowNextFrame();
  dr::Routine ChangeNextFrame();
  void SwitchFunBtn();
  dr::RoutineHandle changeRoutine;
};
