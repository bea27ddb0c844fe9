#include "flow/AdsManager.h"

#include "common/SceneContext.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Object.h"
#include "flow/InstantRewardService.h"

AdsManager::AdsManager() : service_(std::make_shared<InstantRewardService>()) {}

AdsManager& AdsManager::Active() {
  if (AdsManager* rewards = SceneContext::Active().rewards.Get()) return *rewards;
  return *dr::GameObject::Create("AdsManager")->AddComponent<AdsManager>();
}

void AdsManager::Awake() { SceneContext::Of(*this).rewards = this; }

void AdsManager::SetService(std::shared_ptr<RewardService> service) {
  service_ = service ? std::move(service) : std::make_shared<InstantRewardService>();
  openTicket_ = 0;
}

void AdsManager::Configure(const std::string& gameId, const std::string& placementId,
                           bool testMode) {
  placementId_ = placementId;
  service_->Initialize(gameId, testMode);
}

void AdsManager::ShowRewardedAd(std::function<void(bool completed)> callback) {
  if (openTicket_ != 0) {
    DR_LOG_WARN("a rewarded video is still open; this request is refused");
    if (callback) callback(false);
    return;
  }
  const uint64_t ticket = ++nextTicket_;
  openTicket_ = ticket;
  dr::Ref<AdsManager> self(this);
  // Keep the service alive for the call even if a callback swaps it.
  std::shared_ptr<RewardService> service = service_;
  service->ShowRewarded(placementId_, [self, ticket, callback](bool completed) {
    AdsManager* ads = self.Get();
    // An answer for a forgotten request, a second answer, or one that comes
    // after the scene ended must not grant anything.
    if (!ads || ads->openTicket_ != ticket) return;
    ads->openTicket_ = 0;
    if (!completed) DR_LOG_INFO("rewarded video not completed");
    if (callback) callback(completed);
  });
}
