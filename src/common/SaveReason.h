#pragma once
/// Why the game saves. Every save point names its reason, so the log and the
/// dump say what wrote the files last.
#include <cstdint>

enum class SaveReason : uint8_t {
  FocusLost,    ///< the app lost focus (a phone may kill it next)
  Quit,         ///< the window was closed, or the run ended
  BackToTitle,  ///< the pause menu's way back to the title
  Autosave,     ///< the play-time period passed
  Surface,      ///< the rig came back up to the surface
  Sale,
  Repair,
  Refuel,
  Purchase,
  Upgrade,
  Unlock,
  Equip,
  ThrowAway,
  TaskHandIn,
  DoorUnlock,
  DoorPlaced,
  DoorDeleted,
  DoorTravel,
  ReturnTrip,  ///< a door's way back to the base
  ItemUsed,    ///< a special item used up
  GameOver,    ///< a game-over choice (revival or reset)
};

/// The reason's name in the log and the dump ("Sale", "FocusLost").
const char* SaveReasonName(SaveReason reason);
