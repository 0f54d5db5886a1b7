/*
 * Turns a POSIX locale name into a SystemLanguage value, and such a value into its English name.
 * DetectSystemLanguage picks one locale name from the environment and hands it to
 * SystemLanguageFromLocale, which cuts it into language and territory and looks the language up in
 * kLanguages. Chinese is decided in code, because there the territory matters too. Whatever finds
 * no match ends as Unknown, so callers need no separate error path.
 */
#include "shell/text/SystemLanguage.h"

#include "shell/text/AsciiLower.h"

#include <algorithm>
#include <array>
#include <cctype>
#include <optional>
#include <string>
#include <utility>

namespace orvel::shell {
namespace {

struct LanguageRow {
    std::string_view code; // ISO 639-1 (and the older codes some systems still report)
    SystemLanguage language;
};

// Codes are compared with a lower-cased string, so a row must be written in lower case to be
// found. Several codes may share a language, as "no", "nb" and "nn" do, but a code may stand only
// once, since the first match wins. "zh" has no row: SystemLanguageFromLocale answers it before
// this table is searched.
constexpr std::array kLanguages = {
    LanguageRow{"af", SystemLanguage::Afrikaans},     LanguageRow{"ar", SystemLanguage::Arabic},
    LanguageRow{"eu", SystemLanguage::Basque},        LanguageRow{"be", SystemLanguage::Belarusian},
    LanguageRow{"bg", SystemLanguage::Bulgarian},     LanguageRow{"ca", SystemLanguage::Catalan},
    LanguageRow{"cs", SystemLanguage::Czech},         LanguageRow{"da", SystemLanguage::Danish},
    LanguageRow{"nl", SystemLanguage::Dutch},         LanguageRow{"en", SystemLanguage::English},
    LanguageRow{"et", SystemLanguage::Estonian},      LanguageRow{"fo", SystemLanguage::Faroese},
    LanguageRow{"fi", SystemLanguage::Finnish},       LanguageRow{"fr", SystemLanguage::French},
    LanguageRow{"de", SystemLanguage::German},        LanguageRow{"el", SystemLanguage::Greek},
    LanguageRow{"he", SystemLanguage::Hebrew},        LanguageRow{"iw", SystemLanguage::Hebrew},
    LanguageRow{"hu", SystemLanguage::Hungarian},     LanguageRow{"is", SystemLanguage::Icelandic},
    LanguageRow{"id", SystemLanguage::Indonesian},    LanguageRow{"in", SystemLanguage::Indonesian},
    LanguageRow{"it", SystemLanguage::Italian},       LanguageRow{"ja", SystemLanguage::Japanese},
    LanguageRow{"ko", SystemLanguage::Korean},        LanguageRow{"lv", SystemLanguage::Latvian},
    LanguageRow{"lt", SystemLanguage::Lithuanian},    LanguageRow{"no", SystemLanguage::Norwegian},
    LanguageRow{"nb", SystemLanguage::Norwegian},     LanguageRow{"nn", SystemLanguage::Norwegian},
    LanguageRow{"pl", SystemLanguage::Polish},        LanguageRow{"pt", SystemLanguage::Portuguese},
    LanguageRow{"ro", SystemLanguage::Romanian},      LanguageRow{"ru", SystemLanguage::Russian},
    LanguageRow{"sh", SystemLanguage::SerboCroatian}, LanguageRow{"sr", SystemLanguage::SerboCroatian},
    LanguageRow{"hr", SystemLanguage::SerboCroatian}, LanguageRow{"bs", SystemLanguage::SerboCroatian},
    LanguageRow{"sk", SystemLanguage::Slovak},        LanguageRow{"sl", SystemLanguage::Slovenian},
    LanguageRow{"es", SystemLanguage::Spanish},       LanguageRow{"sv", SystemLanguage::Swedish},
    LanguageRow{"th", SystemLanguage::Thai},          LanguageRow{"tr", SystemLanguage::Turkish},
    LanguageRow{"uk", SystemLanguage::Ukrainian},     LanguageRow{"vi", SystemLanguage::Vietnamese},
};

// Searched by value, so the order of rows is free. The length is written out and has to grow with
// the enum: one row too many does not compile, while a missing one would leave an entry with an
// empty name.
constexpr std::array<std::pair<SystemLanguage, std::string_view>, 43> kNames = {{
    {SystemLanguage::Afrikaans, "Afrikaans"},
    {SystemLanguage::Arabic, "Arabic"},
    {SystemLanguage::Basque, "Basque"},
    {SystemLanguage::Belarusian, "Belarusian"},
    {SystemLanguage::Bulgarian, "Bulgarian"},
    {SystemLanguage::Catalan, "Catalan"},
    {SystemLanguage::Chinese, "Chinese"},
    {SystemLanguage::Czech, "Czech"},
    {SystemLanguage::Danish, "Danish"},
    {SystemLanguage::Dutch, "Dutch"},
    {SystemLanguage::English, "English"},
    {SystemLanguage::Estonian, "Estonian"},
    {SystemLanguage::Faroese, "Faroese"},
    {SystemLanguage::Finnish, "Finnish"},
    {SystemLanguage::French, "French"},
    {SystemLanguage::German, "German"},
    {SystemLanguage::Greek, "Greek"},
    {SystemLanguage::Hebrew, "Hebrew"},
    {SystemLanguage::Hungarian, "Hungarian"},
    {SystemLanguage::Icelandic, "Icelandic"},
    {SystemLanguage::Indonesian, "Indonesian"},
    {SystemLanguage::Italian, "Italian"},
    {SystemLanguage::Japanese, "Japanese"},
    {SystemLanguage::Korean, "Korean"},
    {SystemLanguage::Latvian, "Latvian"},
    {SystemLanguage::Lithuanian, "Lithuanian"},
    {SystemLanguage::Norwegian, "Norwegian"},
    {SystemLanguage::Polish, "Polish"},
    {SystemLanguage::Portuguese, "Portuguese"},
    {SystemLanguage::Romanian, "Romanian"},
    {SystemLanguage::Russian, "Russian"},
    {SystemLanguage::SerboCroatian, "SerboCroatian"},
    {SystemLanguage::Slovak, "Slovak"},
    {SystemLanguage::Slovenian, "Slovenian"},
    {SystemLanguage::Spanish, "Spanish"},
    {SystemLanguage::Swedish, "Swedish"},
    {SystemLanguage::Thai, "Thai"},
    {SystemLanguage::Turkish, "Turkish"},
    {SystemLanguage::Ukrainian, "Ukrainian"},
    {SystemLanguage::Vietnamese, "Vietnamese"},
    {SystemLanguage::ChineseSimplified, "ChineseSimplified"},
    {SystemLanguage::ChineseTraditional, "ChineseTraditional"},
    {SystemLanguage::Unknown, "Unknown"},
}};

} // namespace

std::string_view SystemLanguageName(SystemLanguage language) {
    for (const auto& [value, name] : kNames) {
        if (value == language) {
            return name;
        }
    }
    // Reached for a number outside the enum, such as one cast from an integer.
    return "Unknown";
}

// "pt_BR.UTF-8" loses ".UTF-8", then splits at the underscore into "pt" and "br", and "pt" finds
// Portuguese. Without a separator the whole rest is the language and the territory stays empty.
// "C" becomes "c", which no row has, and an empty name matches nothing either; both give Unknown.
SystemLanguage SystemLanguageFromLocale(std::string_view locale) {
    // language[_territory][.codeset][@modifier], or language-territory.
    const std::string_view withoutCodeset = locale.substr(0, locale.find_first_of(".@"));
    const size_t split = withoutCodeset.find_first_of("_-");
    const std::string language = AsciiLower(withoutCodeset.substr(0, split));
    const std::string territory =
        split == std::string_view::npos ? std::string() : AsciiLower(withoutCodeset.substr(split + 1));

    // "zh_TW" and "zh-Hant" give ChineseTraditional; "zh_CN" and a bare "zh" give
    // ChineseSimplified. The plain Chinese value is never returned here.
    if (language == "zh") {
        // Traditional script where it is written; simplified elsewhere.
        const bool traditional = territory == "tw" || territory == "hk" || territory == "mo" || territory == "hant";
        return traditional ? SystemLanguage::ChineseTraditional : SystemLanguage::ChineseSimplified;
    }
    for (const LanguageRow& row : kLanguages) {
        if (row.code == language) {
            return row.language;
        }
    }
    return SystemLanguage::Unknown;
}

SystemLanguage DetectSystemLanguage(const platform::device::Environment& env) {
    if (!env) {
        return SystemLanguage::Unknown;
    }
    // The first variable with a usable entry decides, even if its language turns out Unknown: with
    // LC_ALL "C" and LANG "fr_FR", and the other two unset, the answer is Unknown, not French.
    for (const char* name : {"LANGUAGE", "LC_ALL", "LC_MESSAGES", "LANG"}) {
        std::optional<std::string> value = env(name);
        if (!value || value->empty()) {
            continue;
        }
        std::string_view first(*value);
        // LANGUAGE may hold a list in order of preference: "de:en" is cut to "de". A value that
        // starts with a colon leaves nothing, and the search moves on to the next variable.
        first = first.substr(0, first.find(':'));
        if (first.empty()) {
            continue;
        }
        return SystemLanguageFromLocale(first);
    }
    return SystemLanguage::Unknown;
}

} // namespace orvel::shell
