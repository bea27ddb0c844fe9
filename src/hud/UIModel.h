#pragma once
/// A yes/no dialog on the overlay. Its template wires the buttons named "Yes"
/// and "No" to Yes() and No(). The yes action does not close the dialog; an
/// owner that wants it closed calls Close(), typically from the yes action:
///
///   UIModel* dialog = UIManager::Active().Model(info);
///   dialog->info.YesAction = [d = dr::Ref<UIModel>(dialog)] { ...; if (d) d->Close(); };
#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/Object.h"
#include "engine/ui/Text.h"
#include "hud/ModelInfo.h"

class UIModel : public dr::Behaviour {
 public:
  dr::Ref<dr::ui::Text> text;
  dr::Ref<dr::ui::Text> noText;
  dr::Ref<dr::ui::Text> yesText;
  ModelInfo info;

  /// Writes the question and the two captions into the labels.
  void Refresh();

  /// Runs YesAction if there is one; the dialog stays open.
  void Yes();
  /// Runs NoAction if there is one, then closes the dialog.
  void No();
  /// Hides the dialog at once and destroys it at the end of the frame. A
  /// closed dialog takes no more presses.
  void Close();
  bool IsClosed() const { return closed_; }

  void Awake() override;
  void Start() override;

  /// Dialogs still open, oldest first.
  static std::vector<UIModel*> Open();

 private:
  bool closed_ = false;
};
