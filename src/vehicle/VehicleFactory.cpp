/*
 * Assembles the vehicle from small helpers and hands the parts to a PlayerController.
 * RegisterTemplates stores builders under names, and a stored builder runs Build for the whole rig
 * or BuildVisual for one component. Build adds the controller before the drill effects, the pickup
 * area and the explosion, because those helpers write what they create into its fields or link
 * back to it. Sprites are looked up in the atlas while building, so one that is not there by then
 * stays unset.
 */
#include "vehicle/VehicleFactory.h"

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Templates.h"
#include "engine/physics/BoxCollider2D.h"
#include "engine/physics/CircleCollider2D.h"
#include "engine/physics/LayerMask.h"
#include "engine/physics/Rigidbody2D.h"
#include "engine/render/Animator.h"
#include "engine/render/ParticleEmitter.h"
#include "engine/render/SpriteAtlas.h"
#include "engine/render/SpriteRenderer.h"
#include "vehicle/CarCompFoot.h"
#include "vehicle/CarCompHead.h"
#include "vehicle/CarCompTail.h"
#include "vehicle/GetOre.h"
#include "vehicle/OreCollect.h"
#include "vehicle/PlayerController.h"
#include "vehicle/VehicleArt.h"

namespace {

using Days = CarCompAssets::Days;

// Mount points in the vehicle's frame (facing +x), so the visuals sit on the body.
constexpr dr::Vector3 kFlyMount{0, 0.43f, 0};
constexpr dr::Vector3 kTailMount{-0.5f, 0.06f, 0};
constexpr dr::Vector3 kBodyMount{0, 0.02f, 0};
constexpr dr::Vector3 kHeadMount{0, 0, 0};  // turns about the centre
constexpr dr::Vector3 kFootMount{0, -0.3f, 0};
// Measured from the head visual's own root, not from the vehicle.
constexpr dr::Vector3 kHeadVisual{0.45f, 0, 0};

// Draw order on the vehicle's sorting layer: wheels and tail behind the hull,
// the drill in front, the flash and dust over everything.
constexpr int kOrderBack = 10, kOrderBody = 11, kOrderHead = 12, kOrderFx = 14;

// A negative layer number, for a name that is not found, becomes layer 0.
void Tag(dr::GameObject& go) {
  go.tag = "Player";
  go.layer = dr::LayerMask::NameToLayer("Player");
  if (go.layer < 0) go.layer = 0;
}

// The position is local to the root, so the mount moves with the vehicle. It gets the same tag and
// layer as the root.
dr::GameObject* Mount(dr::GameObject& root, const char* name, dr::Vector3 at) {
  dr::GameObject* m = dr::GameObject::Create(name, root.transform());
  m->transform()->localPosition = at;
  Tag(*m);
  return m;
}

// The renderer is added even when the atlas lacks the name, so callers can use the result without
// a null check.
dr::SpriteRenderer* Sprite(dr::GameObject& go, const std::string& name, int order) {
  auto* r = go.AddComponent<dr::SpriteRenderer>();
  if (dr::SpriteAtlas::Has(name)) r->sprite = dr::SpriteAtlas::Get(name);
  r->SetSortingLayerName(VehicleFactory::kSortingLayer);
  r->sortingOrder = order;
  return r;
}

// The count comes from the component's slot, the names from its visual, so the frames painted by
// VehicleArt must follow the same two rules.
std::vector<std::string> Frames(const CarCompAssets& c) {
  std::vector<std::string> frames;
  for (int f = 0; f < VehicleArt::FrameCount(c.type); ++f)
    frames.push_back(VehicleArt::FrameName(c.visual, f));
  return frames;
}

void AddBody(dr::GameObject& root, const VehicleTuning& t) {
  auto* body = root.AddComponent<dr::Rigidbody2D>();
  body->SetBodyType(dr::RigidbodyType2D::Kinematic);  // inert until the opening fade ends
  body->SetMass(t.mass);
  body->SetLinearDrag(t.linearDrag);
  body->SetGravityScale(t.gravityScale);
  body->SetFreezeRotation(true);
  auto* box = root.AddComponent<dr::BoxCollider2D>();
  // Rounded corners slide over tile seams; the radius is part of the outer size.
  box->SetSize({t.bodyWidth - 2 * t.cornerRadius, t.bodyHeight - 2 * t.cornerRadius});
  // Gives back on each side what the size left out: a body 0.9 wide with radius 0.05 gets a 0.8
  // box and measures 0.9 again.
  box->SetEdgeRadius(t.cornerRadius);
  box->SetOffset({0, t.bodyOffsetY});
  // Changes a copy and sets it back, so the material's other values stay as they were.
  dr::PhysicsMaterial2D material = box->sharedMaterial();
  material.friction = t.friction;
  material.bounciness = 0;
  box->SetSharedMaterial(material);
}

// Renderer and animator both start disabled, so nothing shows until they are enabled through the
// controller's two fields set at the end.
void AddExplosion(dr::GameObject& root, PlayerController& pc) {
  // On the vehicle itself: it stays visible while the children are hidden.
  auto* boom = Sprite(root, std::string(VehicleArt::kBoomPrefix) + "0", kOrderFx + 1);
  boom->SetEnabled(false);
  auto* animator = root.AddComponent<dr::Animator>();
  animator->target = boom;
  std::vector<std::string> frames;
  for (int f = 0; f < VehicleArt::kBoomFrames; ++f)
    frames.push_back(VehicleArt::kBoomPrefix + std::to_string(f));
  animator->AddState("Boom", frames, 12, false);
  // The callback holds a Ref and resolves it when the event fires, so it does nothing if the
  // controller is gone by then.
  dr::Ref<PlayerController> self(&pc);
  // Frame indices start at 0, so with 6 frames the event sits on index 5, the last picture.
  animator->AddEvent("Boom", VehicleArt::kBoomFrames - 1, [self] {
    if (PlayerController* p = self.Get()) p->GameOverSet();
  });
  animator->SetEnabled(false);
  pc.gameOverSpriteRenderer = boom;
  pc.gameOverAnimator = animator;
}

void AddDrillFx(dr::GameObject& root, PlayerController& pc) {
  dr::GameObject* dig = Mount(root, "Dig", {PlayerController::kDrillTip, 0, 0});
  pc.Dig = Sprite(*dig, VehicleArt::kDig, kOrderFx);
  // Starts with alpha 0: the flash object is active but cannot be seen until its colour changes.
  pc.Dig->color = {1, 1, 1, 0};

  dr::GameObject* dust = Mount(root, "Dust", {PlayerController::kDrillTip, 0, 0});
  auto* emitter = dust->AddComponent<dr::ParticleEmitter>();
  emitter->rate = 45;
  emitter->lifetime = 0.35f;
  emitter->speedMin = 0.8f;
  emitter->speedMax = 2.4f;
  emitter->spread = 110;
  emitter->gravity = {0, -5};
  emitter->startColor = dr::Color::Rgba8(176, 136, 96);
  emitter->endColor = dr::Color::Rgba8(120, 100, 80, 0);
  emitter->startSize = 0.2f;
  emitter->endSize = 0.06f;
  emitter->maxParticles = 96;
  if (dr::SpriteAtlas::Has(VehicleArt::kDust))
    emitter->sprite = dr::SpriteAtlas::Get(VehicleArt::kDust);
  emitter->SetSortingLayerName(VehicleFactory::kSortingLayer);
  emitter->sortingOrder = kOrderFx;
  pc.particle = emitter;
}

void AddPickupArea(dr::GameObject& root, PlayerController& pc, const VehicleTuning& t) {
  dr::GameObject* area = Mount(root, "Collect", {0, 0, 0});
  // Pickups pass through the rig's body (a refused one must not wedge it on
  // top of itself), so only this area, on its own layer, meets them.
  const int collect = dr::LayerMask::NameToLayer("Collect");
  // Without a "Collect" layer the area keeps the one Mount gave it.
  if (collect >= 0) area->layer = collect;
  auto* trigger = area->AddComponent<dr::CircleCollider2D>();
  trigger->SetRadius(t.pickupRadius);
  // A trigger reports overlaps without pushing, so the area can be wider than the body and not
  // block the rig.
  trigger->SetIsTrigger(true);
  area->AddComponent<OreCollect>()->player = &pc;
}

}  // namespace

