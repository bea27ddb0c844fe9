/*
 * Turns the catalogue's projectile, monster and nest kinds into named templates whose build
 * functions assemble the finished objects. Register() stores a copy of the catalogue, then ties a
 * function to each template name; that function gets a root object and adds components, children
 * and the values of its kind. Kinds refer to each other by template name: a monster to its bullet
 * and death effect, a nest to its monsters. The stored catalogue is shared state, read again while
 * a nest is built, so it must be filled before that. BuildBase() stands apart and creates the
 * player's base directly, without a template of its own.
 */
#include "monsters/MonsterFactory.h"

#include <algorithm>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Templates.h"
#include "engine/physics/BoxCollider2D.h"
#include "engine/physics/LayerMask.h"
#include "engine/physics/Rigidbody2D.h"
#include "engine/render/Animator.h"
#include "engine/render/ParticleEmitter.h"
#include "engine/render/SpriteAtlas.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/script/Spawnables.h"
#include "engine/ui/Text.h"
#include "monsters/BoxMaster.h"
#include "monsters/HartBuild.h"
#include "monsters/MasterDiePr.h"
#include "monsters/MasterLifeBar.h"
#include "monsters/MasterLifeText.h"
#include "monsters/MasterMather.h"
#include "monsters/MonsterArt.h"
#include "monsters/ShiCheMaster.h"
#include "monsters/ShiTouBullet.h"
#include "vehicle/GetOre.h"

