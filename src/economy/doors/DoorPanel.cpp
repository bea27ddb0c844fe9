/*
 * Builds the door UI in code: the list panel with a row per configured slot, the button that
 * toggles it, the return button, and the template and sprite of the door in the world. Mount
 * assembles the UI and enters every slot both in the panel's ChuanSongList, which refreshes it,
 * and in the manager's chuanSongs, which DoorState reads. Click handlers for the panel and its
 * slots hold Refs, so a click whose target is gone does nothing. Mount registers the template
 * itself but does not paint the sprite, so PaintArt has to be called separately.
 */
#include "economy/doors/DoorPanel.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "common/SceneContext.h"
#include "economy/doors/ChuanSSp.h"
#include "economy/doors/ChuanSongList.h"
#include "economy/doors/ChuanSongUiItem.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Templates.h"
#include "engine/physics/BoxCollider2D.h"
#include "engine/render/SpriteAtlas.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/script/StateDump.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiBuilder.h"
#include "engine/ui/VerticalLayoutGroup.h"
#include "flow/GameManager.h"
#include "hud/HudArt.h"
#include "hud/HudFit.h"
#include "hud/MessageArt.h"
#include "hud/NpcShowBtn.h"
#include "hud/PanelMark.h"

namespace {

namespace ui = dr::ui;
using dr::Color;
using dr::GameObject;
using dr::Rgba8;
using dr::Vector2;

constexpr Vector2 kPanelSize{900, 560};
// Below the top row of HUD buttons, so the one that opened the panel can close it.
constexpr Vector2 kPanelOffset{0, 52};
// Four rows with three gaps of 10 take 4 * 96 + 30 = 414 of the 432 units that BuildPanel leaves
// for them; a fifth would need 520.
constexpr float kEntryHeight = 96;
constexpr Color kHeading = Color::Rgba8(255, 214, 120);
constexpr Color kDim = Color::Rgba8(170, 182, 204);

using ui::Spot;
using ui::TextStyle;
using ui::UiBuilder;

TextStyle Style(int size, Color color, ui::TextAnchor align = ui::TextAnchor::MiddleLeft) {
  return {size, color, align, false};
}

ui::Button* CaptionButton(const std::string& name, dr::Transform* parent, const Spot& spot,
                          const std::string& sprite, const char* caption, int font) {
  return UiBuilder::MakeButton(name, parent, spot, sprite, Color::Rgba8(80, 90, 116), caption,
                               Style(font, Color::White(), ui::TextAnchor::MiddleCenter));
}

// The listener captures a Ref instead of the raw `slot`, and the action runs only if the slot
// still exists when the click comes.
template <class F>
void OnClick(ui::Button* button, ChuanSongUiItem* slot, F action) {
  button->onClick.AddListener([ref = dr::Ref<ChuanSongUiItem>(slot), action] {
    if (ChuanSongUiItem* s = ref.Get()) action(*s);
  });
}

// One entry: a tinted face (the tint tells the state), the slot's title and
// what unlocking takes, the state or depth, and the three buttons.
ChuanSongUiItem* BuildEntry(const DoorSlotAssets& a, dr::Transform* list, GameObject* panel) {
  GameObject* entry =
      UiBuilder::Child("Door_" + a.index, list, Spot::At({0, 0}, {0, 0}, {0, kEntryHeight}));
  auto* slot = entry->AddComponent<ChuanSongUiItem>();
  slot->doorPrb = dr::Template(DoorPanel::kDoorTemplate);
  slot->title = a.title;
  // The key by which the slot finds its saved record; two slots with the same key would share one.
  slot->index = a.index;
  slot->unLockDeep = a.unLockDeep;
  slot->goldCoin = a.goldCoin;
  slot->bg = UiBuilder::AddPanel(entry, MessageArt::kTipPanel, Color::Rgba8(200, 205, 215),
                                 ChuanSongUiItem::kLockedColor);
  dr::Transform* e = entry->transform();
  UiBuilder::Label("Title", e, Spot::At({0, 0}, {24, 8}, {300, 48}), a.title,
                   Style(32, Color::White()));
  // An unLockDeep of -100 and a goldCoin of 50 read "解锁：深度-100，50金币".
  UiBuilder::Label(
      "Need", e, Spot::At({0, 0}, {24, 52}, {340, 36}),
      "解锁：深度" + std::to_string(a.unLockDeep) + "，" + std::to_string(a.goldCoin) + "金币",
      Style(22, kDim));
  slot->deep =
      UiBuilder::Label("Deep", e, Spot::At({0, 0}, {330, 8}, {220, 80}), "", Style(30, kHeading));

  // Shares its right-hand spot with the delete button below, which works because UpdateShow never
  // leaves both showing.
  ui::Button* unlock =
      CaptionButton(DoorPanel::kUnLock, e, Spot::At({1, 0.5f}, {-20, 0}, {150, 72}),
                    MessageArt::kYesButton, "解锁", 30);
  OnClick(unlock, slot, [](ChuanSongUiItem& s) { s.UnLock(); });
  slot->unLock = unlock;
  ui::Button* del = CaptionButton(DoorPanel::kDelete, e, Spot::At({1, 0.5f}, {-20, 0}, {130, 72}),
                                  MessageArt::kNoButton, "删除", 30);
  OnClick(del, slot, [](ChuanSongUiItem& s) { s.Delete(); });
  slot->delete_ = del;
  // Set 164 in from the right edge: the delete button's 20 + 130 plus a gap of 14.
  ui::Button* go = CaptionButton(DoorPanel::kGo, e, Spot::At({1, 0.5f}, {-164, 0}, {130, 72}),
                                 MessageArt::kYesButton, "前往", 30);
  // The trip is shown, not the list: the panel goes as the fade begins.
  go->onClick.AddListener([ref = dr::Ref<ChuanSongUiItem>(slot), p = dr::Ref<GameObject>(panel)] {
    ChuanSongUiItem* s = ref.Get();
    // GoSpace returns false for a slot without a readable door, and the list then stays open.
    if (s && s->GoSpace())
      if (GameObject* shown = p.Get()) shown->SetActive(false);
  });
  slot->go = go;
  return slot;
}

GameObject* BuildPanel(dr::Transform* canvas, const std::vector<DoorSlotAssets>& slots,
                       GameManager& gm) {
  GameObject* panel =
      UiBuilder::Child(DoorPanel::kPanel, canvas, Spot::At({0.5f, 0.5f}, kPanelOffset, kPanelSize));
  UiBuilder::AddPanel(panel, MessageArt::kDialogPanel, Color{0.08f, 0.09f, 0.14f, 0.95f});
  auto* list = panel->AddComponent<ChuanSongList>();
  panel->AddComponent<PanelMark>()->oneAtATime = true;
  UiBuilder::Label("DoorTitle", panel->transform(), Spot::At({0, 0}, {32, 20}, {300, 64}), "传送门",
                   Style(44, kHeading));
  ui::Button* close =
      CaptionButton(DoorPanel::kClose, panel->transform(), Spot::At({1, 0}, {-24, 20}, {140, 68}),
                    MessageArt::kNoButton, "关闭", 32);
  close->onClick.AddListener([ref = dr::Ref<GameObject>(panel)] {
    if (GameObject* go = ref.Get()) go->SetActive(false);
  });
  GameObject* rows =
      UiBuilder::Child("DoorRows", panel->transform(),
                       Spot::At({0, 0}, {28, 100}, {kPanelSize.x - 56, kPanelSize.y - 128}));
  rows->AddComponent<ui::VerticalLayoutGroup>()->spacing = 10;
  for (const DoorSlotAssets& a : slots) {
    ChuanSongUiItem* slot = BuildEntry(a, rows->transform(), panel);
    list->items.emplace_back(slot);
    gm.chuanSongs.emplace_back(slot);
  }
  return panel;
}

// On the function buttons' spot at the bottom centre, like the base's.
GameObject* BuildDoorBack(dr::Transform* hud) {
  ui::Button* back =
      CaptionButton(DoorPanel::kDoorBack, hud, Spot::At({0.5f, 1}, {0, -48}, {260, 96}),
                    MessageArt::kYesButton, "返回基地", 36);
  // Looks the manager up at click time instead of capturing the one Mount was given.
  back->onClick.AddListener([] {
    if (GameManager* gm = SceneContext::Active().game.Get()) gm->DoorBack();
  });
  back->gameObject()->SetActive(false);
  return back->gameObject();
}

// A stone arch around a swirling portal, 20 x 24 px: wider and taller than
// its cell, so the arch still shows round a rig standing in the doorway.
constexpr int kDoorW = 20, kDoorH = 24;

void PaintDoor() {
  const Rgba8 stone{150, 144, 160, 255}, dark{86, 80, 98, 255};
  const Rgba8 inner{70, 30, 140, 255}, glow{120, 220, 255, 255};
  dr::SpriteAtlas::Paint(DoorPanel::kDoorSprite, kDoorW, kDoorH, [&](int x, int y) -> Rgba8 {
    // Pixel centres: px is measured from the middle column (-9.5 to 9.5), py down from the top.
    const float px = x + 0.5f - kDoorW / 2.f, py = y + 0.5f;
    // The arch: a half-disc on top of a rectangle.
    const float top = kDoorW / 2.f;
    // Signed distance to an arch of radius r, negative inside and positive outside. The half-disc
    // and the straight sides meet at py = 10, where both formulas give |px| - r.
    auto edge = [&](float r) {
      return py < top ? std::hypot(px, py - top) - r : std::fabs(px) - r;
    };
    if (edge(top - 0.5f) > 0) return {};
    // The stone ring is 3 pixels thick, from radius 6.5 to 9.5. A dark fleck falls on one pixel in
    // seven along a row, such as x 1, y 11, where 3 + 11 = 14.
    if (edge(top - 3.5f) > 0) return (x * 3 + y) % 7 == 0 ? dark : stone;
    // The portal: rings that swirl towards a bright core.
    const float r = std::hypot(px, py - 14);
    // Brightness waves run along r and twist with the angle; the factor 2 gives two arms and keeps
    // the pattern seamless where atan2 jumps from pi to -pi.
    const float swirl = 0.5f + 0.5f * std::sin(r * 1.6f + std::atan2(py - 14, px) * 2);
    // The second term falls from 0.6 at the centre to 0 at radius 10 and is negative in the bottom
    // corners, about 11.5 away, while the sum can pass 1 near the core. The clamp keeps the mixed
    // colours between inner and glow.
    const float t = std::clamp(swirl * 0.6f + (1 - r / 10) * 0.6f, 0.f, 1.f);
    // At t = 0.5 red becomes 95, halfway from 70 to 120.
    auto mix = [t](uint8_t a, uint8_t b) { return static_cast<uint8_t>(a + (b - a) * t); };
    return {mix(inner.r, glow.r), mix(inner.g, glow.g), mix(inner.b, glow.b), 255};
  });
}

// The trigger and behaviours sit on the root and the picture on a child, so the picture's offset
// does not move the trigger.
void BuildDoor(GameObject& root) {
  GameObject* look = GameObject::Create("Portal", root.transform());
  look->transform()->localPosition = {0, kDoorH / 32.f, 0};  // stands on the cell's floor
  auto* sprite = look->AddComponent<dr::SpriteRenderer>();
  sprite->SetSprite(DoorPanel::kDoorSprite);
  sprite->SetSortingLayerName("Ore");
  sprite->sortingOrder = 10;  // over the ore faces, under the vehicle
  // The trigger area is the door's cell; its service point offers the way back.
  auto* box = root.AddComponent<dr::BoxCollider2D>();
  // With the offset below, the box spans x from -0.5 to 0.5 and y from 0 to 1 about the root,
  // which fits SetSpace storing a cell's bottom centre.
  box->SetSize({1, 1});
  box->SetOffset({0, 0.5f});
  box->SetIsTrigger(true);
  // UpdateDoor names and positions this component once the door is instantiated, and
  // ChuanSSp::Start looks for it on the same object.
  root.AddComponent<NpcShowBtn>();
  root.AddComponent<ChuanSSp>();
}

const char* StatusName(ChuanSongStatus s) {
  switch (s) {
    case ChuanSongStatus::Used:
      return "Used";
    case ChuanSongStatus::UnUsed:
      return "UnUsed";
    case ChuanSongStatus::UnLock:
      return "UnLock";
  }
  // Null marks a status outside the enumerators, which DoorState then writes as a number.
  return nullptr;
}

// Reports the slots as their records hold them: a null status means no record, and an unknown
// status is not turned into UnLock as StatusOf would.
nlohmann::ordered_json DoorState() {
  nlohmann::ordered_json list = nlohmann::ordered_json::array();
  GameManager* gm = SceneContext::Active().game.Get();
  if (!gm) return list;
  for (const dr::Ref<DoorSlot>& ref : gm->chuanSongs) {
    // chuanSongs holds the base type DoorSlot; slots of another kind and slots already gone are
    // skipped.
    auto* slot = dynamic_cast<ChuanSongUiItem*>(ref.Get());
    if (!slot) continue;
    nlohmann::ordered_json j;
    j["index"] = slot->index;
    const ChuanSongData* record = slot->Record();
    if (!record)
      j["status"] = nullptr;
    else if (const char* name = StatusName(record->status))
      j["status"] = name;
    else
      j["status"] = static_cast<int>(record->status);
    j["space"] = record ? record->space : "";
    j["deepText"] = slot->deep ? slot->deep->text() : "";
    list.push_back(j);
  }
  return list;
}

}  // namespace

