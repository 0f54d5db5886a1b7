#pragma once
// The word filter: masks the forbidden words of the word table in texts players type or see from other
// players (player, pet and guild names, guild descriptions, guild chat). Every word found becomes as many
// '*' as it has UTF-16 units; at each position the shortest word wins, matches do not overlap, and ASCII
// letters match either case while keeping theirs where nothing is masked ("Badly" -> "***ly" with the words
// "bad" and "badly").
//
//   DirtyWord filter;
//   filter.SetConfigManager(&configs);                 // the table "Configs/PBDirtyWord"
//   std::string shown = name;
//   filter.Filter(shown);                              // masked in place
//
// Filter masks the caller's own string in place, so no result can outlive the text it came from. A text with
// nothing to mask is left untouched and costs no allocation; a masked one trades buffers with the builder
// every call reuses. Main thread only.

#include "PBDirtyWord.pb.h"

#include <functional>
#include <string>
#include <string_view>

namespace orvel::shell {

class ConfigManager;

class DirtyWord {
public:
    using TableSource = std::function<const ::Orvel::Match3::Config::PBDirtyWord*()>;

    DirtyWord() = default;
    DirtyWord(const DirtyWord&) = delete;
    DirtyWord& operator=(const DirtyWord&) = delete;

    // The word table comes from the config cache, read on the first call that needs it.
    void SetConfigManager(ConfigManager* configs);
    // Any other source of the table (null from it: no table).
    void SetTableSource(TableSource source) { m_tableSource = std::move(source); }

    // Masks `text` in place; true when something was masked. Without a table (none set, or the table does
    // not exist) every text stands as it is; that is logged once.
    bool Filter(std::string& text);

private:
    TableSource m_tableSource;
    std::string m_Builder;
    bool m_reportedNoTable = false;
};

} // namespace orvel::shell
