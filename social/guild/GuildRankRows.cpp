/*
 * Turns the server's guild and member records into list rows. A ranking page destroys its old
 * rows, copies a template once per guild and passes each copy its record and place; member rows
 * are filled directly through their own SetData and report a removal through a callback. Each row
 * keeps its own copy of the record, because taps come after the fill has returned. A row can be
 * filled more than once, so a fill sets marks and backgrounds both on and off.
 */
#include "social/guild/GuildRankRows.h"

#include "platform/core/GameObject.h"
#include "platform/ui/layout/RectTransform.h"
#include "platform/ui/prefab/ComponentRegistry.h"
#include "platform/ui/prefab/Instantiate.h"
#include "platform/ui/widgets/Button.h"
#include "platform/ui/widgets/Text.h"
#include "player/PlayerData.h"
#include "profile/widgets/AvatarFrame.h"
#include "profile/widgets/UIUserCardBtnTrigger.h"
#include "schema/config/GuildTables.h"
#include "schema/protocol/GuildRules.h"
#include "social/guild/GuildControler.h"
#include "social/guild/GuildServices.h"
#include "social/guild/GuildWidgets.h"
#include "ui/framework/PanelText.h"
#include "ui/framework/UIManager.h"
#include "ui/framework/loaders/SpriteLoader.h"

#include <fmt/format.h>

