#pragma once
/// The loading overlay: a full-screen panel with a progress bar and a
/// percentage that loads the next scene in the background.
///
/// The shown percentage climbs by exactly one per frame, from 1 to 100, and
/// never jumps, however fast the scene loads: while the background load is
/// below 90 % it follows the load, then it runs on to 100 one step per frame.
/// The frame after 100 is shown the loaded scene may activate; it replaces
/// the current scene (and the overlay with it) at the end of the next frame.
/// When 91 % is shown the cover (planeTo) appears and fades to opaque in
/// 0.5 s; it starts once per overlay. The fade runs on real time, so going
/// back to the title from a paused game still fades.
///
/// The overlay is its own canvas, drawn over every other one, and its
/// backdrop takes every tap: nothing under it can be pressed while it loads.
#include <memory>
#include <string>

#include "engine/core/Behaviour.h"
#include "engine/core/Object.h"
#include "engine/core/Templates.h"

namespace dr {
class GameObject;
class Transform;
struct AsyncOperation;
namespace ui {
class Slider;
class Text;
}  // namespace ui
}  // namespace dr

class LoadScenes : public dr::Behaviour {
 public:
  dr::Ref<dr::ui::Slider> m_Slider;  ///< progress, 0 … 1
  dr::Ref<dr::ui::Text> m_Text;      ///< progress in percent ("37%")
  dr::Ref<dr::GameObject> planeTo;   ///< the cover; carries a ui::Image

  static constexpr const char* kTemplate = "LoadScenes";
  /// Draws over the game's overlay (its dialogs and fade) and every panel.
  static constexpr int kSortingOrder = 1000;
  static constexpr float kCoverFade = 0.5f;

  /// Starts the loading routine for the scene `loadingName`. An unknown scene
  /// is logged and the overlay removes itself, so the screen is not left
  /// blocked. A second Load on an overlay that is already loading is ignored.
  void Load(std::string loadingName);
  /// Shows `DisplayProgress` percent on the bar and the label; the first
  /// value above 90 starts the cover (WaitTo).
  void SetLoadingPercentage(int DisplayProgress);
  /// Shows the cover and fades its image to its own colour with alpha 1.
  void WaitTo();

  /// The last percentage shown (0 before the first).
  int displayed() const { return shown_; }
  /// How many times the cover was started (0 or 1).
  int coverStarts() const { return coverStarts_; }
  bool loading() const { return static_cast<bool>(operation_); }

  /// The overlay that started the latest load, while it exists.
  static LoadScenes* Current();
  /// True while some overlay is loading a scene: a second scene change must wait.
  static bool Busy();
  /// Builds the overlay from `prefab` (normally Template(kTemplate)) and
  /// loads `sceneName` with it. nullptr when the template is unknown, the
  /// scene is unknown (the overlay then goes again) or a load is already
  /// running (Busy()).
  static LoadScenes* Begin(const dr::Template& prefab, const std::string& sceneName);

  /// Registers the overlay's template kTemplate (again: replaces it).
  static void RegisterTemplate();
  /// Adds the dump key "loading": null without an overlay, else
  /// {"scene", "percent", "coverStarts"}.
  static void RegisterDumpProvider();

  void OnDestroy() override;

 private:
  dr::Routine LoadRoutine(std::string name);
  void Fail(const std::string& name);

  bool isTo = false;
  int shown_ = 0;
  int coverStarts_ = 0;
  std::string scene_;
  std::shared_ptr<dr::AsyncOperation> operation_;
};
