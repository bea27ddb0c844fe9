/*
 * Moves an ore pickup into the player's record: filter by layer, check for room, book the piece,
 * show its label, then give the pickup back to the pool.
 */
#include "vehicle/OreCollect.h"

#include "common/SceneContext.h"
#include "engine/core/GameObject.h"
#include "engine/core/Templates.h"
#include "engine/core/Time.h"
#include "engine/physics/Collider2D.h"
#include "engine/physics/LayerMask.h"
#include "vehicle/GetOre.h"
#include "vehicle/PlayerController.h"
#include "vehicle/VehicleServices.h"
#include "world/GoodsItemAssets.h"
#include "world/OreController.h"
#include "world/OreData.h"
#include "world/OreMarks.h"

int OreCollect::Load(const PlayerController& player) { return player.data.GetLoad(); }

void OreCollect::OnTriggerEnter2D(dr::Collider2D* other) {
  if (!other || !player) return;
  dr::GameObject* entering = other->gameObject();
  if (entering->layer != dr::LayerMask::NameToLayer("Ore")) return;
  // Tested before anything changes, so a refused pickup stays as it was; with a maximum of 10, a
  // load of 10 is already full.
  if (Load(*player) >= player->data.GetItemMax()) {
    VehicleServices::Tips(kFullTip);
    return;
  }
  auto* ore = entering->GetComponentInParent<OreController>();
  if (!ore || !ore->item) return;  // not a pickup handed out by the ore pool
  const int kind = ore->item->id;
  VehicleServices::PlayCoinAudio();
  if (PlayerOreData* held = player->data.GetOreById(kind)) {
    held->num += 1;
  } else {
    player->data.ores.push_back({kind, 1});
  }
  dr::GameObject* pickup = ore->gameObject();
  const uint64_t frame = dr::Time::frameCount();
  // Starts again at 0 in a new frame: three pieces taken in one frame get labels 0, 0.5 and 1 unit
  // up.
  labelsInFrame_ = frame == labelFrame_ ? labelsInFrame_ + 1 : 0;
  labelFrame_ = frame;
  const dr::Vector3 at =
      pickup->transform()->position() + dr::Vector3{0, kLabelStep * labelsInFrame_, 0};
  if (dr::GameObject* label = dr::Instantiate(player->getOrePrb, at, 0))
    if (auto* text = label->GetComponent<GetOre>()) text->Init(OreMarks::Piece(*ore->item), 1);
  // Comes last because the label above still reads the pickup's position and item.
  if (OreData* ores = SceneContext::Of(*this).ores.Get()) ores->Remove(pickup);
}
