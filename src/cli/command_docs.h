#pragma once
#include <string>
#include <vector>

#include "command.h"

// Everything the command line says about itself, written from the command definitions: the
// command list, one command's help, the manual page and the bash completion. Nothing here keeps
// its own list of commands or options, so a command added anywhere shows up in all of them.
namespace crumbwise::cli {

// The options that come before the command name.
const std::vector<OptionDef>& globalOptions();

// "Crumbwise 1.0.0", as the app's --version prints it.
std::string versionLine();

// The usage of the program with every command's usage line (--help, or a command that is unknown).
std::string programUsage();

// `help COMMAND` and `COMMAND --help`: the usage line, what the command does, its arguments and
// options.
std::string commandHelp(const CommandDef& def);

// crumbwise-cli(1) in roff, one section per command; `date` goes into the page header.
std::string manualPage(const std::string& date);

// A bash completion script for crumbwise-cli: commands, options, their choices, file arguments.
std::string bashCompletion();

}  // namespace crumbwise::cli
