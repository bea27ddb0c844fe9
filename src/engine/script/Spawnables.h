#pragma once
/// The names the script command `spawn NAME X Y` can create: a registry of
/// template names (see Templates.h) that any game module adds its own to with
/// one line, `Spawnables::Add("Monster_Crawler");`.
///
/// Install() registers the verb `spawn NAME X Y` and the dump key `templates`
/// (every name, sorted). Spawn() builds the named template at (x, y, 0) in the
/// active scene with no parent and no rotation, then runs the name's optional
/// after-spawn step (what a scene would set on the object, e.g. a target).
/// A name whose template is not registered when spawned is an error, not a
/// crash: the script stops with a message.
#include <functional>
#include <string>
#include <vector>

namespace dr {

class GameObject;

class Spawnables {
 public:
  using AfterSpawn = std::function<void(GameObject& spawned)>;

  /// Adds `name` (the template of that name is built), or replaces its step.
  static void Add(const std::string& name, AfterSpawn after = {});
  static void Remove(const std::string& name);
  static bool Has(const std::string& name);
  /// Every name, sorted.
  static std::vector<std::string> Names();
  /// Forgets every name (tests).
  static void Clear();

  /// The new object, or nullptr with `error` set.
  static GameObject* Spawn(const std::string& name, float x, float y, std::string& error);

  /// Adds the script verb `spawn` and the dump key `templates`.
  static void Install();
};

}  // namespace dr
