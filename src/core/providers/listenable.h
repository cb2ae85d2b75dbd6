#pragma once
#include <functional>
#include <map>

namespace crumbwise {

// A small change-notifier: listeners are called in the order they were added.
class Listenable {
 public:
  using Listener = std::function<void()>;
  int addListener(Listener listener) {
    listeners_[nextId_] = std::move(listener);
    return nextId_++;
  }
  void removeListener(int id) { listeners_.erase(id); }

 protected:
  void notifyListeners() {
    auto copy = listeners_;  // a listener may remove itself
    for (auto& [id, fn] : copy) fn();
  }

 private:
  std::map<int, Listener> listeners_;
  int nextId_ = 1;
};

}  // namespace crumbwise
