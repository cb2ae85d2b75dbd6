/*
 * Sends each diagnostic line to one replaceable sink guarded by a mutex; Capture installs its own
 * sink and puts the previous one back when destroyed.
 */
#include "util/diagnostics.h"

#include <iostream>
#include <mutex>

namespace crumbwise::diag {
namespace {

std::mutex& sinkMutex() {
  static std::mutex m;
  return m;
}

Sink& currentSink() {
  static Sink sink;
  return sink;
}

}  // namespace

void log(std::string_view line) {
  Sink sink;
  {
    std::lock_guard<std::mutex> lock(sinkMutex());
    // Copied under the lock but called after its release, so a sink may itself call log or setSink
    // without deadlock.
    sink = currentSink();
  }
  if (sink) {
    sink(line);
  } else {
    std::cerr << line << '\n';
  }
}

Sink setSink(Sink sink) {
  std::lock_guard<std::mutex> lock(sinkMutex());
  Sink previous = std::move(currentSink());
  currentSink() = std::move(sink);
  return previous;
}

Capture::Capture() {
  previous_ = setSink([this](std::string_view line) { lines_.emplace_back(line); });
}

Capture::~Capture() { setSink(std::move(previous_)); }

}  // namespace crumbwise::diag
