/*
 * Turns a language into its code or name, and a code back into a language by exact comparison with
 * each listed one; an unknown code gives nullopt.
 */
#include "tolvar-data/art/language.h"

namespace tolvar::art {

std::string_view LanguageCode(Language language) { return language == Language::English ? "en" : "nl"; }

std::string_view LanguageName(Language language) { return language == Language::English ? "English" : "Dutch"; }

std::optional<Language> LanguageOfCode(std::string_view code)
{
  for (const Language language : kLanguages) {
    if (LanguageCode(language) == code) return language;
  }
  return std::nullopt;
}

}  // namespace tolvar::art
