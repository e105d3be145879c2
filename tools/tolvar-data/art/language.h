// The languages of our artwork's lettering. Dutch is the game's own, and
// what a data file holds unless asked otherwise; English is for players
// who read no Dutch.
#pragma once

#include <array>
#include <optional>
#include <string_view>

namespace tolvar::art {

enum class Language { Dutch, English };
inline constexpr std::array kLanguages{Language::Dutch, Language::English};
inline constexpr Language kGameLanguage = Language::Dutch;

// "nl" and "en", as --language takes them.
std::string_view LanguageCode(Language language);
// "Dutch" and "English", for messages.
std::string_view LanguageName(Language language);
std::optional<Language> LanguageOfCode(std::string_view code);

}  // namespace tolvar::art
