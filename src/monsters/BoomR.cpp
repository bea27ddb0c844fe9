/*
 * Damage reaches Hit by two routes: one box query made in Start, and trigger callbacks that arrive
 * until the coroutine destroys the object. Both pass through the shared `masters` list, so it does
 * not matter which route finds a monster first.
 */
#include "monsters/BoomR.h"

#include <algorithm>

#include "common/AudioManager.h"
#include "common/SceneContext.h"
#include "engine/core/Routine.h"
#include "engine/physics/Collider2D.h"
#include "engine/physics/Physics2D.h"
#include "engine/render/SpriteAnimation.h"
#include "monsters/BaseMaster.h"

void BoomR::Start() {
  HitArea();
  StartCoroutine(Animate());
}

void BoomR::HitArea() {
  const dr::Vector3 at = transform()->position();
  std::vector<dr::Collider2D*> found;
  dr::Physics2D::OverlapBoxAll({at.x, at.y}, area, dr::Physics2D::kAllLayers,
                               dr::Physics2D::Triggers::Include, found);
  for (dr::Collider2D* c : found)
    if (c->gameObject() != gameObject()) Hit(c->gameObject());
}

dr::Routine BoomR::Animate() {
  if (auto* animation = GetComponent<dr::SpriteAnimation>()) animation->Play();
  PlayAudio();
  // The wait runs even without an animation component, so `duration` alone decides how long the
  // trigger can still hit.
  co_await dr::WaitForSeconds(duration);
  Remove();
}

void BoomR::OnTriggerEnter2D(dr::Collider2D* other) {
  if (other) Hit(other->gameObject());
}

void BoomR::Hit(dr::GameObject* object) {
  // The tag is read from the collider's own object, before the parent search.
  if (!object->CompareTag("Master")) return;
  // A monster's parts may carry colliders of their own: the hit goes to the
  // monster, once.
  BaseMaster* monster = object->GetComponentInParent<BaseMaster>();
  if (!monster) return;
  dr::Ref<dr::GameObject> who(monster->gameObject());
  if (std::find(masters->begin(), masters->end(), who) != masters->end()) return;
  // Listed before the damage, so a repeat contact stops at the search above even if this hit
  // kills.
  masters->push_back(who);
  monster->BeAtk(atk);
}

void BoomR::PlayAudio() {
  if (AudioManager* audio = SceneContext::Of(*this).audio.Get()) audio->PlayBoomAudio();
}

void BoomR::Remove() { dr::Object::Destroy(gameObject()); }
