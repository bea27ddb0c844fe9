/*
 * Keeps one process-wide picture of keyboard, pointers, typed text, wheel and gamepad, which game
 * code reads through static getters. The setters write into it as events arrive, turning each
 * change of a key or button into a held flag plus a one-frame pressed or released flag. NewFrame
 * clears those one-frame parts, so it has to run before a frame's events are fed in, not between
 * feeding and reading. Each setter also describes its call as an InputEvent to an optional
 * observer, and Apply turns such an event back into the same setter call, so a stream of events
 * can be stored and played again.
 */
#include "engine/core/Input.h"

#include <algorithm>
#include <array>
#include <cctype>
#include <cmath>

namespace dr {
namespace {
struct InputState {
  // held lasts until the key goes up; pressed and released mark a change and last until NewFrame.
  // All are indexed by KeyCode, and slot 0 (None) stays false because the setters refuse it.
  std::array<bool, static_cast<size_t>(KeyCode::Count)> held{}, pressed{}, released{};
  std::vector<Pointer> pointers;
  std::string text;
  float wheel = 0;
  // Where the latest wheel event happened. NewFrame zeroes the wheel amount but leaves this, so it
  // means something only while the amount is not 0.
  Vector2 wheelAt;
  std::array<bool, static_cast<size_t>(PadButton::Count)> padHeld{}, padPressed{}, padReleased{};
  std::array<float, static_cast<size_t>(PadAxis::Count)> padAxes{};
};
// Built on first use, so a call made during another file's static initialisation still finds a
// constructed state.
InputState& S() {
  static InputState s;
  return s;
}

// Null means nobody listens. It and the depth live outside InputState, so Reset leaves the
// observer in place.
Input::Observer gObserver = nullptr;
int gObserveDepth = 0;  // nested calls (ReleasePad's buttons) are part of their caller

/// Tells the observer of one outermost change.
class Observe {
 public:
  // The observer hears of the event before the state changes, so getters called from it still give
  // the old values. The depth rises only after that call, so an observer must not call a setter
  // itself: it would be told of its own change.
  explicit Observe(const InputEvent& event) {
    if (gObserver && gObserveDepth == 0) gObserver(event);
    ++gObserveDepth;
  }
  ~Observe() { --gObserveDepth; }
  Observe(const Observe&) = delete;
  Observe& operator=(const Observe&) = delete;
};

// `code` carries whichever number the kind needs: a key, a pad button, a pad axis or a pointer id.
// Apply casts it back by kind.
InputEvent Event(InputEvent::Kind kind, int code = 0, bool down = false, Vector2 at = {},
                 float value = 0) {
  InputEvent e;
  e.kind = kind;
  e.code = code;
  e.down = down;
  e.position = at;
  e.value = value;
  return e;
}
// Entry i names KeyCode i, so a new key needs its entry at the same place here and in kIds. Too
// few entries would still compile and leave null pointers at the end, which KeyFromName would then
// read as text.
constexpr std::array<const char*, static_cast<size_t>(KeyCode::Count)> kNames = {
    "None",       "W",         "A",         "S",       "D",       "Escape", "F11", "Space",
    "Return",     "Backspace", "Up",        "Down",    "Left",    "Right",  "0",   "1",
    "2",          "3",         "4",         "5",       "6",       "7",      "8",   "9",
    "B",          "C",         "E",         "F",       "G",       "H",      "I",   "J",
    "K",          "L",         "M",         "N",       "O",       "P",      "Q",   "R",
    "T",          "U",         "V",         "X",       "Y",       "Z",      "Tab", "LeftShift",
    "RightShift", "LeftCtrl",  "RightCtrl", "LeftAlt", "RightAlt"};
// USB HID usages (keyboard page), in KeyCode order: letters A = 4 … Z = 29.
constexpr int Hid(char letter) { return 4 + (letter - 'A'); }
// W, A, S and D come first, so the later letters skip them. Digit 0 sits before 1 here although
// its usage is the highest of the ten: 39, against 30 to 38 for 1 to 9.
constexpr std::array<int, static_cast<size_t>(KeyCode::Count)> kIds = {0,
                                                                       Hid('W'),
                                                                       Hid('A'),
                                                                       Hid('S'),
                                                                       Hid('D'),
                                                                       41 /* Escape */,
                                                                       68 /* F11 */,
                                                                       44 /* Space */,
                                                                       40 /* Return */,
                                                                       42 /* Backspace */,
                                                                       82 /* Up */,
                                                                       81 /* Down */,
                                                                       80 /* Left */,
                                                                       79 /* Right */,
                                                                       39 /* 0 */,
                                                                       30,
                                                                       31,
                                                                       32,
                                                                       33,
                                                                       34,
                                                                       35,
                                                                       36,
                                                                       37,
                                                                       38 /* 1 … 9 */,
                                                                       Hid('B'),
                                                                       Hid('C'),
                                                                       Hid('E'),
                                                                       Hid('F'),
                                                                       Hid('G'),
                                                                       Hid('H'),
                                                                       Hid('I'),
                                                                       Hid('J'),
                                                                       Hid('K'),
                                                                       Hid('L'),
                                                                       Hid('M'),
                                                                       Hid('N'),
                                                                       Hid('O'),
                                                                       Hid('P'),
                                                                       Hid('Q'),
                                                                       Hid('R'),
                                                                       Hid('T'),
                                                                       Hid('U'),
                                                                       Hid('V'),
                                                                       Hid('X'),
                                                                       Hid('Y'),
                                                                       Hid('Z'),
                                                                       43 /* Tab */,
                                                                       225 /* LeftShift */,
                                                                       229 /* RightShift */,
                                                                       224 /* LeftCtrl */,
                                                                       228 /* RightCtrl */,
                                                                       226 /* LeftAlt */,
                                                                       230 /* RightAlt */};
constexpr std::array<const char*, static_cast<size_t>(PadButton::Count)> kPadButtonNames = {
    "None",         "South",         "East",   "West",     "North",    "Back",     "Start",
    "LeftShoulder", "RightShoulder", "DpadUp", "DpadDown", "DpadLeft", "DpadRight"};
constexpr std::array<const char*, static_cast<size_t>(PadAxis::Count)> kPadAxisNames = {
    "None", "LeftX", "LeftY", "RightX", "RightY", "LeftTrigger", "RightTrigger"};
bool SameName(std::string_view a, std::string_view b) {
  // The sizes are compared first because this form of std::equal takes the second range's length
  // on trust. The casts are needed because tolower is undefined for negative char values.
  return a.size() == b.size() && std::equal(a.begin(), a.end(), b.begin(), [](char x, char y) {
           return std::tolower(static_cast<unsigned char>(x)) ==
                  std::tolower(static_cast<unsigned char>(y));
         });
}
template <class E, size_t N>
E FromName(const std::array<const char*, N>& names, std::string_view name) {
  // Slot 0 is skipped: the name "None" falls through to the same result as an unknown name.
  for (size_t i = 1; i < N; ++i)
    if (SameName(names[i], name)) return static_cast<E>(i);
  return E::None;
}
// Rejects None, negative numbers and anything from Count up, since Apply casts raw integers to
// these enums and the result is used as an array index.
bool ValidPad(PadButton b) { return static_cast<int>(b) > 0 && b < PadButton::Count; }
bool ValidPad(PadAxis a) { return static_cast<int>(a) > 0 && a < PadAxis::Count; }
size_t Index(KeyCode k) { return static_cast<size_t>(k); }
// Codes come from key maps and scripts; anything outside the table is no key.
bool Valid(KeyCode k) { return static_cast<int>(k) > 0 && k < KeyCode::Count; }
// Finds the live entry for an id. One lifted this frame after being held from an earlier frame no
// longer matches, so the same finger or button can go down again at once as a new entry. The
// result points into the vector and holds only until the list changes.
Pointer* FindPointer(int id) {
  for (Pointer& p : S().pointers)
    if (p.id == id && (p.held || p.down)) return &p;
  return nullptr;
}
}  // namespace

bool Input::GetKey(KeyCode key) { return Valid(key) && S().held[Index(key)]; }
// A tap that starts and ends between two NewFrame calls leaves pressed and released set but held
// clear, so code that tests only GetKey misses it.
bool Input::GetKeyDown(KeyCode key) { return Valid(key) && S().pressed[Index(key)]; }
bool Input::GetKeyUp(KeyCode key) { return Valid(key) && S().released[Index(key)]; }

KeyCode Input::KeyFromName(std::string_view name) {
  for (size_t i = 1; i < kNames.size(); ++i) {
    std::string_view n = kNames[i];
    if (n.size() == name.size() && std::equal(n.begin(), n.end(), name.begin(), [](char a, char b) {
          return std::tolower(a) == std::tolower(b);
        }))
      return static_cast<KeyCode>(i);
  }
  return KeyCode::None;
}

const char* Input::KeyName(KeyCode key) { return Valid(key) ? kNames[Index(key)] : kNames[0]; }

int Input::KeyId(KeyCode key) { return Valid(key) ? kIds[Index(key)] : 0; }

KeyCode Input::KeyFromId(int id) {
  // Id 0 is what KeyId gives for no key, so it must not match a table entry that holds 0.
  for (size_t i = 1; i < kIds.size(); ++i)
    if (id != 0 && kIds[i] == id) return static_cast<KeyCode>(i);
  return KeyCode::None;
}

// With several keys pressed in one frame the lowest KeyCode wins, not the first in time: W (1) is
// returned before Escape (5).
KeyCode Input::AnyKeyDown() {
  for (size_t i = 1; i < S().pressed.size(); ++i)
    if (S().pressed[i]) return static_cast<KeyCode>(i);
  return KeyCode::None;
}

// A reference to the live list, which later pointer calls and NewFrame change; copy it to keep a
// frame's pointers.
const std::vector<Pointer>& Input::Pointers() { return S().pointers; }
const std::string& Input::TextInput() { return S().text; }
float Input::WheelNotches() { return S().wheel; }
Vector2 Input::WheelPosition() { return S().wheelAt; }

void Input::AddWheel(Vector2 position, float notches) {
  // A NaN would stay in the running sum until the next NewFrame, so such events are dropped before
  // the observer hears of them.
  if (!std::isfinite(notches)) return;
  Observe o(Event(InputEvent::Kind::Wheel, 0, false, position, notches));
  // Events in one frame add up: 1 and then -0.5 read as 0.5 notches.
  S().wheel += notches;
  S().wheelAt = position;
}

bool Input::GetPadButton(PadButton b) { return ValidPad(b) && S().padHeld[static_cast<size_t>(b)]; }
bool Input::GetPadButtonDown(PadButton b) {
  return ValidPad(b) && S().padPressed[static_cast<size_t>(b)];
}
bool Input::GetPadButtonUp(PadButton b) {
  return ValidPad(b) && S().padReleased[static_cast<size_t>(b)];
}
float Input::GetPadAxis(PadAxis a) { return ValidPad(a) ? S().padAxes[static_cast<size_t>(a)] : 0; }

PadButton Input::PadButtonFromName(std::string_view name) {
  return FromName<PadButton>(kPadButtonNames, name);
}
PadAxis Input::PadAxisFromName(std::string_view name) {
  return FromName<PadAxis>(kPadAxisNames, name);
}

void Input::SetPadButton(PadButton b, bool down) {
  if (!ValidPad(b)) return;
  Observe o(Event(InputEvent::Kind::PadButton, static_cast<int>(b), down));
  auto& s = S();
  const size_t i = static_cast<size_t>(b);
  // Only a real change sets a flag, so repeated "down" reports of a held button do not press it
  // again.
  if (down && !s.padHeld[i]) s.padPressed[i] = true;
  if (!down && s.padHeld[i]) s.padReleased[i] = true;
  s.padHeld[i] = down;
}

void Input::SetPadAxis(PadAxis a, float value) {
  if (!ValidPad(a)) return;
  // The observer gets the value as it came, before clamping; Apply passes it through the same
  // clamp and ends with the same axis.
  Observe o(Event(InputEvent::Kind::PadAxis, static_cast<int>(a), false, {}, value));
  const bool trigger = a == PadAxis::LeftTrigger || a == PadAxis::RightTrigger;
  // Triggers run from 0 to 1, sticks from -1 to 1: -0.2 becomes 0 on a trigger but stays on a
  // stick, and 1.5 becomes 1 on both. NaN needs its own test because clamp would let it through;
  // infinity also gives 0, not the limit.
  S().padAxes[static_cast<size_t>(a)] =
      std::isfinite(value) ? std::clamp(value, trigger ? 0.f : -1.f, 1.f) : 0.f;
}

void Input::ReleasePad() {
  Observe o(Event(InputEvent::Kind::ReleasePad));
  // Going through SetPadButton gives each held button its released flag, so code waiting for a
  // release still sees one. The observer gets the single ReleasePad event, as the nested calls are
  // not reported.
  for (size_t i = 1; i < static_cast<size_t>(PadButton::Count); ++i)
    SetPadButton(static_cast<PadButton>(i), false);
  S().padAxes.fill(0);
}

// Held keys, held pad buttons and pad axes carry over. The observer is not told, so whoever stores
// events has to note the frame boundaries separately.
void Input::NewFrame() {
  auto& s = S();
  s.pressed.fill(false);
  s.released.fill(false);
  s.padPressed.fill(false);
  s.padReleased.fill(false);
  s.text.clear();
  s.wheel = 0;
  // Pointers lifted last frame were kept so that their `up` could be read; they go now, and the
  // rest lose their one-frame flags.
  s.pointers.erase(std::remove_if(s.pointers.begin(), s.pointers.end(),
                                  [](const Pointer& p) { return !p.held; }),
                   s.pointers.end());
  for (Pointer& p : s.pointers) p.down = p.up = false;
}

void Input::SetKey(KeyCode key, bool down) {
  if (!Valid(key)) return;
  Observe o(Event(InputEvent::Kind::Key, static_cast<int>(key), down));
  auto& s = S();
  size_t i = Index(key);
  // Keyboard auto-repeat sends "down" again while a key is held; the test keeps that from counting
  // as a new press.
  if (down && !s.held[i]) s.pressed[i] = true;
  if (!down && s.held[i]) s.released[i] = true;
  s.held[i] = down;
}

void Input::PointerDown(int id, Vector2 position) {
  Observe o(Event(InputEvent::Kind::PointerDown, id, true, position));
  // A second down for a live id only moves it, so an id has at most one live entry.
  if (Pointer* p = FindPointer(id)) {
    p->position = position;
    return;
  }
  S().pointers.push_back({id, position, true, true, false});
}

void Input::PointerMove(int id, Vector2 position) {
  Observe o(Event(InputEvent::Kind::PointerMove, id, false, position));
  // A move for an id that is not down, such as a hovering mouse, changes nothing here, though the
  // observer has already been told.
  if (Pointer* p = FindPointer(id)) p->position = position;
}

void Input::PointerUp(int id, Vector2 position) {
  Observe o(Event(InputEvent::Kind::PointerUp, id, false, position));
  if (Pointer* p = FindPointer(id)) {
    p->position = position;
    // The entry stays in the list, no longer held, until the next NewFrame removes it.
    p->held = false;
    p->up = true;
  }
}

void Input::AddText(std::string_view utf8) {
  InputEvent e = Event(InputEvent::Kind::Text);
  e.text = utf8;
  Observe o(e);
  S().text.append(utf8);
}

void Input::Reset() {
  Observe o(Event(InputEvent::Kind::Reset));
  // Everything is dropped without released flags, unlike ReleasePad: a key held before simply
  // reads as up.
  S() = InputState{};
}

void Input::SetObserver(Observer observer) { gObserver = observer; }

// Goes through the public setters, so their range checks cover stored codes too, and an observer
// that is set hears the replayed events as well.
void Input::Apply(const InputEvent& e) {
  using K = InputEvent::Kind;
  switch (e.kind) {
    case K::Key:
      SetKey(static_cast<KeyCode>(e.code), e.down);
      break;
    case K::PointerDown:
      PointerDown(e.code, e.position);
      break;
    case K::PointerMove:
      PointerMove(e.code, e.position);
      break;
    case K::PointerUp:
      PointerUp(e.code, e.position);
      break;
    case K::Text:
      AddText(e.text);
      break;
    case K::Wheel:
      AddWheel(e.position, e.value);
      break;
    case K::PadButton:
      SetPadButton(static_cast<PadButton>(e.code), e.down);
      break;
    case K::PadAxis:
      SetPadAxis(static_cast<PadAxis>(e.code), e.value);
      break;
    case K::ReleasePad:
      ReleasePad();
      break;
    case K::Reset:
      Reset();
      break;
  }
}

}  // namespace dr
