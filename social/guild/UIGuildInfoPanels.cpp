/*
 * Shows guild cards and carries out leaving, switching and applying from them. GuildCardPanel
 * holds what the player's own card and any other guild's card share: filling the fields, wording
 * the confirmation and sending the combined quit-and-apply request. Both cards work on the
 * guildData copy that FillCard stores, so it must run before the buttons are used. Server replies
 * are applied to the state held by GuildControler and adopted there, and only then is a guild
 * screen opened. The other guild's card also requests a member list, with an offline notice if the
 * answer takes too long.
 */
#include "social/guild/UIGuildInfoPanels.h"

#include "meta/main_screen/entries/MainScreenFeatures.h"

#include "net/Network.h"
#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/ui/input/WindowPosition.h"
#include "platform/ui/layout/RectTransform.h"
#include "platform/ui/prefab/ComponentRegistry.h"
#include "platform/ui/prefab/Instantiate.h"
#include "platform/ui/scene/Transform.h"
#include "platform/ui/widgets/Text.h"
#include "platform/ui/widgets/PlainText.h"
#include "player/PlayerData.h"
#include "schema/config/GuildTables.h"
#include "schema/protocol/GuildRules.h"
#include "schema/protocol/ReplyStatus.h"
#include "social/guild/GuildControler.h"
#include "social/guild/GuildRankRows.h"
#include "social/guild/GuildServices.h"
#include "social/guild/GuildWidgets.h"
#include "social/guild/UIGuildMainPanel.h"
#include "ui/framework/PanelText.h"
#include "ui/framework/UIManager.h"
#include "ui/framework/loaders/SpriteLoader.h"

#include <fmt/format.h>

