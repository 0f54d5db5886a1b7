#pragma once
// The operating system's language, in the numbering the language table's `systemKey` column was written
// against (Arabic 1, English 10, French 14, ...).
//
// On this platform the language comes from the POSIX locale variables, in their order of precedence:
// LANGUAGE (its first entry), LC_ALL, LC_MESSAGES, LANG. "fr_FR.UTF-8", "fr-CA" and "fr" all give French;
// "C", "POSIX" and unknown codes give Unknown.

#include "platform/device/Environment.h"

#include <cstdint>
#include <string_view>

namespace orvel::shell {

enum class SystemLanguage : int32_t {
    Afrikaans = 0,
    Arabic = 1,
    Basque = 2,
    Belarusian = 3,
    Bulgarian = 4,
    Catalan = 5,
    Chinese = 6,
    Czech = 7,
    Danish = 8,
    Dutch = 9,
    English = 10,
    Estonian = 11,
    Faroese = 12,
    Finnish = 13,
    French = 14,
    German = 15,
    Greek = 16,
    Hebrew = 17,
    Hungarian = 18,
    Icelandic = 19,
    Indonesian = 20,
    Italian = 21,
    Japanese = 22,
    Korean = 23,
    Latvian = 24,
    Lithuanian = 25,
    Norwegian = 26,
    Polish = 27,
    Portuguese = 28,
    Romanian = 29,
    Russian = 30,
    SerboCroatian = 31,
    Slovak = 32,
    Slovenian = 33,
    Spanish = 34,
    Swedish = 35,
    Thai = 36,
    Turkish = 37,
    Ukrainian = 38,
    Vietnamese = 39,
    ChineseSimplified = 40,
    ChineseTraditional = 41,
    Unknown = 42,
};

// The language's English name ("French"), as the start-up log line shows it.
std::string_view SystemLanguageName(SystemLanguage language);

// The language of one locale name ("fr_FR.UTF-8", "pt-BR", "zh_TW", "en").
SystemLanguage SystemLanguageFromLocale(std::string_view locale);

// The language the environment's locale variables select.
SystemLanguage DetectSystemLanguage(const platform::device::Environment& env);

} // namespace orvel::shell
