/*
 * Spawns monsters in timed waves. StartCreate launches a coroutine that calls CreateMaster once
 * per monster, and CreateMaster parents the result to the nest, which is what GetMasterLifeCount
 * relies on.
 */
#include "monsters/MasterMather.h"

#include "engine/core/GameObject.h"
#include "engine/core/Random.h"
#include "monsters/BaseMaster.h"

void MasterMather::Start() {
  if (open) StartCreate();
}

void MasterMather::StartCreate() { StartCoroutine(CreateMasterRoutine()); }

dr::Routine MasterMather::CreateMasterRoutine() {
  do {
    if (isShuaxing)
      co_await dr::WaitForSeconds(dr::Random::Range(shuaxingMinTime, shuaxingMaxTime));
    for (int i = 0; i < count; ++i) {
      CreateMaster();
      // With time 2 and count 4 the gap is 0.5 s; a count of 0 skips the loop, so nothing divides
      // by it.
      co_await dr::WaitForSeconds(time / static_cast<float>(count));
    }
  } while (isShuaxing);
}

dr::GameObject* MasterMather::CreateMaster() {
  if (allMaster.empty()) return nullptr;
  const int n = static_cast<int>(allMaster.size());
  if (isRand) masterIndex = dr::Random::Range(0, n);
  if (masterIndex < 0 || masterIndex >= n) masterIndex = 0;
  dr::GameObject* monster = dr::Instantiate(allMaster[masterIndex], transform()->position(), 0);
  masterIndex = masterIndex + 1 >= n ? 0 : masterIndex + 1;
  if (!monster) return nullptr;
  monster->transform()->SetParent(transform(), true);
  if (BaseMaster* m = monster->GetComponent<BaseMaster>()) {
    m->follow = follow;
    // A range of 5 ends up between 4 and 5, so a wave does not stop at one distance.
    m->atkRadius -= dr::Random::Range(0.f, m->atkRadius / 5);
  }
  return monster;
}

int MasterMather::GetMasterLifeCount() const {
  return static_cast<int>(transform()->children().size());
}
