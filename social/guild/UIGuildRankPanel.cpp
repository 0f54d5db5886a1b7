/*
 * Rebuilds a guild ranking on each open, then fills the fixed row for the player's own guild.
 * OnOpen destroys the old row copies, copies the parameter into m_Param and clones a hidden
 * template per guild. While cloning it looks for the own guild by id and swaps in the list's
 * entry, so FillSelf has to run after that loop. m_Rows keeps the clones between opens and gives
 * OnOpenCompleted its count.
 */
#include "social/guild/UIGuildRankPanel.h"

#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/ui/input/WindowPosition.h"
#include "platform/ui/prefab/ComponentRegistry.h"
#include "platform/ui/prefab/Instantiate.h"
#include "platform/ui/widgets/Text.h"
#include "schema/config/GuildTables.h"
#include "schema/protocol/GuildRules.h"
#include "social/guild/GuildControler.h"
#include "social/guild/GuildRankRows.h"
#include "social/guild/GuildServices.h"
#include "social/guild/GuildWidgets.h"
#include "ui/framework/PanelText.h"

#include <fmt/format.h>

namespace orvel::social::guild {

void UIGuildRankPanel::RegisterType() {
    platform::ui::ComponentRegistry::Register<UIGuildRankPanel>(std::string(kClassName), "UIBase");
}

void UIGuildRankPanel::InitUIRefs() {
    // OnOpen calls this on each open, so the flag keeps the button from being bound again.
    if (m_IsInit) {
        return;
    }
    m_IsInit = true;
    BindButton("closeBtn", [this] { Close(); });
}

void UIGuildRankPanel::OnOpen() {
    UIBase::OnOpen();
    InitUIRefs();
    for (platform::GameObject* row : m_Rows) {
        platform::Destroy(row);
    }
    m_Rows.clear();
    // The pointer form of any_cast gives null for a missing or foreign parameter instead of
    // throwing. m_Param is a copy, so replacing the own guild below leaves the opener's data
    // alone.
    const auto* param = std::any_cast<OpenParam>(&Param());
    m_Param = param != nullptr ? *param : OpenParam{};
    Show(*this, "noText", m_Param.guildDatas.has_value() && m_Param.guildDatas->empty());
    auto* templ = GetUIRef<UIGuildRankItem>("rankItem");
    platform::GameObject* root = ObjectOf(*this, "itemRoot");
    if (templ != nullptr) {
        templ->GetGameObject()->SetActive(false);
    }
    if (m_Param.guildDatas && templ != nullptr && root != nullptr) {
        // Places follow the position in the list, not rank(): the third guild gets 3 even if its
        // rank() is 5.
        int32_t place = 1;
        for (const pb::GuildElem& guild : *m_Param.guildDatas) {
            platform::GameObject* copy = platform::ui::Instantiate(*templ->GetGameObject(), root);
            copy->SetActive(true);
            // Recorded before the component check, so a copy without UIGuildRankItem is still
            // destroyed on the next open.
            m_Rows.push_back(copy);
            if (auto* row = copy->GetComponent<UIGuildRankItem>()) {
                row->SetData(&guild, place);
            }
            ++place;
            // The own row shows the list's figures.
            if (m_Param.selfGuildData && guild.guildbase().guildid() == m_Param.selfGuildData->guildbase().guildid()) {
                m_Param.selfGuildData = guild;
            }
        }
    }
    if (m_Param.selfGuildData) {
        FillSelf(*m_Param.selfGuildData);
    }
}

void UIGuildRankPanel::FillSelf(const pb::GuildElem& guild) {
    const pb::Guild& base = guild.guildbase();
    const GuildControler& guilds = GuildControler::Instance();
    NameLabel(*this, "guildName", GuildServices::Filter(base.name()));
    if (const cfg::PBKxGuildIconItem* badge = guilds.GetGuildIconConfig(base.badgeid())) {
        LoadSprite(*this, "guildIcon", schema::config::GuildSprite(badge->iconres()));
        LoadSprite(*this, "guildBg", schema::config::GuildSprite(badge->bgres()));
    }
    Label(*this, "guildPeople", schema::protocol::GuildMemberCountText(base, guilds.Settings()));
    Label(*this, "guildScore", fmt::format("{}", base.score()));
    // A rank of 0 with percent 35 passes 35 to the localized text; a rank of 12 writes "12" to
    // rankText.
    if (guild.rank() < 1) {
        // Unranked: the share of guilds it is ahead of, in place of a place.
        ui::SetKeyWithVariables(platform::ObjectRef<platform::ui::Text>(GetUIRef<platform::ui::Text>("selfRank")),
                                       "guild_GuildRank_Percent", {{"num", guild.percent()}});
    } else {
        Label(*this, "rankText", fmt::format("{}", guild.rank()));
    }
}

void UIGuildRankPanel::OnOpenCompleted() {
    UIBase::OnOpenCompleted();
    // For the scripts that click by the log.
    platform::GameObject* close = ObjectOf(*this, "closeBtn");
    platform::log::Info("[UI] guild ranking shown: {} guilds, close {}", m_Rows.size(),
                        close != nullptr ? platform::ui::WindowPosition(*close) : std::string("off screen"));
}

} // namespace orvel::social::guild
