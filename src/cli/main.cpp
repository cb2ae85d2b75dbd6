#include <algorithm>
#include <cstdlib>
#include <iostream>
#include <map>
#include <string>

#include "command.h"
#include "storage/data_folder.h"

namespace crumbwise::cli {
namespace {

struct Entry {
  std::string usage;
  CommandFn fn;
};

std::map<std::string, Entry>& registry() {
  static std::map<std::string, Entry> commands;
  return commands;
}

void printUsage(std::ostream& out) {
  out << "usage: crumbwise-cli [--data-dir DIR] COMMAND [ARGS]\n\ncommands:\n";
  for (const auto& [name, entry] : registry()) out << "  " << entry.usage << "\n";
}

}  // namespace

CommandRegistrar::CommandRegistrar(const char* name, const char* usage, CommandFn fn) {
  registry()[name] = Entry{usage, fn};
}

std::filesystem::path Context::dataDir() const { return DataFolder::resolve(dataDirArgument); }

bool Context::hasFlag(const std::string& flag) const {
  return std::find(args.begin(), args.end(), flag) != args.end();
}

std::optional<std::string> Context::option(const std::string& name) const {
  for (std::size_t i = 0; i < args.size(); ++i) {
    if (args[i] == name) {
      if (i + 1 >= args.size()) throw UsageError(name + " needs a value");
      return args[i + 1];
    }
  }
  return std::nullopt;
}

std::vector<std::string> Context::positionals(const std::vector<std::string>& optionsWithValue) const {
  std::vector<std::string> out;
  for (std::size_t i = 0; i < args.size(); ++i) {
    const std::string& a = args[i];
    if (std::find(optionsWithValue.begin(), optionsWithValue.end(), a) != optionsWithValue.end()) {
      ++i;
      continue;
    }
    if (a.rfind("--", 0) == 0) continue;
    out.push_back(a);
  }
  return out;
}

}  // namespace crumbwise::cli

int main(int argc, char** argv) {
  using namespace crumbwise::cli;
  Context ctx;
  int i = 1;
  std::string command;
  for (; i < argc; ++i) {
    std::string a = argv[i];
    if (a == "--data-dir") {
      if (i + 1 >= argc) {
        std::cerr << "--data-dir needs a folder\n";
        return 2;
      }
      ctx.dataDirArgument = argv[++i];
    } else if (a == "--help" || a == "-h") {
      printUsage(std::cout);
      return 0;
    } else {
      command = a;
      ++i;
      break;
    }
  }
  for (; i < argc; ++i) ctx.args.emplace_back(argv[i]);

  auto it = registry().find(command);
  if (command.empty() || it == registry().end()) {
    if (!command.empty()) std::cerr << "unknown command: " << command << "\n";
    printUsage(std::cerr);
    return 2;
  }
  try {
    return it->second.fn(ctx);
  } catch (const UsageError& e) {
    std::cerr << e.what() << "\nusage: crumbwise-cli [--data-dir DIR] " << it->second.usage << "\n";
    return 2;
  } catch (const InputError& e) {
    std::cerr << e.what() << "\n";
    return 1;
  } catch (const std::exception& e) {
    std::cerr << "error: " << e.what() << "\n";
    return 1;
  }
}
