/*
 * Searches guilds by text, lets a result row apply to one, and runs the first-time page that hands
 * out the welcome pack. The search field commits its text to searchStr, OnSearch sends it, and
 * ShowResults fills a pool of rows that is reused from search to search. A row's OnApply may bring
 * back a guild, which is adopted before the own guild's page is pushed. Replies can arrive after a
 * panel or row is gone, so the handlers hold an ObjectRef and test it. OnJoin works from local
 * copies for the same reason.
 */
#include "social/guild/UIGuildSearchPanels.h"

#include "net/Network.h"
#include "platform/core/GameObject.h"
#include "platform/ui/prefab/ComponentRegistry.h"
#include "platform/ui/prefab/Instantiate.h"
#include "platform/ui/widgets/InputField.h"
#include "platform/ui/widgets/Text.h"
#include "platform/ui/widgets/PlainText.h"
#include "player/ItemEnums.h"
#include "player/PlayerData.h"
#include "schema/config/GuildTables.h"
#include "schema/protocol/GuildRules.h"
#include "schema/protocol/ReplyStatus.h"
#include "social/guild/GuildControler.h"
#include "social/guild/GuildServices.h"
#include "social/guild/GuildWidgets.h"
#include "social/guild/UIGuildMainPanel.h"
#include "ui/framework/ClaimReward.h"
#include "ui/framework/GameLogic.h"
#include "ui/framework/PanelText.h"
#include "ui/framework/UIManager.h"
#include "ui/framework/loaders/SpriteLoader.h"
#include "ui/level/LevelPanelServices.h"

#include <algorithm>
#include <cctype>

