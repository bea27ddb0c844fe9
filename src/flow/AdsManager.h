#pragma once
/// The reward service of the game scene, as the game calls it: one rewarded
/// video at a time, its outcome reported to the caller's callback.
///
/// Behind it sits a RewardService (the instant one unless another is set), so
/// a real video service can be connected without touching the callers.
#include <functional>
#include <memory>
#include <string>

#include "engine/core/Behaviour.h"
#include "flow/RewardService.h"

class AdsManager : public dr::Behaviour {
 public:
  /// The active scene's manager, or one made there now on a new object
  /// "AdsManager" (which takes its place in the scene context).
  static AdsManager& Active();

  /// Connects `service` (nullptr: the instant service). A request still open
  /// on the old service is forgotten: its late answer is ignored.
  void SetService(std::shared_ptr<RewardService> service);
  RewardService& service() const { return *service_; }

  /// Hands the game's settings to the service (GameManager does this at start).
  void Configure(const std::string& gameId, const std::string& placementId, bool testMode);
  const std::string& placementId() const { return placementId_; }

  /// Shows a rewarded video and calls `callback` once with whether it was
  /// completed. While an earlier request is still open, the new one is
  /// refused at once with callback(false): the callers rely on each answer
  /// coming before their next request. A service that answers twice is
  /// heard once.
  void ShowRewardedAd(std::function<void(bool completed)> callback);
  /// A request is waiting for the service's answer.
  bool Showing() const { return openTicket_ != 0; }

  AdsManager();
  void Awake() override;

 private:
  std::shared_ptr<RewardService> service_;
  std::string placementId_ = "rewardedVideo";
  uint64_t nextTicket_ = 0;
  uint64_t openTicket_ = 0;  ///< the request waiting for its answer (0: none)
};
