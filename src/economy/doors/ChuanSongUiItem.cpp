/*
 * Turns a slot's saved record into its list entry and its door object in the world. UnLock, Delete
 * and SetSpace each change the record, save, and then call UpdateShow, which sets text, tint and
 * buttons and, for an unlocked slot, goes on through ShowUnlocked to UpdateDoor. The record lives
 * in the vehicle's data, so without a vehicle these calls do nothing. GoSpace leaves the slot's
 * record alone and moves the vehicle in two callbacks handed to the screen fade.
 */
#include "economy/doors/ChuanSongUiItem.h"

#include <algorithm>
#include <cmath>

#include "common/SaveService.h"
#include "common/SceneContext.h"
#include "data/PlayerData.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/physics/Rigidbody2D.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "flow/GameManager.h"
#include "hud/NpcShowBtn.h"
#include "hud/UIManager.h"
#include "vehicle/PlayerController.h"

namespace {

// A vehicle whose game object is gone counts as no vehicle.
PlayerController* Vehicle() {
  PlayerController* pc = SceneContext::Active().vehicle.Get();
  return pc && pc->gameObject() ? pc : nullptr;
}

void Show(dr::Component* widget, bool shown) {
  if (widget) widget->gameObject()->SetActive(shown);
}

void SetText(const dr::Ref<dr::ui::Text>& ref, const std::string& text) {
  if (dr::ui::Text* label = ref.Get()) label->SetText(text);
}

}  // namespace

// The pointer aims into the vehicle's vector, so adding a record or replacing the data can
// invalidate it; fetch it again rather than keep it.
ChuanSongData* ChuanSongUiItem::Data() const {
  PlayerController* pc = Vehicle();
  if (!pc) return nullptr;
  auto& list = pc->data.chuanSongData;
  auto it = std::find_if(list.begin(), list.end(),
                         [this](const ChuanSongData& r) { return r.index == index; });
  return it == list.end() ? nullptr : &*it;
}

const ChuanSongData* ChuanSongUiItem::Record() const { return Data(); }

ChuanSongUiItem::Status ChuanSongUiItem::StatusOf(const ChuanSongData& record) {
  switch (record.status) {
    case Status::Used:
    case Status::UnUsed:
    case Status::UnLock:
      return record.status;
  }
  return Status::UnLock;
}

std::optional<dr::Vector3> ChuanSongUiItem::DoorPosition(const ChuanSongData& record) {
  return PlayerData::TryPositionParse(record.space);
}

void ChuanSongUiItem::Init() {
  PlayerController* pc = Vehicle();
  if (!pc) return;
  if (!Data()) {
    pc->data.chuanSongData.push_back({index, "", Status::UnLock});
  } else if (StatusOf(*Data()) != Data()->status) {
    DR_LOG_WARN("door slot {} has the unknown state {}; shown as locked", index,
                static_cast<int>(Data()->status));
  }
  UpdateShow();
}

void ChuanSongUiItem::UpdateShow() {
  const ChuanSongData* record = Data();
  if (!record) return;
  switch (StatusOf(*record)) {
    case Status::Used: {
      const std::optional<dr::Vector3> at = DoorPosition(*record);
      // Set before ShowUnlocked, because UpdateDoor places the door at `space`.
      if (at) space = *at;
      // Rounded up before the cast: a y of -12.5 shows as -12, one of 41.2 as 42.
      SetText(deep, at ? kDepthCaption + std::to_string(static_cast<int>(std::ceil(at->y)))
                       : std::string(kBadPlaceText));
      ShowUnlocked(true);
      break;
    }
    case Status::UnUsed:
      SetText(deep, kUnusedText);
      ShowUnlocked(false);
      break;
    case Status::UnLock: {
      SetText(deep, kLockedText);
      if (dr::ui::Image* image = bg.Get()) image->color = kLockedColor;
      Show(delete_.Get(), false);
      Show(go.Get(), false);
      PlayerController* pc = Vehicle();
      // Smaller means deeper: with unLockDeep at -100, a maxDeep of -120 shows the button and -80
      // does not.
      Show(unLock.Get(), pc && pc->data.maxDeep <= unLockDeep);
      break;
    }
  }
}

