#pragma once
/// What the base's screens need from the running game, in one place: the
/// player record of the vehicle, re-applying it to the vehicle after an equip,
/// the ore catalogue, tips and yes/no dialogs. Every screen goes through here,
/// so a screen never reaches into the vehicle or the overlay by itself.
#include <functional>
#include <string>
#include <vector>

#include "engine/core/Object.h"

class PlayerData;
class UIModel;
struct GoodsItemAssets;

namespace dr {
class Transform;
}

class ShopContext {
 public:
  /// The vehicle's record, or nullptr when the scene has no vehicle.
  static PlayerData* Data();
  /// Serves `record` instead of the vehicle's (benchmarks and tests that
  /// build the screens without a rig); nullptr goes back to the vehicle.
  static void UseRecord(PlayerData* record);
  /// PlayerController::Init(false): resolves the equipped records and
  /// rebuilds the component visuals; life and fuel stay as they are.
  static void Reapply();
  /// The ore catalogue (empty without one).
  static const std::vector<GoodsItemAssets>& Ores();
  /// A tip for two seconds.
  static void Tip(const std::string& text);
  /// A dialog with `text`, the captions `no` and `yes`, and `yes` running
  /// `onYes` (the dialog stays open until the caller closes it).
  static dr::Ref<UIModel> Ask(const std::string& text, const std::string& no,
                              const std::string& yes, std::function<void()> onYes);
  /// Closes a dialog if it is still open.
  static void Close(const dr::Ref<UIModel>& dialog);

  /// Hides every child of `parent` at once and destroys them at the end of
  /// the frame: lists are rebuilt from scratch, also from a row's own button.
  static void RemoveChildren(dr::Transform* parent);
};
