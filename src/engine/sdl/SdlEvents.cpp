/*
 * Turns SDL's event queue into calls on Input and a list of events for the application. Poll
 * drains the queue through Handle, which passes controller input to Pad and touches to Finger. Two
 * maps last between polls: the open controllers by SDL instance id, and the pointer id given to
 * each finger on the screen. The mouse is pointer 0 and fingers count from 1, so the two never
 * share an id. ReleaseAll ends everything held at once.
 */
#include "engine/sdl/SdlEvents.h"

#include <SDL.h>

#include <array>
#include <set>

namespace dr {

// `fallbackSize` stands in for the window's size when `window` is null, as in a headless run.
SdlEvents::SdlEvents(SDL_Window* window, Vector2Int fallbackSize)
    : window_(window), fallbackSize_(fallbackSize) {}

// Closes the controllers that are still open, which has to happen while SDL is running;
// SdlApp::Impl declares its events after its platform, so they are destroyed first.
SdlEvents::~SdlEvents() {
  for (auto& [id, pad] : pads_) SDL_GameControllerClose(pad);
}

// Maps SDL's face buttons to positions: A is the lower one, hence South. The triggers are missing
// here because SDL reports them as axes.
PadButton SdlEvents::PadButtonFromSdl(int button) {
  switch (button) {
    case SDL_CONTROLLER_BUTTON_A:
      return PadButton::South;
    case SDL_CONTROLLER_BUTTON_B:
      return PadButton::East;
    case SDL_CONTROLLER_BUTTON_X:
      return PadButton::West;
    case SDL_CONTROLLER_BUTTON_Y:
      return PadButton::North;
    case SDL_CONTROLLER_BUTTON_BACK:
      return PadButton::Back;
    case SDL_CONTROLLER_BUTTON_START:
      return PadButton::Start;
    case SDL_CONTROLLER_BUTTON_LEFTSHOULDER:
      return PadButton::LeftShoulder;
    case SDL_CONTROLLER_BUTTON_RIGHTSHOULDER:
      return PadButton::RightShoulder;
    case SDL_CONTROLLER_BUTTON_DPAD_UP:
      return PadButton::DpadUp;
    case SDL_CONTROLLER_BUTTON_DPAD_DOWN:
      return PadButton::DpadDown;
    case SDL_CONTROLLER_BUTTON_DPAD_LEFT:
      return PadButton::DpadLeft;
    case SDL_CONTROLLER_BUTTON_DPAD_RIGHT:
      return PadButton::DpadRight;
    default:
      return PadButton::None;
  }
}

PadAxis SdlEvents::PadAxisFromSdl(int axis) {
  switch (axis) {
    case SDL_CONTROLLER_AXIS_LEFTX:
      return PadAxis::LeftX;
    case SDL_CONTROLLER_AXIS_LEFTY:
      return PadAxis::LeftY;
    case SDL_CONTROLLER_AXIS_RIGHTX:
      return PadAxis::RightX;
    case SDL_CONTROLLER_AXIS_RIGHTY:
      return PadAxis::RightY;
    case SDL_CONTROLLER_AXIS_TRIGGERLEFT:
      return PadAxis::LeftTrigger;
    case SDL_CONTROLLER_AXIS_TRIGGERRIGHT:
      return PadAxis::RightTrigger;
    default:
      return PadAxis::None;
  }
}

// Scales SDL's 16-bit range to about -1 to 1. A left stick pushed fully down reads 32767 and
// becomes -1; a fully pulled trigger reads 32767 and stays 1.
float SdlEvents::PadAxisValue(PadAxis axis, int value) {
  // SDL's sticks read down as positive; ours read up as positive.
  const float v = static_cast<float>(value) / 32767.f;
  return axis == PadAxis::LeftY || axis == PadAxis::RightY ? -v : v;
}

// SDL announces a new controller by device index, which can shift as devices come and go, but its
// removal by instance id. The map is therefore keyed by the instance id, read once the controller
// is open.
void SdlEvents::OpenPad(int deviceIndex) {
  SDL_GameController* pad = SDL_GameControllerOpen(deviceIndex);
  if (!pad) return;
  const SDL_JoystickID id = SDL_JoystickInstanceID(SDL_GameControllerGetJoystick(pad));
  if (pads_.count(id)) {
    SDL_GameControllerClose(pad);  // opened twice: SDL counts the references
    return;
  }
  pads_[id] = pad;
}

void SdlEvents::ClosePad(int32_t instanceId) {
  auto it = pads_.find(instanceId);
  // An id that was never stored, such as that of a controller that failed to open, is ignored and
  // leaves the pad input alone.
  if (it == pads_.end()) return;
  SDL_GameControllerClose(it->second);
  pads_.erase(it);
  // Its held buttons would never be let go of otherwise.
  Input::ReleasePad();
}

// Expects only the three controller event types that Handle sends: whatever is not axis motion is
// read as a button event. The controller's id is not passed on, so all pads feed one shared state.
void SdlEvents::Pad(const SDL_Event& event) {
  if (event.type == SDL_CONTROLLERAXISMOTION) {
    const PadAxis axis = PadAxisFromSdl(event.caxis.axis);
    Input::SetPadAxis(axis, PadAxisValue(axis, event.caxis.value));
    return;
  }
  Input::SetPadButton(PadButtonFromSdl(event.cbutton.button),
                      event.type == SDL_CONTROLLERBUTTONDOWN);
}

KeyCode SdlEvents::KeyFromScancode(int scancode) {
  // Scancodes name the physical key, so W A S D stay in place on any layout.
  switch (scancode) {
    case SDL_SCANCODE_W:
      return KeyCode::W;
    case SDL_SCANCODE_A:
      return KeyCode::A;
    case SDL_SCANCODE_S:
      return KeyCode::S;
    case SDL_SCANCODE_D:
      return KeyCode::D;
    case SDL_SCANCODE_ESCAPE:
      return KeyCode::Escape;
    case SDL_SCANCODE_AC_BACK:
      return KeyCode::Escape;  // the phone's back button
    case SDL_SCANCODE_F11:
      return KeyCode::F11;
    case SDL_SCANCODE_SPACE:
      return KeyCode::Space;
    case SDL_SCANCODE_RETURN:
    case SDL_SCANCODE_KP_ENTER:
      return KeyCode::Return;
    case SDL_SCANCODE_BACKSPACE:
      return KeyCode::Backspace;
    case SDL_SCANCODE_UP:
      return KeyCode::Up;
    case SDL_SCANCODE_DOWN:
      return KeyCode::Down;
    case SDL_SCANCODE_LEFT:
      return KeyCode::Left;
    case SDL_SCANCODE_RIGHT:
      return KeyCode::Right;
    case SDL_SCANCODE_0:
      return KeyCode::Digit0;
    default:
      break;
  }
  // SDL numbers the keys 1 to 9 in a row with 0 after 9, which is why 0 has its own case above.
  // The 3 key is two past SDL_SCANCODE_1 and gives Digit1 + 2; this needs Digit1 to Digit9 to be
  // consecutive in KeyCode.
  if (scancode >= SDL_SCANCODE_1 && scancode <= SDL_SCANCODE_9)
    return static_cast<KeyCode>(static_cast<int>(KeyCode::Digit1) + (scancode - SDL_SCANCODE_1));
  // SDL's scancodes are the USB HID usages the input module keeps its keys by.
  return Input::KeyFromId(static_cast<int>(scancode));
}

// Asked afresh for each touch, so positions stay right after a resize.
Vector2Int SdlEvents::WindowSize() const {
  if (!window_) return fallbackSize_;
  int w = 0, h = 0;
  SDL_GetWindowSize(window_, &w, &h);
  return {w, h};
}

// Returns the finger's pointer id, or -1 for an unknown finger when `create` is false.
int SdlEvents::PointerForFinger(int64_t finger, bool create) {
  if (auto it = fingers_.find(finger); it != fingers_.end()) return it->second;
  if (!create) return -1;
  // The lowest free id from 1, so a lifted finger's id is reused.
  std::set<int> used;
  for (auto& [f, id] : fingers_) used.insert(id);
  // With ids 1 and 3 in use the new finger gets 2. Starting at 1 keeps 0 for the mouse.
  int id = 1;
  while (used.count(id)) ++id;
  fingers_[finger] = id;
  return id;
}

std::vector<AppEvent> SdlEvents::Poll() {
  std::vector<AppEvent> out;
  SDL_Event event;
  while (SDL_PollEvent(&event)) Handle(event, out);
  return out;
}

void SdlEvents::Handle(const SDL_Event& event, std::vector<AppEvent>& out) {
  switch (event.type) {
    case SDL_QUIT:
    case SDL_APP_TERMINATING:
      out.push_back({AppEvent::Kind::Quit, {}});
      break;
    case SDL_APP_WILLENTERBACKGROUND:
      // Going to the background on a phone is reported like a window losing focus, so the
      // application handles both in one way.
      out.push_back({AppEvent::Kind::FocusLost, {}});
      break;
    case SDL_APP_DIDENTERFOREGROUND:
      out.push_back({AppEvent::Kind::FocusGained, {}});
      break;
    case SDL_WINDOWEVENT:
      switch (event.window.event) {
        case SDL_WINDOWEVENT_FOCUS_LOST:
          out.push_back({AppEvent::Kind::FocusLost, {}});
          break;
        case SDL_WINDOWEVENT_FOCUS_GAINED:
          out.push_back({AppEvent::Kind::FocusGained, {}});
          break;
        case SDL_WINDOWEVENT_SIZE_CHANGED:
          out.push_back({AppEvent::Kind::Resized, {event.window.data1, event.window.data2}});
          break;
        case SDL_WINDOWEVENT_EXPOSED:
          // Shown again after it was covered: the next frame is drawn and
          // presented in full, even if the game stands still.
          out.push_back({AppEvent::Kind::Resized, {0, 0}});
          break;
        default:
          break;
      }
      break;
    case SDL_KEYDOWN:
    case SDL_KEYUP: {
      // Auto-repeat is dropped, so holding F11 switches fullscreen once rather than over and over.
      if (event.key.repeat) break;
      KeyCode key = KeyFromScancode(event.key.keysym.scancode);
      bool down = event.type == SDL_KEYDOWN;
      Input::SetKey(key, down);
      if (key == KeyCode::F11 && down) out.push_back({AppEvent::Kind::ToggleFullscreen, {}});
      break;
    }
    case SDL_TEXTINPUT:
      // Typed text comes apart from the key events, since layouts and input methods decide which
      // characters a key yields.
      Input::AddText(event.text.text);
      break;
    case SDL_MOUSEBUTTONDOWN:
    case SDL_MOUSEBUTTONUP:
      // SDL can also report touches as mouse events under this id; without the test one touch
      // would act both as pointer 0 and as a finger.
      if (event.button.which == SDL_TOUCH_MOUSEID || event.button.button != SDL_BUTTON_LEFT) break;
      if (event.type == SDL_MOUSEBUTTONDOWN)
        Input::PointerDown(
            0, {static_cast<float>(event.button.x), static_cast<float>(event.button.y)});
      else
        Input::PointerUp(0,
                         {static_cast<float>(event.button.x), static_cast<float>(event.button.y)});
      break;
    case SDL_MOUSEMOTION:
      if (event.motion.which == SDL_TOUCH_MOUSEID) break;
      // Sent whether or not a button is down, so pointer 0 also follows a hovering mouse.
      Input::PointerMove(0,
                         {static_cast<float>(event.motion.x), static_cast<float>(event.motion.y)});
      break;
    case SDL_MOUSEWHEEL: {
      if (event.wheel.which == SDL_TOUCH_MOUSEID) break;
      // Fractions from touchpads count; "natural" scrolling reports flipped.
      float notches = event.wheel.preciseY;
      if (event.wheel.direction == SDL_MOUSEWHEEL_FLIPPED) notches = -notches;
      int x = 0, y = 0;
      // The wheel is given the mouse's current position, so the notches can go to whatever lies
      // under it.
      SDL_GetMouseState(&x, &y);
      Input::AddWheel({static_cast<float>(x), static_cast<float>(y)}, notches);
      break;
    }
    case SDL_CONTROLLERDEVICEADDED:
      // `which` is a device index here but an instance id in the removal event below, as OpenPad
      // and ClosePad expect.
      OpenPad(event.cdevice.which);
      break;
    case SDL_CONTROLLERDEVICEREMOVED:
      ClosePad(event.cdevice.which);
      break;
    case SDL_CONTROLLERBUTTONDOWN:
    case SDL_CONTROLLERBUTTONUP:
    case SDL_CONTROLLERAXISMOTION:
      Pad(event);
      break;
    case SDL_FINGERDOWN:
      Finger(FingerPhase::Down, event.tfinger.fingerId, {event.tfinger.x, event.tfinger.y});
      break;
    case SDL_FINGERMOTION:
      Finger(FingerPhase::Move, event.tfinger.fingerId, {event.tfinger.x, event.tfinger.y});
      break;
    case SDL_FINGERUP:
      Finger(FingerPhase::Up, event.tfinger.fingerId, {event.tfinger.x, event.tfinger.y});
      break;
    default:
      break;
  }
}

// SDL gives touch positions as fractions of the window: (0.5, 0.25) in a 1280x720 window becomes
// (640, 180), the same units as the mouse events.
void SdlEvents::Finger(FingerPhase phase, int64_t fingerId, Vector2 normalized) {
  Vector2Int size = WindowSize();
  Vector2 at{normalized.x * static_cast<float>(size.x), normalized.y * static_cast<float>(size.y)};
  // Only a finger going down gets a new id; moves and lifts must find an existing one.
  int id = PointerForFinger(fingerId, phase == FingerPhase::Down);
  if (id < 0) return;  // a finger that went down before we started listening
  switch (phase) {
    case FingerPhase::Down:
      Input::PointerDown(id, at);
      break;
    case FingerPhase::Move:
      Input::PointerMove(id, at);
      break;
    case FingerPhase::Up:
      Input::PointerUp(id, at);
      // Forgotten only after PointerUp has used the id, which is then free for the next finger.
      fingers_.erase(fingerId);
      break;
  }
}

// Sends the releases that may never arrive from SDL, such as for a key let go while another window
// had the focus. Controllers stay open.
void SdlEvents::ReleaseAll() {
  for (int k = 1; k < static_cast<int>(KeyCode::Count); ++k)
    Input::SetKey(static_cast<KeyCode>(k), false);
  Input::ReleasePad();
  // Loops over a copy, so the loop holds even if PointerUp changes Input's own list.
  for (const Pointer& p : std::vector<Pointer>(Input::Pointers()))
    if (p.held) Input::PointerUp(p.id, p.position);
  // A finger still touching is unknown from here on: its moves and its lift get -1 and are ignored
  // until it goes down again.
  fingers_.clear();
}

}  // namespace dr
