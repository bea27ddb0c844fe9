#include "tasks/TaskPanel.h"

#include <string>

#include "data/PlayerData.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Templates.h"
#include "engine/render/SpriteAtlas.h"
#include "engine/script/StateDump.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/Text.h"
#include "engine/ui/VerticalLayoutGroup.h"
#include "hud/HudArt.h"
#include "hud/MessageArt.h"
#include "hud/PanelMark.h"
#include "tasks/TaskManeger.h"

namespace {

namespace ui = dr::ui;
using dr::Color;
using dr::GameObject;
using dr::Vector2;

constexpr Vector2 kPanelSize{940, 560};
// Below the top row of HUD buttons, so the one that opened the panel can close it.
constexpr Vector2 kPanelOffset{0, 52};
constexpr float kListWidth = 300;
constexpr float kRowHeight = 64;
constexpr Color kHeading = Color::Rgba8(255, 214, 120);
constexpr Color kBody = Color::Rgba8(232, 236, 245);

GameObject* Child(const char* name, dr::Transform* parent, Vector2 anchor, Vector2 at,
                  Vector2 size) {
  GameObject* go = GameObject::Create(name, parent);
  ui::RectTransform::Ensure(go)->Place(anchor, at, size);
  return go;
}

ui::Text* Label(GameObject* go, const std::string& text, int size, Color color,
                ui::TextAnchor align = ui::TextAnchor::MiddleLeft) {
  auto* label = go->AddComponent<ui::Text>();
  label->SetText(text);
  label->SetFontSize(size);
  label->color = color;
  label->SetAlignment(align);
  return label;
}

ui::Image* Face(GameObject* go, const std::string& sprite, Color fallback) {
  auto* image = go->AddComponent<ui::Image>();
  image->sprite = dr::SpriteAtlas::Find(sprite);
  if (image->sprite)
    image->type = ui::ImageType::Sliced;
  else
    image->color = fallback;
  return image;
}

/// A sliced button with a centred caption.
ui::Button* CaptionButton(const char* name, dr::Transform* parent, Vector2 anchor, Vector2 at,
                          Vector2 size, const std::string& sprite, const char* caption, int font) {
  GameObject* go = Child(name, parent, anchor, at, size);
  Face(go, sprite, Color::Rgba8(80, 90, 116));
  GameObject* text = GameObject::Create(std::string(name) + "Text", go->transform());
  ui::RectTransform::Ensure(text)->Stretch(6, 4, 6, 4);
  Label(text, caption, font, Color::White(), ui::TextAnchor::MiddleCenter);
  return go->AddComponent<ui::Button>();
}

// One row: a button face, a highlight shown while selected, the task's title.
void BuildRow(GameObject& root) {
  ui::RectTransform::Ensure(&root)->Place({0, 0}, {0, 0}, {kListWidth, kRowHeight});
  Face(&root, MessageArt::kNoButton, Color::Rgba8(60, 70, 96));
  auto* row = root.AddComponent<TaskUIItem>();
  GameObject* checked = GameObject::Create("Checked", root.transform());
  ui::RectTransform::Ensure(checked)->Stretch();
  Face(checked, MessageArt::kYesButton, Color::Rgba8(60, 150, 90))->raycastTarget = false;
  checked->SetActive(false);
  row->checkedImage = checked;
  GameObject* title = GameObject::Create("Title", root.transform());
  ui::RectTransform::Ensure(title)->Stretch(18, 4, 12, 4);
  row->title = Label(title, "", 28, Color::White());
  root.AddComponent<ui::Button>()->onClick.AddListener([ref = dr::Ref<TaskUIItem>(row)] {
    if (TaskUIItem* r = ref.Get()) r->OnClick();
  });
}

void BuildList(GameObject* panel, TaskManeger& tm) {
  GameObject* viewport =
      Child("TaskList", panel->transform(), {0, 0}, {28, 96}, {kListWidth, kPanelSize.y - 96 - 28});
  viewport->AddComponent<ui::Image>()->color = {0, 0, 0, 0.25f};
  auto* scroll = viewport->AddComponent<ui::ScrollRect>();
  GameObject* content = Child("TaskRows", viewport->transform(), {0, 0}, {0, 0}, {kListWidth, 0});
  auto* layout = content->AddComponent<ui::VerticalLayoutGroup>();
  layout->spacing = 8;
  layout->fitHeight = true;
  scroll->content = content->GetComponent<ui::RectTransform>();
  tm.itemGroup = content;
  tm.item = dr::Template(TaskPanel::kRowTemplate);
}

void BuildDetails(GameObject* panel, TaskManeger& tm) {
  const float x = 28 + kListWidth + 28;
  const float width = kPanelSize.x - x - 28;
  dr::Transform* p = panel->transform();
  ui::Text* info = Label(Child("TaskInfo", p, {0, 0}, {x, 96}, {width, 150}), "", 26, kBody,
                         ui::TextAnchor::UpperLeft);
  info->SetWrap(true);
  tm.info = info;
  tm.info2 = Label(Child("TaskGoal", p, {0, 0}, {x, 262}, {width, 44}), "", 28, kHeading);
  tm.info3 = Label(Child("TaskProgress", p, {0, 0}, {x, 312}, {width, 44}), "", 28, kBody);
  tm.award = Label(Child("TaskAward", p, {0, 0}, {x, 362}, {width, 44}), "", 28, kBody);
  tm.statusText =
      Label(Child("TaskStatus", p, {0, 1}, {x, -40}, {240, 72}), "", 40, TaskManeger::kRed);
  ui::Button* submit = CaptionButton(TaskPanel::kSubmit, p, {1, 1}, {-28, -28}, {220, 84},
                                     MessageArt::kYesButton, "提交", 36);
  submit->onClick.AddListener([ref = dr::Ref<TaskManeger>(&tm)] {
    if (TaskManeger* m = ref.Get()) m->GetAward();
  });
  tm.submit = submit;
}

GameObject* BuildPanel(dr::Transform* canvas, std::vector<Task> tasks) {
  GameObject* panel = Child(TaskPanel::kPanel, canvas, {0.5f, 0.5f}, kPanelOffset, kPanelSize);
  Face(panel, MessageArt::kDialogPanel, Color{0.08f, 0.09f, 0.14f, 0.95f});
  auto* tm = panel->AddComponent<TaskManeger>();
  panel->AddComponent<PanelMark>();
  tm->tasks = std::move(tasks);
  Label(Child("TaskTitle", panel->transform(), {0, 0}, {32, 20}, {300, 64}), "任务", 44, kHeading);
  ui::Button* close = CaptionButton(TaskPanel::kClose, panel->transform(), {1, 0}, {-24, 20},
                                    {140, 68}, MessageArt::kNoButton, "关闭", 32);
  close->onClick.AddListener([ref = dr::Ref<GameObject>(panel)] {
    if (GameObject* go = ref.Get()) go->SetActive(false);
  });
  BuildList(panel, *tm);
  BuildDetails(panel, *tm);
  return panel;
}

nlohmann::ordered_json TaskState() {
  nlohmann::ordered_json j;
  TaskManeger* tm = TaskManeger::Instance;
  const Task* task = tm ? tm->GetActiveTask() : nullptr;
  const PlayerData* record = tm ? tm->Record() : nullptr;
  if (!task || !record) return j;
  const int index = tm->activeTaskIndex();
  const bool last = index == static_cast<int>(tm->tasks.size()) - 1;
  const bool met = task->Check(*record);
  const std::array<int, 2> rate = task->GetRate(*record);
  j["index"] = index;
  j["title"] = task->title;
  j["status"] = !met ? "open" : last ? "done" : "ready";
  j["progress"] = {rate[1], rate[0]};
  j["count"] = tm->tasks.size();
  return j;
}

}  // namespace

void TaskPanel::RegisterTemplates() { dr::Template::Register(kRowTemplate, BuildRow); }

TaskManeger* TaskPanel::Mount(dr::Transform* hud, std::vector<Task> tasks) {
  RegisterTemplates();
  GameObject* panel = nullptr;
  {
    dr::Engine::ConstructionScope scope;
    GameObject* canvas = GameObject::Create("TaskCanvas", hud);
    ui::RectTransform::Ensure(canvas)->Stretch();
    canvas->AddComponent<ui::Canvas>()->sortingOrder = kSortingOrder;
    panel = BuildPanel(canvas->transform(), std::move(tasks));
    ui::Button* open = CaptionButton(kOpen, hud, {1, 0}, kOpenPosition, kOpenSize,
                                     HudArt::kMenuButton, "任务", 34);
    open->onClick.AddListener([ref = dr::Ref<GameObject>(panel)] {
      if (GameObject* go = ref.Get()) go->SetActive(!go->activeSelf());
    });
  }
  // Hidden only now: the manager must wake (and take Instance) with the scene.
  panel->SetActive(false);
  return panel->GetComponent<TaskManeger>();
}

void TaskPanel::RegisterDumpProvider() { dr::StateDump::AddProvider("task", TaskState); }
