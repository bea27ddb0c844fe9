#pragma once
/// What a caller hands to UIManager to show a yes/no dialog. Either action may
/// be empty; an empty action is skipped.
#include <functional>
#include <string>

struct ModelInfo {
  std::string text;                 ///< the question
  std::string noText;               ///< caption of the no button
  std::string yesText;              ///< caption of the yes button
  std::function<void()> NoAction;   ///< run when no is pressed (the dialog then closes)
  std::function<void()> YesAction;  ///< run when yes is pressed (the dialog stays open)
};
