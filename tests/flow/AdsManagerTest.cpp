// The reward service as the game calls it: the instant service answers at
// once, an open request refuses the next one, and late or repeated answers
// grant nothing more.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "common/SceneContext.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "flow/AdsManager.h"

namespace {

/// A service that keeps the callbacks until the test answers them.
class HeldService : public RewardService {
 public:
  // Answered callbacks stay in the list, so an index is the order of the request, and a test can
  // call the same one again or long after its manager has dropped it.
  std::vector<Callback> open;
  std::vector<std::string> placements;
  std::string gameId;
  bool testMode = false;

  void Initialize(const std::string& id, bool test) override {
    gameId = id;
    testMode = test;
  }
  void ShowRewarded(const std::string& placementId, Callback done) override {
    placements.push_back(placementId);
    open.push_back(std::move(done));
  }
};

class AdsManagerTest : public ::testing::Test {
 protected:
  void SetUp() override {
    dr::Engine::Get().Reset();
    ads = dr::GameObject::Create("AdsManager")->AddComponent<AdsManager>();
  }
  void TearDown() override { dr::Engine::Get().Reset(); }

  /// A callback that records each answer.
  std::function<void(bool)> Record() {
    // Each answer is appended rather than overwriting the last, so a repeated or unwanted one
    // shows up as an extra element. The lambda holds the fixture's `this` and must not be called
    // after the test ends.
    return [this](bool completed) { answers.push_back(completed); };
  }

  AdsManager* ads = nullptr;
  std::vector<bool> answers;
};

TEST_F(AdsManagerTest, TheInstantServiceCompletesBeforeReturning) {
  EXPECT_EQ(SceneContext::Active().rewards.Get(), ads);
  for (int i = 0; i < 3; ++i) {
    ads->ShowRewardedAd(Record());
    // No frame runs between the request and this check, so the answer has to arrive inside the
    // call.
    EXPECT_EQ(answers.size(), static_cast<size_t>(i + 1));
    EXPECT_FALSE(ads->Showing());
  }
  EXPECT_EQ(answers, (std::vector<bool>{true, true, true}));
}

TEST_F(AdsManagerTest, ConfigureReachesTheServiceAndRequestsUseThePlacement) {
  auto service = std::make_shared<HeldService>();
  // The service goes in before Configure, so that it is the one to receive the id and the test
  // flag.
  ads->SetService(service);
  ads->Configure("deeprig-test", "bonusVideo", true);
  EXPECT_EQ(service->gameId, "deeprig-test");
  EXPECT_TRUE(service->testMode);
  ads->ShowRewardedAd(Record());
  EXPECT_EQ(service->placements, std::vector<std::string>{"bonusVideo"});
}

TEST_F(AdsManagerTest, AnOpenRequestRefusesTheNextUntilItIsAnswered) {
  auto service = std::make_shared<HeldService>();
  ads->SetService(service);
  ads->ShowRewardedAd(Record());
  EXPECT_TRUE(ads->Showing());
  EXPECT_TRUE(answers.empty());

  ads->ShowRewardedAd(Record());
  // A refusal is also an answer: the second callback gets false while the first is still waiting,
  // which puts false ahead of the true that follows.
  EXPECT_EQ(answers, std::vector<bool>{false}) << "refused at once";
  EXPECT_EQ(service->open.size(), 1u) << "the service is not asked twice";

  service->open[0](true);
  service->open[0](true);  // a service that answers twice
  EXPECT_EQ(answers, (std::vector<bool>{false, true}));
  EXPECT_FALSE(ads->Showing());
  ads->ShowRewardedAd(Record());
  EXPECT_EQ(service->open.size(), 2u) << "the next request goes through";
}

TEST_F(AdsManagerTest, AnswersAfterTheManagerOrItsServiceIsGoneGrantNothing) {
  auto service = std::make_shared<HeldService>();
  ads->SetService(service);
  ads->ShowRewardedAd(Record());
  // The swap has to close the open request as well, or the next ShowRewardedAd would be refused.
  // The local shared_ptr keeps the old service alive, so its callback can still be called late.
  ads->SetService(nullptr);  // back to the instant service
  service->open[0](true);
  EXPECT_TRUE(answers.empty()) << "the old service's request was forgotten";
  ads->ShowRewardedAd(Record());
  EXPECT_EQ(answers, std::vector<bool>{true});

  ads->SetService(service);
  ads->ShowRewardedAd(Record());
  dr::Object::DestroyImmediate(ads->gameObject());
  EXPECT_EQ(SceneContext::Active().rewards.Get(), nullptr);
  // Index 1 is the request made after the service was put back; index 0 is the one forgotten
  // earlier.
  service->open[1](true);
  EXPECT_EQ(answers, std::vector<bool>{true}) << "the scene has ended";
}

TEST_F(AdsManagerTest, WithoutAManagerOneIsMadeOnDemand) {
  dr::Object::DestroyImmediate(ads->gameObject());
  // Active() has to create the manager and register it with the scene context before it returns,
  // as no frame runs here.
  AdsManager* made = &AdsManager::Active();
  EXPECT_EQ(SceneContext::Active().rewards.Get(), made);
  EXPECT_EQ(made->gameObject()->name, "AdsManager");
  made->ShowRewardedAd(Record());
  EXPECT_EQ(answers, std::vector<bool>{true});
}

}  // namespace
