/*
 * Checks the words typed after a command name against that command's CommandDef, and keeps the
 * registry those definitions live in. CommandRegistrar objects fill the registry, findCommand
 * looks a definition up, parseArguments turns the words into Args or throws UsageError, and
 * usageLine prints the shape from the same definition. Args keeps options in typed order, and its
 * getters search them by full name, dashes included.
 */
#include "command.h"

#include <algorithm>

#include "storage/data_folder.h"

namespace crumbwise::cli {
namespace {

const OptionDef* findOption(const CommandDef& def, std::string_view name) {
  for (const auto& option : def.options) {
    if (option.name == name) return &option;
  }
  return nullptr;
}

}  // namespace

std::filesystem::path Args::dataDir() const {
  try {
    return DataFolder::resolve(dataDirArgument);
  } catch (const std::invalid_argument& e) {
    // Rethrown as UsageError so that a bad data folder argument is reported as bad usage.
    throw UsageError(e.what());
  }
}

std::string Args::positional(std::size_t i) const { return i < positionals_.size() ? positionals_[i] : std::string(); }

bool Args::flag(std::string_view name) const {
  // Options with a value are recorded by name too, so this also tells whether one of those was
  // given; parseArguments relies on that for its repeat and required checks.
  return std::any_of(options_.begin(), options_.end(), [&](const auto& o) { return o.first == name; });
}

std::optional<std::string> Args::value(std::string_view name) const {
  std::optional<std::string> found;
  for (const auto& [option, value] : options_) {
    if (option == name) found = value;
  }
  return found;
}

std::vector<std::string> Args::values(std::string_view name) const {
  std::vector<std::string> out;
  for (const auto& [option, value] : options_) {
    if (option == name) out.push_back(value);
  }
  return out;
}

Args parseArguments(const CommandDef& def, const std::vector<std::string>& args) {
  Args parsed;
  for (std::size_t i = 0; i < args.size(); ++i) {
    const std::string& arg = args[i];
    // Options start with "--"; anything else (also "-5") is a positional argument.
    if (arg.size() > 2 && arg.rfind("--", 0) == 0) {
      // Whatever else was typed, help is shown rather than a complaint about it.
      if (arg == "--help" && !findOption(def, arg)) {
        // Returning here skips the required-option and argument-count checks, so the other getters
        // may hold only part of a valid command line when helpAsked() is true.
        parsed.helpAsked_ = true;
        return parsed;
      }
      const OptionDef* option = findOption(def, arg);
      if (!option) throw UsageError("unknown option: " + arg);
      if (!option->repeatable && parsed.flag(arg)) throw UsageError(arg + " is given more than once");
      std::string value;
      if (!option->valueName.empty()) {
        if (i + 1 >= args.size()) throw UsageError(arg + " needs a value (" + option->valueName + ")");
        // The next word is taken as the value whatever it looks like, even if it starts with "--";
        // moving i keeps it from being parsed again.
        value = args[++i];
        if (!option->choices.empty() &&
            std::find(option->choices.begin(), option->choices.end(), value) == option->choices.end()) {
          throw UsageError(arg + " takes " + joined(option->choices, ", ") + ", not \"" + value + "\"");
        }
      }
      parsed.options_.emplace_back(arg, std::move(value));
    } else {
      // A bare "--" lands here too, since an option needs more than two characters.
      parsed.positionals_.push_back(arg);
    }
  }

  for (const auto& option : def.options) {
    if (option.required && !parsed.flag(option.name)) throw UsageError(option.name + " is required");
  }

  std::size_t least = 0;
  bool unbounded = false;
  for (const auto& argument : def.arguments) {
    if (!argument.optional) ++least;
    if (argument.repeated) unbounded = true;
  }
  const std::size_t most = def.arguments.size();
  const std::size_t given = parsed.positionals_.size();
  if (given < least) {
    // Required arguments come first, so the count given is also the index of the first one
    // missing: with two required and one given, arguments[1] is named.
    throw UsageError("missing " + def.arguments[given].name);
  }
  // Index most is the first word too many: with two arguments defined and three given,
  // positionals_[2] is named.
  if (!unbounded && given > most) throw UsageError("unexpected argument: " + parsed.positionals_[most]);
  return parsed;
}

namespace {

// A function-local static is built on first use, so static CommandRegistrar objects in other
// source files can register in whatever order they are initialised.
std::map<std::string, CommandDef>& registry() {
  static std::map<std::string, CommandDef> all;
  return all;
}

}  // namespace

CommandRegistrar::CommandRegistrar(CommandDef def) {
  std::string name = def.name;
  // A second definition with the same name replaces the first.
  registry()[name] = std::move(def);
}

const std::map<std::string, CommandDef>& commands() { return registry(); }

const CommandDef* findCommand(std::string_view name) {
  const auto it = registry().find(std::string(name));
  return it == registry().end() ? nullptr : &it->second;
}

std::string usageLine(const CommandDef& def) {
  if (!def.usage.empty()) return def.usage;
  std::string line = def.name;
  for (const auto& argument : def.arguments) {
    std::string text = argument.name;
    // An optional, repeated argument ID becomes "[ID [ID …]]"; a required one becomes "ID [ID …]".
    if (argument.repeated) text += " [" + argument.name + " …]";
    line += " " + (argument.optional ? "[" + text + "]" : text);
  }
  for (const auto& option : def.options) {
    std::string text = option.name;
    if (!option.valueName.empty()) {
      text += " " + (option.choices.empty() ? option.valueName : joined(option.choices, "|"));
    }
    if (option.repeatable) text += " …";
    line += " " + (option.required ? text : "[" + text + "]");
  }
  return line;
}

std::string joined(const std::vector<std::string>& values, const char* separator) {
  std::string out;
  for (std::size_t i = 0; i < values.size(); ++i) {
    if (i > 0) out += separator;
    out += values[i];
  }
  return out;
}

}  // namespace crumbwise::cli
