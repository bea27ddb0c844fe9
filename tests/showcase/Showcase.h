/*
 * Builds a small scene whose look and layout a test can work out in advance, and reports what
 * input did to it as JSON. Registration paints the sprites and stores the build function. When the
 * scene loads, that function resets the shared state, then makes the world, the rig and the UI,
 * which hooks its stick to the rig's controller. From then on the button handlers and the
 * controller write into one shared State, and the dump provider reads it. Painting has to come
 * before building, because the renderers and images look their sprites up by name.
 */
#pragma once
// A scene for tests and benchmarks only (not part of the game): a ground tile
// layer drawn with a rule tile, gems and a rig as sprites, a Chinese label, a
// drill button, a move stick and a dialog that covers them. Call
// RegisterShowcase() before each run of the app: it paints the sprites (the
// app packs them into the atlas at start-up), registers the scene "Showcase"
// and adds the dump key "showcase".
#include <cmath>
#include <memory>
#include <string>

#include <nlohmann/json.hpp>

#include "engine/core/Behaviour.h"
#include "engine/core/GameObject.h"
#include "engine/core/SceneManager.h"
#include "engine/core/Time.h"
#include "engine/render/Camera.h"
#include "engine/render/SpriteAtlas.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/script/StateDump.h"
#include "engine/tiles/BlobSheet.h"
#include "engine/tiles/RuleTile.h"
#include "engine/tiles/TileLayer.h"
#include "engine/tiles/TileLayerRenderer.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/Joystick.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"

