#pragma once
#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <string>

namespace crumbwise::testing_support {

// Starts the crash writer (tests/crash) with `mode` and `arg`; returns its pid (-1 on failure) and
// its standard output as `output`.
inline pid_t startCrashWriter(const std::string& mode, const std::string& arg, FILE*& output) {
  int fds[2];
  if (::pipe(fds) != 0) return -1;
  const pid_t pid = ::fork();
  if (pid == 0) {
    ::dup2(fds[1], STDOUT_FILENO);
    ::close(fds[0]);
    ::close(fds[1]);
    ::execl(CRUMBWISE_CRASH_WRITER, CRUMBWISE_CRASH_WRITER, mode.c_str(), arg.c_str(), nullptr);
    ::_exit(127);
  }
  ::close(fds[1]);
  output = ::fdopen(fds[0], "r");
  return pid;
}

}  // namespace crumbwise::testing_support
