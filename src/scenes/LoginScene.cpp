/*
 * Paints the title screen's art and builds its scene. Paint() hands Backdrop to the atlas, which
 * asks it for one colour per pixel; small shape functions each claim a pixel or pass it on, and
 * Sky or Ground fills what is left. Build() later finds that sprite and the button panels by name,
 * so painting has to come before the atlas is built. It then lays out the canvas, gives a
 * ComeManger its templates and buttons, and routes clicks to it through checked references.
 */
#include "scenes/LoginScene.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <string>

#include "common/GameSettings.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/SceneManager.h"
#include "engine/render/ColorMix.h"
#include "engine/render/PanelPainter.h"
#include "engine/render/SpriteAtlas.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiBuilder.h"
#include "flow/ComeManger.h"
#include "flow/LoadScenes.h"
#include "flow/Menu.h"
#include "flow/SettingsPanel.h"
#include "hud/CanvasFit.h"
#include "hud/MessageArt.h"
#include "hud/MessageTemplates.h"
#include "hud/PanelMark.h"
#include "hud/TipLane.h"
#include "hud/UIManager.h"

namespace {

namespace ui = dr::ui;
using dr::Color;
using dr::GameObject;
using dr::Mix;
using dr::Rgba8;
using ui::UiBuilder;

// ------------------------------------------------------------------- art

constexpr int kBackW = 320, kBackH = 180;  // 1280 x 720 at 4 canvas units a pixel
// Splits the 180 rows into 72 of sky and 108 of ground; Ground() divides depth by that 108, so the
// two numbers must change together.
constexpr int kSurface = 72;               // first ground row of the backdrop

// Repeatable noise: the same pixel and seed give the same value, so the picture doesn't change
// between runs. Unsigned arithmetic makes the overflow in these products well defined. Callers
// pass different seeds (7 for stars, 3 for gems, 11 for soil) to keep their patterns unrelated.
uint32_t Hash(int x, int y, uint32_t seed) {
  uint32_t h = static_cast<uint32_t>(x) * 374761393u + static_cast<uint32_t>(y) * 668265263u +
               seed * 2246822519u;
  h = (h ^ (h >> 13)) * 1274126177u;
  return h ^ (h >> 16);
}

// Tests run from the nearest layer to the farthest and the first hit returns, so near hills cover
// far hills, and both cover the sun. The gradient changes its colour pair at t = 0.6, about row
// 43.
Rgba8 Sky(int x, int y) {
  float t = static_cast<float>(y) / kSurface;
  Rgba8 c = t < 0.6f ? Mix({18, 22, 56, 255}, {92, 58, 112, 255}, t / 0.6f)
                     : Mix({92, 58, 112, 255}, {240, 146, 86, 255}, (t - 0.6f) / 0.4f);
  // Hills in front of the setting sun, the sun in front of the sky.
  float near = 61 + 4 * std::sin(x * 0.085f + 2.f) + 2 * std::sin(x * 0.29f);
  // The crest lies between rows 55 and 67 (61 plus or minus 6), so rows 68 to 71 are hill in every
  // column and the derrick's feet stand against it.
  if (y > near) return {46, 34, 62, 255};
  float far = 50 + 7 * std::sin(x * 0.045f) + 5 * std::sin(x * 0.13f + 1.f);
  if (y > far) return Mix({84, 56, 100, 255}, {66, 44, 84, 255}, (y - far) / 20);
  float sun = std::hypot(x - 78.f, y - 47.f);
  if (sun < 13) return Mix({255, 214, 130, 255}, {255, 240, 190, 255}, 1 - sun / 13);
  // The glow is strongest at the sun's edge, 17 / 17 * 0.45 = 0.45, and reaches zero at distance
  // 30. It only tints c instead of returning, so a star can still be drawn over it.
  if (sun < 30) c = Mix(c, {255, 190, 120, 255}, (30 - sun) / 17 * 0.45f);
  uint32_t h = Hash(x, y, 7);
  // About one pixel in 131 above row 44 becomes a star, blended in at a strength of 0.50 to 0.99.
  if (y < 44 && h % 131 == 0) c = Mix(c, {255, 244, 214, 255}, 0.5f + (h >> 20) % 50 / 100.f);
  return c;
}

// The base on the surface: a drilling derrick over the shaft, with a lamp.
bool Derrick(int x, int y, Rgba8& c) {
  // Like the other shape functions with an Rgba8& parameter, this writes c only when it returns
  // true; on false the caller moves on to the next layer. The half width grows from 2 at row 38 to
  // about 9.3 at row 71.
  const int cx = 267, top = 38;
  if (y < top || y >= kSurface) return false;
  float half = 2 + (y - top) * 0.22f;
  float dx = std::fabs(x + 0.5f - cx);
  if (dx > half + 0.5f) return false;
  bool leg = dx > half - 1.2f;
  // A crossbar every 8 rows, and between bars a diagonal running from the centre out to the leg: 4
  // rows below a bar it is at half / 2. As dx is an absolute distance, one formula draws both
  // sides.
  bool brace = (y - top) % 8 == 0 || std::fabs(dx - (y - top) % 8 * half / 8) < 0.7f;
  if (!leg && !brace) return false;
  c = {34, 26, 44, 255};
  if (y < top + 2) c = {255, 90, 60, 255};  // the warning lamp at the top
  return true;
}

// Shaft from the derrick down, then a tunnel running left to the vehicle.
bool Tunnel(int x, int y) {
  // Shaft and drift overlap in columns 262 to 272, rows 139 to 149, so the corner joins without a
  // wall between them.
  bool shaft = x >= 262 && x < 273 && y >= kSurface && y < 150;
  bool drift = x >= 226 && x < 273 && y >= 139 && y < 150;
  return shaft || drift;
}

// The mining vehicle at the end of the tunnel, drill first.
bool Rig(int x, int y, Rgba8& c) {
  if (y < 140 || y >= 150 || x < 226 || x >= 246) return false;
  // From here on, coordinates are local to a box 20 wide and 10 high, with the drill's tip at the
  // left.
  int lx = x - 226, ly = y - 140;
  if (lx < 6) {  // the drill cone
    // The cone widens by a row each way per column: only row 5 at lx = 0, rows 2 to 8 at lx = 3,
    // all ten at lx = 5. Pixels outside it fall through to the tunnel.
    if (std::abs(ly - 5) > lx) return false;
    c = (lx + ly) % 3 == 0 ? Rgba8{200, 204, 214, 255} : Rgba8{130, 134, 146, 255};
    return true;
  }
  if (ly >= 8) {  // tracks
    c = lx % 3 == 0 ? Rgba8{30, 30, 34, 255} : Rgba8{70, 70, 78, 255};
    return true;
  }
  // Cuts the top two rows off the front of the hull, leaving the raised cabin from lx = 12 on.
  if (ly < 2 && lx < 12) return false;
  c = ly < 4 ? Rgba8{255, 196, 60, 255} : Rgba8{226, 150, 36, 255};
  if (lx >= 13 && lx < 16 && ly >= 2 && ly < 5) c = {140, 210, 240, 255};  // cabin window
  return true;
}

// Ore gems scattered through the strata, their colour by depth.
bool Gem(int x, int y, Rgba8& c) {
  // Each 13 x 13 cell holds at most one gem, so a pixel needs to check just its own cell. Expects
  // y at or below the surface row.
  const int cell = 13;
  int gx = x / cell, gy = (y - kSurface) / cell;
  uint32_t h = Hash(gx, gy, 3);
  // Keeps remainders 0 and 1, about two cells in five.
  if (h % 5 > 1) return false;
  // The centre lands 3 to 9 pixels into the cell; with a reach of 2 the gem covers 1 to 11 at most
  // and is never cut at a cell edge. The shift clears the top bits, so the cast can't turn
  // negative and spoil the remainder.
  int cx = gx * cell + 3 + static_cast<int>(h >> 8) % (cell - 6);
  int cy = kSurface + gy * cell + 3 + static_cast<int>(h >> 16) % (cell - 6);
  int d = std::abs(x - cx) + std::abs(y - cy);
  if (d > 2) return false;
  static const Rgba8 kinds[] = {{250, 210, 70, 255},
                                {90, 200, 250, 255},
                                {240, 80, 90, 255},
                                {120, 230, 120, 255},
                                {200, 120, 250, 255}};
  // One band per 24 rows, the last one taking the rest. A centre at row 130 gives 58 / 24 = 2, so
  // the gem is kinds[2] or kinds[3] depending on the hash.
  int depth = std::clamp((cy - kSurface) / 24, 0, 3);
  Rgba8 base = kinds[(depth + h % 2) % 5];
  // Lightens the centre and the one pixel up and to the left of it.
  c = d == 0 || (x < cx && y < cy) ? Mix(base, {255, 255, 255, 255}, 0.6f) : base;
  return true;
}

// Grass first, then earth that darkens with depth, with later tints laid over earlier ones. The
// grass rows follow the same rule and colours as the "land_top" tile in SceneArt.cpp.
Rgba8 Ground(int x, int y) {
  int depth = y - kSurface;
  uint32_t h = Hash(x, y, 11);
  // Three solid rows, then a third of row 3 and half of row 4 in a darker green, give the turf a
  // ragged lower edge.
  if (depth < 3 || (depth == 3 && h % 3 == 0)) return {86, 170, 70, 255};
  if (depth == 4 && h % 2) return {60, 130, 50, 255};
  float t = depth / 108.f;
  Rgba8 earth = Mix({134, 94, 60, 255}, {52, 34, 30, 255}, t);
  // Every second 19-row band is tinted: depths 19 to 37, 57 to 75 and 95 to the bottom.
  if ((depth / 19) % 2) earth = Mix(earth, {96, 80, 76, 255}, 0.25f);  // strata
  if (h % 9 == 0) earth = Mix(earth, {0, 0, 0, 255}, 0.18f);
  if (h % 23 == 0) earth = Mix(earth, {255, 240, 220, 255}, 0.12f);
  if (depth > 90) earth = Mix(earth, {170, 60, 24, 255}, (depth - 90) / 30.f);  // heat below
  return earth;
}

// A monster's nest in a pocket of the deep rock: two eyes in the dark.
bool Nest(int x, int y, Rgba8& c) {
  // Offsets are scaled by the half axes 16 and 8, so r is a squared distance that reaches 1 on the
  // ellipse's edge; it also serves as the blend from dark centre to lighter rim.
  float dx = (x - 40) / 16.f, dy = (y - 152) / 8.f;
  float r = dx * dx + dy * dy;
  if (r > 1) return false;
  c = Mix({20, 12, 16, 255}, {44, 26, 30, 255}, r);
  if ((x == 35 || x == 36 || x == 44 || x == 45) && y == 152) c = {255, 60, 40, 255};
  return true;
}

// The order decides what covers what: the rig lies inside the tunnel and must be tested before it,
// and the nest comes before the gems so that none shows in its pocket.
Rgba8 Backdrop(int x, int y) {
  Rgba8 c;
  if (y < kSurface) return Derrick(x, y, c) ? c : Sky(x, y);
  if (Rig(x, y, c)) return c;
  if (Tunnel(x, y)) {
    // The pixel above is left out of the test: checking it would draw a dark cap across the
    // shaft's mouth at row 72.
    bool rim = !Tunnel(x - 1, y) || !Tunnel(x + 1, y) || !Tunnel(x, y + 1);
    return rim ? Rgba8{20, 14, 14, 255} : Rgba8{40, 28, 26, 255};
  }
  if (Nest(x, y, c)) return c;
  // Gems start at row 78, below the turf.
  if (y > kSurface + 5 && Gem(x, y, c)) return c;
  return Ground(x, y);
}

// ------------------------------------------------------------------ layout

constexpr const char* kNewButtonArt = "title_button_new";
constexpr const char* kContinueButtonArt = "title_button_continue";
constexpr Color kGold = Color::Rgba8(255, 206, 92);
constexpr Color kInk = Color::Rgba8(28, 14, 10);

// The game's name, with a dark outline so it reads over sky and stars.
void BuildTitle(GameObject* canvas) {
  const dr::Vector2 at{0, 66}, size{900, 200};
  const float o = 6;
  // Four sideways and vertical copies form the outline; the fifth, at (6, 10), adds a heavier drop
  // to the lower right. They are created before the gold label, which goes over them.
  const dr::Vector2 offsets[] = {{-o, 0}, {o, 0}, {0, -o}, {0, o}, {o, o + 4}};
  for (dr::Vector2 d : offsets) {
    UiBuilder::Label("TitleShadow", canvas->transform(),
                     ui::Spot::At({0.5f, 0}, {at.x + d.x, at.y + d.y}, size), "深钻",
                     {.size = 176, .color = kInk});
  }
  UiBuilder::Label("Title", canvas->transform(), ui::Spot::At({0.5f, 0}, at, size), "深钻",
                   {.size = 176, .color = kGold});
  UiBuilder::Label("TaglineShadow", canvas->transform(),
                   ui::Spot::At({0.5f, 0}, {3, 253}, {900, 50}), "驾驶钻机，向地底深处进发",
                   {.size = 34, .color = kInk});
  UiBuilder::Label("Tagline", canvas->transform(), ui::Spot::At({0.5f, 0}, {0, 250}, {900, 50}),
                   "驾驶钻机，向地底深处进发", {.size = 34, .color = Color::Rgba8(250, 236, 214)});
}

// Both title buttons share this size and style; `art` must be a panel name that Paint() has added.
ui::Button* BuildButton(GameObject* canvas, const char* name, const char* art, const char* text,
                        float y) {
  ui::Button* button = UiBuilder::MakeButton(
      name, canvas->transform(), ui::Spot::At({0.5f, 0}, {0, y}, {460, 116}),
      {.sprite = art, .caption = {.size = 52}, .captionSpot = ui::Spot::Fill(10, 6, 10, 10)}, text);
  button->gameObject()->GetComponent<ui::Image>()->sliceScale = 1.5f;
  // A greyed, see-through Continue says "nothing to continue" at a glance.
  button->colors.disabled = Color{0.45f, 0.45f, 0.5f, 0.7f};
  return button;
}

}  // namespace

