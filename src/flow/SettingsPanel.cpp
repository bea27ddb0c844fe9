/*
 * Builds the settings screen hidden and keeps its widgets in step with the stored settings.
 * Sliders and buttons write through GameSettings, and Refresh then reads the stored values back
 * into the widgets, so the store and not the screen decides what is shown. Enabling the object
 * makes it the current panel and drops a pending key wait. From then on Update either closes the
 * screen on a back key or gives the next pressed key to the waiting action. Both paths stamp the
 * frame number, which MenuKey checks so that one press is not handled twice.
 */
#include "flow/SettingsPanel.h"

#include <string>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Input.h"
#include "engine/core/Time.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/ShrinkToFit.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiBuilder.h"
#include "hud/MessageArt.h"
#include "hud/PanelMark.h"
#include "hud/ScreenRect.h"

namespace {

namespace ui = dr::ui;
using dr::Color;
using dr::GameObject;
using dr::Vector2;
using Action = GameSettings::Action;
using ui::UiBuilder;

// The window: two columns of rows, the sound and view on the left, the keys
// on the right, and the bottom row with Close and the keys' reset. It stands a
// little below the middle, as the base's screens do: the strip over it stays
// free for tips.
constexpr Vector2 kWindow{1160, 660};
constexpr Vector2 kWindowAt{0, 26};
// The key buttons end at 620 + 260 + 240 = 1120, which leaves the same 40 units at the window's
// right edge as at its left.
constexpr float kColumnLeft = 40, kColumnRight = 620;
constexpr float kFirstRow = 112, kRowStep = 78, kRowHeight = 64;
constexpr Color kInk = Color::Rgba8(250, 236, 214);
constexpr Color kGold = Color::Rgba8(255, 214, 120);
constexpr Color kTrack = Color::Rgba8(40, 36, 52);
constexpr Color kFill = Color::Rgba8(255, 176, 48);

// The frame in which the screen last used a key. The all-ones start value stands for no key used
// yet.
uint64_t tookKeyFrame = ~uint64_t{0};
// The panel enabled last. Hiding does not clear it, so ShownPanel also tests whether it is
// visible.
dr::Ref<SettingsPanel> shownPanel;

const char* ActionText(Action a) {
  switch (a) {
    case Action::DriveLeft:
      return "向左行驶";
    case Action::DriveRight:
      return "向右行驶";
    case Action::Fly:
      return "飞行";
    case Action::Drill:
      return "钻探";
    case Action::DrillDown:
      return "向下钻探";
    case Action::Menu:
      return "菜单";
    case Action::Count:
      break;
  }
  // Reached for Count, which stands for no action.
  return "";
}

/// How a key reads on its button: the letters and digits as on the key,
/// the others in words.
std::string KeyText(dr::KeyCode key) {
  switch (key) {
    case dr::KeyCode::Space:
      return "空格";
    case dr::KeyCode::Escape:
      return "Esc";
    case dr::KeyCode::Return:
      return "回车";
    case dr::KeyCode::Backspace:
      return "退格";
    case dr::KeyCode::Up:
      return "↑";
    case dr::KeyCode::Down:
      return "↓";
    case dr::KeyCode::Left:
      return "←";
    case dr::KeyCode::Right:
      return "→";
    default:
      return dr::Input::KeyName(key);
  }
}

float RowY(int row) { return kFirstRow + kRowStep * static_cast<float>(row); }

// Fixes the height at kRowHeight, so callers give only the place and the width.
ui::Spot At(float x, float y, float w) { return ui::Spot::At({0, 0}, {x, y}, {w, kRowHeight}); }

void RowLabel(GameObject* window, const std::string& name, float x, int row, const char* text) {
  UiBuilder::Label(name + "Label", window->transform(), At(x, RowY(row), 190), text,
                   {.size = 32, .color = kInk, .align = ui::TextAnchor::MiddleLeft});
}

template <class F>
ui::Button* RowButton(GameObject* window, const std::string& name, float x, float y, float w,
                      const std::string& art, const std::string& caption,
                      dr::Ref<SettingsPanel> ref, F action) {
  return UiBuilder::MakeButton(name, window->transform(), At(x, y, w),
                               {.sprite = art, .caption = {.size = 30}}, caption, [ref, action] {
                                 // The handler owns copies of the reference and the action,
                                 // because it runs long after Build has returned. It does nothing
                                 // when the panel is gone.
                                 if (SettingsPanel* p = ref.Get()) action(*p);
                               });
}

/// A slider row: label, track with fill and handle, and the number.
ui::Slider* SliderRow(GameObject* window, const char* name, int row, const char* text, int lo,
                      int hi, ui::Text** valueOut) {
  RowLabel(window, name, kColumnLeft, row, text);
  const float y = RowY(row);
  // The track is 32 high, so 16 units down centres it in the 64-high row.
  GameObject* track = UiBuilder::Child(
      name, window->transform(), ui::Spot::At({0, 0}, {kColumnLeft + 200, y + 16}, {200, 32}));
  UiBuilder::AddPicture(track, "", true, kTrack, kTrack);
  // The handle's middle marks the value, so both areas stand half a handle in
  // from the track's ends: at either end the whole handle lies on the track,
  // which takes the presses.
  constexpr float kHandle = 20, kInset = 4 + kHandle / 2;
  // The inset is 14, which leaves 172 of the track's 200 units for travel: at the highest value
  // the handle's middle is at 186 and its right edge at 196.
  GameObject* area =
      UiBuilder::Child("Fill Area", track->transform(), ui::Spot::Fill(kInset, 4, kInset, 4));
  GameObject* fill = UiBuilder::Child("Fill", area->transform(), ui::Spot::Fill());
  UiBuilder::AddPicture(fill, "", false, kFill, kFill);
  // The negative insets make this area 48 high, so the handle stands out 8 units above and below
  // the track.
  GameObject* handleArea =
      UiBuilder::Child("Handle Area", track->transform(), ui::Spot::Fill(kInset, -8, kInset, -8));
  GameObject* handle = UiBuilder::Child("Handle", handleArea->transform(),
                                        ui::Spot::At({0, 0.5f}, {0, 0}, {kHandle, 0}));
  auto* handleRect = handle->GetComponent<ui::RectTransform>();
  handleRect->pivot = {0.5f, 0.5f};
  handleRect->anchorMin = {0, 0};
  handleRect->anchorMax = {0, 1};
  // With the anchors spanning the area's height, the 0 means exactly that height, while 20 is the
  // handle's real width and must equal kHandle.
  handleRect->sizeDelta = {20, 0};
  UiBuilder::AddPicture(handle, "", false, kGold, kGold);
  auto* slider = track->AddComponent<ui::Slider>();
  slider->minValue = static_cast<float>(lo);
  slider->maxValue = static_cast<float>(hi);
  slider->wholeNumbers = true;
  slider->fillRect = fill->GetComponent<ui::RectTransform>();
  slider->handleRect = handleRect;
  *valueOut = UiBuilder::Label(std::string(name) + "Value", window->transform(),
                               At(kColumnLeft + 420, y, 80), "",
                               {.size = 30, .color = kGold, .align = ui::TextAnchor::MiddleRight});
  return slider;
}

// Stores every change at once, even when the panel reference is empty. The key is kept as a
// pointer, so it must be a string that outlives the slider.
void ListenTo(ui::Slider* slider, const char* key, dr::Ref<SettingsPanel> ref) {
  slider->onValueChanged.AddListener([key, ref](float value) {
    // The slider moves in whole numbers, so the cast drops no fraction.
    GameSettings::Set(key, static_cast<int>(value));
    if (SettingsPanel* p = ref.Get()) p->Refresh();
  });
}

// Fills the panel's references, which Refresh later writes through. It must run once per panel,
// since a second run would add a second window.
void Build(GameObject& root, SettingsPanel& panel) {
  ui::RectTransform::Ensure(&root)->Stretch();
  // A dimmed screen that takes every tap, with the window in the middle.
  auto* dim = root.AddComponent<ui::Image>();
  dim->color = Color{0.f, 0.f, 0.02f, 0.7f};
  GameObject* window = UiBuilder::Child("SettingsWindow", root.transform(),
                                        ui::Spot::At({0.5f, 0.5f}, kWindowAt, kWindow));
  UiBuilder::AddPanel(window, MessageArt::kDialogPanel, {0.1f, 0.12f, 0.18f, 0.96f});
  // The interface scale set on this very screen can make the canvas smaller than the window: at
  // 150 % a 1280 x 720 canvas has about 853 x 480 units, less than the window's 1160 x 660.
  window->AddComponent<ui::ShrinkToFit>();
  UiBuilder::Label("SettingsTitle", window->transform(),
                   ui::Spot::At({0.5f, 0}, {0, 16}, {400, 80}), "设置",
                   {.size = 52, .color = kGold});

  dr::Ref<SettingsPanel> ref(&panel);
  // Shared by the three slider rows. Each call overwrites it, so it has to be copied into the
  // panel before the next one.
  ui::Text* value = nullptr;
  panel.music = SliderRow(window, "MusicVolume", 0, "音乐音量", 0, 100, &value);
  panel.musicValue = value;
  panel.effects = SliderRow(window, "EffectsVolume", 1, "音效音量", 0, 100, &value);
  panel.effectsValue = value;
  panel.uiScale = SliderRow(window, "UiScale", 2, "界面大小", 90, 150, &value);
  panel.uiScaleValue = value;
  // Listeners are attached after the rows are built, so setting a slider's range cannot store a
  // value.
  ListenTo(panel.music.Get(), GameSettings::kMusicVolume, ref);
  ListenTo(panel.effects.Get(), GameSettings::kEffectsVolume, ref);
  ListenTo(panel.uiScale.Get(), GameSettings::kUiScale, ref);

  // A new switch needs an entry here and an onOff call in Refresh. The three entries take rows 3
  // to 5, and the bottom buttons stand where row 6 would be.
  const struct {
    const char* name;
    const char* text;
    const char* key;
    dr::Ref<ui::Text>* caption;
  } toggles[] = {
      {"Fullscreen", "全屏", GameSettings::kFullscreen, &panel.fullscreenText},
      {"CameraShake", "镜头晃动", GameSettings::kCameraShake, &panel.shakeText},
      {"OreMarks", "矿石标记", GameSettings::kOreMarks, &panel.marksText},
  };
  int row = 3;
  for (const auto& t : toggles) {
    RowLabel(window, t.name, kColumnLeft, row, t.text);
    // Copied out so that the click handler holds the key itself and not the table entry, which is
    // gone once Build returns.
    const char* key = t.key;
    ui::Button* b =
        RowButton(window, t.name, kColumnLeft + 300, RowY(row), 200, MessageArt::kNoButton,
                  SettingsPanel::kOnText, ref, [key](SettingsPanel& p) { p.Toggle(key); });
    *t.caption = UiBuilder::Caption(b);
    ++row;
  }

  // The index serves as row, action and slot in keyTexts, so the three stay in the same order.
  for (int i = 0; i < GameSettings::kActions; ++i) {
    const auto action = static_cast<Action>(i);
    const std::string name = std::string("Key_") + GameSettings::ActionName(action);
    RowLabel(window, name, kColumnRight, i, ActionText(action));
    ui::Button* b = RowButton(window, name, kColumnRight + 260, RowY(i), 240, MessageArt::kNoButton,
                              "", ref, [action](SettingsPanel& p) { p.StartWaiting(action); });
    panel.keyTexts[static_cast<size_t>(i)] = UiBuilder::Caption(b);
  }

  // 112 + 6 * 78 + 6 = 586, so the 64-high buttons end at 650, 10 units above the window's lower
  // edge.
  const float bottom = RowY(6) + 6;
  RowButton(window, "Close", kColumnLeft + 60, bottom, 380, MessageArt::kYesButton, "返回", ref,
            [](SettingsPanel& p) { p.Hide(); });
  RowButton(window, "ResetKeys", kColumnRight + 60, bottom, 380, MessageArt::kNoButton,
            "恢复默认按键", ref, [](SettingsPanel& p) { p.ResetKeys(); });
}

}  // namespace

