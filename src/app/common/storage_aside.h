#pragma once
#include <functional>

namespace crumbwise::app {

// How long storage work may hold the user-interface thread before the window goes on painting.
inline constexpr int kStorageBlockingMilliseconds = 50;

// Runs `work` (storage work that the caller waits for) on a worker thread. Work that is done within
// kStorageBlockingMilliseconds returns as if it had run here, with nothing else run meanwhile.
// Longer work keeps the window painting and its timers running, but takes no user input, so no
// other change can start while the data folder is in use; `busy` hears true before that wait and
// false after it. Returns when the work is done, rethrowing what it threw. Off the application's
// own thread, or without an application, the work simply runs here.
void runStorageAside(const std::function<void()>& work, const std::function<void(bool)>& busy = {});

}  // namespace crumbwise::app
