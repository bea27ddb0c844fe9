#include "hud/MessageTemplates.h"

#include <string>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Templates.h"
#include "engine/render/SpriteAtlas.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/ShrinkToFit.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiBuilder.h"
#include "hud/HudFit.h"
#include "hud/MessageArt.h"
#include "hud/ScreenRect.h"
#include "hud/UIManager.h"

namespace {

using dr::Color;
using dr::GameObject;
using dr::Vector2;
namespace ui = dr::ui;
using ui::UiBuilder;

constexpr Color kTipText{0.97f, 0.97f, 1.f, 1.f};
constexpr Color kWarnText{1.f, 0.87f, 0.55f, 1.f};
constexpr Color kBackdrop{0.f, 0.f, 0.02f, 0.55f};
constexpr Color kCover{0.02f, 0.02f, 0.04f, 0.f};
// One line of text: it fits the strip a screen's window leaves at the top.
constexpr float kTipHeight = 48;

// Tips take no tap meant for what lies under them; TipLane gives them their
// place, clear of everything else on screen.
void BuildTips(GameObject& root) {
  ui::RectTransform::Ensure(&root)->Place({0.5f, 0}, {0, 132}, {520, kTipHeight});
  UiBuilder::AddPicture(&root, MessageArt::kTipPanel, false);
  root.AddComponent<ScreenRect>();
  auto* tip = root.AddComponent<UITips>();
  tip->text = UiBuilder::Label("TipsText", root.transform(), ui::Spot::Fill(24, 4, 24, 4), "",
                               {.size = 28, .color = kTipText, .wrap = true});
  tip->fitPadding = 48;
  tip->minWidth = 320;
  tip->maxWidth = 1100;
}

// Warnings are larger, red and orange, with a sign.
void BuildCzTips(GameObject& root) {
  ui::RectTransform::Ensure(&root)->Place({0.5f, 0}, {0, 228}, {760, kTipHeight});
  UiBuilder::AddPicture(&root, MessageArt::kWarnPanel, false);
  root.AddComponent<ScreenRect>();
  GameObject* icon = GameObject::Create("Icon", root.transform());
  ui::RectTransform::Ensure(icon)->Place({0, 0.5f}, {16, 0}, {36, 36});
  auto* sign = icon->AddComponent<ui::Image>();
  sign->sprite = dr::SpriteAtlas::Find(MessageArt::kWarnIcon);
  sign->raycastTarget = false;
  auto* tip = root.AddComponent<CZTips>();
  tip->text = UiBuilder::Label("TipsText", root.transform(), ui::Spot::Fill(88, 4, 88, 4), "",
                               {.size = 28, .color = kWarnText, .wrap = true});
  tip->fitPadding = 92;
  tip->minWidth = 460;
  tip->maxWidth = 1180;
}

// Makes one button on the panel's bottom edge and returns its label, so that the dialog can write
// the caption later. `x` is the offset from the panel's centre line: with a width of 260, -170
// covers -300 to -40 and 170 covers 40 to 300, leaving 80 units between the buttons.
ui::Text* DialogButton(GameObject& panel, const char* name, const char* label,
                       const std::string& sprite, float x) {
  GameObject* go = GameObject::Create(name, panel.transform());
  ui::RectTransform::Ensure(go)->Place({0.5f, 1}, {x, -36}, {260, 96});
  UiBuilder::AddPicture(go, sprite, true);
  go->AddComponent<ui::Button>();
  return UiBuilder::Label(label, go->transform(), ui::Spot::Fill(12, 4, 12, 4), "",
                          {.size = 36, .color = Color::White(), .wrap = true});
}

constexpr float kDialogMargin = 44;

// A dimmed full-screen backdrop takes every tap beneath the dialog; the
// panel in the middle holds the question and the two big buttons.
void BuildModel(GameObject& root) {
  ui::RectTransform::Ensure(&root)->Stretch();
  auto* backdrop = root.AddComponent<ui::Image>();
  backdrop->color = kBackdrop;
  auto* dialog = root.AddComponent<UIModel>();

  GameObject* panel = GameObject::Create("Panel", root.transform());
  ui::RectTransform::Ensure(panel)->Place({0.5f, 0.5f}, {0, 0}, {780, 420});
  // At a large interface scale the panel shrinks to leave the tips a strip
  // over and under it (a tip 48 units high at 100 %, drawn two thirds as
  // high at 150 %, and its gap).
  panel->AddComponent<ui::ShrinkToFit>()->margin = kDialogMargin;
  UiBuilder::AddPicture(panel, MessageArt::kDialogPanel, true);
  root.AddComponent<ScreenRect>()->box = panel->GetComponent<ui::RectTransform>();
  GameObject* question = GameObject::Create("ModelText", panel->transform());
  ui::RectTransform::Ensure(question)->Place({0.5f, 0}, {0, 40}, {700, 220});
  auto* text = question->AddComponent<ui::Text>();
  text->SetFontSize(36);
  text->color = kTipText;
  text->SetWrap(true);
  dialog->text = text;
  dialog->noText = DialogButton(*panel, "No", "NoText", MessageArt::kNoButton, -170);
  dialog->yesText = DialogButton(*panel, "Yes", "YesText", MessageArt::kYesButton, 170);

  dr::Ref<UIModel> ref(dialog);
  panel->transform()->Find("No")->gameObject()->GetComponent<ui::Button>()->onClick.AddListener(
      [ref] {
        if (ref) ref->No();
      });
  panel->transform()->Find("Yes")->gameObject()->GetComponent<ui::Button>()->onClick.AddListener(
      [ref] {
        if (ref) ref->Yes();
      });
}

}  // namespace

void MessageTemplates::Register() {
  dr::Template::Register(kTips, BuildTips);
  dr::Template::Register(kCzTips, BuildCzTips);
  dr::Template::Register(kModel, BuildModel);
}

UIManager* MessageTemplates::CreateOverlay(dr::Transform* parent) {
  Register();
  dr::Engine::ConstructionScope scope;  // every value is set before Awake
  GameObject* root = GameObject::Create("UIManager", parent);
  ui::RectTransform::Ensure(root);
  HudFit::Make(*root, {}, false)->sortingOrder = kSortingOrder;

  GameObject* cover = GameObject::Create("planeTo", root->transform());
  ui::RectTransform::Ensure(cover)->Stretch();
  cover->AddComponent<ui::Image>()->color = kCover;  // dark while a fade runs, taps wait
  cover->SetActive(false);

  auto* manager = root->AddComponent<UIManager>();
  manager->uITips = dr::Template(kTips);
  manager->czTips = dr::Template(kCzTips);
  manager->uIModel = dr::Template(kModel);
  manager->planeTo = cover;
  return manager;
}
