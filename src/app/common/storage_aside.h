#pragma once
#include <functional>

class QObject;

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

// Runs `work` (storage work that needs nothing of the caller, such as a read through its own
// connection) on a worker thread and calls `then` once on `owner`'s thread when it is done: at once
// when it is done within `waitMilliseconds`, else from the event loop. The worker belongs to
// `owner`, which waits for it when destroyed; `then` is not called after that.
void runAsideThen(QObject* owner, std::function<void()> work, std::function<void()> then, int waitMilliseconds = 0);

}  // namespace crumbwise::app