namespace orvel::social::guild {

namespace {

using ui::SetActive;

void Badge(ui::UIWidget& widget, std::string_view ref, int32_t badgeId) {
    const auto* badge = GuildControler::Instance().GetGuildIconConfig(badgeId);
    platform::GameObject* object = ObjectOf(widget, ref);
    auto* loader = object != nullptr ? object->GetComponent<ui::SpriteLoader>() : nullptr;
    // Needs both the badge record and a loader; if either is missing the icon stays as it was.
    if (badge != nullptr && loader != nullptr) {
        loader->Load(schema::config::GuildSprite(badge->iconres()));
    }
}

std::string Localize(std::string_view key, std::string_view fallback) {
    return GuildServices::Localize(key, fallback);
}

void RaiseGuildVersusGuild() {
    // The feature may not be registered, in which case there is nobody to notify.
    if (meta::main_screen::IGvgFeature* gvg = meta::main_screen::MainScreenFeatures::Current().gvg) {
        gvg->OnOpen.Invoke();
    }
}

} // namespace

// ---------------------------------------------------------------------------------------------------------
// the card

std::string GuildCardPanel::LeaveConfirmText(bool switchingGuild) {
    const pb::GuildElem* own = GuildControler::Instance().guildData();
    const std::string& me = PlayerId();
    // Without a held guild, or when the rules give no owner confirmation, the result is empty and
    // the ordinary wording below is used.
    std::optional<schema::protocol::GuildLeaveConfirmation> owner =
        own != nullptr ? schema::protocol::OwnerLeaveConfirmation(*own, me, switchingGuild) : std::nullopt;
    if (!owner) {
        return Localize(switchingGuild ? "guild_GuildNotice_QuitApplyConfirm" : "guild_GuildNotice_QuitConfirm",
                        "Leave");
    }
    if (owner->name.empty() || owner->name == me) {
        // No other member to name: the owner leaves as the last one.
        return Localize(switchingGuild ? "guild_GuildNotice_PresidentQuitConfirm3"
                                       : "guild_GuildNotice_PresidentQuitConfirm1",
                        "Leave");
    }
    std::string text = Localize(owner->key, "Leave");
    const std::string name = GuildServices::Filter(owner->name);
    // The search resumes behind the inserted name, so a name that itself contains "{name}" is not
    // expanded again and the loop ends. With "{name} leads" and "Ann", the 6 characters at 0 are
    // replaced and the next search starts at 3.
    for (size_t at = text.find("{name}"); at != std::string::npos; at = text.find("{name}", at + name.size())) {
        text.replace(at, 6, name);
    }
    return text;
}

void GuildCardPanel::FillCard(const pb::GuildElem& guild) {
    // A copy is kept because the join, confirm and member list steps read it long after the
    // caller's element may be gone.
    guildData = guild;
    const pb::Guild& base = guild.guildbase();
    const GuildControler& guilds = GuildControler::Instance();
    Label(*this, "clubOpenType",
          schema::protocol::GuildIsClosed(base) ? Localize("UI_guild_clubType_closed", "Close")
                                                : Localize("UI_guild_clubType_open", "Open"));
    NameLabel(*this, "clubName", GuildServices::Filter(base.name()));
    // For the player's own guild the badge comes from the controller, not from the passed element,
    // which may be an older copy; other guilds bring their own.
    Badge(*this, "ClubIcon", base.guildid() == guilds.guildID() ? guilds.guildIconId() : base.badgeid());
    Label(*this, "clubMembers", schema::protocol::GuildMemberCountText(base, guilds.Settings()));
    Label(*this, "clubPoints", fmt::format("{}", base.score()));
    Label(*this, "clubID", fmt::format("{}", base.guildid()));
    Label(*this, "clubLevelReq", fmt::format("{}", base.requarelevel()));
    Label(*this, "clubWeeklyHelp", fmt::format("{}", base.helptimes()));
}

void GuildCardPanel::FillLeaveAndApply(const pb::GuildElem& target) {
    const GuildControler& guilds = GuildControler::Instance();
    Show(*this, "transfer", true);
    // The old guild's side is filled only while its data is held; the new side always comes from
    // the target.
    if (const pb::GuildElem* own = guilds.guildData()) {
        NameLabel(*this, "oldclubname", GuildServices::Filter(own->guildbase().name()));
        Badge(*this, "oldclubicon", guilds.guildIconId());
    }
    NameLabel(*this, "newclubname", GuildServices::Filter(target.guildbase().name()));
    Badge(*this, "newclubicon", target.guildbase().badgeid());
    // The first true picks the wording for switching guilds, the second turns rich text off.
    Label(*this, "Content", LeaveConfirmText(true), true); // it may name another member
    Show(*this, "ConfirmPanel", true);
}

// Pass fromOwnCard as true only from a UIGuildInfoPanel: the reply handler casts this panel to
// that type without a check. UIOtherGuildInfoPanel passes false.
void GuildCardPanel::SendQuitAndApply(const pb::GuildElem& target, bool fromOwnCard) {
    net::Network* network = GuildServices::Network();
    player::PlayerData* player = GuildServices::Player();
    GuildControler& guilds = GuildControler::Instance();
    if (network == nullptr || player == nullptr) {
        return;
    }
    const platform::ObjectRef<GuildCardPanel> self(this);
    (void)network->GetQuitAndApplyGuildRequest(
        guilds.guildID(), target.guildbase().guildid(), player->Level(), {},
        [self, fromOwnCard](const pb::QuitAndApplyGuildReply& reply) {
            if (GuildServices::Refused(reply)) {
                return;
            }
            GuildControler& switched = GuildControler::Instance();
            ui::UIManager* panels = GuildServices::Panels();
            if (GuildCardPanel* panel = self.Get()) {
                if (fromOwnCard) {
                    // Must come before Close: it raises the flag that OnCloseCompleted reads to
                    // close the main guild panel as well.
                    static_cast<UIGuildInfoPanel*>(panel)->OnLeave();
                }
                panel->Close();
            }
            // Runs even if the card is already gone, because the server has made the change either
            // way.
            switched.Adopt(switched.Held().ApplyQuitAndApplyReply(reply));
            // Only the other guild's card leads on to the new guild's screen, and only if the
            // reply carries a guild. The data is checked after Adopt, as it is dereferenced for
            // the parameter.
            if (!fromOwnCard && reply.has_guild() && panels != nullptr && switched.guildData() != nullptr) {
                panels->Close("UI_guild_entry");
                panels->Push(UIGuildMainPanel::kUIName,
                             std::any(UIGuildMainPanel::OpenParam{.guildData = *switched.guildData()}));
            }
            // Raised after Adopt, so listeners find the new membership in the controller.
            RaiseGuildVersusGuild();
        });
}

// ---------------------------------------------------------------------------------------------------------
// the player's guild

void UIGuildInfoPanel::RegisterType() {
    platform::ui::ComponentRegistry::Register<UIGuildInfoPanel>(std::string(kClassName), "UIBase");
}

void UIGuildInfoPanel::InitUIRefs() {
    if (m_IsInit) {
        return;
    }
    m_IsInit = true;
    BindButton("manageButton", [this] {
        if (ui::UIManager* panels = Manager()) {
            panels->Push("UI_GuildEditInfoPanel");
        }
    });
    BindButton("leaveButton", [this] {
        _isLeaveAndJoinClub = false;
        // The transfer part may still be showing from an earlier switch confirmation, and a plain
        // leave has no new guild to display.
        Show(*this, "transfer", false);
        Label(*this, "Content", LeaveConfirmText(false), true); // it may name another member
        if (auto* content = platform::ui::RectTransform::Of(ObjectOf(*this, "Content"))) {
            platform::ui::Vector2 at = content->GetAnchoredPosition();
            // Only the vertical offset is reset, so the text starts at the same height each time
            // while its horizontal place is kept.
            at.y = 0.0f;
            content->SetAnchoredPosition(at);
        }
        Show(*this, "ConfirmPanel", true);
    });
    BindButton("joinButton", [this] {
        _isLeaveAndJoinClub = true;
        FillLeaveAndApply(guildData);
    });
    // One confirm button serves both questions; _isLeaveAndJoinClub, set by whichever button
    // opened the dialog, decides which request goes out.
    BindButton("YesConfirmButton", [this] {
        if (_isLeaveAndJoinClub) {
            SendQuitAndApply(guildData, true);
            return;
        }
        net::Network* network = GuildServices::Network();
        // m_sending stops a second quit request while one is running; the failure and the reply
        // callbacks both lower it.
        if (network == nullptr || m_sending) {
            return;
        }
        m_sending = true;
        const platform::ObjectRef<UIGuildInfoPanel> self(this);
        (void)network->GetQuitForGuildRequest(
            GuildControler::Instance().guildID(),
            [self](const std::string&) {
                if (UIGuildInfoPanel* panel = self.Get()) {
                    panel->m_sending = false;
                }
            },
            [self](const pb::QuitForGuildReply& reply) {
                UIGuildInfoPanel* panel = self.Get();
                if (panel != nullptr) {
                    panel->m_sending = false;
                }
                if (GuildServices::Refused(reply)) {
                    return;
                }
                ui::UIManager* panels = GuildServices::Panels();
                // The main guild panel leaves the stack before the card closes, so it is not what
                // the player returns to after leaving.
                if (panels != nullptr && panels->UIStackContains(UIGuildMainPanel::kUIName)) {
                    panels->RemovePanel(UIGuildMainPanel::kUIName);
                }
                if (panel != nullptr) {
                    // Marks the leave first, since closing ends in OnCloseCompleted, which looks
                    // at that mark.
                    panel->OnLeave();
                    panel->Close();
                }
                GuildControler& guilds = GuildControler::Instance();
                guilds.Adopt(guilds.Held().ApplyQuitReply(reply));
                // With UI_GuildCollectMain loaded, all panels are closed and UI_GuildCollectInfo
                // takes their place. This follows Adopt, so it opens with the quit already
                // recorded.
                if (panels != nullptr && panels->IsLoaded("UI_GuildCollectMain")) {
                    panels->CloseAll();
                    panels->Push("UI_GuildCollectInfo");
                }
            });
    });
    for (std::string_view no : {"NoConfirmButton", "closeConfirmButton"}) {
        BindButton(no, [this] { Show(*this, "ConfirmPanel", false); });
    }
    BindButton("closeButton", [this] {
        // An ordinary close clears the mark, so OnCloseCompleted leaves the main guild panel open.
        _isLeaveClub = false;
        Close();
    });
}

void UIGuildInfoPanel::OnOpen() {
    // The bindings are made once per panel object, which can be opened again, so choices from the
    // last opening are dropped here.
    _isLeaveClub = false;
    _isLeaveAndJoinClub = false;
    UIBase::OnOpen();
    InitUIRefs();
    const GuildControler& guilds = GuildControler::Instance();
    // The pointer form of any_cast gives null for a missing or different parameter instead of
    // throwing; the card then falls back to the player's own guild.
    const auto* given = std::any_cast<pb::GuildElem>(&Param());
    if (given != nullptr) {
        FillCard(*given);
    } else if (guilds.guildData() != nullptr) {
        FillCard(*guilds.guildData());
    }
    const bool own = guildData.guildbase().guildid() == guilds.guildID();
    // Managing is tied to the owner id in the shown guild, while leaving or joining depends on
    // whether it is the player's own guild.
    Show(*this, "manageButton", guildData.guildbase().ownerid() == PlayerId());
    Show(*this, "leaveButton", own);
    Show(*this, "joinButton", !own);
    Show(*this, "ConfirmPanel", false);
    // The owner's leave button stands where the manage button leaves room for it.
    auto* leave = platform::ui::Transform::Of(ObjectOf(*this, "leaveButton"));
    // For the owner the button moves to "pos2", for others to "pos1"; it is parented anew on each
    // opening because ownership can change in between.
    auto* anchor = platform::ui::Transform::Of(ObjectOf(*this, guilds.IsOwner() ? "pos2" : "pos1"));
    if (leave != nullptr && anchor != nullptr) {
        leave->SetParent(anchor, false);
    }
}

void UIGuildInfoPanel::OnLeave() {
    _isLeaveClub = true;
}

void UIGuildInfoPanel::OnCloseCompleted() {
    // The mark is used up here, so one leave closes the main guild panel once, and only after the
    // card itself has finished closing.
    if (_isLeaveClub) {
        _isLeaveClub = false;
        if (ui::UIManager* panels = GuildServices::Panels()) {
            panels->Close(UIGuildMainPanel::kUIName);
        }
    }
}

// ---------------------------------------------------------------------------------------------------------
// any guild

void UIOtherGuildInfoPanel::RegisterType() {
    platform::ui::ComponentRegistry::Register<UIOtherGuildInfoPanel>(std::string(kClassName), "UIBase");
}

void UIOtherGuildInfoPanel::InitUIRefs() {
    if (m_IsInit) {
        return;
    }
    m_IsInit = true;
    BindButton("joinButton", [this] { OnJoin(); });
    // The false tells the shared request that this is not the player's own card, so the reply
    // skips the cast and may open the new guild's screen.
    BindButton("YesConfirmButton", [this] { SendQuitAndApply(guildData, false); });
    for (std::string_view no : {"NoConfirmButton", "closeConfirmButton"}) {
        BindButton(no, [this] { Show(*this, "ConfirmPanel", false); });
    }
    BindButton("closeButton", [this] { Close(); });
}

void UIOtherGuildInfoPanel::OnOpen() {
    UIBase::OnOpen();
    InitUIRefs();
    const GuildControler& guilds = GuildControler::Instance();
    const auto* given = std::any_cast<pb::GuildElem>(&Param());
    if (given != nullptr) {
        FillCard(*given);
    } else if (guilds.guildData() != nullptr) {
        FillCard(*guilds.guildData());
    }
    const pb::GuildElem* own = guilds.guildData();
    // The join button is hidden only for the guild the player is already in; for a member of
    // another guild it leads to the switch confirmation.
    Show(*this, "joinButton", own == nullptr || own->guildbase().guildid() != guildData.guildbase().guildid());
    Show(*this, "ConfirmPanel", false);
    // Rows are made anew for each member list, so those of the last opening are destroyed first;
    // clearing the vector then leaves no pointers to them.
    for (platform::GameObject* row : _memberItems) {
        platform::Destroy(row);
    }
    _memberItems.clear();
    RequestMembers();
}

void UIOtherGuildInfoPanel::OnOpenCompleted() {
    GuildCardPanel::OnOpenCompleted();
    // For the scripts that click by the log.
    platform::GameObject* join = ObjectOf(*this, "joinButton");
    platform::log::Info("[UI] other guild card {}: join {}", guildData.guildbase().guildid(),
                        join != nullptr && join->IsActiveInHierarchy() ? platform::ui::WindowPosition(*join)
                                                                       : std::string("off screen"));
}

platform::Routine UIOtherGuildInfoPanel::OfflineNotice() {
    // The routine is not cancelled by an answer. It waits out its time and then looks at
    // _needPopOffline, so a reply that came earlier makes it end without a notice.
    co_await platform::Seconds{kOfflineNoticeSeconds};
    if (_needPopOffline) {
        if (ui::UIManager* panels = GuildServices::Panels()) {
            panels->OpenOffline(false);
        }
    }
}

void UIOtherGuildInfoPanel::RequestMembers() {
    net::Network* network = GuildServices::Network();
    if (network == nullptr) {
        return;
    }
    // Raised before the routine and the request start, so that whichever callback comes first can
    // lower it.
    _needPopOffline = true;
    StartRoutine(OfflineNotice());
    const platform::ObjectRef<UIOtherGuildInfoPanel> self(this);
    (void)network->GetGuildMemberListRequest(
        guildData.guildbase().guildid(), 0,
        [self](const std::string&) {
            UIOtherGuildInfoPanel* panel = self.Get();
            if (panel == nullptr) {
                return;
            }
            // Lowered before the prompt below, so the delayed notice does not appear in addition
            // to it.
            panel->_needPopOffline = false;
            panel->Close();
            if (ui::UIManager* panels = GuildServices::Panels()) {
                panels->PromptOffline(true, true);
            }
        },
        [self](const pb::GetGuildMemberListReply& reply) {
            UIOtherGuildInfoPanel* panel = self.Get();
            if (panel == nullptr) {
                return;
            }
            // A refusal is an answer too, so the notice is called off before the reply is judged.
            panel->_needPopOffline = false;
            if (GuildServices::Refused(reply)) {
                return;
            }
            auto* templ = panel->GetUIRef<UIGuildPlayerRankItem>("member");
            platform::GameObject* root = ObjectOf(*panel, "memberRoot");
            if (templ == nullptr || root == nullptr) {
                return;
            }
            // Ranks start at 1 and follow the order of the reply: the first member gets 1, the
            // second 2.
            int32_t index = 1;
            for (const pb::GuildMember& member : reply.memberlist()) {
                platform::GameObject* copy = platform::ui::Instantiate(*templ->GetGameObject(), root);
                copy->SetActive(true);
                // Remembered even if the copy has no row component, so the next opening destroys
                // it too.
                panel->_memberItems.push_back(copy);
                if (auto* row = copy->GetComponent<UIGuildPlayerRankItem>()) {
                    // Nobody is removed from here.
                    row->SetData(member, index++, panel->guildData.guildbase().ownerid(), {});
                }
            }
        });
}

void UIOtherGuildInfoPanel::OnJoin() {
    GuildControler& guilds = GuildControler::Instance();
    player::PlayerData* player = GuildServices::Player();
    // The level gate comes before the membership check. With an unlock level of 30, a player at 29
    // gets the opening panel and one at 30 goes on.
    if (player != nullptr && player->Level() < guilds.UnlockLevel()) {
        if (ui::UIManager* panels = Manager()) {
            panels->Push("UI_Club_OpeningPanel");
        }
        return;
    }
    // A member must first confirm leaving the present guild; YesConfirmButton then sends quit and
    // apply as one request. Only a player without a guild applies directly.
    if (guilds.guildID() != 0) {
        FillLeaveAndApply(guildData);
        return;
    }
    Apply();
}

void UIOtherGuildInfoPanel::Apply() {
    net::Network* network = GuildServices::Network();
    // One application at a time from this card; both callbacks lower m_sending, even when the
    // server refuses.
    if (network == nullptr || m_sending) {
        return;
    }
    m_sending = true;
    const platform::ObjectRef<UIOtherGuildInfoPanel> self(this);
    (void)network->GetApplyGuildRequest(
        guildData.guildbase().guildid(),
        [self](const std::string&) {
            if (UIOtherGuildInfoPanel* panel = self.Get()) {
                panel->m_sending = false;
            }
        },
        [self](const pb::ApplyGuildReply& reply) {
            UIOtherGuildInfoPanel* panel = self.Get();
            if (panel != nullptr) {
                panel->m_sending = false;
            }
            if (GuildServices::Refused(reply)) {
                return;
            }
            GuildControler& guilds = GuildControler::Instance();
            if (panel != nullptr) {
                panel->guildData.set_isapplying(true);
                pb::GuildElem applied = panel->guildData;
                // The recommended list takes the reply's guild if the player was admitted at once,
                // otherwise the card's copy marked as applied, so the list's data matches what
                // happened here.
                guilds.UpdateRecommendGuildData(reply.has_guild() ? reply.guild() : applied);
                panel->Close();
            }
            // Without a guild in the reply the application is only pending, so there is nothing to
            // adopt and no screen to open.
            if (!reply.has_guild()) {
                return;
            }
            guilds.Adopt(guilds.Held().ApplyApplyReply(reply));
            ui::UIManager* panels = GuildServices::Panels();
            // A count of 1 together with the entry panel being on the stack means it is the only
            // panel there. With other panels on the stack, the membership is adopted but the
            // player stays where they are.
            if (panels != nullptr && panels->UIStackContains("UI_guild_entry") && panels->GetStackCount() == 1 &&
                guilds.guildData() != nullptr) {
                panels->Close("UI_guild_entry");
                panels->Push(UIGuildMainPanel::kUIName,
                             std::any(UIGuildMainPanel::OpenParam{.guildData = *guilds.guildData()}));
            }
        });
}

// ---------------------------------------------------------------------------------------------------------

void UIGuildDescPanel::RegisterType() {
    platform::ui::ComponentRegistry::Register<UIGuildDescPanel>(std::string(kClassName), "UIBase");
}

void UIGuildDescPanel::InitUIRefs() {
    if (m_IsInit) {
        return;
    }
    m_IsInit = true;
    BindButton("CloseBtn", [this] { Close(); });
}

} // namespace orvel::social::guild