void LoginScene::Paint() {
  MessageArt::Paint();  // the dialogs' panels and buttons
  dr::SpriteAtlas::Paint("title_backdrop", kBackW, kBackH, Backdrop);
  // In all four panels here the border is radius plus rim (14 + 3 = 17, 9 + 2 = 11, 6 + 1 = 7),
  // which keeps the rounded corner inside it. Change them together.
  dr::PanelPainter::Add(kNewButtonArt, {.size = 48,
                                        .radius = 14,
                                        .rim = 3,
                                        .top = {255, 186, 64, 255},
                                        .bottom = {214, 110, 24, 255},
                                        .rimColor = {255, 236, 170, 255},
                                        .sheen = 0.35f,
                                        .sheenDepth = 0.45f,
                                        .sheenFades = true,
                                        .border = 17});
  dr::PanelPainter::Add(kContinueButtonArt, {.size = 48,
                                             .radius = 14,
                                             .rim = 3,
                                             .top = {72, 160, 190, 255},
                                             .bottom = {30, 90, 124, 255},
                                             .rimColor = {190, 236, 250, 255},
                                             .sheen = 0.3f,
                                             .sheenDepth = 0.45f,
                                             .sheenFades = true,
                                             .border = 17});
  // The loading bar is painted light and tinted by the overlay.
  dr::PanelPainter::Add("load_bar_back", {.size = 24,
                                          .radius = 9,
                                          .rim = 2,
                                          .top = {200, 200, 210, 255},
                                          .bottom = {150, 150, 160, 255},
                                          .rimColor = {255, 255, 255, 255},
                                          .border = 11});
  dr::PanelPainter::Add("load_bar_fill", {.size = 16,
                                          .radius = 6,
                                          .rim = 1,
                                          .top = {255, 255, 255, 255},
                                          .bottom = {196, 196, 196, 255},
                                          .rimColor = {255, 255, 255, 255},
                                          .sheen = 0.4f,
                                          .sheenDepth = 0.45f,
                                          .sheenFades = true,
                                          .border = 7});
}

