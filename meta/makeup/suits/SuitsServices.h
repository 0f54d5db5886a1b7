#pragma once
// What the suit, share and pet panels ask of features built above them: the item-source jump, the live
// room's theme of the day and the word filter. The composition root installs them:
//
//   SuitsServices::Install({.directToAccess = [&](const cfg::PBItem& item) { return jump(item); },
//                           .todayThemeId = [&] { return live.themeId(); },
//                           .filter = [&](std::string& text) { words.Filter(text); }});
//   ...
//   SuitsServices::Install({});
//
// Empty slots: the jump never navigates, no theme is today's, and names are filtered by a word filter over
// the shared config tables (ui::UIServices::Configs). Each empty slot logs once. Main thread only.

#include "PBItem.pb.h"
#include "PBKxLive.pb.h"

#include <cstdint>
#include <functional>
#include <string>

namespace orvel::meta::makeup::suits {

namespace cfg = ::Orvel::Match3::Config;

struct SuitsServices {
    // `GameUtility.DirectToAccess` with the panel manager and needClose true: true when it navigated.
    std::function<bool(const cfg::PBItem& item)> directToAccess{};
    // The live room controller's current `themeId`; 0 for none.
    std::function<int32_t()> todayThemeId{};
    // `DirtyWord.Filter`: masks the listed words in place.
    std::function<void(std::string& text)> filter{};

    static void Install(SuitsServices services);
    static const SuitsServices& Current();

    static bool DirectToAccess(const cfg::PBItem& item);
    static int32_t TodayThemeId();
    // The text after the word filter.
    static std::string Filter(std::string text);
    // A theme row of the live room (ui::UIServices::LiveRoomThemes), else of the theme table "SuitTheme" the
    // live room reads; null when neither has it.
    static const ::Orvel::Match3::Config::SuitThemeItem* FindTheme(int32_t themeId);
};

} // namespace orvel::meta::makeup::suits