void DoorPanel::PaintArt() { PaintDoor(); }

void DoorPanel::RegisterTemplates() { dr::Template::Register(kDoorTemplate, BuildDoor); }

void DoorPanel::Mount(GameManager& manager, dr::Transform* hud,
                      const std::vector<DoorSlotAssets>& slots) {
  RegisterTemplates();
  dr::Engine::ConstructionScope scope;
  GameObject* canvas = GameObject::Create("DoorCanvas", hud);
  ui::RectTransform::Ensure(canvas)->Stretch();
  HudFit::Make(*canvas, {}, false)->sortingOrder = kSortingOrder;
  GameObject* panel = BuildPanel(canvas->transform(), slots, manager);
  // Hidden once it is complete; showing it later is what runs the list's OnEnable and refreshes
  // the rows.
  panel->SetActive(false);
  ui::Button* open = CaptionButton(kOpen, hud, Spot::At({0, 1}, kOpenPosition, kOpenSize),
                                   HudArt::kMenuButton, "传送门", 28);
  open->onClick.AddListener([ref = dr::Ref<GameObject>(panel)] {
    if (GameObject* go = ref.Get()) go->SetActive(!go->activeSelf());
  });
  // ChuanSSp::Start reads this once, so it has to be set before a door starts.
  manager.DoorBackBtn = BuildDoorBack(hud);
}

void DoorPanel::RegisterDumpProvider() { dr::StateDump::AddProvider("doors", DoorState); }
