#pragma once
/// A one-line text field. A click focuses it (the event system then feeds it
/// the frame's typed text, Backspace deletes, Return ends the edit); a press
/// anywhere else unfocuses it. With ContentType::Digits only 0–9 get in,
/// whether typed or set. characterLimit (0: none) counts characters, not bytes.
/// onValueChanged runs after every change of the text, also when a listener
/// sets the text from inside it (which then runs the listeners again).
#include <string>
#include <string_view>

#include "engine/ui/Selectable.h"
#include "engine/ui/UIEvent.h"

namespace dr::ui {

class Text;

class InputField : public Selectable {
 public:
  enum class ContentType { Standard, Digits };

  ContentType contentType = ContentType::Standard;
  int characterLimit = 0;
  /// The label that shows the text, and what shows while it is empty.
  Ref<Text> textComponent;
  Ref<Graphic> placeholder;
  UIEvent<const std::string&> onValueChanged;
  UIEvent<const std::string&> onEndEdit;

  const std::string& text() const { return text_; }
  /// Filtered and cut to the limit; notifies when the result differs.
  void SetText(std::string_view text);
  void SetTextWithoutNotify(std::string_view text);
  /// Appends `utf8` one character at a time as a player types it: rejected
  /// characters are skipped, each accepted one notifies. False (nothing typed)
  /// when the field is hidden or not interactable.
  bool TypeText(std::string_view utf8);
  /// Deletes the last character (notifies).
  void Backspace();

  bool focused() const { return focused_; }
  void Focus();
  /// Ends the edit (onEndEdit) and unfocuses.
  void Unfocus();

  /// Would `ch` (one UTF-8 character) be accepted at the end of the text?
  bool Accepts(std::string_view ch) const;

  void OnEnable() override;
  void OnDisable() override;

 protected:
  void OnClicked(const PointerEvent& e) override;

 private:
  void Change(std::string text, bool notify);
  void UpdateLabel();
  std::string Filter(std::string_view text) const;
  std::string text_;
  bool focused_ = false;
  int notifyDepth_ = 0;
};

}  // namespace dr::ui
