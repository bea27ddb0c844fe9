/*
 * Builds the task panel on its own canvas, together with the HUD button that toggles it and that
 * button's ready mark, and reports the current task to the state dump. Mount registers the row
 * template, builds the tree and fills the TaskManeger's references, then hides the panel. From
 * there the buttons only call the manager or switch the panel on and off, and each showing makes
 * the manager rebuild its list.
 */
#include "tasks/TaskPanel.h"

#include <string>

#include "common/SceneContext.h"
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
#include "engine/ui/UiBuilder.h"
#include "engine/ui/VerticalLayoutGroup.h"
#include "hud/HudArt.h"
#include "hud/HudFit.h"
#include "hud/MessageArt.h"
#include "hud/PanelMark.h"
#include "tasks/TaskManeger.h"
#include "tasks/TaskMark.h"

namespace {

namespace ui = dr::ui;
using dr::Color;
using dr::GameObject;
using dr::Vector2;

constexpr Vector2 kPanelSize{940, 560};
// Below the top row of HUD buttons, so the one that opened the panel can close it.
constexpr Vector2 kPanelOffset{0, 52};
// A row and the 8 units of spacing take 72, so the list's height of 560 - 96 - 28 = 436 holds six
// whole rows before it has to scroll.
constexpr float kListWidth = 300;
constexpr float kRowHeight = 64;
constexpr Color kHeading = Color::Rgba8(255, 214, 120);
constexpr Color kBody = Color::Rgba8(232, 236, 245);

using ui::Spot;
using ui::TextStyle;
using ui::UiBuilder;

constexpr Color kButtonBox = Color::Rgba8(80, 90, 116);

TextStyle Style(int size, Color color, ui::TextAnchor align = ui::TextAnchor::MiddleLeft) {
  return {size, color, align, false};
}

ui::Button* CaptionButton(const char* name, dr::Transform* parent, const Spot& spot,
                          const std::string& sprite, const char* caption, int font) {
  return UiBuilder::MakeButton(name, parent, spot, sprite, kButtonBox, caption,
                               Style(font, Color::White(), ui::TextAnchor::MiddleCenter));
}

// One row: a button face, a highlight shown while selected, the task's title.
void BuildRow(GameObject& root) {
  // The position is left at zero, since the vertical layout group of the container arranges the
  // rows.
  UiBuilder::Place(&root, Spot::At({0, 0}, {0, 0}, {kListWidth, kRowHeight}));
  UiBuilder::AddPanel(&root, MessageArt::kNoButton, Color::Rgba8(60, 70, 96));
  auto* row = root.AddComponent<TaskUIItem>();
  GameObject* checked = UiBuilder::Child("Checked", root.transform(), Spot::Fill());
  UiBuilder::AddPicture(checked, MessageArt::kYesButton, false, Color::White(),
                        Color::Rgba8(60, 150, 90));
  // Starts hidden to match isChecked, which is false at first; InitList then checks the current
  // task's row.
  checked->SetActive(false);
  row->checkedImage = checked;
  row->title = UiBuilder::Label("Title", root.transform(), Spot::Fill(18, 4, 12, 4), "",
                                Style(28, Color::White()));
  root.AddComponent<ui::Button>()->onClick.AddListener([ref = dr::Ref<TaskUIItem>(row)] {
    if (TaskUIItem* r = ref.Get()) r->OnClick();
  });
}

// Makes the scrolling list and gives the manager the two things InitList needs: the container and
// the row template.
void BuildList(GameObject* panel, TaskManeger& tm) {
  GameObject* viewport =
      UiBuilder::Child("TaskList", panel->transform(),
                       Spot::At({0, 0}, {28, 96}, {kListWidth, kPanelSize.y - 96 - 28}));
  UiBuilder::AddPicture(viewport, "", false, {0, 0, 0, 0.25f}, {0, 0, 0, 0.25f});
  auto* scroll = viewport->AddComponent<ui::ScrollRect>();
  // Created with no height; fitHeight below lets the layout take it from the rows, which gives the
  // scroll view its range.
  GameObject* content = UiBuilder::Child("TaskRows", viewport->transform(),
                                         Spot::At({0, 0}, {0, 0}, {kListWidth, 0}));
  auto* layout = content->AddComponent<ui::VerticalLayoutGroup>();
  layout->spacing = 8;
  layout->fitHeight = true;
  scroll->content = content->GetComponent<ui::RectTransform>();
  // The manager destroys every child of this object on a rebuild, so nothing but rows may be put
  // under it.
  tm.itemGroup = content;
  // Refers to the row by its template name, which Mount registers before it builds the panel.
  tm.item = dr::Template(TaskPanel::kRowTemplate);
}

void BuildDetails(GameObject* panel, TaskManeger& tm) {
  // The details start right of the list: x = 28 + 300 + 28 = 356, which leaves a width of 940 -
  // 356 - 28 = 556.
  const float x = 28 + kListWidth + 28;
  const float width = kPanelSize.x - x - 28;
  dr::Transform* p = panel->transform();
  // The texts start empty because SetViewInfo fills them. Each box ends above the next one: the
  // description runs from 96 to 246 and the goal starts at 262, so a taller box means moving those
  // below it.
  tm.info = UiBuilder::Label("TaskInfo", p, Spot::At({0, 0}, {x, 96}, {width, 150}), "",
                             {26, kBody, ui::TextAnchor::UpperLeft, true});
  tm.info2 = UiBuilder::Label("TaskGoal", p, Spot::At({0, 0}, {x, 262}, {width, 44}), "",
                              Style(28, kHeading));
  tm.info3 = UiBuilder::Label("TaskProgress", p, Spot::At({0, 0}, {x, 312}, {width, 44}), "",
                              Style(28, kBody));
  tm.award = UiBuilder::Label("TaskAward", p, Spot::At({0, 0}, {x, 362}, {width, 44}), "",
                              Style(28, kBody));
  // Status and submit share the bottom edge without meeting: the status spans 356 to 596, the
  // button 692 to 912.
  tm.statusText = UiBuilder::Label("TaskStatus", p, Spot::At({0, 1}, {x, -40}, {240, 72}), "",
                                   Style(40, TaskManeger::kRed));
  ui::Button* submit = CaptionButton(TaskPanel::kSubmit, p, Spot::At({1, 1}, {-28, -28}, {220, 84}),
                                     MessageArt::kYesButton, "提交", 36);
  // Holds a reference instead of the raw pointer, so a click after the manager is gone does
  // nothing.
  submit->onClick.AddListener([ref = dr::Ref<TaskManeger>(&tm)] {
    if (TaskManeger* m = ref.Get()) m->GetAward();
  });
  tm.submit = submit;
}

GameObject* BuildPanel(dr::Transform* canvas, std::vector<Task> tasks) {
  GameObject* panel =
      UiBuilder::Child(TaskPanel::kPanel, canvas, Spot::At({0.5f, 0.5f}, kPanelOffset, kPanelSize));
  UiBuilder::AddPanel(panel, MessageArt::kDialogPanel, Color{0.08f, 0.09f, 0.14f, 0.95f});
  auto* tm = panel->AddComponent<TaskManeger>();
  panel->AddComponent<PanelMark>()->oneAtATime = true;
  // The chain must be in place before OnEnable first runs, because InitList builds no rows for an
  // empty one.
  tm->tasks = std::move(tasks);
  UiBuilder::Label("TaskTitle", panel->transform(), Spot::At({0, 0}, {32, 20}, {300, 64}), "任务",
                   Style(44, kHeading));
  ui::Button* close =
      CaptionButton(TaskPanel::kClose, panel->transform(), Spot::At({1, 0}, {-24, 20}, {140, 68}),
                    MessageArt::kNoButton, "关闭", 32);
  // Closing hides the panel and does not destroy it: the manager stays in the scene context, where
  // the mark goes on asking it for the current task.
  close->onClick.AddListener([ref = dr::Ref<GameObject>(panel)] {
    if (GameObject* go = ref.Get()) go->SetActive(false);
  });
  BuildList(panel, *tm);
  BuildDetails(panel, *tm);
  return panel;
}

// The manager is looked up in the active scene on each call, so the provider holds no pointer into
// a scene that may end.
nlohmann::ordered_json TaskState() {
  nlohmann::ordered_json j;
  TaskManeger* tm = SceneContext::Active().tasks.Get();
  const Task* task = tm ? tm->GetActiveTask() : nullptr;
  const PlayerData* record = tm ? tm->Record() : nullptr;
  // Without a task or a record the result is a JSON null, not an object with empty fields.
  if (!task || !record) return j;
  const int index = tm->activeTaskIndex();
  const bool last = index == static_cast<int>(tm->tasks.size()) - 1;
  const bool met = task->Check(*record);
  const std::array<int, 2> rate = task->GetRate(*record);
  j["index"] = index;
  j["title"] = task->title;
  // "ready" means the task can be handed in; "done" appears only for the last task of the chain,
  // which is met but never handed in.
  j["status"] = !met ? "open" : last ? "done" : "ready";
  // Same order as the panel's progress line: 2 of 5 ores gives [2, 5].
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
    // The scope covers the whole build, because the manager's OnEnable reaches for the container,
    // the template and the chain, which are set one after another in here.
    dr::Engine::ConstructionScope scope;
    GameObject* canvas = GameObject::Create("TaskCanvas", hud);
    ui::RectTransform::Ensure(canvas)->Stretch();
    HudFit::Make(*canvas, {}, false)->sortingOrder = kSortingOrder;
    panel = BuildPanel(canvas->transform(), std::move(tasks));
    // Parented to the HUD and not to the task canvas, so it stays visible while the panel is
    // hidden.
    ui::Button* open = CaptionButton(kOpen, hud, Spot::At({1, 0}, kOpenPosition, kOpenSize),
                                     HudArt::kMenuButton, "任务", 34);
    // One button both opens and closes; each opening enables the manager and so rebuilds the list.
    open->onClick.AddListener([ref = dr::Ref<GameObject>(panel)] {
      if (GameObject* go = ref.Get()) go->SetActive(!go->activeSelf());
    });
    // Inside the button's own corner, so it covers nothing else of the HUD.
    GameObject* mark =
        UiBuilder::Child(TaskMark::kName, open->transform(), Spot::At({1, 0}, {-4, 4}, {34, 34}));
    UiBuilder::AddPicture(mark, "", false, Color::Rgba8(226, 52, 40), Color::Rgba8(226, 52, 40));
    UiBuilder::Label("TaskReadyText", mark->transform(), Spot::Fill(), "!",
                     Style(28, Color::White(), ui::TextAnchor::MiddleCenter));
    mark->SetActive(false);
    // The component sits on the button, not on the mark it controls: a hidden mark would get no
    // LateUpdate and could not show itself again.
    open->gameObject()->AddComponent<TaskMark>()->mark = mark;
  }
  // Hidden only now: the manager must wake (and take its place in the scene context) with the
  // scene.
  panel->SetActive(false);
  return panel->GetComponent<TaskManeger>();
}

// Separate from Mount, so the "task" key exists only after this has been called.
void TaskPanel::RegisterDumpProvider() { dr::StateDump::AddProvider("task", TaskState); }
