#pragma once
/// One teleport door slot, shown as an entry of the door list. Its state is
/// the record in the player record's chuanSongData with the slot's key, so
/// unlocked slots and placed doors outlive the game scene.
///
///   UnLock  locked: the unlock button shows once the player has been deep
///           enough (maxDeep <= unLockDeep); unlocking costs goldCoin
///   UnUsed  unlocked and free: the door item places a door here
///   Used    a door stands at the record's position: the entry shows its
///           depth, the door object stands in the world, travelling and
///           deleting work
///
/// The slot finds its record by key every time (the list may grow and the
/// vehicle's record may be replaced by a load); records of keys no slot has
/// are left as they are. A status outside the three is shown as locked and
/// kept until the player unlocks the slot; a placed door whose position text
/// cannot be read shows "位置错误", places no door object and cannot be
/// travelled to, but can be deleted. Nothing here saves the record: it goes
/// with the vehicle's regular saving.
#include <optional>
#include <string>

#include "engine/core/Math.h"
#include "engine/core/Object.h"
#include "engine/core/Templates.h"
#include "flow/DoorSlot.h"

namespace dr {
class GameObject;
namespace ui {
class Button;
class Image;
class Text;
}  // namespace ui
}  // namespace dr
class PlayerData;

class ChuanSongUiItem : public DoorSlot {
 public:
  using Status = ChuanSongStatus;

  // --- fields, in declaration order (the door list's builder sets them) ---
  dr::Template doorPrb;          ///< the door placed in the world
  dr::Ref<dr::GameObject> door;  ///< this slot's door object while placed
  std::string title;
  dr::Ref<dr::ui::Image> bg;  ///< the entry's background, tinted by state
  dr::Vector3 space;          ///< the door's position, read from the record
  dr::Ref<dr::ui::Button> unLock;
  dr::Ref<dr::ui::Button> delete_;
  dr::Ref<dr::ui::Text> deep;  ///< the state, or the door's depth
  int unLockDeep = 0;
  int goldCoin = 0;
  std::string index;  ///< the slot's key
  /// The entry's travel button; shown only while a door is placed.
  dr::Ref<dr::ui::Button> go;

  static constexpr const char* kUnusedText = "未使用";
  static constexpr const char* kLockedText = "未解锁";
  static constexpr const char* kDepthCaption = "深度：";
  static constexpr const char* kBadPlaceText = "位置错误";
  static constexpr const char* kPlacedTip = "已安置传送门";
  /// Tints: green and blue above 1, as the entry's art was tuned to them.
  static constexpr dr::Color kUnlockedColor{0, 1.1333333f, 1.0711111f, 1};
  static constexpr dr::Color kLockedColor{0.36888888f, 1.1333333f, 0.50666666f, 1};

  const ChuanSongData* Record() const override;
  /// Links the slot to its record (a new UnLock record when it has none) and
  /// shows it. Runs whenever the vehicle is set up from its record.
  void Init() override;
  /// Shows the state and brings the door object in line with it.
  void UpdateShow();
  /// Creates the door object at `space` (one at most) while Used, removes it
  /// otherwise.
  void UpdateDoor();
  /// Locked, deep enough and with the price in gold coins: pays and frees
  /// the slot. Otherwise nothing, silently.
  void UnLock();
  /// A placed door is removed and the slot is free again; nothing refunded.
  void Delete();
  /// Travels to the placed door behind the screen fade: when it is black the
  /// vehicle is put at the centre of the door's cell with a static body, and
  /// becomes dynamic again when the screen has cleared. False (nothing
  /// happens) without a placed, readable door or a vehicle.
  bool GoSpace();
  /// Places the door at cell `position` (stored as its bottom centre,
  /// x + 0.5) and shows the tip "已安置传送门".
  void SetSpace(dr::Vector3 position) override;

  /// The record's state as the slot uses it: an unknown value reads UnLock.
  static Status StatusOf(const ChuanSongData& record);
  /// The door's position from a record, or nothing when its text cannot be read.
  static std::optional<dr::Vector3> DoorPosition(const ChuanSongData& record);

 private:
  ChuanSongData* Data() const;
  void ShowUnlocked(bool placed);
};
