#pragma once
#include <filesystem>
#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

// Every command describes its arguments and options once, in a CommandDef; the dispatcher checks
// what was typed against it (unknown options, missing values, values outside their choices, the
// number of arguments) and builds the usage line from it. A command only reads the parsed Args.
namespace crumbwise::cli {

// Bad usage (wrong arguments): exit status 2, the message and the usage line on standard error.
struct UsageError : std::runtime_error {
  using std::runtime_error::runtime_error;
};
// Bad input (unknown id, unreadable value): exit status 1, one clear line on standard error.
struct InputError : std::runtime_error {
  using std::runtime_error::runtime_error;
};

// A flag ("--json") when valueName is empty, else an option with a value ("--from ISO").
struct OptionDef {
  std::string name;
  std::string valueName = {};
  bool required = false;
  bool repeatable = false;               // may be given more than once (see Args::values)
  std::vector<std::string> choices = {};  // when not empty, the only values allowed
};

// A positional argument. Only the last may be optional or repeated.
struct ArgumentDef {
  std::string name;
  bool optional = false;
  bool repeated = false;  // one or more (zero or more when also optional)
};

class Args;
using CommandFn = int (*)(const Args&);

struct CommandDef {
  std::string name;
  std::vector<ArgumentDef> arguments;
  std::vector<OptionDef> options;
  CommandFn run = nullptr;
  // The usage line after the program name; built from the above when empty. Give one only where
  // the shape cannot be said by the lists (options that exclude each other).
  std::string usage = {};
};

// What a command was given, already checked against its description.
class Args {
 public:
  std::optional<std::string> dataDirArgument;  // --data-dir DIR, if given

  // The data folder, resolved like the app does it.
  std::filesystem::path dataDir() const;

  const std::vector<std::string>& positionals() const { return positionals_; }
  // The i-th positional argument; empty when an optional one was left out.
  std::string positional(std::size_t i) const;
  bool has(std::size_t i) const { return i < positionals_.size(); }
  bool flag(std::string_view name) const;
  // The value of an option; absent when not given (the last one when repeated).
  std::optional<std::string> value(std::string_view name) const;
  std::vector<std::string> values(std::string_view name) const;

 private:
  friend Args parseArguments(const CommandDef& def, const std::vector<std::string>& args);
  std::vector<std::string> positionals_;
  std::vector<std::pair<std::string, std::string>> options_;  // flags have an empty value
};

// Checks `args` (what follows the command name) against its description; throws UsageError.
Args parseArguments(const CommandDef& def, const std::vector<std::string>& args);
// "name ARG [OPT]..." as shown in the usage text.
std::string usageLine(const CommandDef& def);

// Each command file registers its commands with a static CommandRegistrar.
struct CommandRegistrar {
  explicit CommandRegistrar(CommandDef def);
};

}  // namespace crumbwise::cli
