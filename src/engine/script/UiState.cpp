#include "engine/script/UiState.h"

namespace dr {

std::vector<std::string> UiState::InteractableButtonNames() { return {}; }
std::vector<std::pair<std::string, std::string>> UiState::ShownLabels() { return {}; }
bool UiState::Click(const std::string& name, std::string& error) {
  error = "no shown, interactable button named " + name;
  return false;
}
bool UiState::Press(const std::string& name, std::string& error) { return Click(name, error); }
bool UiState::Release(const std::string& name, std::string& error) { return Click(name, error); }
bool UiState::Stick(const std::string& name, float, float, std::string& error) {
  error = "no shown stick named " + name;
  return false;
}
bool UiState::Type(const std::string& name, const std::string&, std::string& error) {
  error = "no shown input field named " + name;
  return false;
}
void UiState::Reset() {}

}  // namespace dr
