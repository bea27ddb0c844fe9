/*
 * Turns a save reason into the fixed text that SaveService puts in its log lines and its dump
 * entry; the strings are literals, so the returned pointer stays valid for good.
 */
#include "common/SaveReason.h"

const char* SaveReasonName(SaveReason reason) {
  // There is no default case, so a compiler with switch warnings on can point out an enumerator
  // added without a name.
  switch (reason) {
    case SaveReason::FocusLost:
      return "FocusLost";
    case SaveReason::Quit:
      return "Quit";
    case SaveReason::BackToTitle:
      return "BackToTitle";
    case SaveReason::Autosave:
      return "Autosave";
    case SaveReason::Surface:
      return "Surface";
    case SaveReason::Sale:
      return "Sale";
    case SaveReason::Repair:
      return "Repair";
    case SaveReason::Refuel:
      return "Refuel";
    case SaveReason::Purchase:
      return "Purchase";
    case SaveReason::Upgrade:
      return "Upgrade";
    case SaveReason::Unlock:
      return "Unlock";
    case SaveReason::Equip:
      return "Equip";
    case SaveReason::ThrowAway:
      return "ThrowAway";
    case SaveReason::TaskHandIn:
      return "TaskHandIn";
    case SaveReason::DoorUnlock:
      return "DoorUnlock";
    case SaveReason::DoorPlaced:
      return "DoorPlaced";
    case SaveReason::DoorDeleted:
      return "DoorDeleted";
    case SaveReason::DoorTravel:
      return "DoorTravel";
    case SaveReason::ReturnTrip:
      return "ReturnTrip";
    case SaveReason::ItemUsed:
      return "ItemUsed";
    case SaveReason::GameOver:
      return "GameOver";
  }
  // Reached only by a value outside the enumerators: GameOver is 20, so a cast 21 ends here.
  return "?";
}