namespace orvel::social::guild {

namespace {

using ui::SetActive;

// Leaves the picture as it is when the ref resolves to nothing, the object has no sprite loader or
// the name is empty.
void Badge(ui::UIWidget& widget, std::string_view ref, const std::string& res) {
    platform::GameObject* object = ObjectOf(widget, ref);
    auto* loader = object != nullptr ? object->GetComponent<ui::SpriteLoader>() : nullptr;
    if (loader != nullptr && !res.empty()) {
        loader->Load(schema::config::GuildSprite(res));
    }
}

} // namespace

// ---------------------------------------------------------------------------------------------------------

void UIGuildRankItem::InitUIRefs() {
    // The flag lets repeated calls through without binding the button a second time.
    if (m_IsInit) {
        return;
    }
    m_IsInit = true;
    BindButton("rankButton", [this] { OnClick(); });
}

void UIGuildRankItem::SetData(const pb::GuildElem* guild, int32_t index) {
    if (guild == nullptr) {
        return;
    }
    // OnClick sends this copy on, so the row doesn't depend on how long the caller's record lives.
    guildRankData = *guild;
    const pb::Guild& base = guild->guildbase();
    const GuildControler& guilds = GuildControler::Instance();
    Label(*this, "rank", fmt::format("{}", index));
    // The marks depend on the record and not on `index`, so a row numbered 1 need not show the
    // first mark.
    const int32_t top = schema::protocol::GuildTopMark(*guild);
    Show(*this, "top1", top == 1);
    Show(*this, "top2", top == 2);
    Show(*this, "top3", top == 3);
    if (const auto* badge = guilds.GetGuildIconConfig(base.badgeid())) {
        Badge(*this, "icon", badge->iconres());
    }
    NameLabel(*this, "guildName", GuildServices::Filter(base.name()));
    Label(*this, "guildPeople", schema::protocol::GuildMemberCountText(base, guilds.Settings()));
    Label(*this, "guildScore", fmt::format("{}", base.score()));
    // Guild id 0 never counts as the own guild; without that test a record with id 0 would be
    // highlighted for a player whose guildID() is 0.
    const bool own = base.guildid() != 0 && base.guildid() == guilds.guildID();
    Show(*this, "selfBg", own);
    Show(*this, "normalBg", !own);
}

// std::any holds its own copy of the record, so what the panel receives does not change when this
// row is filled again or destroyed.
void UIGuildRankItem::OnClick() {
    if (ui::UIManager* panels = GuildServices::Panels()) {
        panels->Push("UI_OtherGuildInfoPanel", std::any(guildRankData));
    }
}

void GuildRankPage::Show(const google::protobuf::RepeatedPtrField<pb::GuildElem>& guilds, GuildPanelType panelType) {
    for (platform::GameObject* row : _cache) {
        platform::Destroy(row);
    }
    _cache.clear();
    // The list is stored before the template is looked up: if the template or root is missing,
    // Guilds() holds the new list while RowCount() is 0.
    _guilds.assign(guilds.begin(), guilds.end());
    auto* templ = GetUIRef<UIGuildRankItem>("rankItem");
    platform::GameObject* root = GetUIRef<platform::GameObject>("itemRoot");
    if (templ == nullptr || root == nullptr) {
        return;
    }
    const bool regional = panelType == GuildPanelType::ClubRegionRanking;
    int position = 1;
    for (const pb::GuildElem& guild : guilds) {
        platform::GameObject* copy = platform::ui::Instantiate(*templ->GetGameObject(), root);
        copy->SetActive(true);
        // Cached before the component lookup, so a copy without a row component is still destroyed
        // by the next Show.
        _cache.push_back(copy);
        if (auto* row = copy->GetComponent<UIGuildRankItem>()) {
            row->SetData(&guild, schema::protocol::GuildRankPlace(guild, position, regional));
        }
        // Advances for each guild, with or without a row component: three guilds are given
        // positions 1, 2 and 3.
        ++position;
    }
}

// ---------------------------------------------------------------------------------------------------------

void UIGuildPlayerRankItem::InitUIRefs() {
    if (m_IsInit) {
        return;
    }
    m_IsInit = true;
    // Lists that remove nobody have no remove button.
    if (GetUIRef<platform::ui::Button>("kickOutBtn") != nullptr) {
        BindButton("kickOutBtn", [this] { OnKickOut(); });
    }
    Show(*this, "removeButton", false);
}

void UIGuildPlayerRankItem::SetData(const pb::GuildMember& member, int32_t index, const std::string& owner,
                                    KickOut onKickout) {
    // Makes sure the remove button is bound even if the row is filled before the framework
    // initialises it; m_IsInit turns the later call into a no-op.
    InitUIRefs();
    _owner = owner;
    _memberData = member;
    _onKickout = std::move(onKickout);
    const pb::SimpleUser& user = member.basedata();
    if (platform::GameObject* head = ObjectOf(*this, "avatarImage")) {
        profile::widgets::AvatarFrame::LoadRankChallengeAvatarFrame(user.pvestagescores(), head);
    }
    // Ends the previous member's subscription; the row's removal ends this one.
    LoadHead(*this, "avatarImage", user.accountid(), user.avatar());
    RefreshRank(index);
    // Two empty ids would compare equal, so a record without an account id is neither the owner
    // nor the player here.
    _isGuildOwner = !user.accountid().empty() && user.accountid() == owner;
    _isSelf = !user.accountid().empty() && user.accountid() == PlayerId();
    Show(*this, "leader", _isGuildOwner);
    const player::PlayerData* player = GuildServices::Player();
    // The player's own name comes from the local player data and skips the word filter. Other
    // names, and the own one while there is no player data, come from the record and are filtered.
    NameLabel(*this, "playerName",
              _isSelf && player != nullptr ? player->UserName() : GuildServices::Filter(user.name()));
    if (auto* nameRect = platform::ui::RectTransform::Of(ObjectOf(*this, "playerNameRect"))) {
        platform::ui::Vector2 at = nameRect->GetAnchoredPosition();
        // Raises the name by 20 for the owner and puts it back to 0 for others, so a row refilled
        // with an ordinary member does not stay raised. The x position is kept.
        at.y = _isGuildOwner ? 20.0f : 0.0f;
        nameRect->SetAnchoredPosition(at);
    }
    Show(*this, "selfBg", _isSelf);
    Show(*this, "normalBg", !_isSelf);
    Label(*this, "score", fmt::format("{}", user.level()));
    Label(*this, "infLv", fmt::format("{}", user.unlimitlevel()));
    Show(*this, "infLvRoot", user.unlimitlevel() > 0);
    Label(*this, "helpTimes", fmt::format("{}", member.helptimes()));
    // Each fill hides the button again, so a list in removal mode has to call ShowRemoveButton
    // after SetData.
    Show(*this, "removeButton", false);
    if (auto* trigger = GetUIRef<profile::widgets::UIUserCardBtnTrigger>("cardBtnTrigger")) {
        trigger->UserID = user.accountid();
    }
    Show(*this, "endLevel", user.endlevel());
}

void UIGuildPlayerRankItem::RefreshRank(int32_t index) {
    // Places are 1-based on screen and 0-based in pIndex: index 1 gives pIndex 0 and the first
    // mark, index 4 gives pIndex 3 and no mark.
    pIndex = index - 1;
    Label(*this, "rank", fmt::format("{}", index));
    Show(*this, "top1", index == 1);
    Show(*this, "top2", index == 2);
    Show(*this, "top3", index == 3);
}

void UIGuildPlayerRankItem::ShowRemoveButton(bool show) {
    // Compared afresh with the current player id. The player's own row never shows the button,
    // whatever `show` says.
    _isSelf = GetMemberID() == PlayerId();
    Show(*this, "removeButton", show && !_isSelf);
}

void UIGuildPlayerRankItem::OnKickOut() {
    // Only the owner removes, and never themself; the server decides the rest.
    if (_owner == PlayerId() && GetMemberID() != PlayerId() && _onKickout) {
        _onKickout(*this);
    }
}

void RegisterGuildRankTypes() {
    using platform::ui::ComponentRegistry;
    ComponentRegistry::Register<UIGuildRankItem>("UIGuildRankItem", "UIWidget");
    ComponentRegistry::Register<GuildRankPage>("GuildRankPage", "UIWidget");
    ComponentRegistry::Register<UIGuildPlayerRankItem>("UIGuildPlayerRankItem", "UIWidget");
}

} // namespace orvel::social::guild