// The root itself carries the body, collider, controller and explosion. Mounts, drill effects and
// pickup area are children, so hiding them leaves the explosion's renderer alone.
PlayerController* VehicleFactory::Build(dr::GameObject& root, const VehicleTuning& t) {
  dr::Engine::ConstructionScope scope;
  Tag(root);
  AddBody(root, t);
  auto* pc = root.AddComponent<PlayerController>();
  pc->tuning = t.Drive();
  pc->getOrePrb = dr::Template(GetOre::kTemplate);
  if (dr::SpriteAtlas::Has(VehicleArt::kHeart))
    pc->hartSprite = dr::SpriteAtlas::Get(VehicleArt::kHeart);

  pc->Fly = Mount(root, "Fly", kFlyMount);
  pc->Fly->SetActive(false);  // shown only while flying
  pc->Tail = Mount(root, "Tail", kTailMount);
  pc->Body = Mount(root, "Body", kBodyMount);
  pc->Head = Mount(root, "Head", kHeadMount);
  pc->Foot = Mount(root, "Foot", kFootMount);
  AddDrillFx(root, *pc);
  AddPickupArea(root, *pc, t);
  AddExplosion(root, *pc);
  return pc;
}

// The slot decides which animator and behaviour the visual gets. Except for the head, the sprite
// sits on the root itself.
void VehicleFactory::BuildVisual(dr::GameObject& root, const CarCompAssets& c) {
  const std::vector<std::string> frames = Frames(c);
  switch (c.type) {
    case Days::Head: {
      // The cone sits ahead of the centre the head mount turns about.
      dr::GameObject* cone = dr::GameObject::Create("Cone", root.transform());
      // Turning the root by 90 degrees swings the cone from (0.45, 0) to (0, 0.45), so it points
      // down the new direction without being moved itself.
      cone->transform()->localPosition = kHeadVisual;
      auto* sprite = Sprite(*cone, c.visual, kOrderHead);
      auto* animator = root.AddComponent<dr::Animator>();
      // Set explicitly because the renderer is on the child, while the animator is on the root.
      animator->target = sprite;
      animator->AddState(CarCompHead::kState, frames, 18, true);
      animator->SetEnabled(false);
      auto* head = root.AddComponent<CarCompHead>();
      head->spriteRenderer = sprite;
      head->reset = true;
      break;
    }
    case Days::Tail: {
      Sprite(root, c.visual, kOrderBack);
      auto* animator = root.AddComponent<dr::Animator>();
      // Shares the head's state name, so a change to CarCompHead::kState reaches the tail as well.
      animator->AddState(CarCompHead::kState, frames, 10, true);
      animator->SetEnabled(false);
      root.AddComponent<CarCompTail>()->reset = true;
      break;
    }
    case Days::Foot: {
      Sprite(root, c.visual, kOrderBack);
      auto* animator = root.AddComponent<dr::Animator>();
      animator->AddState("Roll", frames, 12, true);
      // Unlike the head's and tail's, this animator stays enabled; speed 0 holds the wheels still
      // until the speed is raised.
      animator->speed = 0;
      root.AddComponent<CarCompFoot>();
      break;
    }
    case Days::Fly: {
      Sprite(root, c.visual, kOrderBody);
      root.AddComponent<dr::Animator>()->AddState("Spin", frames, 20, true);
      break;
    }
    default:
      Sprite(root, c.visual, kOrderBody);
      break;
  }
}

void VehicleFactory::PaintArt(const std::vector<CarCompAssets>& catalogue) {
  VehicleArt::Paint(catalogue);
}

void VehicleFactory::RegisterTemplates(const std::vector<CarCompAssets>& catalogue,
                                       const VehicleTuning& tuning) {
  GetOre::RegisterTemplate();
  for (const CarCompAssets& c : catalogue) {
    // A component without a template name is registered under its visual's name, so those names
    // must not clash with other templates.
    const std::string name = c.template_.name().empty() ? c.visual : c.template_.name();
    // The entry is captured by value, so the builder does not depend on the caller's catalogue
    // staying alive. The tuning below is copied for the same reason.
    dr::Template::Register(name, [c](dr::GameObject& root) { BuildVisual(root, c); });
  }
  dr::Template::Register(kTemplate, [tuning](dr::GameObject& root) { Build(root, tuning); });
}
