#include "engine/core/Input.h"

#include <algorithm>
#include <array>
#include <cctype>
#include <cmath>

namespace dr {
namespace {
struct InputState {
  std::array<bool, static_cast<size_t>(KeyCode::Count)> held{}, pressed{}, released{};
  std::vector<Pointer> pointers;
  std::string text;
  float wheel = 0;
  Vector2 wheelAt;
};
InputState& S() {
  static InputState s;
  return s;
}
constexpr std::array<const char*, static_cast<size_t>(KeyCode::Count)> kNames = {
    "None", "W",     "A", "S", "D", "Escape", "F11", "Space", "Return", "Backspace", "Up", "Down",
    "Left", "Right", "0", "1", "2", "3",      "4",   "5",     "6",      "7",         "8",  "9"};
size_t Index(KeyCode k) { return static_cast<size_t>(k); }
// Codes come from key maps and scripts; anything outside the table is no key.
bool Valid(KeyCode k) { return static_cast<int>(k) > 0 && k < KeyCode::Count; }
Pointer* FindPointer(int id) {
  for (Pointer& p : S().pointers)
    if (p.id == id && (p.held || p.down)) return &p;
  return nullptr;
}
}  // namespace

bool Input::GetKey(KeyCode key) { return Valid(key) && S().held[Index(key)]; }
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

const std::vector<Pointer>& Input::Pointers() { return S().pointers; }
const std::string& Input::TextInput() { return S().text; }
float Input::WheelNotches() { return S().wheel; }
Vector2 Input::WheelPosition() { return S().wheelAt; }

void Input::AddWheel(Vector2 position, float notches) {
  if (!std::isfinite(notches)) return;
  S().wheel += notches;
  S().wheelAt = position;
}

void Input::NewFrame() {
  auto& s = S();
  s.pressed.fill(false);
  s.released.fill(false);
  s.text.clear();
  s.wheel = 0;
  s.pointers.erase(std::remove_if(s.pointers.begin(), s.pointers.end(),
                                  [](const Pointer& p) { return !p.held; }),
                   s.pointers.end());
  for (Pointer& p : s.pointers) p.down = p.up = false;
}

void Input::SetKey(KeyCode key, bool down) {
  if (!Valid(key)) return;
  auto& s = S();
  size_t i = Index(key);
  if (down && !s.held[i]) s.pressed[i] = true;
  if (!down && s.held[i]) s.released[i] = true;
  s.held[i] = down;
}

void Input::PointerDown(int id, Vector2 position) {
  if (Pointer* p = FindPointer(id)) {
    p->position = position;
    return;
  }
  S().pointers.push_back({id, position, true, true, false});
}

void Input::PointerMove(int id, Vector2 position) {
  if (Pointer* p = FindPointer(id)) p->position = position;
}

void Input::PointerUp(int id, Vector2 position) {
  if (Pointer* p = FindPointer(id)) {
    p->position = position;
    p->held = false;
    p->up = true;
  }
}

void Input::AddText(std::string_view utf8) { S().text.append(utf8); }

void Input::Reset() { S() = InputState{}; }

}  // namespace dr
