#pragma once
/// The teleport doors as the game scene mounts them:
///   - the HUD button "OpenDoors" (传送门) in the bottom row beside the item
///     bag's button, which shows or hides the door list;
///   - the hidden panel "DoorPanel" with one entry "Door_<index>" per slot
///     (index: the slot's key), each with "UnLock" (解锁), "Go" (前往) and
///     "Delete" (删除), and "Close" (关闭);
///   - the return button "DoorBack" (返回基地) at the bottom centre, hidden;
///     a door's service point shows it while the vehicle stands at the door;
///   - the world door template "Door": the portal sprite over its cell and a
///     trigger area the size of the cell.
/// Mount fills GameManager::chuanSongs (slot order) and DoorBackBtn.
///
/// The dump gains the key "doors": one {index, status, space, deepText} per
/// slot in slot order, status "Used", "UnUsed" or "UnLock" (an unknown
/// stored value as its number), space the record's position text.
///
/// Call PaintArt() before the atlas is built.
#include <vector>

#include "economy/doors/DoorSlotAssets.h"
#include "engine/core/Math.h"

namespace dr {
class GameObject;
class Transform;
}  // namespace dr
class GameManager;

class DoorPanel {
 public:
  static constexpr const char* kOpen = "OpenDoors";
  static constexpr const char* kPanel = "DoorPanel";
  static constexpr const char* kDoorBack = "DoorBack";
  static constexpr const char* kDoorTemplate = "Door";
  static constexpr const char* kDoorSprite = "door_portal";
  static constexpr const char* kUnLock = "UnLock";
  static constexpr const char* kDelete = "Delete";
  static constexpr const char* kGo = "Go";
  static constexpr const char* kClose = "Close";
  /// Over the HUD (10), beside the task panel, under the game-over panel (40).
  static constexpr int kSortingOrder = 30;
  /// In the HUD's bottom row, anchored at the bottom-left corner, right of
  /// the item bag's button.
  /// Left of the function buttons' spot at the bottom centre.
  static constexpr dr::Vector2 kOpenPosition{404, -16};
  static constexpr dr::Vector2 kOpenSize{100, 96};

  static void PaintArt();
  /// Registers the world door kDoorTemplate (again: replaces it).
  static void RegisterTemplates();
  /// Builds the HUD button, the hidden list with one entry per slot of
  /// `slots` and the hidden return button under `hud`, and hands the slots
  /// and the return button to `manager`.
  static void Mount(GameManager& manager, dr::Transform* hud,
                    const std::vector<DoorSlotAssets>& slots);
  /// Adds the dump key "doors".
  static void RegisterDumpProvider();
};
