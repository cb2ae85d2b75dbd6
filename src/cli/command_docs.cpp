/*
 * Builds the command line's documentation from the registered CommandDefs: the usage list, the
 * help of one command, the roff manual page and a bash completion script. Help and manual share
 * the helpers for option shapes and descriptions, so the two word a command alike. Every function
 * returns a string and leaves printing to its caller. The texts cover what commands() holds at the
 * time of the call, in name order, so they must be built after the static registrars have run.
 */
#include "command_docs.h"

#include <sstream>

#include "manual/data_folder_manual.h"
#include "manual/roff.h"

namespace crumbwise::cli {
namespace {

constexpr std::size_t kHelpWidth = 79;
constexpr const char* kProgram = "crumbwise-cli";

// `text` wrapped at kHelpWidth, every line indented by `indent` spaces; a blank line in the text
// stays a blank line between paragraphs.
std::string wrapped(const std::string& text, std::size_t indent) {
  std::string out;
  std::istringstream lines(text);
  std::string line;
  // Each line of the input starts a new line of output, so only long lines are refilled and short
  // ones are never joined.
  while (std::getline(lines, line)) {
    if (line.empty()) {
      out += "\n";
      continue;
    }
    std::istringstream words(line);
    std::string word;
    std::size_t column = 0;
    while (words >> word) {
      // The 1 is the space before the word: at column 70 an 8-letter word ends at 79 and stays, a
      // 9-letter word would reach 80 and moves down. A word too long for any line is not split.
      // Sizes are in bytes, so a non-ASCII character counts as more than one column.
      if (column > 0 && column + 1 + word.size() > kHelpWidth) {
        out += "\n";
        column = 0;
      }
      // Column 0 means nothing is on the line yet, so the indent is written together with the
      // first word and no line ends up holding only spaces.
      if (column == 0) {
        out += std::string(indent, ' ');
        column = indent;
      } else {
        out += ' ';
        ++column;
      }
      out += word;
      column += word.size();
    }
    out += "\n";
  }
  return out;
}

// "--timeframe Weekly|Monthly|Yearly", "--pdf FILE", "--json".
std::string optionShape(const OptionDef& option) {
  std::string shape = option.name;
  if (!option.valueName.empty()) {
    shape += " " + (option.choices.empty() ? option.valueName : joined(option.choices, "|"));
  }
  return shape;
}

// What an option's help says beyond its own text: required, repeatable.
std::string optionText(const OptionDef& option) {
  std::string text = option.help;
  const auto add = [&](const std::string& more) { text += (text.empty() ? "" : " ") + more; };
  if (option.required) add("Required.");
  if (option.repeatable) add("May be repeated.");
  return text;
}

std::string argumentText(const ArgumentDef& argument) {
  std::string text = argument.help;
  const auto add = [&](const std::string& more) { text += (text.empty() ? "" : " ") + more; };
  if (argument.repeated) add(argument.optional ? "Zero or more." : "One or more.");
  // A repeated optional argument already reads "Zero or more.", so the note is kept for single
  // ones.
  if (argument.optional && !argument.repeated) add("Optional.");
  return text;
}

bool hasDescription(const CommandDef& def) { return !def.summary.empty() || !def.details.empty(); }

std::string description(const CommandDef& def) {
  if (def.details.empty()) return def.summary;
  if (def.summary.empty()) return def.details;
  // The empty line between the two is what wrapped() turns into a paragraph break.
  return def.summary + "\n\n" + def.details;
}

// Each pair is a status and its meaning. The texts restate by hand the statuses described at
// InputError and UsageError, so they must change together.
const char* kExitStatus[][2] = {
    {"0", "Success."},
    {"1", "Bad input: an unknown id, a value that does not read, a data folder that cannot be read or written. "
          "One line on standard error says what."},
    {"2", "Bad usage: an unknown command or option, a missing or unexpected argument. The message and the "
          "command's usage line go to standard error."},
};

}  // namespace

// The manual page and the completion script both read this list. The usage lines in programUsage
// and commandHelp spell out "[--data-dir DIR]" by hand, so a change to that option has to be made
// there as well.
const std::vector<OptionDef>& globalOptions() {
  static const std::vector<OptionDef> options{
      {.name = "--data-dir", .valueName = "DIR", .help = "Use DIR as the data folder (see FILES)."},
      {.name = "--help", .help = "Print the usage and the list of commands (also -h)."},
      {.name = "--version", .help = "Print the version."},
  };
  return options;
}

std::string versionLine() { return std::string("Crumbwise ") + CRUMBWISE_VERSION; }

std::string programUsage() {
  std::string out = std::string("usage: ") + kProgram + " [--data-dir DIR] COMMAND [ARGS]\n\ncommands:\n";
  for (const auto& [name, def] : commands()) out += "  " + usageLine(def) + "\n";
  return out;
}

std::string commandHelp(const CommandDef& def) {
  std::string out = std::string("usage: ") + kProgram + " [--data-dir DIR] " + usageLine(def) + "\n";
  if (hasDescription(def)) out += "\n" + wrapped(description(def), 0);
  if (!def.arguments.empty()) {
    out += "\narguments:\n";
    for (const ArgumentDef& argument : def.arguments) {
      out += "  " + argument.name + "\n";
      const std::string text = argumentText(argument);
      if (!text.empty()) out += wrapped(text, 6);
    }
  }
  out += "\noptions:\n";
  for (const OptionDef& option : def.options) {
    out += "  " + optionShape(option) + "\n";
    const std::string text = optionText(option);
    if (!text.empty()) out += wrapped(text, 6);
  }
  // parseArguments handles --help itself, so it is not expected in def.options and is added here
  // by hand.
  out += "  --help\n" + wrapped("Print this help.", 6);
  return out;
}

// The date comes from the caller; nothing here reads the clock.
std::string manualPage(const std::string& date) {
  roff::Page page("CRUMBWISE-CLI", 1, date, versionLine(), "User Commands");
  page.section("NAME");
  // The "\-" is written raw, outside roff::text, because it is the separator that manual page
  // indexers expect between the name and its description.
  page.roffLine(roff::text(kProgram) + " \\- " +
                roff::text("costs, sales, reports and backups of a Crumbwise data folder on the command line"));

  page.section("SYNOPSIS");
  page.roffLine(roff::bold(kProgram) + " " + roff::synopsis("[--data-dir DIR] COMMAND [ARGS]"));
  // The .br request ends the output line; without it roff would fill the synopsis forms into one
  // paragraph.
  page.roffLine(".br");
  page.roffLine(roff::bold(kProgram) + " " + roff::synopsis("COMMAND --help"));
  page.roffLine(".br");
  page.roffLine(roff::bold(kProgram) + " " + roff::synopsis("help [COMMAND]"));
  page.roffLine(".br");
  page.roffLine(roff::bold(kProgram) + " " + roff::synopsis("--version"));

  page.section("DESCRIPTION");
  page.paragraphs(
      "crumbwise-cli works on the data folder of the Crumbwise desktop app (see crumbwise(1)) without a "
      "window: it lists and shows what is stored, works out recipe costs, cost of goods and event "
      "financials, prints the sales, bulk, starter and profit figures and reports the app shows (with PDF "
      "files where the app prints), and exports, imports and generates data. Every figure comes from the "
      "same code as the app's, so both agree.\n"
      "\n"
      "Output is plain text, or JSON where a command has --json. A command's output is printed only when "
      "it has finished, so a failure never leaves half an answer behind. Commands that only read never "
      "create the data folder; commands that write take the folder's lock, as the app does, and refuse to "
      "run while a Crumbwise window has the folder open.");

  page.section("OPTIONS");
  page.paragraphs("These come before the command name.");
  // This prints the plain help text, not optionText, so a global option marked required or
  // repeatable would not say so here.
  for (const OptionDef& option : globalOptions()) page.item(roff::synopsis(optionShape(option)), option.help);

  page.section("COMMANDS");
  page.paragraphs("Each command also takes --help, which prints the same text as help COMMAND.");
  for (const auto& [name, def] : commands()) {
    page.subsection(name);
    page.roffLine(roff::bold(kProgram) + " " + roff::synopsis(usageLine(def)));
    if (hasDescription(def)) page.paragraphs(description(def));
    for (const ArgumentDef& argument : def.arguments) {
      page.item(roff::synopsis(argument.name), argumentText(argument));
    }
    for (const OptionDef& option : def.options) page.item(roff::synopsis(optionShape(option)), optionText(option));
  }

  page.section("EXIT STATUS");
  for (const auto& status : kExitStatus) page.item(roff::bold(status[0]), status[1]);

  page.section("ENVIRONMENT");
  for (const manual::Entry& entry : manual::dataFolderEnvironment()) page.item(roff::bold(entry.term), entry.text);

  page.section("FILES");
  page.paragraphs(manual::dataFolderChoice() + " It holds:");
  for (const manual::Entry& entry : manual::dataFolderFiles()) page.item(roff::italic(entry.term), entry.text);

  page.section("SEE ALSO");
  page.roffLine(roff::bold("crumbwise") + "(1)");
  return page.str();
}

namespace {

// A word list for the generated script: one word a line inside $'...', so words may hold spaces.
std::string wordList(const std::vector<std::string>& words) {
  // The C++ "\\n" puts a backslash and an n into the script, which bash reads as a newline inside
  // $'...'. The words a b and it's become $'a b\nit\'s'.
  std::string out = "$'";
  for (std::size_t i = 0; i < words.size(); ++i) {
    if (i > 0) out += "\\n";
    for (char c : words[i]) {
      if (c == '\'' || c == '\\') out += '\\';
      out += c;
    }
  }
  return out + "'";
}

bool endsWith(const std::string& text, const std::string& end) {
  // The size test comes first because the subtraction would wrap around for a text shorter than
  // the ending. For "OUT_FILE" and "_FILE" the comparison starts at 8 - 5 = 3.
  return text.size() >= end.size() && text.compare(text.size() - end.size(), end.size(), end) == 0;
}

// How a value or argument named `name` completes: "-f" files, "-d" folders, "commands", "words:a|b",
// or "" for nothing to offer.
std::string completionKind(const std::string& name) {
  if (name == "FILE" || endsWith(name, "_FILE")) return "-f";
  // OUTDIR is listed by itself because it has no underscore before DIR and so fails the "_DIR"
  // test.
  if (name == "DIR" || endsWith(name, "_DIR") || name == "OUTDIR") return "-d";
  if (name == "COMMAND") return "commands";
  if (name.find('|') != std::string::npos) return "words:" + name;
  return "";
}

// A bash word for the script (single-quoted).
std::string shellQuoted(const std::string& text) {
  std::string out = "'";
  for (char c : text) {
    if (c == '\'') {
      // Nothing can be escaped inside single quotes, so the string is closed, an escaped quote
      // written and the string reopened: it's becomes 'it'\''s'.
      out += "'\\''";
    } else {
      out += c;
    }
  }
  return out + "'";
}

}  // namespace

// Writes a script with three helper functions, in which the command lists, option lists and case
// branches are filled in from the definitions. The script is a snapshot: it has to be generated
// again after a command or option changes.
std::string bashCompletion() {
  std::vector<std::string> names;
  for (const auto& [name, def] : commands()) names.push_back(name);
  std::vector<std::string> global;
  for (const OptionDef& option : globalOptions()) global.push_back(option.name);

  std::string s;
  s += "# bash completion for crumbwise-cli                        -*- shell-script -*-\n";
  s += "# Written by `crumbwise-cli --bash-completion` from the command definitions.\n\n";
  s += "# The words of $1 (one a line) that start with the word under the cursor, quoted for the line.\n";
  s += "_crumbwise_cli_reply()\n{\n";
  // IFS is a newline only, so words with spaces stay whole. Backslashes are taken out of the typed
  // word because the list holds plain words, while the command line holds escaped ones.
  s += "    local IFS=$'\\n' word typed=${cur//\\\\/}\n";
  s += "    COMPREPLY=()\n";
  s += "    for word in $(compgen -W \"$1\" -- \"$typed\"); do\n";
  // printf %q puts the escaping back, so a chosen word with a space still reaches the command as
  // one argument.
  s += "        COMPREPLY+=(\"$(printf '%q' \"$word\")\")\n";
  s += "    done\n}\n\n";
  s += "# Paths: $1 is -f for files and folders, -d for folders only.\n";
  s += "_crumbwise_cli_paths()\n{\n";
  s += "    local IFS=$'\\n'\n";
  // With this option readline treats the replies as file names, adding a slash to folders and
  // quoting special characters. Where compopt fails, its message is dropped so that it does not
  // land on the prompt.
  s += "    compopt -o filenames 2>/dev/null\n";
  s += "    COMPREPLY=($(compgen \"$1\" -- \"$cur\"))\n}\n\n";
  s += "_crumbwise_cli()\n{\n";
  s += "    local cur=${COMP_WORDS[COMP_CWORD]} prev=${COMP_WORDS[COMP_CWORD-1]}\n";
  s += "    local commands=" + wordList(names) + "\n";
  s += "    # The command is the first word that is not a global option or its value.\n";
  s += "    local i=1 command=\n";
  s += "    while (( i < COMP_CWORD )); do\n";
  s += "        case ${COMP_WORDS[i]} in\n";
  for (const OptionDef& option : globalOptions()) {
    // These branches come before the general -* one because case takes the first match. With
    // --data-dir DIR COMMAND, i goes from 1 to 3 and stops at the command; the argument count
    // further down starts from that i.
    if (!option.valueName.empty()) s += "            " + shellQuoted(option.name) + ") (( i += 2 )) ;;\n";
  }
  s += "            -*) (( i += 1 )) ;;\n";
  s += "            *) command=${COMP_WORDS[i]}; break ;;\n";
  s += "        esac\n";
  s += "    done\n";
  // The loop stops before the word under the cursor, so command is still empty while the command
  // name itself is being typed.
  s += "    if [[ -z $command ]]; then\n";
  s += "        case $prev in\n";
  for (const OptionDef& option : globalOptions()) {
    if (option.valueName.empty()) continue;
    const std::string kind = completionKind(option.valueName);
    // The branch returns even when there is nothing to offer, so command names are not suggested
    // where a value belongs.
    s += "            " + shellQuoted(option.name) + ") " +
         (kind == "-f" || kind == "-d" ? "_crumbwise_cli_paths " + kind + "; " : std::string()) + "return ;;\n";
  }
  s += "        esac\n";
  s += "        if [[ $cur == -* ]]; then _crumbwise_cli_reply " + wordList(global) + "\n";
  s += "        else _crumbwise_cli_reply \"$commands\"; fi\n";
  s += "        return\n";
  s += "    fi\n\n";
  s += "    # Per command: the options that take a value, all options, what each argument completes to.\n";
  s += "    local valued=' ' options= repeats=0\n";
  s += "    local -a kinds=()\n";
  s += "    case $command in\n";
  for (const auto& [name, def] : commands()) {
    s += "        " + shellQuoted(name) + ")\n";
    // The word before the cursor is tested first, since after an option that takes a value only
    // that value can follow.
    s += "            case $prev in\n";
    std::vector<std::string> optionNames;
    // Each name has a space on both sides so that the script's match finds whole names only: "
    // --from " does not match inside " --from-date ".
    std::string valued = " ";
    for (const OptionDef& option : def.options) {
      optionNames.push_back(option.name);
      // A flag gets no branch, so after it completion goes on to options and arguments.
      if (option.valueName.empty()) continue;
      valued += option.name + " ";
      s += "                " + shellQuoted(option.name) + ") ";
      const std::string kind = completionKind(option.valueName);
      // Fixed choices win over what the value's name suggests. With neither choices nor a path
      // name, the branch only returns and offers nothing.
      if (!option.choices.empty()) {
        s += "_crumbwise_cli_reply " + wordList(option.choices) + "; ";
      } else if (kind == "-f" || kind == "-d") {
        s += "_crumbwise_cli_paths " + kind + "; ";
      }
      s += "return ;;\n";
    }
    s += "            esac\n";
    optionNames.push_back("--help");
    s += "            valued=" + shellQuoted(valued) + "\n";
    s += "            options=" + wordList(optionNames) + "\n";
    s += "            kinds=(";
    for (std::size_t i = 0; i < def.arguments.size(); ++i) {
      // An argument with nothing to offer is written as '', which still fills a slot, so that
      // position n in kinds stays in step with argument n.
      s += (i > 0 ? " " : "") + shellQuoted(completionKind(def.arguments[i].name));
    }
    s += ")\n";
    // Checking the last argument is enough, because only that one may be repeated.
    if (!def.arguments.empty() && def.arguments.back().repeated) s += "            repeats=1\n";
    s += "            ;;\n";
  }
  s += "        *) return ;;\n";
  s += "    esac\n\n";
  s += "    if [[ $cur == -* ]]; then _crumbwise_cli_reply \"$options\"; return; fi\n";
  s += "    # Which argument the cursor is on: the words since the command, less options and their values.\n";
  s += "    local n=0 j\n";
  s += "    for (( j = i + 1; j < COMP_CWORD; j++ )); do\n";
  // The extra j++ steps over the option's value. For COMMAND --from X A with the cursor after A,
  // only A is counted, so n is 1 and the second argument is completed.
  s += "        if [[ $valued == *\" ${COMP_WORDS[j]} \"* ]]; then (( j++ )); continue; fi\n";
  // Only words with two dashes are skipped, so "-5" counts as an argument, as it does in
  // parseArguments.
  s += "        [[ ${COMP_WORDS[j]} == --* ]] && continue\n";
  s += "        n=$(( n + 1 ))\n";
  s += "    done\n";
  // Further words of a repeated argument complete like the last one: with two kinds and n at 4, n
  // becomes 1. repeats is set only when there is an argument, so n cannot drop to -1.
  s += "    if (( n >= ${#kinds[@]} && repeats )); then n=$(( ${#kinds[@]} - 1 )); fi\n";
  s += "    local kind=\n";
  // Past the last argument kind stays empty, and the final branch offers the options.
  s += "    (( n < ${#kinds[@]} )) && kind=${kinds[n]}\n";
  s += "    case $kind in\n";
  s += "        -f|-d) _crumbwise_cli_paths \"$kind\" ;;\n";
  s += "        commands) _crumbwise_cli_reply \"$commands\" ;;\n";
  // The prefix is cut off and each bar becomes a newline, the form _crumbwise_cli_reply takes:
  // words:a|b offers a and b.
  s += "        words:*) kind=${kind#words:}; _crumbwise_cli_reply \"${kind//|/$'\\n'}\" ;;\n";
  s += "        *) _crumbwise_cli_reply \"$options\" ;;\n";
  s += "    esac\n";
  s += "}\n\n";
  // The program name is written out here, so it has to follow any change to kProgram.
  s += "complete -F _crumbwise_cli crumbwise-cli\n";
  return s;
}

}  // namespace crumbwise::cli
