#pragma once
/// Box2D's contact listener for the world: counts touching fixture contacts
/// per collider pair and records enter, exit and collision events during the
/// step, to be sent after it (the world is locked while it steps).
///
/// A pair is one collider against another, however many fixtures (capsule
/// parts, chain segments) touch: the enter comes at the first touching
/// fixture contact and the exit after the last. Contacts that end while a
/// collider is being rebuilt leave the pair waiting: if it touches again by
/// the end of the next step nothing is sent, otherwise the exit is.
///
/// Pairs are found by a hash of the two colliders: a crowd of shots and
/// monsters keeps thousands of pairs, and every contact begin, end and
/// IsTouching looks one up.
#include <box2d/b2_world_callbacks.h>

#include <cstddef>
#include <functional>
#include <unordered_map>
#include <vector>

#include "engine/core/Math.h"
#include "engine/core/Object.h"

namespace dr {

class Collider2D;
class GameObject;

class ContactTracker : public b2ContactListener {
 public:
  struct Pair {
    Collider2D* a;
    Collider2D* b;
    bool trigger;
    int count;
    bool pendingExit;
    bool ended = false;  ///< a hole in the list until the next Compact
  };
  enum class EventKind { TriggerEnter, TriggerExit, CollisionEnter };
  struct Event {
    EventKind kind;
    Collider2D* a;
    Collider2D* b;
    Vector2 normal;  ///< from a toward b
    Vector2 points[2];
    int pointCount = 0;
    Vector2 velocityA, velocityB;  ///< at the first contact point
    /// The objects of the colliders' bodies when it happened: an exit sent
    /// after a collider left its body still reaches the body's object.
    Ref<GameObject> bodyObjectA, bodyObjectB;
  };

  void BeginContact(b2Contact* contact) override;
  void EndContact(b2Contact* contact) override;

  /// Ends after-rebuild pairs that did not touch again (after a step).
  void ResolvePendingExits();
  /// Ends the waiting pairs of a collider that goes away for good.
  void ResolvePendingExitsOf(const Collider2D* collider);
  /// Drops, without events, every pair and queued event that involves a
  /// collider for which `gone` is true (scene teardown).
  void ForgetColliders(const std::function<bool(const Collider2D*)>& gone);
  bool IsTouching(const Collider2D* a, const Collider2D* b) const;
  /// In order of first touch; skip the ones marked `ended`.
  const std::vector<Pair>& pairs() const { return pairs_; }
  /// Closes the holes ended pairs left once they are a quarter of the list
  /// (not while `pairs()` is being walked).
  void Compact();
  /// Pairs that have not ended.
  size_t liveCount() const { return index_.size(); }
  std::vector<Event>& events() { return events_; }

  int rebuilding = 0;  ///< >0 while colliders are rebuilt
  int silent = 0;      ///< >0 while contacts end without events

 private:
  struct Key {
    const Collider2D* low;
    const Collider2D* high;
    bool operator==(const Key&) const = default;
  };
  struct KeyHash {
    size_t operator()(const Key& k) const;
  };
  static Key KeyOf(const Collider2D* a, const Collider2D* b);

  Pair* Find(const Collider2D* a, const Collider2D* b);
  const Pair* Find(const Collider2D* a, const Collider2D* b) const;
  void Push(Event e);
  /// Sends the exit (of a trigger) and takes the pair out.
  void End(Pair& pair);
  /// Takes the pair out without a word.
  void Drop(Pair& pair);

  std::vector<Pair> pairs_;  // in order of first touch, for a stable callback order
  std::unordered_map<Key, size_t, KeyHash> index_;  // live pairs → place in pairs_
  size_t waiting_ = 0;                              // pairs with pendingExit set
  std::vector<Event> events_;
};

}  // namespace dr