namespace dr::showcase {

// Layout at 1280 x 720 (canvas units are pixels there).
inline constexpr const char* kTitle = "深钻矿车 · 展示场景";
// The tests measure the screenshot inside these rectangles. The title is placed from its
// rectangle, while the drill button and the stick are placed from a screen corner with numbers of
// their own, so change both together.
inline const Rect kTitleRect{240, 30, 800, 80};
inline const Rect kDrillButtonRect{1060, 500, 160, 160};
inline const Rect kStickRect{60, 420, 240, 240};
inline const Rect kDialogButtonRect{1040, 140, 200, 80};
inline const Color kTitleColor{1.f, 0.9f, 0.1f, 1.f};
inline const Color kDrillColor{0.85f, 0.2f, 0.15f, 1.f};
// Ground: cells x -40 ... 39, y -23 ... -3 (the surface is y = -2), a tunnel dug
// through x -6 ... 6, y -12 ... -9. Pieces are 16 px; grass tops the edge piece.
inline constexpr int kGroundTop = -3;
inline const Rgba8 kDirt{122, 74, 42, 255};
inline const Rgba8 kGrass{70, 170, 60, 255};

// What input has done in this run: written by the drill button's handlers and RigController, read
// by the dump provider.
struct State {
  int drillClicks = 0;
  bool drillHeld = false;
  Vector2 stick;
  Vector2 rig;
};
// A static in an inline function is one object for the whole program, so each file that includes
// this header sees the same State. It outlives the scene, which is why Build resets it.
inline State& Now() {
  static State s;
  return s;
}

/// Bobs its object up and down (so frames differ and renderers move).
class Bobber : public Behaviour {
 public:
  // Offset into the sine in radians; objects with different phases move out of step.
  float phase = 0;
  Vector3 home;
  // Taken at start, so a position set while the scene is being built becomes the resting place.
  void Start() override { home = transform()->position(); }
  // Worked out from home and not from the last position, so no error builds up. The height swings
  // 0.4 units either way and repeats about every 2.1 seconds (2 pi / 3).
  void Update() override {
    transform()->SetPosition(home + Vector3{0, 0.4f * std::sin(Time::time() * 3.f + phase), 0});
  }
};

/// Drives the rig with the stick; the drill button's hold is read here.
class RigController : public Behaviour {
 public:
  // Set by BuildUi, after this component was added; while it is empty the rig gets a zero
  // direction and stays where it is.
  Ref<ui::Joystick> stick;
  void Update() override {
    Vector2 dir = stick ? stick->Direction() : Vector2{};
    Now().stick = dir;
    // Scaled by the frame time, so the speed does not depend on the frame rate: a stick held at
    // (1, 0) for half a second moves the rig 8 * 0.5 = 4 units. Nothing here stops it at the
    // ground.
    Vector3 p = transform()->position() + Vector3{dir.x, dir.y, 0} * (8.f * Time::deltaTime());
    transform()->SetPosition(p);
    Now().rig = {p.x, p.y};
  }
};

inline Image Solid(Rgba8 c) { return Image(16, 16, c); }

/// Ground pieces with a little noise, so the rule tile's looks differ visibly.
inline BlobSheet::Pieces GroundPieces() {
  // The noise n runs from 0 to 4, so red stays within 106 to 122, green within 62 to 74 and blue
  // within 34 to 42. No channel can drop below zero, and the pattern is the same on each run.
  auto dirt = [](int x, int y) {
    int n = (x * 7 + y * 13 + x * y) % 5;
    return Rgba8{static_cast<uint8_t>(kDirt.r - n * 4), static_cast<uint8_t>(kDirt.g - n * 3),
                 static_cast<uint8_t>(kDirt.b - n * 2), 255};
  };
  BlobSheet::Pieces p;
  p.full = Image(16, 16);
  for (int y = 0; y < 16; ++y)
    for (int x = 0; x < 16; ++x) p.full.At(x, y) = dirt(x, y);
  p.edge = p.full;  // open above: grass on the top rows
  for (int y = 0; y < 4; ++y)
    for (int x = 0; x < 16; ++x) p.edge.At(x, y) = kGrass;
  // Copied once the edge has its grass, so the top four rows are there already and only the left
  // columns are added.
  p.outerCorner = p.edge;  // open above and left
  for (int y = 0; y < 16; ++y)
    for (int x = 0; x < 4; ++x) p.outerCorner.At(x, y) = kGrass;
  p.innerCorner = p.full;  // open up-left only
  for (int y = 0; y < 4; ++y)
    for (int x = 0; x < 4; ++x) p.innerCorner.At(x, y) = kGrass;
  return p;
}

// Made on first use and kept until the program ends. The tile layer stores its address in each
// dug-in cell, so it must not be replaced while a scene is alive.
inline RuleTile& GroundTile() {
  static std::unique_ptr<RuleTile> tile;
  if (!tile) tile = std::make_unique<RuleTile>();
  return *tile;
}

inline void PaintSprites() {
  auto looks = BlobSheet::Compose(GroundPieces());
  std::array<const Sprite*, RuleTile::kBlobCases> sprites{};
  for (int i = 0; i < RuleTile::kBlobCases; ++i)
    sprites[i] = SpriteAtlas::Add("showcase_ground_" + std::to_string(i), looks[i]);
  // The last look of the blob set doubles as the tile's default sprite.
  GroundTile().defaultSprite = sprites[RuleTile::kBlobCases - 1];
  GroundTile().SetBlobSet(sprites);
  // A diamond: pixels at most 5 steps from (6, 6), counted along rows and columns. It covers 1 to
  // 11 both ways, so row 0 and column 0 stay clear.
  SpriteAtlas::Paint("showcase_gem", 12, 12, [](int x, int y) {
    int d = std::abs(x - 6) + std::abs(y - 6);
    return d <= 5 ? Rgba8{80, 200, 255, 255} : Rgba8{};
  });
  SpriteAtlas::Paint("showcase_rig", 32, 24, [](int x, int y) {
    if (y >= 18) return (x / 4) % 2 ? Rgba8{40, 40, 40, 255} : Rgba8{90, 90, 90, 255};  // treads
    return Rgba8{230, 160, 30, 255};
  });
  // The centre lies between pixels 31 and 32, which keeps the disc symmetric. It is plain white
  // because the stick's base and knob share it and set their own colour.
  SpriteAtlas::Paint("showcase_circle", 64, 64, [](int x, int y) {
    float dx = x - 31.5f, dy = y - 31.5f;
    return dx * dx + dy * dy <= 32 * 32 ? Rgba8{255, 255, 255, 255} : Rgba8{};
  });
}

// The anchor also picks the point of the box that is placed: anchor (1, 1) with position (-60,
// -60) puts the bottom right corner 60 units in from the parent's.
inline GameObject* Box(const std::string& name, GameObject* parent, Vector2 anchor, Vector2 pos,
                       Vector2 size) {
  GameObject* go = GameObject::Create(name, parent->transform());
  ui::RectTransform::Ensure(go)->Place(anchor, pos, size);
  return go;
}

inline ui::Text* Label(GameObject* parent, const std::string& name, const std::string& text,
                       int size, Color color) {
  GameObject* go = GameObject::Create(name, parent->transform());
  auto* rt = ui::RectTransform::Ensure(go);
  // Anchors at opposite corners with no extra size make the text box fill its parent, whatever
  // size that has.
  rt->anchorMin = {0, 0};
  rt->anchorMax = {1, 1};
  rt->sizeDelta = {0, 0};
  auto* t = go->AddComponent<ui::Text>();
  t->SetText(text);
  t->SetFontSize(size);
  t->color = color;
  return t;
}

inline ui::Button* MakeButton(GameObject* parent, const std::string& name, Vector2 anchor,
                              Vector2 pos, Vector2 size, Color color, const std::string& caption) {
  GameObject* go = Box(name, parent, anchor, pos, size);
  go->AddComponent<ui::Image>()->color = color;
  auto* b = go->AddComponent<ui::Button>();
  Label(go, name + "Label", caption, 40, Color::White());
  return b;
}

inline void BuildWorld() {
  GameObject* cam = GameObject::Create("Main Camera");
  cam->tag = "MainCamera";
  auto* camera = cam->AddComponent<Camera>();
  camera->backgroundColor = {0.1f, 0.12f, 0.2f, 1};

  GameObject* ground = GameObject::Create("Ground");
  auto* layer = ground->AddComponent<TileLayer>();
  // 80 columns by 21 rows, less the tunnel's 13 by 4 cells, leaves 1628 tiles.
  for (int y = -23; y <= kGroundTop; ++y)
    for (int x = -40; x < 40; ++x)
      if (!(x >= -6 && x <= 6 && y >= -12 && y <= -9)) layer->SetTile({x, y}, &GroundTile());
  ground->AddComponent<TileLayerRenderer>();

  for (int i = 0; i < 40; ++i) {
    GameObject* gem = GameObject::Create("Gem" + std::to_string(i));
    // Gems run from x = -36 to 34.2, in five repeating heights from 4 to 8, clear of the ground.
    gem->transform()->SetPosition({-36.f + 1.8f * i, 4.f + static_cast<float>(i % 5), 0});
    auto* r = gem->AddComponent<SpriteRenderer>();
    r->SetSprite("showcase_gem");
    r->sortingOrder = 1;
    gem->AddComponent<Bobber>()->phase = 0.37f * i;
  }
}

// Expects a rig that already has its RigController: the result of GetComponent is used unchecked.
inline void BuildUi(GameObject* rig) {
  GameObject* root = GameObject::Create("Canvas");
  root->AddComponent<ui::Canvas>();

  GameObject* title =
      Box("TitlePanel", root, {0, 0}, {kTitleRect.x, kTitleRect.y}, {kTitleRect.w, kTitleRect.h});
  Label(title, "TitleLabel", kTitle, 48, kTitleColor);

  // On a 1280 x 720 canvas this comes out at x = 1280 - 60 - 160 = 1060 and y = 720 - 60 - 160 =
  // 500, which is kDrillButtonRect.
  ui::Button* drill =
      MakeButton(root, "DrillButton", {1, 1}, {-60, -60}, {160, 160}, kDrillColor, "钻");
  drill->onClick.AddListener([] { Now().drillClicks++; });
  drill->onPress.AddListener([] { Now().drillHeld = true; });
  drill->onRelease.AddListener([] { Now().drillHeld = false; });

  GameObject* area = Box("MoveStick", root, {0, 1}, {60, -60}, {240, 240});
  // The stick's area itself is invisible; the base and knob inside it are what shows.
  area->AddComponent<ui::Image>()->color = Color::Clear();
  auto* stick = area->AddComponent<ui::Joystick>();
  GameObject* base = Box("StickBase", area, {0.5f, 0.5f}, {}, {200, 200});
  auto* baseImage = base->AddComponent<ui::Image>();
  baseImage->sprite = SpriteAtlas::Get("showcase_circle");
  baseImage->color = {1, 1, 1, 0.35f};
  GameObject* knob = Box("StickKnob", base, {0.5f, 0.5f}, {}, {80, 80});
  auto* knobImage = knob->AddComponent<ui::Image>();
  knobImage->sprite = SpriteAtlas::Get("showcase_circle");
  knobImage->color = {1, 1, 1, 0.8f};
  stick->background = ui::RectTransform::Ensure(base);
  stick->handle = ui::RectTransform::Ensure(knob);
  rig->GetComponent<RigController>()->stick = stick;

  // The dialog starts hidden; its backdrop covers (and blocks) everything else.
  GameObject* dialog = Box("Dialog", root, {0, 0}, {}, {0, 0});
  // Replaces the zero size given above, so that the dialog stretches over the whole canvas.
  auto* drt = ui::RectTransform::Ensure(dialog);
  drt->anchorMin = {0, 0};
  drt->anchorMax = {1, 1};
  drt->sizeDelta = {0, 0};
  dialog->AddComponent<ui::Image>()->color = {0, 0, 0, 0.6f};
  GameObject* panel = Box("DialogPanel", dialog, {0.5f, 0.5f}, {}, {520, 300});
  panel->AddComponent<ui::Image>()->color = {0.25f, 0.25f, 0.3f, 1};
  Label(Box("DialogTextBox", panel, {0.5f, 0}, {0, 30}, {480, 120}), "DialogText", "确定要出发吗？",
        36, Color::White());
  ui::Button* ok = MakeButton(panel, "DialogOkButton", {0.5f, 1}, {0, -30}, {200, 80},
                              {0.2f, 0.6f, 0.3f, 1}, "确定");
  // The handlers hold a Ref and check it on each click, so a click after the dialog is gone does
  // nothing.
  Ref<GameObject> dialogRef(dialog);
  ok->onClick.AddListener([dialogRef] {
    if (GameObject* d = dialogRef.Get()) d->SetActive(false);
  });
  dialog->SetActive(false);

  ui::Button* open =
      MakeButton(root, "OpenDialogButton", {1, 0}, {-40, kDialogButtonRect.y},
                 {kDialogButtonRect.w, kDialogButtonRect.h}, {0.2f, 0.35f, 0.8f, 1}, "对话");
  open->onClick.AddListener([dialogRef] {
    if (GameObject* d = dialogRef.Get()) d->SetActive(true);
  });
  // The dialog draws over every other widget: it is the canvas's last child.
  dialog->transform()->SetAsLastSibling();
}

// The rig must exist, with its controller, before BuildUi connects the stick to it.
inline void Build(Scene&) {
  Now() = State{};
  BuildWorld();
  GameObject* rig = GameObject::Create("Rig");
  // The sprite is 24 pixels high, 1.5 units at 16 pixels a unit, so a centre at -1.25 rests the
  // treads on the surface at -2.
  rig->transform()->SetPosition({0, -1.25f, 0});
  auto* r = rig->AddComponent<SpriteRenderer>();
  r->SetSprite("showcase_rig");
  r->sortingOrder = 2;
  rig->AddComponent<RigController>();
  BuildUi(rig);
}

inline void RegisterShowcase() {
  PaintSprites();
  SceneManager::Register("Showcase", Build);
  // The state is read when a dump is made, not now, so one registration serves later changes too.
  StateDump::AddProvider("showcase", [] {
    const State& s = Now();
    return nlohmann::ordered_json{{"drill_clicks", s.drillClicks},
                                  {"drill_held", s.drillHeld},
                                  {"stick", {s.stick.x, s.stick.y}},
                                  {"rig", {s.rig.x, s.rig.y}}};
  });
}

}  // namespace dr::showcase
