/*
 * Grants each reward at once by calling back with true.
 */
#include "flow/InstantRewardService.h"

void InstantRewardService::Initialize(const std::string&, bool) {}

void InstantRewardService::ShowRewarded(const std::string&, Callback done) {
  if (done) done(true);
}
