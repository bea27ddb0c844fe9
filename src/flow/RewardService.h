#pragma once
/// The service that shows a rewarded video and says whether the player earned
/// the reward. AdsManager calls it; the game only looks at the bool it reports.
#include <functional>
#include <string>

class RewardService {
 public:
  using Callback = std::function<void(bool completed)>;

  virtual ~RewardService() = default;

  /// Prepares the service for the game `gameId`; `testMode` asks for test videos.
  virtual void Initialize(const std::string& gameId, bool testMode) = 0;
  /// Shows the rewarded video of `placementId` and reports, on the main loop,
  /// whether it was watched to the end. `done` may run before this returns.
  virtual void ShowRewarded(const std::string& placementId, Callback done) = 0;
};
