/*
 * Answers the play screen's questions about the event from the config tables and the player's
 * save. The token, title, past chains and version come from one chosen edition, looked up again on
 * each call, so nothing is cached here. The reward queries go through the virtual Version(), so a
 * subclass that overrides it also changes which rows they see. Callers reach all of this through
 * Current(), which prefers the installed object over a built-in default.
 */
#include "meta/makeup/play/variants/LimitMakeUpPlayEvent.h"

#include "platform/assets/AssetCatalog.h"
#include "platform/core/Context.h"
#include "platform/core/Log.h"
#include "player/Grants.h"
#include "player/PlayerData.h"
#include "shell/config/ConfigManager.h"
#include "ui/framework/UIManager.h"
#include "ui/framework/seams/UIServices.h"

#include "PBKxLimitMakeUp.pb.h"
#include "PBKxPlayer.pb.h"

#include <algorithm>

namespace orvel::meta::makeup::play::variants {

namespace cfg = ::Orvel::Match3::Config;

namespace {

// The default token before an edition is known.
constexpr int32_t kDefaultToken = 1006;

struct LimitMakeUpPlayEventInstalledSeam {
    LimitMakeUpPlayEvent* value = nullptr;
};
// Returns a reference to the slot's pointer, so Install can assign through it and Current can read
// it.
LimitMakeUpPlayEvent*& Installed() {
    return platform::ContextSlot<LimitMakeUpPlayEventInstalledSeam>().value;
}

// Null when there is no config manager, no table or no entry; each caller supplies its own
// fallback. The result points into the config table, which keeps ownership.
const cfg::PBMakeupEventOverallItem* Edition() {
    shell::ConfigManager* configs = ui::UIServices::Configs();
    const auto* table = configs != nullptr ? configs->Get<cfg::PBMakeupEventOverall>() : nullptr;
    if (table == nullptr || table->configs().empty()) {
        return nullptr;
    }
    // The lowest version: the map's order is not the asset's.
    const auto first = std::min_element(table->configs().begin(), table->configs().end(),
                                        [](const auto& a, const auto& b) { return a.first < b.first; });
    return &first->second;
}

std::vector<const cfg::PBMakeupEventRewardItem*> Rewards(int32_t version) {
    std::vector<const cfg::PBMakeupEventRewardItem*> rows;
    shell::ConfigManager* configs = ui::UIServices::Configs();
    const auto* table = configs != nullptr ? configs->Get<cfg::PBMakeupEventReward>() : nullptr;
    // The null test sits in the loop condition, so a missing table gives an empty list.
    for (int i = 0; table != nullptr && i < table->items_size(); ++i) {
        if (table->items(i).activityid() == version) {
            rows.push_back(&table->items(i));
        }
    }
    return rows;
}

} // namespace

void LimitMakeUpPlayEvent::CompleteTask(player::PlayerData& player, int32_t taskId, int32_t tokenId, int32_t cost) {
    const player::Grants grants(player);
    grants.InOneSave([&] {
        grants.CompleteLimitMakeUpTask(taskId, tokenId, cost);
        // Set before SaveAndUpload below, so the last finished task goes out with the payment.
        if (player.Data() != nullptr) {
            player.Data()->mutable_limitmakeupdata()->set_lastedfinishtask(taskId);
        }
        player.SaveAndUpload();
    });
}

// Only the pointer is kept: the caller owns the event and must install null before destroying it.
void LimitMakeUpPlayEvent::Install(LimitMakeUpPlayEvent* event) {
    Installed() = event;
}

LimitMakeUpPlayEvent& LimitMakeUpPlayEvent::Current() {
    // One object for all calls, so its running mark and subscribers persist between them; they are
    // not carried over to an event installed later.
    static LimitMakeUpPlayEvent standIn;
    return Installed() != nullptr ? *Installed() : standIn;
}

int32_t LimitMakeUpPlayEvent::Token() {
    const cfg::PBMakeupEventOverallItem* edition = Edition();
    return edition != nullptr ? edition->token() : kDefaultToken;
}

std::string LimitMakeUpPlayEvent::TitleKey() {
    const cfg::PBMakeupEventOverallItem* edition = Edition();
    return edition != nullptr ? edition->task1name() : std::string();
}

std::vector<int32_t> LimitMakeUpPlayEvent::PastTasks() {
    const cfg::PBMakeupEventOverallItem* edition = Edition();
    return edition != nullptr ? std::vector<int32_t>(edition->tasks1().begin(), edition->tasks1().end())
                              : std::vector<int32_t>{};
}

int32_t LimitMakeUpPlayEvent::Version() {
    const cfg::PBMakeupEventOverallItem* edition = Edition();
    return edition != nullptr ? edition->activityid() : 0;
}

// Example: rows with ids 1, 2 and 3 finish tasks 11, 12 and 13; with 11 and 12 complete and id 1
// claimed, the result is 1.
int32_t LimitMakeUpPlayEvent::HaveRewardGet() {
    const player::PlayerData* player = ui::UIServices::Player();
    const cfg::PBKxPlayer* save = player != nullptr ? player->Data() : nullptr;
    if (save == nullptr) {
        return 0;
    }
    const auto& claimed = save->limitmakeupdata().getedidlists();
    int32_t ready = 0;
    for (const cfg::PBMakeupEventRewardItem* row : Rewards(Version())) {
        if (player->IsCompleteTask(row->finishtask()) &&
            std::find(claimed.begin(), claimed.end(), row->id()) == claimed.end()) {
            ++ready;
        }
    }
    return ready;
}

bool LimitMakeUpPlayEvent::PopsRewardAfter(int32_t taskId) {
    for (const cfg::PBMakeupEventRewardItem* row : Rewards(Version())) {
        if (row->finishtask() == taskId && row->ispop()) {
            return true;
        }
    }
    return false;
}

void LimitMakeUpPlayEvent::OpenRewardPanel(ui::UIManager& panels) {
    platform::assets::AssetCatalog* catalog = panels.Catalog();
    // The panel's asset is looked up first, so a game without it logs a line and pushes nothing.
    if (catalog == nullptr || catalog->Find(std::string(ui::UIManager::kAssetFolder) + kRewardPanel) == nullptr) {
        platform::log::Info("[LimitMakeUp] no reward panel in this game yet: {} is not opened", kRewardPanel);
        return;
    }
    panels.Push(kRewardPanel);
}

} // namespace orvel::meta::makeup::play::variants
