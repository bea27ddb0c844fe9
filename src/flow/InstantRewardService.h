#pragma once
/// The reward service the game ships with: every reward is granted at once,
/// nothing is shown.
#include "flow/RewardService.h"

class InstantRewardService : public RewardService {
 public:
  void Initialize(const std::string& gameId, bool testMode) override;
  /// Calls done(true) before returning.
  void ShowRewarded(const std::string& placementId, Callback done) override;
};
