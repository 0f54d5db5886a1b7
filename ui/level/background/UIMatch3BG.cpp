/*
 * Picks the scene and the music of the next level and grants the backgrounds that come with it.
 * LazyInit joins the background items with their PBLevelBGs rows into one shared set of tables;
 * FindRow only reads those tables, so LazyInit has to run before it. GetBGRes and GetBGMusic both
 * ask GetLevelBG() first and fall back to the level list on a main level, then to a fixed name.
 * Asking has effects: a forced background the player lacks is granted on the way.
 */
#include "ui/level/background/UIMatch3BG.h"

#include "platform/core/Context.h"
#include "platform/core/Log.h"
#include "player/PlayerData.h"
#include "shell/config/ConfigManager.h"
#include "ui/framework/seams/UIServices.h"

#include "PBItem.pb.h"
#include "PBKxPlayer.pb.h"
#include "ui/level/LevelRewards.h"

#include <algorithm>
#include <span>
#include <vector>

namespace orvel::ui::level {

namespace cfg = ::Orvel::Match3::Config;
using match3::ELevelType;

namespace {

// The containers are owned here, but the item and row pointers belong to the config manager's
// messages and are valid only as long as those are.
struct Tables {
    // The config manager the pointers below point into (UIServices::ConfigsGeneration).
    uint64_t generation = 0;
    // Item id to item, catalogue order.
    std::vector<const cfg::PBItem*> items;
    // Keeps item ids unique and tells LazyInit, by not being empty, that the tables are built.
    std::map<int32_t, const cfg::PBItem*> byId;
    std::map<int32_t, const cfg::PBLevelBG*> bgConfig;
    std::vector<Match3BgData> list;
    // Kept beside bgConfig because GetLevelBG(level) depends on the table's own row order, which
    // the id map loses.
    const cfg::PBLevelBGs* rows = nullptr;
};

struct UIMatch3BGSharedSeam {
    Tables value;
};
Tables& Shared() {
    return platform::ContextSlot<UIMatch3BGSharedSeam>().value;
}

const cfg::PBLevelBG* FindRow(int32_t id) {
    const auto it = Shared().bgConfig.find(id);
    return it != Shared().bgConfig.end() ? it->second : nullptr;
}

void Grant(std::span<const int32_t> itemIds) {
    if (player::PlayerData* player = UIServices::Player(); player != nullptr && !itemIds.empty()) {
        LevelRewards::UnlockBackgrounds(*player, itemIds);
    }
}

int32_t Count(int32_t itemId) {
    const player::PlayerData* player = UIServices::Player();
    return player != nullptr ? player->GetProp(itemId) : 0;
}

ELevelType NextLevelType() {
    const player::PlayerData* player = UIServices::Player();
    return player != nullptr ? player->GetLevelType() : ELevelType::Main;
}

int32_t PlayerLevel() {
    const player::PlayerData* player = UIServices::Player();
    return player != nullptr ? player->Level() : 1;
}

} // namespace

void UIMatch3BG::LazyInit() {
    Tables& tables = Shared();
    if (tables.generation != UIServices::ConfigsGeneration()) {
        // Built from another manager's tables, which may be gone.
        tables = Tables();
        tables.generation = UIServices::ConfigsGeneration();
    }
    shell::ConfigManager* configs = UIServices::Configs();
    if (!tables.byId.empty() || configs == nullptr) {
        return;
    }
    if (const auto* items = configs->Get<cfg::PBItems>()) {
        for (const auto& entry : items->items()) {
            const cfg::PBItem& item = entry.value();
            // emplace refuses a repeated id, so the first item wins and the items vector gets no
            // second entry for it.
            if (item.type() == cfg::EItemType_Match3BG && tables.byId.emplace(item.id(), &item).second) {
                tables.items.push_back(&item);
            }
        }
    }
    tables.rows = configs->Get<cfg::PBLevelBGs>();
    if (tables.rows != nullptr) {
        for (const cfg::PBLevelBG& row : tables.rows->bgs()) {
            if (!tables.bgConfig.emplace(row.id(), &row).second) {
                platform::log::Error("[Match3BG] background id {} is listed twice in PBLevelBGs: the first row counts",
                                     row.id());
            }
        }
    }
    // Comes after both maps are filled, since FindRow reads bgConfig. An item without a row stays
    // in the list with a null bgData, which readers of GetAllBgs must expect.
    for (const cfg::PBItem* item : tables.items) {
        const cfg::PBLevelBG* row = FindRow(item->id());
        if (row == nullptr) {
            platform::log::Warning("[Match3BG] background item {} has no PBLevelBGs row", item->id());
        }
        tables.list.push_back({{item->get_way().begin(), item->get_way().end()}, item, row});
    }
    // Stable, so items with equal order keep their catalogue order.
    std::stable_sort(tables.list.begin(), tables.list.end(),
                     [](const Match3BgData& a, const Match3BgData& b) { return a.item->order() < b.item->order(); });
}

void UIMatch3BG::Reset() {
    Shared() = Tables();
}

// Grants the missing backgrounds of subtype 5 whose row level has been reached: at level 30 a row
// of level 30 is granted and one of level 31 is not. The ids are gathered first and granted in one
// call.
void UIMatch3BG::UnlockBG(int32_t level) {
    LazyInit();
    std::vector<int32_t> unlocked;
    for (const cfg::PBItem* item : Shared().items) {
        const cfg::PBLevelBG* row = FindRow(item->id());
        if (IsDefaultBg(*item) && row != nullptr && !HaveBG(*item) && row->level() <= level) {
            unlocked.push_back(item->id());
        }
    }
    Grant(unlocked);
}

void UIMatch3BG::TryUnlockBgForFirstLevel(int32_t itemId) {
    LazyInit();
    if (Count(itemId) <= 0 && FindRow(itemId) != nullptr) {
        Grant(std::span<const int32_t>(&itemId, 1));
    }
}

const cfg::PBLevelBG* UIMatch3BG::GetLevelBG(int32_t level) {
    LazyInit();
    const cfg::PBLevelBGs* rows = Shared().rows;
    if (rows == nullptr || rows->bgs().empty()) {
        return nullptr;
    }
    // The first match in table order wins, so the order of the rows matters: with rows of level
    // 30, 10 and 1, level 12 gives the row of level 10.
    for (const cfg::PBLevelBG& row : rows->bgs()) {
        if (row.level() <= level) {
            return &row;
        }
    }
    return &rows->bgs(0);
}

const cfg::PBLevelBG* UIMatch3BG::GetLevelBG() {
    LazyInit();
    const ELevelType type = NextLevelType();
    // Null when the id has no row; each use below then falls through to the next rule.
    const auto forced = [](int32_t id) {
        TryUnlockBgForFirstLevel(id);
        return FindRow(id);
    };
    if (type == ELevelType::Gold) {
        if (const cfg::PBLevelBG* row = forced(kGoldBg)) {
            return row;
        }
    }
    if (type == ELevelType::Main) {
        // Stays 0 when the level has no info, which leaves both hard scenes out.
        int32_t mode = 0;
        if (shell::ConfigManager* configs = UIServices::Configs()) {
            if (const auto info = configs->GetLevelInfo(ELevelType::Main, PlayerLevel())) {
                mode = info->mode();
            } else {
                platform::log::Error("[Match3BG] main level {} has no level-list row", PlayerLevel());
            }
        }
        if (mode == 2) {
            if (const cfg::PBLevelBG* row = forced(kSuperHardBg)) {
                return row;
            }
        } else if (mode == 1) {
            if (const cfg::PBLevelBG* row = forced(kHardBg)) {
                return row;
            }
        }
    }
    // Gold and the two hard modes come before the player's choice; the main and infinity scenes
    // come after it. A chosen id without a row is passed over.
    if (const int32_t chosen = PlayerSelect(); chosen >= 1) {
        if (const cfg::PBLevelBG* row = FindRow(chosen)) {
            return row;
        }
    }
    if (type == ELevelType::Main) {
        if (const cfg::PBLevelBG* row = forced(kMainBg)) {
            return row;
        }
    } else if (type == ELevelType::Infinity) {
        if (const cfg::PBLevelBG* row = forced(kInfinityBg)) {
            return row;
        }
    }
    for (const Match3BgData& data : Shared().list) {
        // The list is sorted, so the first such item by order decides; if it has no row the search
        // ends rather than trying another.
        if (data.item->init_num() == 1) {
            if (data.item->id() >= 1 && data.bgData != nullptr) {
                return data.bgData;
            }
            break;
        }
    }
    platform::log::Warning("[Match3BG] no starting background (an item with init_num 1 and a row): the default "
                           "background is used");
    // Grants the level 1 backgrounds but still returns null, so the caller uses its own fallback
    // this time.
    UnlockBG(1);
    return nullptr;
}

std::string UIMatch3BG::GetBGRes() {
    const cfg::PBLevelBG* row = GetLevelBG();
    const ELevelType type = NextLevelType();
    if (row == nullptr && type == ELevelType::Main) {
        row = GetLevelBG(PlayerLevel());
    }
    if (row != nullptr) {
        return std::string(kAssetFolder) + row->bg();
    }
    return std::string(kAssetFolder) + (type == ELevelType::Gold ? "UI_BG_wings" : "UI_BG_TwoGay");
}

std::string UIMatch3BG::GetBGMusic() {
    const cfg::PBLevelBG* row = GetLevelBG();
    const ELevelType type = NextLevelType();
    if (row != nullptr) {
        return row->bgm();
    }
    if (type == ELevelType::Main) {
        if (const cfg::PBLevelBG* levelRow = GetLevelBG(PlayerLevel())) {
            return levelRow->bgm();
        }
    }
    return type == ELevelType::Gold ? "BGM_Battle" : "BGM_Battle_Diamond";
}

// The list is emptied and refilled when another config manager is installed, so do not keep
// pointers to its entries.
const std::vector<Match3BgData>& UIMatch3BG::GetAllBgs() {
    LazyInit();
    return Shared().list;
}

int32_t UIMatch3BG::PlayerSelect() {
    const player::PlayerData* player = UIServices::Player();
    return player != nullptr && player->Data() != nullptr ? player->Data()->match_bg_id() : 0;
}

void UIMatch3BG::SetPlayerSelect(int32_t itemId) {
    player::PlayerData* player = UIServices::Player();
    if (player == nullptr || player->Data() == nullptr) {
        return;
    }
    player->Data()->set_match_bg_id(itemId);
    player->SaveAndUpload();
}

bool UIMatch3BG::HaveBG(const cfg::PBItem& item) {
    return Count(item.id()) > 0;
}

} // namespace orvel::ui::level
