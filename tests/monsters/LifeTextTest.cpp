// The monsters' life texts on the floating-label canvas: every one kept over
// its monster in one pass, left alone while hidden, and nothing left behind
// when labels, monsters or the layer go in any order (these run under the
// address sanitizer too).
#include <gmock/gmock.h>

#include "MonsterFixture.h"
#include "engine/render/Camera.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"
#include "hud/ScreenRect.h"
#include "monsters/LifeTextBoard.h"
#include "monsters/MasterLifeText.h"

namespace {

class LifeTextTest : public MonsterFixture {
 protected:
  void SetUp() override {
    MonsterFixture::SetUp();
    layer = dr::GameObject::Create(GetOre::kLayerName);
    canvas = layer->AddComponent<dr::ui::Canvas>();
    // Not the reference size, so the canvas scale is not 1.
    canvas->SetScreenSize({1600, 900});
    camera = dr::Camera::main();
    if (!camera) {
      dr::GameObject* go = dr::GameObject::Create("Main Camera");
      go->tag = "MainCamera";
      camera = go->AddComponent<dr::Camera>();
      camera->orthographicSize = 8;
    }
    camera->transform()->SetPosition({25, 1, -10});
  }
  /// A monster at (x, y) with the life text it is made with, moved to
  /// `height` above it.
  MasterLifeText* Labelled(float x, float y, float height) {
    BaseMaster* m = Monster("Monster_Crawler", x, y);
    auto* label = m->lifeInfo->GetComponent<MasterLifeText>();
    label->height = height;
    return label;
  }
  /// Where `label` belongs on the canvas now.
  dr::Vector2 Expected(const MasterLifeText& label) const {
    dr::Vector3 p = label.monster.Get()->transform()->position();
    p.y += label.height;
    const dr::Vector3 s = camera->WorldToScreenPoint(p);
    return canvas->ScreenToCanvas({s.x, s.y});
  }
  static dr::Vector2 At(const MasterLifeText& label) {
    return label.GetComponent<dr::ui::RectTransform>()->anchoredPosition;
  }
  static size_t LifeTexts() {
    return dr::Engine::Get()
        .FindObjects([](dr::GameObject* go) { return go->GetComponent<MasterLifeText>(); })
        .size();
  }