void ChuanSongUiItem::ShowUnlocked(bool placed) {
  if (dr::ui::Image* image = bg.Get()) image->color = kUnlockedColor;
  Show(unLock.Get(), false);
  // Needs no readable position, so a door with a broken one can still be deleted; the travel
  // button below does need it.
  Show(delete_.Get(), placed);
  const ChuanSongData* record = Data();
  Show(go.Get(), placed && record && DoorPosition(*record));
  UpdateDoor();
}

void ChuanSongUiItem::UpdateDoor() {
  const ChuanSongData* record = Data();
  const bool placed = record && StatusOf(*record) == Status::Used && DoorPosition(*record);
  dr::GameObject* existing = door.Get();
  if (!placed) {
    if (existing) dr::Object::Destroy(existing);
    door = nullptr;
    return;
  }
  if (existing) {
    // One door per slot; a slot placed anew moves its door.
    existing->transform()->SetPosition(space);
    // The service point keeps a position of its own, which has to follow the door; half a unit up
    // is the middle of the cell.
    if (NpcShowBtn* point = existing->GetComponent<NpcShowBtn>())
      point->standAt = {space.x, space.y + 0.5f};
    return;
  }
  door = dr::Instantiate(doorPrb, space, 0);
  if (NpcShowBtn* point = door ? door->GetComponent<NpcShowBtn>() : nullptr) {
    point->pointName = "Door_" + index;
    point->standAt = {space.x, space.y + 0.5f};
  }
}

void ChuanSongUiItem::UnLock() {
  PlayerController* pc = Vehicle();
  ChuanSongData* record = Data();
  // Only a locked slot: the button is hidden otherwise, and paying again
  // for a slot with a door would lose the door.
  if (!pc || !record || StatusOf(*record) != Status::UnLock) return;
  // Repeats the button's depth rule and adds the price; both must pass before any coins are taken.
  if (pc->data.maxDeep > unLockDeep || pc->data.goldCoin < goldCoin) return;
  pc->data.goldCoin -= goldCoin;
  record->status = Status::UnUsed;
  SaveService::Save(SaveReason::DoorUnlock);
  UpdateShow();
}

void ChuanSongUiItem::Delete() {
  ChuanSongData* record = Data();
  // A locked slot has nothing to delete; deleting must not unlock it for free.
  if (!record || StatusOf(*record) != Status::Used) return;
  // The position text stays in the record; the changed status is what makes UpdateDoor remove the
  // door.
  record->status = Status::UnUsed;
  SaveService::Save(SaveReason::DoorDeleted);
  UpdateShow();
}

void ChuanSongUiItem::SetSpace(dr::Vector3 position) {
  ChuanSongData* record = Data();
  if (!record) return;
  // Cell x 3 is stored as 3.5; GoSpace and UpdateDoor add the half unit in y themselves.
  record->space = PlayerData::PositionText({position.x + 0.5f, position.y, position.z});
  record->status = Status::Used;
  SaveService::Save(SaveReason::DoorPlaced);
  UpdateShow();
  UIManager::Active().Tips(TipsInfo{kPlacedTip});
}

bool ChuanSongUiItem::GoSpace() {
  const ChuanSongData* record = Data();
  if (!record || StatusOf(*record) != Status::Used) return false;
  const std::optional<dr::Vector3> at = DoorPosition(*record);
  if (!at) return false;
  // Held as a Ref because the callbacks run during the fade, when the vehicle may be gone. The
  // target is copied, so a later change to the slot does not alter this trip.
  dr::Ref<PlayerController> vehicle(Vehicle());
  const dr::Vector3 to{at->x, at->y + 0.5f, at->z};
  UIManager::Active().WaitTo(
      [vehicle, to] {
        PlayerController* pc = vehicle.Get();
        if (!pc) return;
        pc->transform()->SetPosition(to);
        // Speed from before the trip is dropped here and on the body, so the vehicle does not
        // arrive still moving.
        pc->lastVelocity = {};
        if (!pc->rBody) return;
        pc->rBody->SetPosition({to.x, to.y});
        pc->rBody->SetVelocity({0, 0});
        // Static while dark: the bands around the door are still being drawn.
        pc->rBody->SetBodyType(dr::RigidbodyType2D::Static);
        SaveService::Save(SaveReason::DoorTravel);
      },
      [vehicle] {
        PlayerController* pc = vehicle.Get();
        // Undoes the Static set above; without it the vehicle would stay frozen at the door.
        if (pc && pc->rBody) pc->rBody->SetBodyType(dr::RigidbodyType2D::Dynamic);
      });
  return true;
}
