#pragma once
/// A tip on the overlay: shows `info.text` and destroys its object once
/// `info.time` seconds of game time have passed since its first activation
/// (a paused game keeps it on screen).
#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/Object.h"
#include "engine/ui/Text.h"
#include "hud/TipsInfo.h"

class UITips : public dr::Behaviour {
 public:
  TipsInfo info;
  dr::Ref<dr::ui::Text> text;  ///< the label; may be empty (a bare tip)
  /// When above 0 the tip's own rectangle is resized around the text: its
  /// width becomes the text's width plus twice this, within minWidth … maxWidth.
  float fitPadding = 0;
  float minWidth = 0;
  float maxWidth = 1200;
  /// Set once TipLane has given the tip its place.
  bool placed = false;
  /// How often its words were raised while it showed (1 + its restarts).
  int raised = 1;

  /// Writes `info.text` into the label and fits the panel around it.
  void Refresh();
  /// The same tip raised again while it shows: its time starts afresh.
  void Restart();

  void Awake() override;
  void Start() override;

  /// Tips of every kind still on screen, oldest first.
  static std::vector<UITips*> Shown();

 private:
  dr::Routine Lifetime();
  dr::RoutineHandle lifetime_;
};