namespace {

// Made on first use and empty until Register() fills it, so a lookup before that finds no kinds.
MonsterCatalogue& Stored() {
  static MonsterCatalogue catalogue;
  return catalogue;
}

constexpr float kBridgeWidth = 1.05f;

// A negative index from the lookup becomes layer 0, so an object never gets a negative layer.
int Layer(const char* name) { return std::max(0, dr::LayerMask::NameToLayer(name)); }

// A name the atlas does not hold leaves the renderer's sprite unset, and the object is still
// built.
dr::SpriteRenderer* Sprite(dr::GameObject& go, const std::string& name, int order) {
  auto* r = go.AddComponent<dr::SpriteRenderer>();
  if (dr::SpriteAtlas::Has(name)) r->sprite = dr::SpriteAtlas::Get(name);
  r->SetSortingLayerName(MonsterFactory::kSortingLayer);
  r->sortingOrder = order;
  return r;
}

// Calls `name` for 0 to n - 1 before returning, so callers may pass lambdas that capture locals by
// reference. Frames(3, MonsterArt::Arm) gives thrower_arm_0, thrower_arm_1 and thrower_arm_2.
std::vector<std::string> Frames(int n, const std::function<std::string(int)>& name) {
  std::vector<std::string> out;
  for (int f = 0; f < n; ++f) out.push_back(name(f));
  return out;
}

// Both transitions hang on the one flag BaseMaster::kRun, so behaviour code picks the picture by
// setting that flag and needs no state names.
dr::Animator* AddAnimator(dr::GameObject& root, dr::SpriteRenderer* sprite, const MonsterKind& k) {
  auto* animator = root.AddComponent<dr::Animator>();
  animator->target = sprite;
  animator->AddState(
      "Stand",
      Frames(MonsterArt::kStandFrames, [&](int f) { return MonsterArt::Stand(k.look, f); }), 3);
  animator->AddState(
      "Walk", Frames(MonsterArt::kWalkFrames, [&](int f) { return MonsterArt::Walk(k.look, f); }),
      8);
  animator->AddTransition("", BaseMaster::kRun, true, "Walk");
  animator->AddTransition("", BaseMaster::kRun, false, "Stand");
  return animator;
}

// Heights are measured from the monster's centre: for a size of 0.8 by 0.6 the bar sits at 0.3 +
// 0.18 = 0.48 and the text at 0.3 + 0.45 = 0.75, clear above it. The text may be null even when
// the kind asks for it, since Create() needs the floating-label canvas.
void AddLifeBar(dr::GameObject& root, BaseMaster& m, const MonsterKind& k) {
  dr::GameObject* canvas = dr::GameObject::Create("LifeCanvas", root.transform());
  canvas->transform()->localPosition = {0, k.size.y / 2 + 0.18f, 0};
  auto* back = Sprite(*canvas, "master_bar_back", 8);
  // This is the canvas's own transform, so the Fill child inherits the scale too.
  back->transform()->localScale = {k.size.x, 1, 1};
  dr::GameObject* fillObject = dr::GameObject::Create("Fill", canvas->transform());
  auto* bar = canvas->AddComponent<MasterLifeBar>();
  bar->fill = Sprite(*fillObject, "master_bar_fill", 9);
  bar->width = k.size.x;
  bar->SetValue(1);
  m.lifeCanvas = canvas;
  m.slider = bar;
  if (k.lifeText) m.lifeInfo = MasterLifeText::Create(root, k.size.y / 2 + 0.45f);
}

// Adds exactly one behaviour, BaseMaster or a class derived from it, and sets only what is special
// to that type. BuildMonster() fills the common fields through the returned pointer.
BaseMaster* AddBehaviour(dr::GameObject& root, const MonsterKind& k) {
  switch (k.type) {
    case MonsterKind::Type::Box: {
      auto* box = root.AddComponent<BoxMaster>();
      box->awardOre = k.awardOre;
      return box;
    }
    case MonsterKind::Type::Thrower: {
      auto* thrower = root.AddComponent<ShiCheMaster>();
      dr::GameObject* arm = dr::GameObject::Create("Arm", root.transform());
      arm->transform()->localPosition = {0.05f, 0.12f, 0};
      auto* armSprite = Sprite(*arm, MonsterArt::Arm(2), 7);
      auto* ce = arm->AddComponent<dr::Animator>();
      ce->target = armSprite;
      // Frame 2 is both the rest pose and the last frame of the throw, so a finished throw leaves
      // the arm as it rests.
      ce->AddState("Che0", {MonsterArt::Arm(2)}, 1, false);
      ce->AddState(ShiCheMaster::kThrow, Frames(MonsterArt::kArmFrames, MonsterArt::Arm), 10,
                   false);
      thrower->ceAni = ce;
      dr::GameObject* diePoint = dr::GameObject::Create("DiePoint", root.transform());
      diePoint->transform()->localPosition = {0, 0.2f, 0};
      thrower->diePoint = diePoint;
      return thrower;
    }
    case MonsterKind::Type::Walker:
      break;
  }
  return root.AddComponent<BaseMaster>();
}

// What the vehicle's contact area feels (the solid body, on "Ground", is what
// the drill ray and the tiles meet, and the contact area ignores that layer).
// It sits well inside the body, so a rig pressed against a monster's side can
// drill it; a rig that lands on a monster, or a monster shoved into the rig,
// still hurts it.
void AddHurtBox(dr::GameObject& root, const MonsterKind& k) {
  dr::GameObject* hurt = dr::GameObject::Create("Hurt", root.transform());
  hurt->tag = "Master";
  hurt->layer = Layer("Master");
  auto* box = hurt->AddComponent<dr::BoxCollider2D>();
  // The width is the same for every kind: in a body 1.05 wide it leaves about 0.44 on either side,
  // the depth a rig can press in without being hurt.
  box->SetSize({0.16f, k.size.y * 0.5f});
  box->SetIsTrigger(true);
}

void BuildMonster(dr::GameObject& root, const MonsterKind& k) {
  root.tag = "Master";
  root.layer = Layer("Ground");
  auto* body = root.AddComponent<dr::Rigidbody2D>();
  body->SetMass(k.mass);
  body->SetFreezeRotation(true);
  // A box never moves: walkers that bump into it must not shove it along.
  if (k.type == MonsterKind::Type::Box) body->SetBodyType(dr::RigidbodyType2D::Kinematic);
  auto* shape = root.AddComponent<dr::BoxCollider2D>();
  // Rounded corners slide over the seams between tile colliders. At least a
  // column and a bit wide, so a wave walks over a one-column shaft instead of
  // sinking into it (each step zeroes its vertical speed, but gravity still
  // drags it down a little within the step).
  const float width = std::max(k.size.x, kBridgeWidth);
  // The 0.1 taken off makes room for the 0.05 edge radius on both sides. A kind 0.8 by 0.6 is
  // first widened to 1.05, giving a box of 0.95 by 0.5.
  shape->SetSize({width - 0.1f, k.size.y - 0.1f});
  shape->SetEdgeRadius(0.05f);
  // It walks by setting its speed: the floor must not brake it.
  dr::PhysicsMaterial2D material = shape->sharedMaterial();
  // `material` is a copy, so the change reaches the shape only through SetSharedMaterial(), and
  // the other material values stay as they were.
  material.friction = 0;
  shape->SetSharedMaterial(material);
  AddHurtBox(root, k);
  auto* sprite = Sprite(root, MonsterArt::Stand(k.look, 0), 6);
  BaseMaster* m = AddBehaviour(root, k);
  m->spriteRenderer = sprite;
  m->rBody = body;
  m->animator = AddAnimator(root, sprite, k);
  m->diePrb = dr::Template(MonsterFactory::kDie);
  m->dieTone = MonsterArt::Tone(k.look);
  // Life starts at the maximum, in step with the full bar that AddLifeBar() sets.
  m->maxLife = m->life = k.maxLife;
  m->runSpeed = k.runSpeed;
  m->fireSpeed = k.fireSpeed;
  m->atk = k.atk;
  m->atkRadius = k.atkRadius;
  m->followRadius = k.followRadius;
  m->beAtkForce = k.beAtkForce;
  m->muzzle = {k.muzzle.x, k.muzzle.y, 0};
  // The prefix must match ProjectileKind::TemplateName(). A kind without a bullet, such as a box,
  // keeps the default template.
  if (!k.bullet.empty()) m->bullet = dr::Template("Bullet_" + k.bullet);
  AddLifeBar(root, *m, k);
}

void BuildProjectile(dr::GameObject& root, const ProjectileKind& p) {
  // No body or collider: the shot moves itself and looks for what it meets
  // (see BulletItem.h); its layer says which layers it meets.
  root.layer = Layer("Bullet");
  // The look is the sprite name itself, such as "spit", with no frame suffix as monsters have.
  Sprite(root, p.look, 9);
  BulletItem* b = nullptr;
  // Only a rock takes `g`; for a straight shot the catalogue's value is not used.
  if (p.type == ProjectileKind::Type::Rock) {
    auto* rock = root.AddComponent<ShiTouBullet>();
    rock->g = p.g;
    b = rock;
  } else {
    b = root.AddComponent<BulletItem>();
  }
  b->speed = p.speed;
  b->follow = p.follow;
  b->radius = p.radius;
}

void BuildNest(dr::GameObject& root, const NestKind& n) {
  Sprite(root, "nest_mound", 3);
  auto* nest = root.AddComponent<MasterMather>();
  nest->open = n.open;
  nest->count = n.count;
  nest->time = n.time;
  nest->isRand = n.isRand;
  nest->isShuaxing = n.isShuaxing;
  nest->shuaxingMinTime = n.shuaxingMinTime;
  nest->shuaxingMaxTime = n.shuaxingMaxTime;
  const MonsterCatalogue& c = Stored();
  // The lookup is needed because the prefix depends on the type: "Box_" for a treasure box,
  // "Monster_" for the others. Unknown kinds are skipped, and a kind listed twice is added twice.
  for (const std::string& kind : n.allMaster)
    if (const MonsterKind* k = c.FindMonster(kind)) nest->allMaster.emplace_back(k->TemplateName());
}

// Flash and shards are painted white so that the monster's dieTone can colour them. Their sorting
// orders, 12 and 13, are above those of the monster's own parts, which end at 9.
void BuildDie(dr::GameObject& root) {
  auto* effect = root.AddComponent<MasterDiePr>();
  auto* sprite = Sprite(root, MonsterArt::Die(0), 12);
  auto* animator = root.AddComponent<dr::Animator>();
  animator->target = sprite;
  animator->AddState("Puff", Frames(MonsterArt::kDieFrames, MonsterArt::Die), 10, false);
  effect->flash = sprite;
  // Shards thrown all round, falling as they fade: a kill reads at a glance.
  auto* shards = root.AddComponent<dr::ParticleEmitter>();
  shards->spread = 360;
  shards->speedMin = 2.f;
  shards->speedMax = 4.5f;
  shards->gravity = {0, -9};
  shards->lifetime = 0.55f;
  shards->startSize = 0.3f;
  shards->endSize = 0.12f;
  if (dr::SpriteAtlas::Has(MonsterArt::kShard))
    shards->sprite = dr::SpriteAtlas::Get(MonsterArt::kShard);
  // The cap is the effect's own constant, so a change to the shard count needs only one edit.
  shards->maxParticles = MasterDiePr::kShards;
  shards->SetSortingLayerName(MonsterFactory::kSortingLayer);
  shards->sortingOrder = 13;
  effect->shards = shards;
}

template <class Kind, class Build>
void RegisterEach(const std::vector<Kind>& kinds, Build build) {
  for (const Kind& k : kinds) {
    const std::string name = k.TemplateName();
    // The lambda keeps its own copy of the kind, as it outlives this loop and perhaps the caller's
    // catalogue. Later changes to a catalogue therefore do not reach a template already
    // registered.
    dr::Template::Register(name, [k, build](dr::GameObject& root) { build(root, k); });
    dr::Spawnables::Add(name);
  }
}

}  // namespace

