#include <iostream>
#include <map>
#include <sstream>
#include <string>

#include "command.h"
#include "storage/storage_error.h"

namespace crumbwise::cli {
namespace {

std::map<std::string, CommandDef>& registry() {
  static std::map<std::string, CommandDef> commands;
  return commands;
}

void printUsage(std::ostream& out) {
  out << "usage: crumbwise-cli [--data-dir DIR] COMMAND [ARGS]\n\ncommands:\n";
  for (const auto& [name, def] : registry()) out << "  " << usageLine(def) << "\n";
}

}  // namespace

CommandRegistrar::CommandRegistrar(CommandDef def) {
  std::string name = def.name;
  registry()[name] = std::move(def);
}

}  // namespace crumbwise::cli

int main(int argc, char** argv) {
  using namespace crumbwise::cli;
  std::optional<std::string> dataDirArgument;
  int i = 1;
  std::string command;
  for (; i < argc; ++i) {
    std::string a = argv[i];
    if (a == "--data-dir") {
      if (i + 1 >= argc) {
        std::cerr << "--data-dir needs a folder\n";
        return 2;
      }
      dataDirArgument = argv[++i];
    } else if (a == "--help" || a == "-h") {
      printUsage(std::cout);
      return 0;
    } else {
      command = a;
      ++i;
      break;
    }
  }
  std::vector<std::string> rest;
  for (; i < argc; ++i) rest.emplace_back(argv[i]);

  auto it = registry().find(command);
  if (command.empty() || it == registry().end()) {
    if (!command.empty()) std::cerr << "unknown command: " << command << "\n";
    printUsage(std::cerr);
    return 2;
  }
  const CommandDef& def = it->second;
  // A command's standard output is held back until it has finished, so a failure never leaves half
  // an answer behind; failures are one line on standard error.
  std::ostringstream held;
  std::streambuf* const realOut = std::cout.rdbuf(held.rdbuf());
  struct Restore {
    std::streambuf* buffer;
    ~Restore() { std::cout.rdbuf(buffer); }
  } restore{realOut};
  try {
    Args args = parseArguments(def, rest);
    args.dataDirArgument = dataDirArgument;
    if (dataDirArgument && dataDirArgument->empty()) throw UsageError("--data-dir needs a folder, not an empty text");
    const int status = def.run(args);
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
    std::cerr << "error: " << e.what() << "\n";
    return 1;
  }
}
