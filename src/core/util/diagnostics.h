#pragma once
#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace crumbwise::diag {

// Every diagnostic console line goes through here (standard error by default).
void log(std::string_view line);

using Sink = std::function<void(std::string_view)>;
// Replaces the sink; returns the previous one. An empty sink restores standard error.
Sink setSink(Sink sink);

// Collects the lines written while it lives (for tests).
class Capture {
 public:
  Capture();
  ~Capture();
  Capture(const Capture&) = delete;
  Capture& operator=(const Capture&) = delete;
  const std::vector<std::string>& lines() const { return lines_; }
  void clear() { lines_.clear(); }

 private:
  std::vector<std::string> lines_;
  Sink previous_;
};

}  // namespace crumbwise::diag
