/*
 * Builds a count row for each booster in kProps and a button that zeroes their timed holdings. The
 * rows bind to the player found when the page is built, while the button looks up player and
 * configs again at each press and does nothing if either is null.
 */
#include "debug/pages/UICheatMatchPropContent.h"

#include "platform/core/Log.h"
#include "player/PlayerData.h"
#include "shell/config/ConfigManager.h"
#include "ui/level/purchase/UIMatch3ItemPurchasePanel.h"

namespace orvel::debug {

using match3::EPropId;
using platform::GameObject;
namespace cfg = ::Orvel::Match3::Config;

UICheatMatchPropContent::UICheatMatchPropContent(CheatPlayerSources sources) : m_Sources(std::move(sources)) {}

std::string UICheatMatchPropContent::PropName(EPropId prop) {
    return ui::level::UIMatch3ItemPurchasePanel::PropKeyName(static_cast<int32_t>(prop));
}

// If a booster has timed variants with validtime 30 and 60, held 2 and 1 times, both go to 0 with
// one save and the result grows by 1. Without an item table nothing is touched and the result is
// 0.
int UICheatMatchPropContent::ClearTimedProps(player::PlayerData& player, shell::ConfigManager& configs) {
    const auto* items = configs.Get<cfg::PBItems>();
    if (items == nullptr) {
        return 0;
    }
    int saves = 0;
    for (const EPropId prop : kProps) {
        const cfg::PBItem* kind = configs.GetItem(static_cast<int32_t>(prop));
        if (kind == nullptr) {
            continue;
        }
        // The catalogue names every id a holding can have; the live counts are read through the player.
        bool cleared = false;
        for (const auto& entry : items->items()) {
            const cfg::PBItem& item = entry.value();
            // An item with validtime 0 is passed over even when type and subtype match, so untimed
            // counts survive.
            if (item.type() == kind->type() && item.subtype() == kind->subtype() && item.validtime() >= 1 &&
                player.GetProp(item.id()) >= 1) {
                player.SetProp(item.id(), 0);
                cleared = true;
            }
        }
        if (cleared) {
            // SetProp does not save, so the zeros are stored here, once after the whole scan.
            player.SaveAndUpload();
            ++saves;
            platform::log::Info("[Cheat] timed holdings of {} cleared", PropName(prop));
        }
    }
    return saves;
}

void UICheatMatchPropContent::OnInit() {
    player::PlayerData* player = m_Sources.Player();
    if (player == nullptr || player->Data() == nullptr) {
        Field("", [&](GameObject* row) { Text(row, {500, 50}, Fixed("no player loaded")); });
        return;
    }
    player::PlayerData& p = *player;
    for (const EPropId prop : kProps) {
        const int32_t id = static_cast<int32_t>(prop);
        Field(PropName(prop), [&](GameObject* row) {
            // The lambdas hold the player by reference, so it must outlive the row.
            Input(row, FollowEvent<int>([&p, id] { return p.GetProp(id); }, [&p, id](int v) { p.SetProp(id, v); },
                                        p.OnPropChanged));
        });
    }
    Field("", [&](GameObject* row) {
        Button(
            row, {300, 60},
            [sources = m_Sources] {
                player::PlayerData* target = sources.Player();
                shell::ConfigManager* configs = sources.Configs();
                if (target != nullptr && configs != nullptr) {
                    ClearTimedProps(*target, *configs);
                }
            },
            Fixed("清空限时道具"));
    });
}

} // namespace orvel::debug
