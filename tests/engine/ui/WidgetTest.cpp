// Sliders, toggles in groups, and the digits-only input field.
#include "UiTestSupport.h"
#include "engine/core/Log.h"
#include "engine/ui/InputField.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"
#include "engine/ui/Toggle.h"
#include "engine/ui/ToggleGroup.h"

namespace dr::test {
namespace {

using ui::InputField;
using ui::Slider;
using ui::Toggle;
using ui::ToggleGroup;

class Sliders : public UiTest {};

TEST_F(Sliders, ValueClampsNotifiesAndMovesTheFill) {
  ui::Canvas* canvas = MakeCanvas();
  Slider* slider = Widget<Slider>("Progress", canvas, {0, 0}, {100, 100}, {400, 20});
  GameObject* fillArea = Box("FillArea", slider->gameObject(), {0, 0}, {}, {});
  fillArea->GetComponent<ui::RectTransform>()->Stretch();
  auto* fill = Box("Fill", fillArea, {0, 0}, {}, {})->GetComponent<ui::RectTransform>();
  // The fill and its area both start stretched over the whole bar, so any narrowing of the fill
  // comes from the slider.
  fill->Stretch();
  slider->fillRect = fill;
  std::vector<float> seen;
  slider->onValueChanged.AddListener([&](float v) { seen.push_back(v); });

  // Four calls, two notifications: the repeated 0.25 changes nothing, 7 is clamped to the default
  // maximum and reported as 1, and the last call is silent by design.
  slider->SetValue(0.25f);
  slider->SetValue(0.25f);
  slider->SetValue(7);
  slider->SetValueWithoutNotify(0.5f);
  EXPECT_EQ(seen, (std::vector<float>{0.25f, 1}));
  // The silent change must still reach the fill: 0.5 of the 400 wide bar is 200.
  canvas->UpdateLayout();
  EXPECT_NEAR(fill->rect().w, 200, 1e-3);  // half the bar

  // A press sets the value from where it lands, a drag follows the pointer.
  Down({400, 110});
  // The bar starts at x 100 and is 400 wide, so the press at 400 gives (400 - 100) / 400 = 0.75.
  EXPECT_NEAR(slider->value(), 0.75f, 1e-4);
  Move({0, 300});  // far outside: still held, clamps at the minimum
  EXPECT_EQ(slider->value(), 0);
  // Releases the hold, so that the next press starts a new interaction.
  Up({0, 300});

  slider->SetInteractable(false);
  // On an enabled slider this press would give (200 - 100) / 400 = 0.25; the locked one stays at
  // 0.
  Down({200, 110});
  EXPECT_EQ(slider->value(), 0);
  Up({200, 110});

  slider->minValue = 1;
  slider->maxValue = 5;
  slider->wholeNumbers = true;
  // Rounded to a whole 3, which is halfway through the range: (3 - 1) / (5 - 1) = 0.5. The range
  // is set before the value because SetValue clamps against it.
  slider->SetValue(3.4f);
  EXPECT_EQ(slider->value(), 3);
  EXPECT_NEAR(slider->normalizedValue(), 0.5f, 1e-4);
}

class Toggles : public UiTest {};

TEST_F(Toggles, GroupKeepsOneOn) {
  ui::Canvas* canvas = MakeCanvas();
  auto* group = canvas->gameObject()->AddComponent<ToggleGroup>();
  std::vector<Toggle*> toggles;
  std::vector<std::string> log;
  for (int i = 0; i < 3; ++i) {
    // The tabs are 90 wide and start every 100 units, so x 150 falls inside Tab1.
    Toggle* t = Widget<Toggle>("Tab" + std::to_string(i), canvas, {0, 0}, {i * 100.f, 0}, {90, 40});
    auto* mark = Box("Check", t->gameObject(), {.5f, .5f}, {}, {10, 10})->AddComponent<ui::Image>();
    t->graphic = mark;
    t->SetGroup(group);
    // The index is captured by value because it changes with each turn of the loop; the log
    // outlives the taps and is shared by reference.
    t->onValueChanged.AddListener(
        [&log, i](bool on) { log.push_back(std::to_string(i) + (on ? "+" : "-")); });
    toggles.push_back(t);
  }
  toggles[0]->SetIsOn(true);
  Tap({150, 20});  // Tab1
  EXPECT_FALSE(toggles[0]->isOn());
  EXPECT_TRUE(toggles[1]->isOn());
  // The order matters to listeners: the old toggle reports off before the new one reports on, so
  // handlers never hear of two being on.
  EXPECT_EQ(log, (std::vector<std::string>{"0+", "0-", "1+"}));
  // The check mark is shown and hidden through its enabled flag, which follows the toggle's state.
  EXPECT_FALSE(toggles[0]->graphic->enabled());
  EXPECT_TRUE(toggles[1]->graphic->enabled());

  Tap({150, 20});  // the active one cannot be clicked off
  EXPECT_TRUE(toggles[1]->isOn());
  EXPECT_EQ(group->ActiveToggles(), std::vector<Toggle*>{toggles[1]});

  // With this set, the same tap that was refused above switches the last active toggle off.
  group->allowSwitchOff = true;
  Tap({150, 20});
  EXPECT_FALSE(group->AnyTogglesOn());

  toggles[2]->SetIsOn(true);
  group->allowSwitchOff = false;
  // Clearing the group from code works even while switching off by tap is forbidden.
  group->SetAllTogglesOff();
  EXPECT_FALSE(group->AnyTogglesOn());
}

TEST_F(Toggles, LoneToggleFlipsBothWays) {
  ui::Canvas* canvas = MakeCanvas();
  // No group and no graphic are assigned; the toggle has to work without either, reporting each of
  // the two flips.
  Toggle* sound = Widget<Toggle>("Sound", canvas, {0, 0}, {}, {90, 40});
  int changes = 0;
  sound->onValueChanged.AddListener([&](bool) { ++changes; });
  Tap({10, 10});
  Tap({10, 10});
  EXPECT_FALSE(sound->isOn());
  EXPECT_EQ(changes, 2);
}

class InputFields : public UiTest {
 protected:
  // Builds a digits-only field spanning x 100 to 300 and y 100 to 140, on a canvas of its own.
  // Each notification is appended to `changes`, so a test that calls this twice collects both
  // fields' changes in one list.
  InputField* MakeField() {
    ui::Canvas* canvas = MakeCanvas();
    InputField* field = Widget<InputField>("LostInputField", canvas, {0, 0}, {100, 100}, {200, 40});
    field->contentType = InputField::ContentType::Digits;
    field->textComponent =
        Box("Text", field->gameObject(), {0, 0}, {}, {200, 40})->AddComponent<ui::Text>();
    field->onValueChanged.AddListener([this](const std::string& s) { changes.push_back(s); });
    return field;
  }
  std::vector<std::string> changes;
};

TEST_F(InputFields, DigitsOnlyTypedAndSet) {
  InputField* field = MakeField();
  field->characterLimit = 3;
  // Letters, the dash and the full-width digit are dropped; the closing ASCII 4 is a valid digit
  // but exceeds the limit of 3. Typing notifies once per accepted character.
  field->TypeText("1a2-3４4");
  EXPECT_EQ(field->text(), "123");
  EXPECT_EQ(changes, (std::vector<std::string>{"1", "12", "123"}));
  EXPECT_EQ(field->textComponent->text(), "123");

  // SetText filters too, but reports the finished text once, making this the fourth notification.
  field->SetText("9x8");
  EXPECT_EQ(field->text(), "98");
  // Changes the text without reporting it, so the last entry is still "98" and the SetText("7")
  // that follows finds nothing to change.
  field->SetTextWithoutNotify("7");
  EXPECT_EQ(changes.back(), "98");
  field->SetText("7");  // unchanged: no notification
  EXPECT_EQ(changes.size(), 4u);
  field->Backspace();
  EXPECT_EQ(field->text(), "");
  EXPECT_EQ(changes.back(), "");

  field->SetInteractable(false);  // a locked field takes no typing
  // The return value tells whether the typing was taken.
  EXPECT_FALSE(field->TypeText("5"));
  EXPECT_EQ(field->text(), "");
}

TEST_F(InputFields, ChangeHandlerMayRewriteTheText) {
  InputField* field = MakeField();
  int stock = 12;
  // The discard amount: at least 1, at most what is in the hold.
  field->onValueChanged.AddListener([&](const std::string& s) {
    // The empty case is handled apart because std::stoi throws on an empty string, and Backspace
    // does produce one.
    int v = s.empty() ? 0 : std::stoi(s);
    if (v <= 0)
      field->SetText("1");
    else if (v > stock)
      field->SetText(std::to_string(stock));
  });
  field->SetText("1");
  // Backspace empties the field, the handler sees 0 and writes "1" from inside the notification.
  // That nested change notifies again, but 1 is in range, so it settles there.
  field->Backspace();
  EXPECT_EQ(field->text(), "1");
  field->TypeText("5");
  EXPECT_EQ(field->text(), "12");  // 15 is more than the 12 in stock

  // A handler that never settles is cut off instead of recursing forever.
  Log::StartCapture();
  InputField* restless = MakeField();
  int n = 0;
  restless->onValueChanged.AddListener(
      [&](const std::string&) { restless->SetText(std::to_string(++n)); });
  // Each notification writes a new number, so the text never repeats and the unchanged-text check
  // cannot stop the chain. The test asks only that it ends before 100 rounds, not at which one.
  restless->SetText("0");
  Log::StopCapture();
  EXPECT_LT(n, 100);
}

TEST_F(InputFields, TypingGoesToTheFocusedFieldOnly) {
  InputField* field = MakeField();
  InputFrame([] { Input::AddText("4"); });
  EXPECT_EQ(field->text(), "");  // not focused yet

  // Inside the field's box; the tap gives it focus and makes the event system ask for text input.
  Tap({150, 120});
  EXPECT_TRUE(field->focused());
  EXPECT_TRUE(ui::EventSystem::Get().TextInputWanted());
  // Text arriving through the input system passes the same digit filter as TypeText, so the b is
  // lost.
  InputFrame([] { Input::AddText("4b2"); });
  EXPECT_EQ(field->text(), "42");
  InputFrame([] { Input::SetKey(KeyCode::Backspace, true); });
  EXPECT_EQ(field->text(), "4");
  // Lets the key go again, so it does not count as held in the frames that follow.
  InputFrame([] { Input::SetKey(KeyCode::Backspace, false); });

  std::string ended;
  field->onEndEdit.AddListener([&](const std::string& s) { ended = s; });
  Tap({900, 600});  // pressing elsewhere ends the edit
  EXPECT_FALSE(field->focused());
  // The end-of-edit event carries the final text. The field keeps that text, and typing after the
  // focus is lost no longer reaches it.
  EXPECT_EQ(ended, "4");
  InputFrame([] { Input::AddText("7"); });
  EXPECT_EQ(field->text(), "4");
}

}  // namespace
}  // namespace dr::test