SettingsPanel* SettingsPanel::Mount(dr::Transform* parent) {
  dr::Engine::ConstructionScope scope;
  GameObject* root = GameObject::Create(kName, parent);
  auto* panel = root->AddComponent<SettingsPanel>();
  // What a player sees of the screen is its window (the rest dims the screen).
  root->AddComponent<ScreenRect>();
  root->AddComponent<PanelMark>();
  Build(*root, *panel);
  // The window exists only after Build. The name must match the one given there, since the result
  // is used straight away.
  root->GetComponent<ScreenRect>()->box =
      root->transform()->Find("SettingsWindow")->gameObject()->GetComponent<ui::RectTransform>();
  // Hidden once everything is in place. The key captions are still empty here, and OnEnable fills
  // them when the screen is shown.
  root->SetActive(false);
  return panel;
}

void SettingsPanel::Show() { gameObject()->SetActive(true); }

void SettingsPanel::Hide() { gameObject()->SetActive(false); }

// Takes the parents into account: an active panel under a hidden parent does not count as shown.
bool SettingsPanel::Shown() const { return gameObject()->activeInHierarchy(); }

// The answer lapses by itself when the frame count moves on. Together with ShownPanel it covers
// both update orders: a MenuKey that runs before this panel still finds the screen shown, and one
// that runs after it finds the frame stamped.
bool SettingsPanel::TookKeyThisFrame() { return tookKeyFrame == dr::Time::frameCount(); }

