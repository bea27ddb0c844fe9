/*
 * Runs a blast effect for a fixed time while its trigger passes damage to the monsters it meets,
 * using the shared list to skip repeats.
 */
#include "monsters/BoomR.h"

#include <algorithm>

#include "common/AudioManager.h"
#include "engine/core/Routine.h"
#include "engine/physics/Collider2D.h"
#include "engine/render/SpriteAnimation.h"
#include "monsters/BaseMaster.h"

void BoomR::Start() { StartCoroutine(Animate()); }

dr::Routine BoomR::Animate() {
  if (auto* animation = GetComponent<dr::SpriteAnimation>()) animation->Play();
  PlayAudio();
  // This wait alone times the removal, so the effect also goes when it has no SpriteAnimation.
  co_await dr::WaitForSeconds(duration);
  Remove();
}

void BoomR::OnTriggerEnter2D(dr::Collider2D* other) {
  if (!other) return;
  dr::GameObject* object = other->gameObject();
  // A monster's parts may carry colliders of their own: the hit goes to the monster.
  if (!object->CompareTag("Master")) return;
  if (std::find(masters->begin(), masters->end(), dr::Ref<dr::GameObject>(object)) !=
      masters->end())
    return;
  // Listed before the damage, and even when no BaseMaster is found, so later contacts stop at the
  // search.
  masters->emplace_back(object);
  if (BaseMaster* monster = object->GetComponentInParent<BaseMaster>()) monster->BeAtk(atk);
}

void BoomR::PlayAudio() {
  if (AudioManager* audio = AudioManager::Instance) audio->PlayBoomAudio();
}

void BoomR::Remove() { dr::Object::Destroy(gameObject()); }
