/*
 * Reads and writes the player's settings and key bindings in the main preferences store, driven by
 * two constant tables. Bad stored values are corrected each time they are read and left as they
 * are in the store. Set writes, saves and then pushes the result to the camera, the window and the
 * scene's sound, while Bind and ResetKeys write the whole key set at once.
 */
#include "common/GameSettings.h"

#include <algorithm>

#include "common/AudioManager.h"
#include "common/SceneContext.h"
#include "engine/core/Log.h"
#include "engine/core/WindowControl.h"
#include "engine/io/Preferences.h"
#include "engine/render/CameraShake.h"
#include "engine/script/StateDump.h"

namespace {

using dr::KeyCode;

constexpr std::array<GameSettings::Range, 6> kRanges = {{
    {GameSettings::kMusicVolume, 0, 100, 100},
    {GameSettings::kEffectsVolume, 0, 100, 100},
    {GameSettings::kFullscreen, 0, 1, 0},
    {GameSettings::kUiScale, 90, 150, 100},
    {GameSettings::kCameraShake, 0, 1, 1},
    {GameSettings::kOreMarks, 0, 1, 1},
}};

struct ActionInfo {
  const char* name;
  const char* prefKey;
  KeyCode key;
};
// Rows stand in the order of Action, since Index() picks them by the enum's number; a moved row
// would give an action another's name and key.
constexpr std::array<ActionInfo, GameSettings::kActions> kActionInfo = {{
    {"DriveLeft", "keyDriveLeft", KeyCode::A},
    {"DriveRight", "keyDriveRight", KeyCode::D},
    {"Fly", "keyFly", KeyCode::W},
    {"Drill", "keyDrill", KeyCode::Space},
    {"DrillDown", "keyDrillDown", KeyCode::S},
    {"Menu", "keyMenu", KeyCode::Escape},
}};

const GameSettings::Range* FindRange(const std::string& key) {
  for (const GameSettings::Range& r : kRanges)
    if (key == r.key) return &r;
  return nullptr;
}

// A negative number turns into a huge one here, so the callers' single size check also catches it.
size_t Index(GameSettings::Action a) { return static_cast<size_t>(a); }

// Saves on the calling thread; a failure is only logged, and the new value stays in force in
// memory.
void SaveStore() {
  dr::Preferences& store = dr::Preferences::Main();
  if (!store.Save()) DR_LOG_WARN("settings: could not save {}", store.Path());
}

}  // namespace

const std::array<GameSettings::Range, 6>& GameSettings::Ranges() { return kRanges; }

int GameSettings::Get(const std::string& key) {
  const Range* r = FindRange(key);
  if (!r) return 0;
  // A stored musicVolume of 250 reads as 100, a uiScale of 40 as 90.
  return std::clamp(dr::Preferences::Main().GetInt(r->key, r->fallback), r->min, r->max);
}

bool GameSettings::Set(const std::string& key, int value) {
  const Range* r = FindRange(key);
  if (!r) return false;
  dr::Preferences::Main().SetInt(r->key, std::clamp(value, r->min, r->max));
  SaveStore();
  Apply();
  if (AudioManager* audio = SceneContext::Active().audio.Get()) audio->ApplyVolumes();
  return true;
}

std::array<KeyCode, GameSettings::kActions> GameSettings::Keys() {
  const dr::Preferences& store = dr::Preferences::Main();
  std::array<KeyCode, kActions> keys{};
  for (size_t i = 0; i < keys.size(); ++i) {
    const ActionInfo& info = kActionInfo[i];
    const KeyCode stored = store.HasKey(info.prefKey)
                               ? dr::Input::KeyFromId(store.GetInt(info.prefKey))
                               : KeyCode::None;
    keys[i] = stored == KeyCode::None || stored == KeyCode::F11 ? info.key : stored;
  }
  // Defaults filled in above can collide too: with Fly stored as A and nothing stored for
  // DriveLeft, both are A, and all six actions fall back.
  for (size_t i = 0; i < keys.size(); ++i)
    for (size_t j = i + 1; j < keys.size(); ++j)
      if (keys[i] == keys[j]) {
        // A file edited by hand (or half from another version): the keys as
        // shipped are the only set known to be whole.
        std::array<KeyCode, kActions> defaults{};
        for (size_t k = 0; k < keys.size(); ++k) defaults[k] = kActionInfo[k].key;
        return defaults;
      }
  return keys;
}

// All actions are written, so after one Bind even those that ran on defaults have a stored key.
void GameSettings::StoreKeys(const std::array<KeyCode, kActions>& keys) {
  dr::Preferences& store = dr::Preferences::Main();
  for (size_t i = 0; i < keys.size(); ++i)
    store.SetInt(kActionInfo[i].prefKey, dr::Input::KeyId(keys[i]));
  SaveStore();
}

KeyCode GameSettings::Key(Action action) {
  if (Index(action) >= kActionInfo.size()) return KeyCode::None;
  return Keys()[Index(action)];
}

bool GameSettings::Bind(Action action, KeyCode key) {
  if (Index(action) >= kActionInfo.size() || key == KeyCode::None || key == KeyCode::F11 ||
      dr::Input::KeyId(key) == 0)
    return false;
  std::array<KeyCode, kActions> keys = Keys();
  const KeyCode old = keys[Index(action)];
  // Runs before the new key is set, or it would turn that one back too. With Fly on W and
  // DriveLeft on A, binding Fly to A gives DriveLeft W, then Fly A.
  for (KeyCode& k : keys)
    if (k == key) k = old;  // the action that had it takes the old key
  keys[Index(action)] = key;
  StoreKeys(keys);
  return true;
}

// Writes the defaults out instead of removing the stored entries.
void GameSettings::ResetKeys() {
  std::array<KeyCode, kActions> keys{};
  for (size_t i = 0; i < keys.size(); ++i) keys[i] = kActionInfo[i].key;
  StoreKeys(keys);
}

KeyCode GameSettings::DefaultKey(Action action) {
  return Index(action) < kActionInfo.size() ? kActionInfo[Index(action)].key : KeyCode::None;
}

const char* GameSettings::ActionName(Action action) {
  return Index(action) < kActionInfo.size() ? kActionInfo[Index(action)].name : "";
}

const char* GameSettings::ActionPrefKey(Action action) {
  return Index(action) < kActionInfo.size() ? kActionInfo[Index(action)].prefKey : "";
}

void GameSettings::Apply() {
  dr::CameraShake::SetEnabled(Get(kCameraShake) == 1);
  dr::WindowControl::SetFullscreen(Get(kFullscreen) == 1);
}

void GameSettings::RegisterDumpProvider() {
  // Captures nothing and reads the store anew on each call, so the values come out corrected, as
  // Get and Keys give them.
  dr::StateDump::AddProvider("settings", [] {
    nlohmann::ordered_json out;
    for (const Range& r : kRanges) out[r.key] = Get(r.key);
    nlohmann::ordered_json keys;
    const auto bound = Keys();
    for (size_t i = 0; i < bound.size(); ++i)
      keys[kActionInfo[i].name] = dr::Input::KeyName(bound[i]);
    out["keys"] = keys;
    return out;
  });
}
