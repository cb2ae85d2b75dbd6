#pragma once
#include <filesystem>
#include <map>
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
// A value or argument named FILE or DIR (or ending in _FILE, _DIR) completes as a path in the shell.
struct OptionDef {
  std::string name = {};
  std::string valueName = {};
  bool required = false;
  bool repeatable = false;               // may be given more than once (see Args::values)
  std::vector<std::string> choices = {};  // when not empty, the only values allowed
  std::string help = {};                 // what it does, for --help and the manual page
};

// A positional argument. Only the last may be optional or repeated. A name of the form "a|b|c"
// lists the words it takes (the command checks them).
struct ArgumentDef {
  std::string name = {};
  bool optional = false;
  bool repeated = false;  // one or more (zero or more when also optional)
  std::string help = {};
};

class Args;
using CommandFn = int (*)(const Args&);

struct CommandDef {
  std::string name = {};
  std::vector<ArgumentDef> arguments = {};
  std::vector<OptionDef> options = {};
  CommandFn run = nullptr;
  // The usage line after the program name; built from the above when empty. Give one only where
  // the shape cannot be said by the lists (options that exclude each other).
  std::string usage = {};
  // What the command does: one line for the command list, then paragraphs (separated by a blank
  // line) for `help COMMAND` and the manual page.
  std::string summary = {};
  std::string details = {};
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
  // "--help" was among the arguments: the command is not run, its help is shown instead.
  bool helpAsked() const { return helpAsked_; }

 private:
  friend Args parseArguments(const CommandDef& def, const std::vector<std::string>& args);
  std::vector<std::string> positionals_;
  std::vector<std::pair<std::string, std::string>> options_;  // flags have an empty value
  bool helpAsked_ = false;
};

// Checks `args` (what follows the command name) against its description; throws UsageError.
Args parseArguments(const CommandDef& def, const std::vector<std::string>& args);
// "name ARG [OPT]..." as shown in the usage text.
std::string usageLine(const CommandDef& def);
// The values with `separator` between them (choices in messages, usage and manual).
std::string joined(const std::vector<std::string>& values, const char* separator);

// Each command file registers its commands with a static CommandRegistrar.
struct CommandRegistrar {
  explicit CommandRegistrar(CommandDef def);
};

// Every registered command, by name.
const std::map<std::string, CommandDef>& commands();
// The command called `name`, or null.
const CommandDef* findCommand(std::string_view name);

}  // namespace crumbwise::cli
