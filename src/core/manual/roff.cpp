/*
 * Turns plain strings into roff source, with text() as the one place where escaping happens. bold,
 * italic, synopsis and quotable all build on it, and Page appends macros and escaped text to a
 * single growing string. Calls on a Page therefore appear in the output in the order they are
 * made, after the title line its constructor writes.
 */
#include "manual/roff.h"

#include <cctype>
#include <cstdint>
#include <cstdio>

namespace crumbwise::roff {
namespace {

// The code point of the UTF-8 sequence at `i` and its length; a malformed byte reads as U+FFFD.
std::pair<std::uint32_t, std::size_t> decode(std::string_view s, std::size_t i) {
  const auto byte = [&](std::size_t k) { return static_cast<unsigned char>(s[k]); };
  const unsigned char lead = byte(i);
  std::size_t length = lead >= 0xF0 ? 4 : lead >= 0xE0 ? 3 : lead >= 0xC0 ? 2 : 1;
  // The caller passes only bytes from 0x80 up, so length 1 here means a stray continuation byte.
  // That and a sequence cut off by the end of the text use up one byte, and reading resumes at the
  // next.
  if (length == 1 || i + length > s.size()) return {0xFFFD, 1};
  // The mask keeps the lead byte's payload bits. For E2 80 A6 the length is 3 and the mask 0x0F,
  // leaving 2; the two following bytes add six bits each, giving 0x2026.
  std::uint32_t cp = lead & (0x7F >> length);
  for (std::size_t k = 1; k < length; ++k) {
    if ((byte(i + k) & 0xC0) != 0x80) return {0xFFFD, 1};
    cp = (cp << 6) | (byte(i + k) & 0x3F);
  }
  return {cp, length};
}

// At least one capital is required, so digits or punctuation alone do not count: RECIPE_ID passes,
// while --weight fails at its first hyphen.
bool isPlaceholder(std::string_view word) {
  bool letter = false;
  for (char c : word) {
    if (std::isupper(static_cast<unsigned char>(c))) {
      letter = true;
    } else if (!std::isdigit(static_cast<unsigned char>(c)) && c != '_' && c != '=' && c != ':') {
      return false;
    }
  }
  return letter;
}

}  // namespace

std::string text(std::string_view plain) {
  std::string out;
  out.reserve(plain.size());
  bool lineStart = true;
  for (std::size_t i = 0; i < plain.size();) {
    const char c = plain[i];
    if (static_cast<unsigned char>(c) >= 0x80) {
      const auto [cp, length] = decode(plain, i);
      char buffer[16];
      std::snprintf(buffer, sizeof buffer, "\\[u%04X]", static_cast<unsigned>(cp));
      out += buffer;
      i += length;
      lineStart = false;
      continue;
    }
    // The zero-width \& takes the first place on the line, because roff reads a dot or quote there
    // as the start of a request.
    if (lineStart && (c == '.' || c == '\'')) out += "\\&";
    if (c == '\\') {
      out += "\\e";
    } else if (c == '-') {
      out += "\\-";
    } else {
      out += c;
    }
    lineStart = c == '\n';
    ++i;
  }
  return out;
}

namespace {
// Text for a quoted macro argument, where a double quote would end the argument.
std::string quotable(std::string_view plain) {
  std::string out;
  // Quotes are replaced after text() has run; the other way round, the backslash of \(dq would
  // itself be escaped.
  for (char c : text(plain)) {
    if (c == '"') {
      out += "\\(dq";
    } else {
      out += c;
    }
  }
  return out;
}
}  // namespace

std::string bold(std::string_view plain) { return "\\fB" + text(plain) + "\\fR"; }
std::string italic(std::string_view plain) { return "\\fI" + text(plain) + "\\fR"; }

std::string synopsis(std::string_view shape) {
  std::string out;
  std::size_t i = 0;
  while (i < shape.size()) {
    const char c = shape[i];
    if (c == ' ' || c == '[' || c == ']' || c == '(' || c == ')' || c == '|') {
      // Separators go out one at a time in the regular font, so brackets and bars stand apart from
      // the words to type.
      out += text(std::string_view(&shape[i], 1));
      ++i;
      continue;
    }
    std::size_t end = i;
    while (end < shape.size() && std::string_view(" []()|").find(shape[end]) == std::string_view::npos) ++end;
    const std::string_view word = shape.substr(i, end - i);
    // "…" after a repeated argument is neither a word to type nor a placeholder.
    if (static_cast<unsigned char>(word.front()) >= 0x80) {
      out += text(word);
    } else {
      out += isPlaceholder(word) ? italic(word) : bold(word);
    }
    i = end;
  }
  return out;
}

Page::Page(std::string_view name, int section, std::string_view date, std::string_view source,
           std::string_view manual) {
  const auto quoted = [](std::string_view plain) { return "\"" + quotable(plain) + "\""; };
  out_ = ".TH " + quoted(name) + " " + std::to_string(section) + " " + quoted(date) + " " + quoted(source) + " " +
         quoted(manual) + "\n";
  // Ragged right, and no word broken at a line end: option names and command lines stay whole.
  out_ += ".ad l\n.nh\n";
}

void Page::section(std::string_view title) { out_ += ".SH \"" + quotable(title) + "\"\n"; }

void Page::subsection(std::string_view title) { out_ += ".SS \"" + quotable(title) + "\"\n"; }

void Page::paragraphs(std::string_view plain) {
  out_ += ".PP\n";
  std::size_t start = 0;
  // A lone newline only ends an input line, which roff fills into the same paragraph. "a\n\nb"
  // gives .PP, a, .PP, b.
  while (start <= plain.size()) {
    std::size_t end = plain.find('\n', start);
    if (end == std::string_view::npos) end = plain.size();
    const std::string_view line = plain.substr(start, end - start);
    if (line.empty()) {
      out_ += ".PP\n";
    } else {
      out_ += text(line) + "\n";
    }
    start = end + 1;
  }
}

void Page::item(std::string_view tag, std::string_view plain) {
  out_ += ".TP\n";
  // .TP takes the next input line as its tag, so the tag must fit on one line. It is not passed
  // through text(), which would escape its font changes.
  out_ += std::string(tag) + "\n";
  if (!plain.empty()) out_ += text(plain) + "\n";
}

void Page::roffLine(std::string_view line) {
  out_ += line;
  out_ += "\n";
}

}  // namespace crumbwise::roff
