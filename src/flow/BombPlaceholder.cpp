/*
 * Awake schedules the removal and Start runs a coroutine that toggles the sprite's alpha.
 */
#include "flow/BombPlaceholder.h"

#include "engine/core/GameObject.h"
#include "engine/core/Routine.h"
#include "engine/render/SpriteRenderer.h"

void BombPlaceholder::Awake() { dr::Object::Destroy(gameObject(), lifetime); }

void BombPlaceholder::Start() { StartCoroutine(Blink()); }

dr::Routine BombPlaceholder::Blink() {
  auto* sprite = GetComponent<dr::SpriteRenderer>();
  float left = lifetime;
  bool dim = false;
  while (sprite) {
    // With the defaults, 14 waits of 0.25 bring left to 1.5, then waits last 0.125.
    const float wait = left > hurryTime ? blinkInterval : blinkInterval / 2;
    co_await dr::WaitForSeconds(wait);
    left -= wait;
    dim = !dim;
    sprite->color.a = dim ? dimAlpha : 1.f;
  }
}
