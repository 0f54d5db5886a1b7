#pragma once
// The word filter: masks the forbidden words of the word table in texts players type or see from other
// players (player, pet and guild names, guild descriptions, guild chat). Every word found becomes as many
// '*' as it has UTF-16 units; at each position the shortest word wins, matches do not overlap, and ASCII
// letters match either case while keeping theirs where nothing is masked ("Badly" -> "***ly" with the words
// "bad" and "badly").
//
//   DirtyWord filter;
//   filter.SetConfigManager(&configs);                 // the table "Configs/PBDirtyWord"
//   std::string shown(filter.Filter(name));            // copy it to keep it past the next call
//
// Filter returns its argument itself when nothing is masked (the common case costs no allocation), else a
// view of the one builder every call reuses, valid until the next call. Main thread only.

#include "PBDirtyWord.pb.h"

#include <functional>
#include <string>
#include <string_view>

namespace orvel::app {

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

    // Without a table (none set, or the table does not exist) every text stands as it is; that is logged
    // once.
    std::string_view Filter(std::string_view text);

private:
    TableSource m_tableSource;
    std::string m_Builder;
    bool m_reportedNoTable = false;
};

} // namespace orvel::app