// The reference stays valid for the whole run, but another Register() replaces what it shows, so
// do not keep pointers to single kinds across one.
const MonsterCatalogue& MonsterFactory::Catalogue() { return Stored(); }

void MonsterFactory::Register(const MonsterCatalogue& catalogue) {
  Stored() = catalogue;
  // Registered directly and not through RegisterEach(), so the death effect is not added to the
  // spawnables.
  dr::Template::Register(kDie, BuildDie);
  RegisterEach(catalogue.projectiles, BuildProjectile);
  RegisterEach(catalogue.monsters, BuildMonster);
  RegisterEach(catalogue.nests, BuildNest);
}

HartBuild* MonsterFactory::BuildBase(float coreX, float areaWidth) {
  // Held until the return, so the whole assembly, including the fields set on `base` at the end,
  // happens inside it.
  dr::Engine::ConstructionScope scope;
  dr::GameObject* root = dr::GameObject::Create("HartBuild");
  root->tag = "HartBuild";
  // The centre at 1.5 and the area's height of 3 make the trigger reach from 0 to 3. The core's
  // offset of -1.5 brings it back to height 0, where it stands on its bottom pivot.
  root->transform()->SetPosition({coreX, 1.5f, 0});
  auto* body = root->AddComponent<dr::Rigidbody2D>();
  body->SetBodyType(dr::RigidbodyType2D::Static);
  auto* area = root->AddComponent<dr::BoxCollider2D>();
  area->SetSize({areaWidth, 3});
  area->SetIsTrigger(true);
  auto* base = root->AddComponent<HartBuild>();

  dr::GameObject* core = dr::GameObject::Create("hart", root->transform());
  core->transform()->localPosition = {0, -1.5f, 0};
  // Set up by hand because Sprite() would put it on the monsters' sorting layer.
  auto* sprite = core->AddComponent<dr::SpriteRenderer>();
  sprite->sprite = dr::SpriteAtlas::Find("hart_core_0");
  sprite->SetSortingLayerName("Default");
  sprite->sortingOrder = 5;
  auto* glow = core->AddComponent<dr::Animator>();
  glow->target = sprite;
  glow->AddState("Glow", {"hart_core_0", "hart_core_1"}, 2);
  base->hart = core;
  base->addLifePrb = dr::Template(GetOre::kTemplate);
  base->addLifeIcon = dr::SpriteAtlas::Find("hart_icon");
  return base;
}