namespace orvel::social::guild {

namespace {

using ui::Match3Text;
using ui::SetActive;

// Empty text counts as blank, since all_of is true for an empty range. The cast is needed because
// isspace is undefined for negative char values, which UTF-8 bytes can be.
bool IsBlank(std::string_view text) {
    return std::all_of(text.begin(), text.end(), [](char c) { return std::isspace(static_cast<unsigned char>(c)); });
}

} // namespace

// ---------------------------------------------------------------------------------------------------------
// search rows

void UIGuildSearchGuildItem::InitUIRefs() {
    if (m_IsInit) {
        return;
    }
    m_IsInit = true;
    BindButton("joinBtn", [this] { OnApply(); });
    // A press on the requested button does nothing; it stands in for joinBtn while an application
    // is pending.
    BindButton("requestedBtn", [] {});
}

void UIGuildSearchGuildItem::SetData(const pb::GuildElem& guild, bool showBtn) {
    // Called on each fill, because a pooled row gets new data many times; the flag inside limits
    // the binding to the first.
    InitUIRefs();
    // A copy, as OnApply reads it on a later press, when the reply that listed the guild may be
    // gone.
    guildData = guild;
    m_showBtn = showBtn;
    const GuildControler& guilds = GuildControler::Instance();
    const pb::Guild& base = guild.guildbase();
    platform::ui::SetPlainName(GetUIRef<platform::ui::Text>("guildName"), GuildServices::Filter(base.name()));
    if (auto* people = GetUIRef<platform::ui::Text>("peopleLabel")) {
        people->SetText(schema::protocol::GuildMemberCountText(base, guilds.Settings()));
    }
    if (const auto* badge = guilds.GetGuildIconConfig(base.badgeid())) {
        platform::GameObject* icon = ObjectOf(*this, "icon");
        if (auto* loader = icon != nullptr ? icon->GetComponent<ui::SpriteLoader>() : nullptr) {
            loader->Load(schema::config::GuildSprite(badge->iconres()));
        }
    }
    if (const auto* tier = guilds.GetActiveConfig(base.active())) {
        Show(*this, "activeObj", schema::config::GuildTierActive(*tier));
        Show(*this, "inActiveObj", !schema::config::GuildTierActive(*tier));
    }
    RefreshStatus(showBtn);
}

// With showBtn false both buttons are hidden. Otherwise just one shows: joinBtn before an
// application, requestedBtn after it.
void UIGuildSearchGuildItem::RefreshStatus(bool showBtn) {
    Show(*this, "joinBtn", showBtn && !guildData.isapplying());
    Show(*this, "requestedBtn", showBtn && guildData.isapplying());
}

void UIGuildSearchGuildItem::OnApply() {
    net::Network* network = GuildServices::Network();
    // A second press while a request is out is dropped. Both callbacks clear m_applying, so the
    // row can be used again after a failure or a refusal.
    if (network == nullptr || m_applying) {
        return;
    }
    m_applying = true;
    const platform::ObjectRef<UIGuildSearchGuildItem> self(this);
    (void)network->GetApplyGuildRequest(
        guildData.guildbase().guildid(),
        [self](const std::string&) {
            if (UIGuildSearchGuildItem* row = self.Get()) {
                row->m_applying = false;
            }
        },
        [self](const pb::ApplyGuildReply& reply) {
            UIGuildSearchGuildItem* row = self.Get();
            if (row != nullptr) {
                row->m_applying = false;
            }
            if (GuildServices::Refused(reply)) {
                return;
            }
            if (row != nullptr) {
                // The mark has to be set before RefreshStatus, which reads it to swap joinBtn for
                // requestedBtn.
                row->guildData.set_isapplying(true);
                row->RefreshStatus(row->m_showBtn);
            }
            GuildControler& guilds = GuildControler::Instance();
            // Without a guild in the reply the player has only applied: the row shows requestedBtn
            // and the held guild stays as it was.
            if (!reply.has_guild()) {
                return;
            }
            guilds.UpdateRecommendGuildData(reply.guild());
            ui::UIManager* panels = GuildServices::Panels();
            // The row is not used from here on, as it may go away with the search panel. A missing
            // UI manager skips the closing, but the guild is still adopted.
            if (panels != nullptr) {
                panels->Close(UIGuildSearchPanel::kUIName);
                panels->Close("UI_guild_entry");
            }
            // Adopted before the push, so the guild is already held when its page is asked for.
            guilds.Adopt(guilds.Held().ApplyApplyReply(reply));
            UIGuildMainPanel::PushOwnGuild(panels);
        });
}

// ---------------------------------------------------------------------------------------------------------
// search

void UIGuildSearchPanel::RegisterType() {
    platform::ui::ComponentRegistry::Register<UIGuildSearchPanel>(std::string(kClassName), "UIBase");
    platform::ui::ComponentRegistry::Register<UIGuildSearchGuildItem>("UIGuildSearchGuildItem", "UIWidget");
}

void UIGuildSearchPanel::InitUIRefs() {
    if (m_IsInit) {
        return;
    }
    m_IsInit = true;
    BindButton("closeBtn", [this] { Close(); });
    BindButton("search", [this] { OnSearch(); });
}

void UIGuildSearchPanel::OnOpen() {
    UIBase::OnOpen();
    InitUIRefs();
    const auto* given = std::any_cast<OpenParam>(&Param());
    // Without a parameter the default applies, and the rows offer their buttons.
    op = given != nullptr ? *given : OpenParam{};
    Show(*this, "none", true);
    Show(*this, "lightBtn", false);
    if (auto* input = GetUIRef<platform::ui::InputField>("inputSearch")) {
        input->SetCharacterLimit(GuildControler::Instance().Settings().guildname_limit());
        // The input field can live through several opens, so old listeners are removed first;
        // otherwise each open would add another pair.
        input->OnValueChanged().RemoveAllListeners();
        input->OnEndEdit().RemoveAllListeners();
        input->OnValueChanged().AddListener(
            [this](const std::string& text) { Show(*this, "lightBtn", !text.empty() && !IsBlank(text)); });
        // searchStr changes when an edit ends, not on each key. OnValueChanged above drives just
        // the lightBtn display.
        input->OnEndEdit().AddListener([this](const std::string& text) { searchStr = text; });
    }
}

void UIGuildSearchPanel::OnSearch() {
    if (!canSearch) {
        return;
    }
    // "ab" is too short with 2 units, three spaces are blank, and "ab " passes with 3 units
    // because the space counts.
    if (IsBlank(searchStr) || schema::protocol::Utf16Length(searchStr) < schema::protocol::kGuildMinNameLength) {
        GuildServices::ShowTip(Match3Text(schema::protocol::kGuildSearchTip));
        // Clears the rows of an earlier search, so they do not stay on show for a text that was
        // turned down.
        ShowResults(nullptr);
        return;
    }
    net::Network* network = GuildServices::Network();
    if (network == nullptr) {
        return;
    }
    // Taken after the last early return: just the two callbacks set it back, so a return with it
    // false would block further searches.
    canSearch = false;
    const platform::ObjectRef<UIGuildSearchPanel> self(this);
    // A failed transport frees the button too, so the player can search again.
    (void)network->GetSearchGuildRequest(
        searchStr,
        [self](const std::string&) {
            if (UIGuildSearchPanel* panel = self.Get()) {
                panel->canSearch = true;
            }
        },
        [self](const pb::SearchGuildReply& reply) {
            UIGuildSearchPanel* panel = self.Get();
            if (panel != nullptr) {
                // Freed before the refusal check, so a refused search can be repeated. The rows of
                // the previous search stay in that case.
                panel->canSearch = true;
            }
            if (GuildServices::Refused(reply)) {
                return;
            }
            if (panel != nullptr) {
                panel->ShowResults(&reply.guildlist());
            }
        });
}

// Null and an empty list mean the same: all rows hidden and the "none" notice shown. The list is
// read during the call and not kept, so it may point into a reply.
void UIGuildSearchPanel::ShowResults(const google::protobuf::RepeatedPtrField<pb::GuildElem>* guilds) {
    for (UIGuildSearchGuildItem* row : itemPool) {
        row->GetGameObject()->SetActive(false);
    }
    if (guilds == nullptr || guilds->empty()) {
        Show(*this, "none", true);
        return;
    }
    Show(*this, "none", false);
    auto* templ = GetUIRef<UIGuildSearchGuildItem>("item");
    platform::GameObject* root = ObjectOf(*this, "girdRoot");
    if (templ == nullptr || root == nullptr) {
        return;
    }
    size_t index = 0;
    for (const pb::GuildElem& guild : *guilds) {
        // The pool grows on demand and does not shrink. With 5 rows pooled, 7 guilds clone 2 more;
        // a later search with 2 guilds reuses the first two and leaves the other 5 hidden.
        if (index == itemPool.size()) {
            platform::GameObject* copy = platform::ui::Instantiate(*templ->GetGameObject(), root);
            // The pointer is used unchecked from here on. The template was found by its
            // UIGuildSearchGuildItem, so its copy is expected to carry one too.
            itemPool.push_back(copy->GetComponent<UIGuildSearchGuildItem>());
        }
        UIGuildSearchGuildItem* row = itemPool[index++];
        row->GetGameObject()->SetActive(true);
        row->SetData(guild, op.EnableButton);
    }
}

size_t UIGuildSearchPanel::ShownRows() const {
    // Counts the rows' own active flags, the ones ShowResults sets; the pool's size would include
    // hidden rows.
    return static_cast<size_t>(std::count_if(itemPool.begin(), itemPool.end(), [](const UIGuildSearchGuildItem* row) {
        return row->GetGameObject()->IsActiveSelf();
    }));
}

// ---------------------------------------------------------------------------------------------------------
// first-time page

void UIGuildOpeningPanel::RegisterType() {
    platform::ui::ComponentRegistry::Register<UIGuildOpeningPanel>(std::string(kClassName), "UIBase");
}

void UIGuildOpeningPanel::InitUIRefs() {
    if (m_IsInit) {
        return;
    }
    m_IsInit = true;
    BindButton("joinBtn", [this] { OnJoin(); });
    BindButton("exitBtn", [this] { Close(); });
    BindButton("closeBtn", [this] { Close(); });
}

void UIGuildOpeningPanel::OnOpen() {
    UIBase::OnOpen();
    InitUIRefs();
    const auto* given = std::any_cast<OpenParam>(&Param());
    pa = given != nullptr ? *given : OpenParam{};
}

void UIGuildOpeningPanel::OnJoin() {
    player::PlayerData* player = GuildServices::Player();
    const auto* table = GuildControler::Instance().newPlayerRewards();
    const auto* pack = table != nullptr ? schema::config::GuildWelcomePack(*table) : nullptr;
    // Without a player or a pack the page just closes: nothing is claimed and the next step does
    // not run.
    if (player == nullptr || pack == nullptr) {
        Close();
        return;
    }
    // A pack whose lists do not pair up grants nothing (logged), and the page still leads on.
    const auto items = schema::config::RewardPackItems(*pack);
    // The next step may run after this panel is gone, so it captures a copy of the parameter and
    // not the panel.
    const OpenParam after = pa;
    const auto next = [after] {
        // With usercard set, the opener's callback is the whole next step. Otherwise the
        // join-or-create panel opens, and a loaded level is told to go back.
        if (after.usercard) {
            if (after.callback) {
                after.callback();
            }
            return;
        }
        if (ui::UIManager* panels = GuildServices::Panels()) {
            panels->Push("UI_guild_entry");
        }
        ui::level::ILevelScreen& level = ui::level::LevelPanelServices::LevelScreen();
        if (level.IsLoaded()) {
            level.BackMeta();
        }
    };
    Close();
    // The guild's controller claims the pack (mark and items in one save); the pop-up only shows it.
    if (!items || items->empty() || !ui::GameLogic::HasFlow(typeid(ui::ClaimReward))) {
        // No pop-up for lists that do not pair up, an empty pack or an absent ClaimReward flow.
        // The claim is still made, and the next step runs at once instead of waiting for a close.
        GuildControler::Instance().ClaimWelcomePack();
        next();
        return;
    }
    // With the pop-up, the next step is handed over as its close callback and the claim as the
    // second argument of ShowGranted, so neither is called directly here.
    ui::ClaimReward::OpenParam reward{.IgnoreFlyAnim = true, .CloseCallBack = next};
    for (const schema::config::ItemCount& item : *items) {
        reward.Rewards.emplace_back(item.itemId, item.count);
    }
    (void)ui::GameLogic::GetFlow<ui::ClaimReward>().ShowGranted(std::move(reward),
                                                                [] { GuildControler::Instance().ClaimWelcomePack(); });
}

} // namespace orvel::social::guild
