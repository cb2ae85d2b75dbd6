/*
 * Reads the options that stand before the command name, looks the command up and runs it, turning
 * the exceptions it throws into a message and an exit status. Options such as --version answer at
 * once and end the program. Otherwise the first other word is the command, and what follows it
 * goes to parseArguments with that command's definition. The command prints into a buffer that
 * reaches standard output only once it has returned. Bad usage ends with 2, other caught failures
 * with 1.
 */
#include <iostream>
#include <sstream>
#include <string>

#include "command.h"
#include "command_docs.h"
#include "storage/storage_error.h"

namespace crumbwise::cli {
namespace {

int helpCommand(const Args& args) {
  if (!args.has(0)) {
    std::cout << programUsage();
    return 0;
  }
  const CommandDef* def = findCommand(args.positional(0));
  if (!def) throw UsageError("unknown command: " + args.positional(0));
  std::cout << commandHelp(*def);
  return 0;
}

const CommandRegistrar kHelp({
    .name = "help",
    .arguments = {{.name = "COMMAND", .optional = true, .help = "The command to explain."}},
    .run = helpCommand,
    .summary = "Print what a command does, its arguments and options; without one, the list of commands.",
});

}  // namespace
}  // namespace crumbwise::cli

int main(int argc, char** argv) {
  using namespace crumbwise::cli;
  std::optional<std::string> dataDirArgument;
  int i = 1;
  std::string command;
  // For --data-dir D scale r1 --servings 12, command becomes scale and rest holds r1, --servings
  // and 12. A --data-dir after the command name is not handled by this loop.
  for (; i < argc; ++i) {
    std::string a = argv[i];
    if (a == "--data-dir") {
      if (i + 1 >= argc) {
        std::cerr << "--data-dir needs a folder\n";
        return 2;
      }
      dataDirArgument = argv[++i];
    } else if (a == "--help" || a == "-h") {
      std::cout << programUsage();
      return 0;
    } else if (a == "--version") {
      std::cout << versionLine() << "\n";
      return 0;
    } else if (a == "--manual-page") {
      // Written at build time into the package; not meant to be typed.
      std::cout << manualPage(CRUMBWISE_RELEASE_DATE);
      return 0;
    } else if (a == "--bash-completion") {
      std::cout << bashCompletion();
      return 0;
    } else {
      command = a;
      ++i;
      break;
    }
  }
  std::vector<std::string> rest;
  for (; i < argc; ++i) rest.emplace_back(argv[i]);

  const CommandDef* found = findCommand(command);
  if (command.empty() || !found) {
    if (!command.empty()) std::cerr << "unknown command: " << command << "\n";
    std::cerr << programUsage();
    return 2;
  }
  const CommandDef& def = *found;
  // A command's standard output is held back until it has finished, so a failure never leaves half
  // an answer behind; failures are one line on standard error.
  std::ostringstream held;
  std::streambuf* const realOut = std::cout.rdbuf(held.rdbuf());
  // Declared after held and so destroyed before it: std::cout gets its own buffer back before the
  // one in held is gone, also when the help branch returns early.
  struct Restore {
    std::streambuf* buffer;
    ~Restore() { std::cout.rdbuf(buffer); }
  } restore{realOut};
  try {
    Args args = parseArguments(def, rest);
    if (args.helpAsked()) {
      std::cout.rdbuf(realOut);
      std::cout << commandHelp(def);
      return 0;
    }
    args.dataDirArgument = dataDirArgument;
    if (dataDirArgument && dataDirArgument->empty()) throw UsageError("--data-dir needs a folder, not an empty text");
    const int status = def.run(args);
    // Switched back first; otherwise the held text would be written into its own buffer.
    std::cout.rdbuf(realOut);
    std::cout << held.str() << std::flush;
    return status;
  } catch (const UsageError& e) {
    std::cerr << e.what() << "\nusage: crumbwise-cli [--data-dir DIR] " << usageLine(def) << "\n";
    return 2;
  } catch (const InputError& e) {
    std::cerr << e.what() << "\n";
    return 1;
  } catch (const crumbwise::StorageError& e) {
    std::cerr << "error: cannot read or write the data folder: " << e.what() << "\n";
    return 1;
  } catch (const std::exception& e) {
    // This handler has to stay last: handlers are tried in order, and it would also catch
    // exceptions of types derived from std::exception.
    std::cerr << "error: " << e.what() << "\n";
    return 1;
  }
}