SettingsPanel* SettingsPanel::ShownPanel() {
  SettingsPanel* p = shownPanel.Get();
  return p && p->Shown() ? p : nullptr;
}

void SettingsPanel::OnEnable() {
  shownPanel = dr::Ref<SettingsPanel>(this);
  waiting_ = Action::Count;
  // Settings may have changed while the screen was hidden, so everything is read again.
  Refresh();
}

// A wait ends with the screen, so Waiting() does not go on naming an action after it closes.
void SettingsPanel::OnDisable() { waiting_ = Action::Count; }

void SettingsPanel::Update() {
  // F11 switches the window while the screen is open: the switch's caption follows.
  if (GameSettings::Get(GameSettings::kFullscreen) != shownFullscreen_) Refresh();
  if (waiting_ == Action::Count) {
    // The menu's key, Escape (a phone's back button) or the pad's back button closes the screen.
    if (dr::Input::GetKeyDown(GameSettings::Key(Action::Menu)) ||
        dr::Input::GetKeyDown(dr::KeyCode::Escape) ||
        dr::Input::GetPadButtonDown(dr::PadButton::East)) {
      // Once hidden, the screen is no longer reported by ShownPanel. Without this stamp a MenuKey
      // updated later in the frame would see the same press and hide the menu underneath as well.
      tookKeyFrame = dr::Time::frameCount();
      Hide();
    }
    return;
  }
  // During a wait the closing keys are not tested, so the menu's key can be chosen like any other.
  const dr::KeyCode key = dr::Input::AnyKeyDown();
  if (key == dr::KeyCode::None) return;
  // Stamped for a refused key or a give-up too, since the press was meant for this screen either
  // way.
  tookKeyFrame = dr::Time::frameCount();
  // Escape gives up, unless it is the menu's own key being chosen.
  const bool giveUp = key == dr::KeyCode::Escape && waiting_ != Action::Menu;
  if (!giveUp) GameSettings::Bind(waiting_, key);  // F11 is refused: the wait ends all the same
  waiting_ = Action::Count;
  // A binding can change another action's key as well, so all the captions are written again.
  Refresh();
}

