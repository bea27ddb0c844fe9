/*
 * Hands the whole lifetime to one delayed Destroy, without per-frame work.
 */
#include "monsters/MasterDiePr.h"

#include "engine/core/GameObject.h"

void MasterDiePr::Start() { dr::Object::Destroy(gameObject(), kLifeTime); }
