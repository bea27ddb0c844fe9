/*
 * Keeps the text of a one-line field, with Change as the single place that stores it, refreshes
 * the label and placeholder, and notifies. Text set from code is filtered as a whole, while typed
 * text passes Accepts one character at a time. Focus is recorded both here and in the event
 * system, and Focus and Unfocus keep the two in step.
 */
#include "engine/ui/InputField.h"

#include "engine/core/Log.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Text.h"
#include "engine/ui/Utf8.h"

namespace dr::ui {
namespace {

int CountChars(std::string_view s) {
  int n = 0;
  for (size_t i = 0; i < s.size(); i += Utf8LeadLength(static_cast<unsigned char>(s[i]))) ++n;
  return n;
}

template <class F>
void ForEachChar(std::string_view s, F&& f) {
  for (size_t i = 0; i < s.size();) {
    // Clamped so that a sequence cut off at the end yields just the bytes that remain.
    size_t n = std::min(Utf8LeadLength(static_cast<unsigned char>(s[i])), s.size() - i);
    f(s.substr(i, n));
    i += n;
  }
}

// Listeners that keep rewriting the text would otherwise recurse without end.
constexpr int kMaxNotifyDepth = 16;

}  // namespace

bool InputField::Accepts(std::string_view ch) const {
  if (ch.empty() || ch == "\n" || ch == "\r" || ch == "\t") return false;
  if (characterLimit > 0 && CountChars(text_) >= characterLimit) return false;
  if (contentType == ContentType::Digits) return ch.size() == 1 && ch[0] >= '0' && ch[0] <= '9';
  // Rejects control characters. The unsigned cast matters: where char is signed, the lead bytes of
  // non-ASCII characters would be negative and fail the test.
  return static_cast<unsigned char>(ch[0]) >= 0x20;
}

std::string InputField::Filter(std::string_view text) const {
  std::string out;
  int count = 0;
  ForEachChar(text, [&](std::string_view ch) {
    // Only kept characters count: with Digits and a limit of 3, "a12b34" becomes "123".
    if (characterLimit > 0 && count >= characterLimit) return;
    bool ok = contentType == ContentType::Digits ? ch.size() == 1 && ch[0] >= '0' && ch[0] <= '9'
                                                 : static_cast<unsigned char>(ch[0]) >= 0x20;
    if (!ok) return;
    out += ch;
    ++count;
  });
  return out;
}

void InputField::SetText(std::string_view text) { Change(Filter(text), true); }
void InputField::SetTextWithoutNotify(std::string_view text) { Change(Filter(text), false); }

bool InputField::TypeText(std::string_view utf8) {
  if (!IsUsable()) return false;
  // Accepts reads text_ afresh for each character, so a listener that shortens or fills the text
  // affects whether the next one fits.
  ForEachChar(utf8, [&](std::string_view ch) {
    if (Accepts(ch)) Change(text_ + std::string(ch), true);
  });
  return true;
}

void InputField::Backspace() {
  if (text_.empty()) return;
  // Steps back over continuation bytes to the lead byte: "aé" is three bytes, i goes from 2 to 1,
  // and "a" remains.
  size_t i = text_.size() - 1;
  while (i > 0 && (static_cast<unsigned char>(text_[i]) & 0xC0) == 0x80) --i;
  Change(text_.substr(0, i), true);
}

void InputField::Change(std::string text, bool notify) {
  // Also ends the recursion once a listener sets the text to what it already is.
  if (text == text_) return;
  text_ = std::move(text);
  UpdateLabel();
  if (!notify) return;
  // The new text is already stored and shown at this point; only the notification is dropped.
  if (notifyDepth_ >= kMaxNotifyDepth) {
    DR_LOG_WARN("input field {}: change listeners keep rewriting the text, stopped", name());
    return;
  }
  ++notifyDepth_;
  std::string copy = text_;  // a listener may change text_ while the others run
  onValueChanged.Invoke(copy);
  --notifyDepth_;
}

void InputField::UpdateLabel() {
  if (Text* label = textComponent.Get()) label->SetText(text_);
  if (Graphic* ph = placeholder.Get()) ph->SetEnabled(text_.empty());
}

void InputField::Focus() {
  if (focused_ || !IsUsable()) return;
  focused_ = true;
  EventSystem::Get().SetFocus(this);
}

void InputField::Unfocus() {
  if (!focused_) return;
  // Cleared before the listeners run, so an Unfocus from inside onEndEdit, or a later OnDisable,
  // does not end the edit twice.
  focused_ = false;
  EventSystem::Get().ClearFocus(this);
  onEndEdit.Invoke(text_);
}

void InputField::OnClicked(const PointerEvent& /*e*/) { Focus(); }

void InputField::OnEnable() {
  Selectable::OnEnable();
  UpdateLabel();
}

void InputField::OnDisable() {
  Selectable::OnDisable();
  Unfocus();
}

}  // namespace dr::ui
