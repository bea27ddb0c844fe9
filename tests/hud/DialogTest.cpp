// Yes/no dialogs: the captions, what each button does with and without an
// action, closing from the yes action, and that a dialog covers what lies
// beneath it.
#include <string>

#include "HudFixture.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"

namespace {

class DialogTest : public HudTest {};

ModelInfo Purchase(std::function<void()> yes = {}, std::function<void()> no = {}) {
  ModelInfo info;
  info.text = "请确认是否以[20金币]购买[炸弹]";
  info.noText = "取消";
  info.yesText = "购买";
  info.YesAction = std::move(yes);
  info.NoAction = std::move(no);
  return info;
}

TEST_F(DialogTest, ShowsTheQuestionAndBothCaptions) {
  UIModel* dialog = manager->Model(Purchase());
  EXPECT_EQ(dialog->text->text(), "请确认是否以[20金币]购买[炸弹]");
  EXPECT_EQ(dialog->noText->text(), "取消");
  EXPECT_EQ(dialog->yesText->text(), "购买");
  Frame();
  EXPECT_EQ(Dump("dialogs"), nlohmann::ordered_json{"请确认是否以[20金币]购买[炸弹]"});
  EXPECT_EQ(dr::ui::EventSystem::FindButton("Yes")
                ->transform()
                ->Find("YesText")
                ->gameObject()
                ->GetComponent<dr::ui::Text>()
                ->text(),
            "购买");
}

// Which buttons do what: yes runs its action and leaves the dialog open; no
// runs its action and closes; an absent action is skipped either way.
TEST_F(DialogTest, YesAndNoWithAndWithoutActions) {
  struct Case {
    const char* button;
    bool withAction;
    bool staysOpen;
  };
  for (const Case& c : {Case{"Yes", true, true}, Case{"Yes", false, true}, Case{"No", true, false},
                        Case{"No", false, false}}) {
    SCOPED_TRACE(std::string(c.button) + (c.withAction ? " with action" : " without action"));
    int yes = 0, no = 0;
    std::function<void()> yesAction, noAction;
    if (c.withAction) {
      yesAction = [&] { ++yes; };
      noAction = [&] { ++no; };
    }
    dr::Ref<UIModel> dialog = manager->Model(Purchase(yesAction, noAction));
    Frame();
    ASSERT_TRUE(Click(c.button));
    EXPECT_EQ(yes, c.withAction && std::string(c.button) == "Yes" ? 1 : 0);
    EXPECT_EQ(no, c.withAction && std::string(c.button) == "No" ? 1 : 0);
    EXPECT_EQ(UIModel::Open().size(), c.staysOpen ? 1u : 0u);
    if (!c.staysOpen) {
      EXPECT_EQ(dr::ui::EventSystem::FindButton("Yes"), nullptr) << "gone from this frame on";
    }
    Frame();
    EXPECT_EQ(static_cast<bool>(dialog), c.staysOpen);
    if (dialog) dialog->Close();
    Frame();
  }
}

TEST_F(DialogTest, TheYesActionClosesItsDialogOnlyWhenItSucceeds) {
  int coins = 15, bought = 0;
  UIModel* dialog = manager->Model(Purchase());
  dialog->info.YesAction = [&coins, &bought, d = dr::Ref<UIModel>(dialog), this] {
    if (coins < 20) {
      manager->Tips({"金币不足"});
      return;  // stays open so the player can cancel
    }
    coins -= 20;
    ++bought;
    manager->Tips({"购买成功"});
    if (d) d->Close();
  };
  Frame();
  ASSERT_TRUE(Click("Yes"));
  EXPECT_EQ(bought, 0);
  EXPECT_EQ(UIModel::Open().size(), 1u);
  coins = 25;
  Frame();
  ASSERT_TRUE(Click("Yes"));
  EXPECT_EQ(bought, 1);
  EXPECT_TRUE(UIModel::Open().empty());
  dialog->Yes();  // a late press on the closed dialog buys nothing more
  EXPECT_EQ(bought, 1);
  Frame();
  EXPECT_EQ(Dump("tips"), (nlohmann::ordered_json{"金币不足", "购买成功"}));
  EXPECT_EQ(Dump("dialogs"), nlohmann::ordered_json::array());
}

TEST_F(DialogTest, ADialogBlocksTapsOnWhatLiesBeneath) {
  // A button of a panel underneath, right where the dialog's panel will be.
  dr::GameObject* under = dr::GameObject::Create("Buy", manager->transform());
  dr::ui::RectTransform::Ensure(under)->Place({0.5f, 0.5f}, {0, 0}, {1200, 680});
  under->AddComponent<dr::ui::Image>();
  int underClicks = 0, yes = 0;
  under->AddComponent<dr::ui::Button>()->onClick.AddListener([&] { ++underClicks; });

  UIModel* dialog = manager->Model(Purchase([&] { ++yes; }));
  Frame();
  Tap({40, 40});    // the dimmed backdrop, far from the panel
  Tap({640, 300});  // the panel's question
  EXPECT_EQ(underClicks, 0);
  std::string error;
  EXPECT_FALSE(dr::UiState::Click("Buy", error));
  EXPECT_NE(error.find("covered"), std::string::npos) << error;

  // Real taps on the dialog's buttons reach them.
  Tap(CentreOf(dialog->transform()->Find("Panel/Yes")->gameObject()));
  EXPECT_EQ(yes, 1);
  Tap(CentreOf(dialog->transform()->Find("Panel/No")->gameObject()));
  EXPECT_TRUE(UIModel::Open().empty());
  Frame();
  Tap({640, 300});
  EXPECT_EQ(underClicks, 1);
}

TEST_F(DialogTest, TheNewestDialogIsOnTop) {
  int first = 0, second = 0;
  manager->Model(Purchase([&] { ++first; }));
  ModelInfo upgrade;
  upgrade.text = "升至[3]级需要500能量";
  upgrade.noText = "取消";
  upgrade.yesText = "升级";
  upgrade.YesAction = [&] { ++second; };
  manager->Model(upgrade);
  Frame();
  EXPECT_EQ(Dump("dialogs"),
            (nlohmann::ordered_json{"请确认是否以[20金币]购买[炸弹]", "升至[3]级需要500能量"}));
  ASSERT_TRUE(Click("Yes"));
  EXPECT_EQ(second, 1);
  EXPECT_EQ(first, 0);
  ASSERT_TRUE(Click("No"));  // closes the upper one
  ASSERT_TRUE(Click("Yes"));
  EXPECT_EQ(first, 1);
}

TEST_F(DialogTest, ABareManagerStillGivesADialogItsOwnerCanClose) {
  dr::Engine::Get().Reset();
  UIModel* dialog = UIManager::Active().Model(Purchase());
  ASSERT_NE(dialog, nullptr);
  Frame();
  EXPECT_EQ(UIModel::Open().size(), 1u);
  dialog->Close();
  EXPECT_TRUE(UIModel::Open().empty());
}

}  // namespace
