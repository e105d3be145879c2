/*
 * Splits single arguments into names and values and words the refusals; the loop over a whole
 * command line is ParseCommandLine in the header, which calls these for each argument it looks at.
 * The message functions return the text, and user input in it passes through ShownText. PathInto
 * is the one that writes into the caller's strings, either `path` or `error`.
 */
#include "common/command_line.h"

#include <charconv>

#include "files/shown_text.h"

namespace tolvar {

// Built piece by piece: GCC's -Wrestrict misreads a literal added to a
// temporary string at -O3.
std::string QuotedArgument(std::string_view text)
{
  std::string quoted = "'";
  quoted += ShownText(text);
  quoted += '\'';
  return quoted;
}

std::string WithThousands(std::uint64_t value)
{
  std::string digits = std::to_string(value);
  // Works from the right, so an inserted comma never shifts a place still to come: 1234567 becomes
  // 1234,567 at 4, then 1,234,567 at 1. `at` is signed because short numbers start below zero and
  // must skip the loop.
  for (int at = static_cast<int>(digits.size()) - 3; at > 0; at -= 3)
    digits.insert(static_cast<std::size_t>(at), 1, ',');
  return digits;
}

std::optional<std::uint64_t> ParseWholeNumber(std::string_view text, std::uint64_t most)
{
  std::uint64_t value = 0;
  const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
  // from_chars stops at the first character that is no digit, so "12x" is caught by `end`, while
  // "-1" and a number too large for 64 bits come back as errors.
  if (text.empty() || error != std::errc{} || end != text.data() + text.size() || value > most) return std::nullopt;
  return value;
}

ReadArgument ReadArgumentText(std::string_view argument)
{
  // A lone "-" is a file by its usual meaning, standard input.
  if (argument.size() < 2 || argument.front() != '-') return {ReadArgument::Kind::Operand, argument, std::nullopt};
  if (argument == "--") return {ReadArgument::Kind::EndOfOptions, argument, std::nullopt};
  // "--seed=" gives an empty value, not a missing one, so the next argument is not taken for it.
  if (const std::size_t equals = argument.find('='); argument.starts_with("--") && equals != std::string_view::npos) {
    return {ReadArgument::Kind::Option, argument.substr(0, equals), argument.substr(equals + 1)};
  }
  return {ReadArgument::Kind::Option, argument, std::nullopt};
}

std::string UnknownOption(std::string_view name) { return "unknown option " + QuotedArgument(name); }

std::string TakesNoValue(std::string_view name) { return ShownText(name) + " takes no value"; }

std::string NeedsAValue(std::string_view name, std::string_view needs)
{
  return ShownText(name) + " needs " + std::string(needs);
}

std::string NamesNothing(std::string_view name, std::string_view needs)
{
  return NeedsAValue(name, needs) + ": '' names none";
}

bool PathInto(std::string_view name, std::string_view needs, std::string_view value, std::string& path,
              std::string& error)
{
  if (value.empty()) {
    error = NamesNothing(name, needs);
    return false;
  }
  path = value;
  return true;
}

}  // namespace tolvar