  dr::GameObject* layer = nullptr;
  dr::ui::Canvas* canvas = nullptr;
  dr::Camera* camera = nullptr;
};

void ExpectNear(dr::Vector2 got, dr::Vector2 want) {
  EXPECT_NEAR(got.x, want.x, 1e-3f);
  EXPECT_NEAR(got.y, want.y, 1e-3f);
}

TEST_F(LifeTextTest, EveryLabelStaysOverItsMonsterAsMonstersAndTheCameraMove) {
  // Far enough apart that no label ever stands in another's way.
  std::vector<MasterLifeText*> labels = {Labelled(22, 0.35f, 0.7f), Labelled(26, 0.35f, 1.2f),
                                         Labelled(33, 3, 0.5f)};
  const LifeTextBoard* board = layer->GetComponent<LifeTextBoard>();
  ASSERT_NE(board, nullptr);
  EXPECT_EQ(board->labels(), labels);
  for (const dr::Vector3 eye : {dr::Vector3{25, 1, -10}, {27.5f, -2, -10}, {20, 4, -10}}) {
    camera->transform()->SetPosition(eye);
    labels[1]->monster.Get()->transform()->SetPosition({24 + eye.y, 2, 0});
    Frames(3);  // the walkers walk meanwhile
    for (MasterLifeText* l : labels) {
      SCOPED_TRACE(l->height);
      ExpectNear(At(*l), Expected(*l));
    }
  }
}

/// Lets a monster out in its Update, as a nest does in the middle of a frame.
class LetOut : public dr::Behaviour {
 public:
  BaseMaster* made = nullptr;
  void Update() override {
    if (made) return;
    dr::GameObject* go = dr::Instantiate(dr::Template("Monster_Crawler"), {27, 0.35f, 0}, 0);
    made = go->GetComponent<BaseMaster>();
  }
};

TEST_F(LifeTextTest, BunchedMonstersLabelsStackClearOfEachOtherAndOfTheRig) {
  struct Case {
    const char* what;
    std::vector<float> xs;  // the crawlers, on the floor (they shove each other apart)
    size_t fewest, most;    // labels shown
  };
  const Case cases[] = {
      {"two side by side", {25, 25.3f}, 2, 2},
      {"three in one spot", {26, 26, 26}, 3, 3},
      {"a crowd climbs three rows at most, the rest unshown",
       {27, 27, 27, 27, 27, 27, 27, 27, 27, 27},
       4,
       9},
      {"beside the rig, whose box they keep out of", {19.8f, 20.2f}, 2, 2},
  };
  for (const Case& c : cases) {
    Restart();
    Place({20, 0.45f});
    for (float x : c.xs) Labelled(x, 0.35f, 0.3f);
    Frames(2);
    std::vector<dr::Rect> rects;
    for (const auto& [key, r] : ScreenRect::Shown())
      if (key.find("MasterLife") != std::string::npos) rects.push_back(r);
    EXPECT_GE(rects.size(), c.fewest) << c.what;
    EXPECT_LE(rects.size(), c.most) << c.what;
    for (size_t i = 0; i < rects.size(); ++i)
      for (size_t j = i + 1; j < rects.size(); ++j)
        EXPECT_FALSE(rects[i].Overlaps(rects[j])) << c.what << ": " << i << " and " << j;
    // The rig's box (its life bar included) on the canvas's screen.
    const dr::Vector3 a = camera->WorldToScreenPoint({20 - 0.7f, 0.45f + 0.7f, 0});
    const dr::Vector3 b = camera->WorldToScreenPoint({20 + 0.7f, 0.45f - 0.7f, 0});
    const dr::Vector2 ta = canvas->ScreenToCanvas({a.x, a.y}),
                      tb = canvas->ScreenToCanvas({b.x, b.y});
    const float scale = canvas->scaleFactor();
    const dr::Rect rig{ta.x * scale, ta.y * scale, (tb.x - ta.x) * scale, (tb.y - ta.y) * scale};
    for (const dr::Rect& r : rects) EXPECT_FALSE(r.Overlaps(rig)) << c.what;
  }
}

TEST_F(LifeTextTest, AMonsterLetOutDuringAFrameShowsItsLifeOverItInThatFrame) {
  Labelled(22, 0.35f, 0.7f);  // the board is up with the first monster
  Frame();
  auto* nest = dr::GameObject::Create("Nest")->AddComponent<LetOut>();
  Frame();
  ASSERT_NE(nest->made, nullptr);
  const auto* label = nest->made->lifeInfo->GetComponent<MasterLifeText>();
  EXPECT_GT(At(*label).x, 0) << "not where the template was built, at the origin";
  ExpectNear(At(*label), Expected(*label));
  EXPECT_TRUE(nest->made->lifeInfo->enabled());
}

TEST_F(LifeTextTest, AHiddenLayerOrDisabledLabelStaysWhereItWasUntilShownAgain) {
  MasterLifeText* a = Labelled(22, 0.35f, 0.7f);
  MasterLifeText* b = Labelled(26, 0.35f, 0.7f);
  Frame();
  const dr::Vector2 before = At(*a);
  layer->SetActive(false);
  camera->transform()->SetPosition({30, 1, -10});
  Frames(2);
  EXPECT_EQ(At(*a), before) << "no pass under a hidden layer";
  layer->SetActive(true);
  a->SetEnabled(false);
  Frame();
  EXPECT_EQ(At(*a), before) << "a disabled label is off the board";
  ExpectNear(At(*b), Expected(*b));
  a->SetEnabled(true);
  Frame();
  ExpectNear(At(*a), Expected(*a));
  const LifeTextBoard* board = layer->GetComponent<LifeTextBoard>();
  EXPECT_EQ(board->labels(), (std::vector<MasterLifeText*>{b, a})) << "back on, once";
}

TEST_F(LifeTextTest, LabelsGoWithTheirMonstersAndOutliveNeitherTheirBoardNorTheLayer) {
  MasterLifeText* a = Labelled(22, 0.35f, 0.7f);
  MasterLifeText* b = Labelled(26, 0.35f, 0.7f);
  MasterLifeText* c = Labelled(28, 0.35f, 0.7f);
  Frame();
  // A monster gone at once, another queued: both labels go that frame.
  dr::Object::DestroyImmediate(a->monster.Get());
  dr::Object::Destroy(c->monster.Get());
  Frame();
  EXPECT_EQ(LifeTexts(), 1u);
  const LifeTextBoard* board = layer->GetComponent<LifeTextBoard>();
  EXPECT_EQ(board->labels(), (std::vector<MasterLifeText*>{b}));
  // The board goes before the label: the label must not tell it when it goes.
  dr::Object::DestroyImmediate(layer->GetComponent<LifeTextBoard>());
  Frame();
  dr::Object::Destroy(b->gameObject());
  Frame();
  // A new board for the labels made from now on, then the whole layer goes.
  Labelled(24, 0.35f, 0.7f);
  ASSERT_NE(layer->GetComponent<LifeTextBoard>(), nullptr);
  Frame();
  dr::Object::Destroy(layer);
  Frames(2);
  EXPECT_EQ(LifeTexts(), 0u);
  EXPECT_EQ(BaseMaster::All().size(), 2u) << "the monsters stay without their texts";
}

}  // namespace
