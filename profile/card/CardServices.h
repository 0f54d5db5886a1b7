#pragma once
// What the player card, the rename panel and the praise-back controller ask of the program, installed by
// the card composition.
//
//   CardServices::Install({.filter = [&](std::string& text) { words.Filter(text); },
//                          .languageId = [&] { return local.curLanguageID(); }});
//   ...
//   CardServices::Install({});
//
// Empty slots: names are filtered by a word filter over the shared config tables (ui::UIServices::Configs),
// the language is -1 (none chosen) and random names come from the game's shared random source. Main thread
// only.

#include <functional>
#include <string>

namespace orvel::schema::config {
class ITableRandom;
}

namespace orvel::profile::card {

struct CardServices {
    // `DirtyWord.Filter`: masks the listed words in place.
    std::function<void(std::string& text)> filter{};
    // `LocalData.curLanguageID`: the index of the chosen language, -1 before one is chosen.
    std::function<int()> languageId{};
    // The random source of the proposed names; null: the shared one.
    schema::config::ITableRandom* random = nullptr;

    static void Install(CardServices services);
    static const CardServices& Current();

    // The text after the word filter.
    static std::string Filter(std::string text);
    static int LanguageId();
    static schema::config::ITableRandom& Random();
};

} // namespace orvel::profile::card
