#pragma once
// The profile in the running program: the player card family, the settings panels and the head pictures,
// over what the program hands in.
//
//   profile::ProfileComposition profile({.filter = [&](std::string& text) { words.Filter(text); },
//                                        .localData = [&] { return local ? &local->Local() : nullptr; }});
//
// Each library's composition installs its own seams and removes them again when the profile goes. Main
// thread only.

#include "profile/card/CardComposition.h"

#include <functional>
#include <string>

namespace orvel::shell {
class LocalData;
}

namespace orvel::profile {

struct ProfileCompositionOptions {
    // `DirtyWord.Filter` of the registry.
    std::function<void(std::string& text)> filter{};
    // The local save and preferences of the live player; null before there is one.
    std::function<shell::LocalData*()> localData{};
};

class ProfileComposition {
public:
    explicit ProfileComposition(ProfileCompositionOptions options);
    ~ProfileComposition();
    ProfileComposition(const ProfileComposition&) = delete;
    ProfileComposition& operator=(const ProfileComposition&) = delete;

private:
    ProfileCompositionOptions m_options;
    card::CardComposition m_cards;
};

} // namespace orvel::profile