void LoginScene::RegisterDumpProviders() {
  UIManager::RegisterDumpProviders();
  LoadScenes::RegisterDumpProvider();
  Menu::RegisterDumpProvider();
  GameSettings::RegisterDumpProvider();
  PanelMark::RegisterDumpProvider();
}

// Build() repeats these registrations except for the menu's template and the scene itself, so they
// have to bear being run twice.
void LoginScene::Register() {
  MessageTemplates::Register();
  LoadScenes::RegisterTemplate();
  Menu::RegisterTemplate();
  RegisterDumpProviders();
  dr::SceneManager::Register(kName, Build);
}

void LoginScene::Build(dr::Scene&) {
  // The pointer is static and would otherwise carry over from an earlier scene.
  TipLane::playLane = nullptr;  // no rig here
  MessageTemplates::Register();
  LoadScenes::RegisterTemplate();
  RegisterDumpProviders();
  // Lasts until Build() returns, which covers the controller: its templates and buttons are
  // assigned after AddComponent.
  dr::Engine::ConstructionScope scope;  // every value is set before Awake

  GameObject* canvas = GameObject::Create("Canvas");
  ui::RectTransform::Ensure(canvas);
  CanvasFit::Make(*canvas);
  GameObject* back = GameObject::Create("Backdrop", canvas->transform());
  ui::RectTransform::Ensure(back)->Stretch();
  auto* backdrop = back->AddComponent<ui::Image>();
  backdrop->sprite = dr::SpriteAtlas::Find("title_backdrop");
  // Without the sprite the image becomes a plain dark fill instead of a white one.
  backdrop->color = backdrop->sprite ? Color::White() : Color::Rgba8(40, 30, 40);
  // The backdrop spans the whole canvas and must not catch clicks.
  backdrop->raycastTarget = false;
  BuildTitle(canvas);

  auto* controller = canvas->AddComponent<ComeManger>();
  // Both templates are looked up by name, so the registrations at the top of Build() must come
  // first.
  controller->loadScenePrb = dr::Template(LoadScenes::kTemplate);
  controller->uIModel = dr::Template(MessageTemplates::kModel);
  controller->newButton = BuildButton(canvas, "NewGame", kNewButtonArt, "新游戏", 378);
  // 522 - 378 - 116 leaves a gap of 28 units between the two buttons.
  controller->nextButton = BuildButton(canvas, "Continue", kContinueButtonArt, "继续游戏", 522);
  // The listeners hold a checked reference instead of the raw pointer, so a click after the
  // controller is gone does nothing.
  dr::Ref<ComeManger> ref(controller);
  controller->newButton->onClick.AddListener([ref] {
    if (ref) ref->NewGame();
  });
  controller->nextButton->onClick.AddListener([ref] {
    if (ref) ref->NextGame();
  });
  // The settings: the button in the top-right corner, the screen over everything.
  ui::Button* open = UiBuilder::MakeButton(
      "OpenSettings", canvas->transform(), ui::Spot::At({1, 0}, {-24, 24}, {180, 96}),
      {.sprite = MessageArt::kNoButton, .caption = {.size = 40}}, "设置");
  // Mounted after the other widgets so that it covers them when shown.
  SettingsPanel* settings = SettingsPanel::Mount(canvas->transform());
  open->onClick.AddListener([panel = dr::Ref<SettingsPanel>(settings)] {
    if (SettingsPanel* p = panel.Get()) p->Show();
  });
  GameSettings::Apply();
}
