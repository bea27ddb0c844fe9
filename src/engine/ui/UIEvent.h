#pragma once
/// A list of listeners that a widget calls when something happens to it
/// (`button->onClick.AddListener(...)`). Listeners run in the order they were
/// added; a listener may add or clear listeners while the event runs (the
/// change applies from the next call).
#include <functional>
#include <utility>
#include <vector>

namespace dr::ui {

template <class... Args>
class UIEvent {
 public:
  using Listener = std::function<void(Args...)>;

  void AddListener(Listener listener) { listeners_.push_back(std::move(listener)); }
  void RemoveAllListeners() { listeners_.clear(); }
  size_t ListenerCount() const { return listeners_.size(); }

  void Invoke(Args... args) const {
    // A copy, so a listener that clears the list (or destroys the widget's
    // object, whose memory lives to the end of the frame) does not pull the
    // vector out from under the loop.
    std::vector<Listener> snapshot = listeners_;
    for (const Listener& l : snapshot)
      if (l) l(args...);
  }

 private:
  std::vector<Listener> listeners_;
};

}  // namespace dr::ui
