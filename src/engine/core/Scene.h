#pragma once
/// A scene owns its game objects. The engine keeps the active scene and a
/// persistent one for objects that outlive scene changes.
///
/// A scene also keeps one context for the game: what its objects use of each
/// other (the game's SceneContext), made on the first Context<C>() and kept
/// until every object of the scene is gone. A game has one kind of context;
/// asking for another kind of the same scene is a bug and aborts.
#include <cstdlib>
#include <memory>
#include <string>
#include <vector>

namespace dr {

class GameObject;

class Scene {
 public:
  explicit Scene(std::string name);
  ~Scene();
  Scene(const Scene&) = delete;
  Scene& operator=(const Scene&) = delete;

  const std::string& name() const { return name_; }
  /// A new, active, parentless object owned by this scene.
  GameObject* NewObject(std::string name);
  /// Objects without a parent, in creation order.
  std::vector<GameObject*> RootObjects() const;
  /// Every live object (creation order).
  std::vector<GameObject*> AllObjects() const;
  /// Live objects in the scene.
  size_t ObjectCount() const { return live_; }
  /// Destroys every object now (their OnDestroy callbacks run).
  void DestroyAll();
  /// Moves a root object (with its subtree) from another scene into this one.
  void Adopt(GameObject* root);

  /// The scene's context of kind C, made (default-constructed) on first ask.
  template <class C>
  C& Context() {
    if (!context_) {
      context_ = std::make_shared<C>();
      contextKind_ = &KindOf<C>;
    } else if (contextKind_ != &KindOf<C>) {
      std::abort();
    }
    return *static_cast<C*>(context_.get());
  }

 private:
  template <class C>
  static void KindOf() {}

  friend class GameObject;
  friend class Engine;
  /// Hands a destroyed object to the engine, which frees it at the end of the frame.
  void Release(GameObject* object);
  std::unique_ptr<GameObject> Take(GameObject* object);
  void Put(std::unique_ptr<GameObject> object);
  /// Moves `top` and its descendants here, leaving the hierarchy as it is.
  void AdoptTree(GameObject* top);
  /// Closes the gaps left by objects taken out (end of frame).
  void Compact();

  std::string name_;
  /// Declared before the objects, so it outlives them when the scene goes
  /// (their OnDestroy may still read it).
  std::shared_ptr<void> context_;
  void (*contextKind_)() = nullptr;
  /// Creation order; nullptr where an object left (until Compact).
  std::vector<std::unique_ptr<GameObject>> objects_;
  size_t live_ = 0;
  bool holes_ = false;
};

}  // namespace dr
