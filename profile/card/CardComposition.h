#pragma once
// The player card family in the running program: its prefab components and the services the card, the
// rename panel and the praise-back controller use.
//
//   CardComposition cards({.filter = [&](std::string& text) { words.Filter(text); },
//                          .languageId = [&] { return local.curLanguageID(); }});   // installs itself
//
// What it installs it removes again when it goes. Main thread only.

#include "profile/card/CardServices.h"

namespace orvel::profile::card {

// The prefab components of the card family's panels and widgets.
void RegisterCardTypes();

class CardComposition {
public:
    explicit CardComposition(CardServices services);
    ~CardComposition();
    CardComposition(const CardComposition&) = delete;
    CardComposition& operator=(const CardComposition&) = delete;
};

} // namespace orvel::profile::card
