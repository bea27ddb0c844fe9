#pragma once
/// A game object's layer (0-31, see PhysicsLayers). It reads and is written
/// like a plain int; a write that changes it tells the one watcher at once
/// (the physics files the object's colliders under their new layer, so a
/// query by layer sees the change before the next step).
namespace dr {

class GameObject;

class ObjectLayer {
 public:
  using Watcher = void (*)(GameObject& object, int before);

  explicit ObjectLayer(GameObject* owner) : owner_(owner) {}
  ObjectLayer(const ObjectLayer&) = delete;
  /// Takes the other object's layer (the value, not the owner).
  ObjectLayer& operator=(const ObjectLayer& other) { return *this = other.value_; }
  ObjectLayer& operator=(int layer) {
    if (layer != value_) Change(layer);
    return *this;
  }
  operator int() const { return value_; }  // NOLINT: reads as the int it stands for

  /// The function told about every change (nullptr: nobody).
  static void SetWatcher(Watcher watcher);

 private:
  void Change(int layer);

  GameObject* owner_;
  int value_ = 0;
};

}  // namespace dr
