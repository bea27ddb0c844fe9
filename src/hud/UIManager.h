#pragma once
/// The game scene's overlay and the one way every part of the game raises
/// messages: tips that go by themselves (Tips), warning tips (CzTips), yes/no
/// dialogs (Model) and the full-screen fade that hides a jump (WaitTo).
/// It also keeps the head-up display's number labels current: every frame
/// it writes the vehicle's depth, life, fuel, both currencies, the cargo load
/// and the base's life into them (the captions beside them are layout).
///
/// Messages are not queued: each call makes a new object from its template as
/// the last child of the manager's object, so it draws over what is already
/// shown, and returns it. A tip whose words already show (of the same kind)
/// is not made twice: that tip's time starts afresh and it is returned. Tips
/// stand in their own lane (TipLane), clear of the HUD, panels and dialogs. The manager's object
/// normally carries the overlay's Canvas (see MessageTemplates::CreateOverlay).
#include <functional>

#include "engine/core/Behaviour.h"
#include "engine/core/Object.h"
#include "engine/core/Templates.h"
#include "engine/ui/Text.h"
#include "hud/CZTips.h"
#include "hud/ModelInfo.h"
#include "hud/TipsInfo.h"
#include "hud/UIModel.h"
#include "hud/UITips.h"

namespace dr {
class GameObject;
}
class PlayerData;

class UIManager : public dr::Behaviour {
 public:
  dr::Template uIModel;  ///< the yes/no dialog (root carries a UIModel)
  dr::Template uITips;   ///< the ordinary tip (root carries a UITips)
  dr::Template czTips;   ///< the warning tip (root carries a CZTips)
  /// The fade cover: an object with a full-screen ui::Image, hidden except
  /// during a fade. The fade changes only the image's alpha.
  dr::Ref<dr::GameObject> planeTo;

  // The head-up display's labels (numbers only); any of them may be absent.
  dr::Ref<dr::ui::Text> spaceText;     ///< depth: the vehicle's row, negative underground
  dr::Ref<dr::ui::Text> lifeText;      ///< life truncated "/" full life
  dr::Ref<dr::ui::Text> oliText;       ///< fuel truncated "/" full tank
  dr::Ref<dr::ui::Text> coinText;      ///< energy
  dr::Ref<dr::ui::Text> goldCoinText;  ///< gold coins
  dr::Ref<dr::ui::Text> hartLifeText;  ///< the base's life "/" its full life, as doubles
  dr::Ref<dr::ui::Text> countText;     ///< pieces of ore in the hold "/" capacity

  /// The active scene's overlay, or a bare one (no templates, no cover) made
  /// there now, so a message always has somewhere to go.
  static UIManager& Active();

  /// Shows an ordinary tip for options.time seconds of game time. Without a
  /// template the tip is a bare object that still keeps its text and time.
  UITips* Tips(TipsInfo options);
  /// Shows a warning tip (the czTips template).
  CZTips* CzTips(TipsInfo options);
  /// Shows a dialog; it stays until No() or Close().
  UIModel* Model(ModelInfo options);

  /// The fade, on game time: the cover goes opaque in 0.5 s, then `callback`
  /// runs; after 2 s more it clears in 1 s, hides, and `callback2` runs.
  /// Either action may be empty. Without a cover the actions still run on the
  /// same clock. A second fade while one runs starts a second pair of tweens
  /// on the same cover without stopping the first.
  void WaitTo(std::function<void()> callback, std::function<void()> callback2);

  static constexpr float kFadeIn = 0.5f;
  static constexpr float kFadeHold = 2.f;
  static constexpr float kFadeOut = 1.f;

  /// Writes every present label from a depth and a record, depth first.
  /// Labels are rewritten whether or not their number changed.
  void WriteLabels(int depth, const PlayerData& data);

  void Awake() override;
  /// Every frame, once the frame's updates have moved the vehicle and changed
  /// its record: WriteLabels from the scene's vehicle. Without a
  /// vehicle in the scene the labels keep what they show. While the rig is
  /// wrecked (life 0) or the base has fallen (its life 0 or below) no warning
  /// tip stays on screen (CZTips::DismissAll); ordinary tips do.
  void LateUpdate() override;
  void OnDestroy() override;

  /// Adds the dump keys "tips" (texts of the tips on screen, oldest first),
  /// "dialogs" (questions of the open dialogs, oldest first) and "hud" (label
  /// field name -> text, for each label the manager has, in field order)
  /// and "rects" (ScreenRect).
  static void RegisterDumpProviders();

 private:
  /// The template's object under this one (or a bare object), with a T on it.
  template <class T>
  T* Spawn(const dr::Template& t, const char* fallbackName);
  template <class T>
  T* ShowTip(const dr::Template& t, const char* fallbackName, TipsInfo options);
};
