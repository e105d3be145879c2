// The programs' command lines, read by one table of rules: each option is
// a row with its name, what value it takes and what it sets in the
// program's plain record of options. A value follows as the next argument
// or after '=' (--seed 5, --seed=5); "--" ends the options, and the
// arguments that are no option (a command, its files) are handed back in
// order. Every refusal is one line: which argument, and what is wrong.
#pragma once

#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace tolvar {

template <class Options>
struct OptionRule {
  std::string_view Name;  // "--seed", "-h"
  // What it takes, as "NAME needs ..." says it ("a number", "a file");
  // empty for an option that takes no value.
  std::string_view Needs;
  // Sets the value in the options; false with the reason in `error`.
  bool (*Set)(Options& options, std::string_view value, std::string& error);
};

// 'text', as a message shows what the user gave: control characters
// escaped, cut when long.
std::string QuotedArgument(std::string_view text);
// A number as a message shows it, its thousands separated: "869,272".
std::string WithThousands(std::uint64_t value);

// A whole number in decimal digits alone (no sign, no space), at most
// `most`; none for anything else.
std::optional<std::uint64_t> ParseWholeNumber(std::string_view text, std::uint64_t most = UINT64_MAX);

// One argument as the rules read it: a file (an operand), "--" that ends
// the options, or an option's name with the value given after '='.
struct ReadArgument {
  enum class Kind { Operand, EndOfOptions, Option } What = Kind::Operand;
  std::string_view Name;
  std::optional<std::string_view> Value;
};
ReadArgument ReadArgumentText(std::string_view argument);

// The refusals every program words alike.
std::string UnknownOption(std::string_view name);
std::string TakesNoValue(std::string_view name);
std::string NeedsAValue(std::string_view name, std::string_view needs);
// An empty value where a path belongs: "--record needs a file: '' names none".
std::string NamesNothing(std::string_view name, std::string_view needs);
// Sets `path` to a value that names a path, or says why it does not.
bool PathInto(std::string_view name, std::string_view needs, std::string_view value, std::string& path,
              std::string& error);

// Reads `arguments` (those after the program's name) by `rules`; the
// arguments that are no option go to `operands`. False, with the reason in
// `error`, at the first bad one.
template <class Options>
bool ParseCommandLine(std::span<const std::string_view> arguments, std::span<const OptionRule<Options>> rules,
                      Options& options, std::vector<std::string_view>& operands, std::string& error)
{
  bool optionsEnded = false;
  for (std::size_t i = 0; i < arguments.size(); ++i) {
    const ReadArgument read = ReadArgumentText(arguments[i]);
    if (optionsEnded || read.What == ReadArgument::Kind::Operand) {
      operands.push_back(arguments[i]);
      continue;
    }
    if (read.What == ReadArgument::Kind::EndOfOptions) {
      optionsEnded = true;
      continue;
    }
    const OptionRule<Options>* rule = nullptr;
    for (const OptionRule<Options>& candidate : rules) {
      if (candidate.Name == read.Name) rule = &candidate;
    }
    if (rule == nullptr) {
      error = UnknownOption(read.Name);
      return false;
    }
    std::optional<std::string_view> value = read.Value;
    if (rule->Needs.empty() && value) {
      error = TakesNoValue(read.Name);
      return false;
    }
    if (!rule->Needs.empty() && !value) {
      if (i + 1 >= arguments.size()) {
        error = NeedsAValue(read.Name, rule->Needs);
        return false;
      }
      value = arguments[++i];
    }
    if (!rule->Set(options, value.value_or(std::string_view{}), error)) return false;
  }
  return true;
}

}  // namespace tolvar