void SettingsPanel::Toggle(const char* key) {
  // A stored value other than 1 counts as off and becomes 1, the same test the captions use.
  GameSettings::Set(key, GameSettings::Get(key) == 1 ? 0 : 1);
  Refresh();
}

void SettingsPanel::StartWaiting(Action action) {
  // Clicking a different action moves the wait: with Fly waiting, a click on Drill waits for
  // Drill, and another click on Drill ends it.
  waiting_ = waiting_ == action ? Action::Count : action;  // a second click gives up
  Refresh();
}

void SettingsPanel::ResetKeys() {
  GameSettings::ResetKeys();
  // Ends the wait too, so the next press does not replace a key that was just reset.
  waiting_ = Action::Count;
  Refresh();
}

// Reads only the store, so it can be called at any time, and a change that GameSettings refused
// shows the old value again. Empty references are skipped.
void SettingsPanel::Refresh() {
  auto show = [](const dr::Ref<ui::Slider>& slider, const dr::Ref<ui::Text>& label, int value) {
    // A notifying set would run the listener from ListenTo, which calls Refresh again.
    if (ui::Slider* s = slider.Get()) s->SetValueWithoutNotify(static_cast<float>(value));
    if (ui::Text* t = label.Get()) t->SetText(std::to_string(value));
  };
  show(music, musicValue, GameSettings::Get(GameSettings::kMusicVolume));
  show(effects, effectsValue, GameSettings::Get(GameSettings::kEffectsVolume));
  const int scale = GameSettings::Get(GameSettings::kUiScale);
  show(uiScale, uiScaleValue, scale);
  // Replaces the bare number written just above: 125 becomes "125%".
  if (ui::Text* t = uiScaleValue.Get()) t->SetText(std::to_string(scale) + "%");
  auto onOff = [](const dr::Ref<ui::Text>& label, const char* key) {
    if (ui::Text* t = label.Get()) t->SetText(GameSettings::Get(key) == 1 ? kOnText : kOffText);
  };
  onOff(fullscreenText, GameSettings::kFullscreen);
  // Remembers what the caption now shows. Update compares the setting with it and refreshes only
  // when they differ.
  shownFullscreen_ = GameSettings::Get(GameSettings::kFullscreen);
  onOff(shakeText, GameSettings::kCameraShake);
  onOff(marksText, GameSettings::kOreMarks);
  for (int i = 0; i < GameSettings::kActions; ++i) {
    const auto action = static_cast<Action>(i);
    if (ui::Text* t = keyTexts[static_cast<size_t>(i)].Get())
      t->SetText(action == waiting_ ? std::string(kWaitingText)
                                    : KeyText(GameSettings::Key(action)));
  }
}
