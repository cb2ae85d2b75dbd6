#pragma once
#include <filesystem>
#include <optional>
#include <stdexcept>
#include <string>
#include <vector>

namespace crumbwise::cli {

// Bad usage (wrong arguments): exit status 2, message on standard error.
struct UsageError : std::runtime_error {
  using std::runtime_error::runtime_error;
};
// Bad input (unknown id, unreadable value): exit status 1, one clear line on standard error.
struct InputError : std::runtime_error {
  using std::runtime_error::runtime_error;
};

struct Context {
  std::optional<std::string> dataDirArgument;  // --data-dir DIR, if given
  std::vector<std::string> args;               // arguments after the command name

  std::filesystem::path dataDir() const;  // resolved like the app does

  // Option helpers over args. Throw UsageError on a missing value.
  bool hasFlag(const std::string& flag) const;
  std::optional<std::string> option(const std::string& name) const;
  // Arguments that are neither options nor option values; `optionsWithValue` names the options
  // that take a value.
  std::vector<std::string> positionals(const std::vector<std::string>& optionsWithValue) const;
};

using CommandFn = int (*)(Context&);

// Each command file registers its commands with a static CommandRegistrar.
struct CommandRegistrar {
  CommandRegistrar(const char* name, const char* usage, CommandFn fn);
};

}  // namespace crumbwise::cli
