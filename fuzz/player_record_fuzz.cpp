// Feeds arbitrary text to the player record reader, then does with what it
// accepts what the game does on the main loop: prepares it against the
// shipped component catalogue and derives the rig's stats and position.
// Whatever it accepts must write back to a text that reads to the same text.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>

#include "common/SceneContext.h"
#include "data/AllCarComp.h"
#include "data/PlayerData.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/io/JsonRecord.h"
#include "support/SourcePaths.h"

namespace {
void Setup() {
  dr::Log::SetConsoleLevel(spdlog::level::off);
  auto* catalogue = dr::GameObject::Create("AllCarComp")->AddComponent<AllCarComp>();
  catalogue->carCompAssets =
      AllCarComp::LoadCatalogue(dr::test::ContentFile("economy/components.json"));
  SceneContext::Active().components = catalogue;
}
}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  static bool ready = (Setup(), true);
  (void)ready;
  std::string_view text(reinterpret_cast<const char*>(data), size);
  std::optional<PlayerData> record = dr::ParseRecord<PlayerData>(text);
  if (!record) return 0;
  const std::string written = dr::ToJson(*record);
  std::optional<PlayerData> again = dr::ParseRecord<PlayerData>(written);
  if (!again || dr::ToJson(*again) != written) std::abort();

  record->Init();
  volatile double sink = record->GetLifeMax() + record->GetOliMax() + record->GetItemMax() +
                         record->GetRunSpeed() + record->GetFlyForce() + record->GetDef() +
                         record->GetDecOli() + record->GetAtk();
  const dr::Vector3 at = PlayerData::PositionParse(record->space);
  sink = sink + at.x + at.y + at.z;
  (void)PlayerData::PositionText(at);
  return 0;
}
