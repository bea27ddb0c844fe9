#pragma once
/// The script's view of the UI: what is on screen for dumps, and the player
/// actions a script performs on widgets found by object name. Each action
/// returns false with `error` set when no fitting widget is shown. A widget's
/// name may be a path "A/B": the widget named B inside the object named A at
/// any depth (more parts name further ancestors, outermost first).
#include <string>
#include <utility>
#include <vector>

namespace dr {

class GameObject;

class UiState {
 public:
  /// Names of the shown, interactable buttons, topmost first.
  static std::vector<std::string> InteractableButtonNames();
  /// (object name, text) of every shown label, topmost first.
  static std::vector<std::pair<std::string, std::string>> ShownLabels();
  /// The dump's keys for `objects` (in hierarchy order, top of a list
  /// first), one per object: its name where no other object in the list has
  /// it; else its parent's name, "/", its name ("DetailLines/Line"); and
  /// where that repeats too, "#" and its place among those, from 0
  /// ("DetailLines/Line#5" the sixth line).
  static std::vector<std::string> DumpKeys(const std::vector<const GameObject*>& objects);
  /// The dump's labels: (key, text) of every shown label. Each label is
  /// listed under its name (the topmost of a name wins, as always) and, when
  /// its name repeats, under its DumpKeys key as well, so every shown text
  /// can be read.
  static std::vector<std::pair<std::string, std::string>> LabelEntries();

  /// Clicks the topmost shown, interactable button named `name`.
  static bool Click(const std::string& name, std::string& error);
  /// Holds that button down until Release.
  static bool Press(const std::string& name, std::string& error);
  /// Lets go of a button held by Press (even if it was hidden since).
  static bool Release(const std::string& name, std::string& error);
  /// Deflects the shown stick `name` (0, 0 lets it go).
  static bool Stick(const std::string& name, float x, float y, std::string& error);
  /// Types `text` into the shown input field `name`, as a player would.
  static bool Type(const std::string& name, const std::string& text, std::string& error);
  /// Moves the shown, interactable slider `name` to `value` (brought into
  /// its range, and to a whole number if it takes only those), as a player
  /// dragging its handle would: its listeners hear the change.
  static bool Slide(const std::string& name, float value, std::string& error);
  /// Adds the script command `slide NAME VALUE` (Slide), VALUE a number.
  static void AddSlideVerb();
  /// Forgets held buttons (a new run).
  static void Reset();
};

}  // namespace dr
