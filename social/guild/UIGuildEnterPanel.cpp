/*
 * Runs the screen on which a player without a guild joins or creates one. Opening first asks for
 * the player's own guild, then for the recommended list, and fills the panel when both have
 * answered; a member is sent on to the main guild panel instead. The form's draft and the chosen
 * tab are kept in GuildControler, and this panel writes each edit back there. Replies may arrive
 * after the panel or a row is gone, so the callbacks hold object references and adopt a new
 * membership whether or not the widget still exists. LateUpdate handles the one-time report and
 * the delayed preload.
 */
#include "social/guild/UIGuildEnterPanel.h"

#include "analytics/attribution/AdjustEventToken.h"
#include "net/Network.h"
#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/ui/input/WindowPosition.h"
#include "platform/ui/prefab/ComponentRegistry.h"
#include "platform/ui/prefab/Instantiate.h"
#include "platform/ui/widgets/InputField.h"
#include "platform/ui/widgets/Text.h"
#include "player/ItemEnums.h"
#include "player/PlayerData.h"
#include "schema/config/GuildTables.h"
#include "schema/protocol/GuildRules.h"
#include "schema/protocol/ReplyStatus.h"
#include "sdk/core/SDK.h"
#include "shell/config/ConfigManager.h"
#include "shop/mall/UIKxMall.h"
#include "social/guild/GuildControler.h"
#include "social/guild/GuildServices.h"
#include "social/guild/GuildWidgets.h"
#include "social/guild/UIGuildMainPanel.h"
#include "social/guild/UIGuildSettingsPanels.h"
#include "ui/framework/PanelText.h"
#include "ui/framework/UIManager.h"
#include "ui/framework/loaders/SpriteLoader.h"
#include "ui/framework/popups/ViewManagerInstall.h"

#include <fmt/format.h>

#include <charconv>

namespace orvel::social::guild {

namespace {

using ui::Match3Text;
using ui::SetActive;

constexpr std::string_view kJoinEvent = "Join_Alliance";
// Half a second after the list shows, when its rows have settled.
constexpr int kPreloadAfterFrames = 30;

} // namespace

// ---------------------------------------------------------------------------------------------------------
// a recommended guild

void UIGuildJoinGuildItem::InitUIRefs() {
    // SetData calls this each time a pooled row is refilled, so the guard limits the button
    // binding to the first call.
    if (m_IsInit) {
        return;
    }
    m_IsInit = true;
    BindButton("joinBtn", [this] { OnApply(); });
    BindButton("showInfoBtn", [this] {
        if (ui::UIManager* panels = GuildServices::Panels()) {
            // guildData is read at the moment of the click, so a reused row opens the card of the
            // guild it shows now.
            panels->Push("UI_OtherGuildInfoPanel", std::any(guildData));
        }
    });
}

void UIGuildJoinGuildItem::SetData(const pb::GuildElem& guild) {
    InitUIRefs();
    // The row keeps its own copy because a refresh replaces the controller's list, while the
    // buttons and a pending reply still need this guild.
    guildData = guild;
    const GuildControler& guilds = GuildControler::Instance();
    const pb::Guild& base = guild.guildbase();
    ui::SetKeyWithVariables(platform::ObjectRef<platform::ui::Text>(GetUIRef<platform::ui::Text>("requireLvLabel")),
                            "guild_GuildReqLv_Tips", {{"level", base.requarelevel()}});
    NameLabel(*this, "guildName", GuildServices::Filter(base.name()));
    Label(*this, "peopleLabel", schema::protocol::GuildMemberCountText(base, guilds.Settings()));
    // The two buttons exclude each other: a guild already applied to shows the requested mark in
    // place of the join button.
    Show(*this, "joinBtn", !guild.isapplying());
    Show(*this, "requestedBtn", guild.isapplying());
    // An unknown badge id loads nothing, so the row keeps the sprite it had.
    if (const auto* badge = guilds.GetGuildIconConfig(base.badgeid())) {
        LoadSprite(*this, "sp", schema::config::GuildSprite(badge->iconres()));
    }
}

void UIGuildJoinGuildItem::OnApply() {
    net::Network* network = GuildServices::Network();
    // m_applying lets one request run at a time per row; both the transport failure and the reply
    // lower it again.
    if (network == nullptr || m_applying) {
        return;
    }
    m_applying = true;
    // The callbacks hold a reference that turns null with the row, not a raw pointer. A late reply
    // then skips the row's widgets but still handles the membership.
    const platform::ObjectRef<UIGuildJoinGuildItem> self(this);
    (void)network->GetApplyGuildRequest(
        guildData.guildbase().guildid(),
        [self](const std::string&) {
            if (UIGuildJoinGuildItem* row = self.Get()) {
                row->m_applying = false;
            }
        },
        [self](const pb::ApplyGuildReply& reply) {
            UIGuildJoinGuildItem* row = self.Get();
            if (row != nullptr) {
                // Lowered before the refusal check, so a player who was refused can press the
                // button again.
                row->m_applying = false;
            }
            if (GuildServices::Refused(reply)) {
                return;
            }
            if (row != nullptr) {
                // Marks the row's own copy, so the card opened from this row also carries the
                // pending application.
                row->guildData.set_isapplying(true);
                Show(*row, "joinBtn", false);
                Show(*row, "requestedBtn", true);
            }
            if (!reply.has_guild()) {
                return; // waits for the owner
            }
            ui::UIManager* panels = GuildServices::Panels();
            if (panels != nullptr) {
                // The level start panel under it stays open but leaves the stack.
                if (panels->UIStackContains("UI_Match3StartPanel")) {
                    panels->RemovePanel("UI_Match3StartPanel");
                }
                // The entry panel is closed before the guild is adopted and its screen pushed, so
                // it does not stay beneath the guild screen.
                panels->Close(UIGuildEnterPanel::kUIName);
            }
            GuildControler& guilds = GuildControler::Instance();
            // The reply is applied to the held guild state first and the result adopted, ahead of
            // PushOwnGuild, which is to show the guild just joined.
            guilds.Adopt(guilds.Held().ApplyApplyReply(reply));
            UIGuildMainPanel::PushOwnGuild(panels);
            sdk::SDK::SendAdjustEvent(analytics::AdjustEventToken::GetToken(kJoinEvent), true);
        });
}

// ---------------------------------------------------------------------------------------------------------
// the panel

void UIGuildEnterPanel::RegisterType() {
    platform::ui::ComponentRegistry::Register<UIGuildEnterPanel>(std::string(kClassName), "UIBase");
    // Registered along with the panel because RefreshRows fetches this component from the template
    // cell and from each copy of it.
    platform::ui::ComponentRegistry::Register<UIGuildJoinGuildItem>("UIGuildJoinGuildItem", "UIWidget");
}

void UIGuildEnterPanel::InitUIRefs() {
    if (m_IsInit) {
        return;
    }
    m_IsInit = true;
    // Tab 0 is the join list and tab 1 the creation form, as ShowTab reads them.
    BindButton("joinBtn", [this] { ShowTab(0); });
    BindButton("createBtn", [this] { ShowTab(1); });
    BindButton("closeBtn", [this] {
        Close();
        GuildControler::Instance().ClearCacheInput();
    });
    BindButton("searchBtn", [this] {
        if (ui::UIManager* panels = Manager()) {
            panels->Push("UI_guild_Search");
        }
    });
    BindButton("refreshBtn", [this] { OnRefresh(); });
    // Both step buttons go through SetLevel, which clamps: at 0 the minus button asks for -1 and
    // the level stays 0.
    BindButton("requireLvSubBtn", [this] { SetLevel(requireLevel - 1); });
    BindButton("requireLvAddBtn", [this] { SetLevel(requireLevel + 1); });
    // There are just two modes, so stepping forward or back gives the same result and both buttons
    // share one toggle.
    for (std::string_view flip : {"enterSwitchBtn", "enterSwitchNextBtn"}) {
        BindButton(flip, [this] {
            GuildControler& guilds = GuildControler::Instance();
            guilds.guildPremission = !guilds.guildPremission;
            RefreshForm();
        });
    }
    BindButton("modifyBtn", [this] {
        ui::UIManager* panels = Manager();
        if (panels == nullptr) {
            return;
        }
        const platform::ObjectRef<UIGuildEnterPanel> self(this);
        // Over the form, which keeps what was typed while the picker is up.
        panels->Open(UIGuildChangeGuildIconPanel::kUIName,
                     std::any(UIGuildChangeGuildIconPanel::OpenParam{
                         .currentId = GuildControler::Instance().draftIconId, .ChangeCallBack = [self](int32_t id) {
                             // The draft is written before the panel is looked up, so the picked
                             // badge is kept even if the form has gone by then.
                             GuildControler::Instance().draftIconId = id;
                             if (UIGuildEnterPanel* panel = self.Get()) {
                                 panel->RefreshGuildIcon(id);
                             }
                         }}));
    });
    BindButton("createGuildBtn", [this] { OnCreate(); });
    if (auto* name = GetUIRef<platform::ui::InputField>("guildNameInput")) {
        name->OnEndEdit().AddListener([this](const std::string& text) { OnNameEditEnd(text); });
    }
    if (auto* desc = GetUIRef<platform::ui::InputField>("guildDiscriptionInput")) {
        desc->OnEndEdit().AddListener([this](const std::string& text) { OnDescEditEnd(text); });
    }
    if (auto* level = GetUIRef<platform::ui::InputField>("requireLv")) {
        level->OnEndEdit().AddListener([this](const std::string& text) { OnLevelEditEnd(text); });
    }
}

void UIGuildEnterPanel::OnOpen() {
    UIBase::OnOpen();
    InitUIRefs();
    // These are reset on each opening: LateUpdate waits for m_Shown, reports once through
    // m_Reported, and a preload countdown left from an earlier opening is dropped.
    m_Shown = false;
    m_Reported = false;
    m_preloadPending = 0;
    Show(*this, "NetworkLoading", true);
    const platform::ObjectRef<UIGuildEnterPanel> self(this);
    // The requests are chained, not sent together: the recommended list is asked for only when the
    // first answer shows that the player has no guild. The loading sign stays up until ShowData
    // hides it.
    GuildControler::Instance().ReqGuildData([self](bool ok) {
        UIGuildEnterPanel* panel = self.Get();
        if (panel == nullptr || !ok) {
            return;
        }
        GuildControler& guilds = GuildControler::Instance();
        // The id alone is not enough, because the guild data is dereferenced just below for the
        // main panel's parameter.
        if (guilds.guildID() != 0 && guilds.guildData() != nullptr) {
            if (ui::UIManager* panels = panel->Manager()) {
                panels->Push(UIGuildMainPanel::kUIName,
                             std::any(UIGuildMainPanel::OpenParam{.guildData = *guilds.guildData()}));
            }
            return;
        }
        guilds.RequestRecommendGuildList([self] {
            if (UIGuildEnterPanel* shown = self.Get()) {
                shown->ShowData();
            }
        });
    });
}

void UIGuildEnterPanel::ShowData() {
    GuildControler& guilds = GuildControler::Instance();
    shell::ConfigManager* configs = GuildServices::Configs();
    // Without configs the limit is 0, which makes SetLevel accept no level but 0.
    maxLevel = configs != nullptr ? configs->GetLevelCount(match3::ELevelType::Main) : 0;
    // Zero in the controller counts as no draft. With a default of 20, a stored 0 gives 20, while
    // a stored 35 stays 35.
    requireLevel = guilds.requireLevel != 0 ? guilds.requireLevel : guilds.Settings().defaultlv();
    if (auto* name = GetUIRef<platform::ui::InputField>("guildNameInput")) {
        // Filled without notifying, so restoring the draft is not taken for the player's typing.
        name->SetTextWithoutNotify(GuildServices::Filter(guilds.inputGuildName));
    }
    if (auto* desc = GetUIRef<platform::ui::InputField>("guildDiscriptionInput")) {
        desc->SetTextWithoutNotify(guilds.inputGuildDes);
    }
    Show(*this, "NetworkLoading", false);
    // Must follow the choice of requireLevel above, since RefreshForm both displays that value and
    // writes it back to the controller.
    RefreshForm();
    RefreshGuildIcon(guilds.draftIconId);
    RefreshRows();
    RefreshTabs();
    if (ui::ViewManager* views = ui::ViewManagerInstall::Current()) {
        views->UnregisterFromView(ui::ViewSourceType::Guild, ui::ViewType::SystemUnlock);
    }
    // Set last, so LateUpdate cannot log positions or start the preload countdown before the form,
    // rows and tabs are filled.
    m_Shown = true;
}

void UIGuildEnterPanel::RefreshForm() {
    GuildControler& guilds = GuildControler::Instance();
    if (auto* level = GetUIRef<platform::ui::InputField>("requireLv")) {
        // The field is rewritten from the accepted value, so a typed number beyond the limit is
        // replaced by the clamped one.
        level->SetTextWithoutNotify(fmt::format("{}", requireLevel));
    }
    // Each path that changes the level ends in RefreshForm, so this one assignment keeps the
    // controller's draft in step.
    guilds.requireLevel = requireLevel;
    const std::string mode = guilds.guildPremission ? GuildServices::Localize("UI_guild_clubType_closed", "Close")
                                                    : GuildServices::Localize("UI_guild_clubType_open", "Open");
    Label(*this, "enterPremission", mode);
    Label(*this, "createClubCost", fmt::format("{}", guilds.Settings().guildcost()));
}

void UIGuildEnterPanel::SetLevel(int32_t level) {
    // The inner max keeps the upper bound at or above 0, because std::clamp needs its bounds in
    // order. With maxLevel 500, a typed 900 becomes 500 and -3 becomes 0.
    requireLevel = std::clamp(level, 0, std::max(0, maxLevel));
    RefreshForm();
}

void UIGuildEnterPanel::OnLevelEditEnd(const std::string& text) {
    // Text that is no whole number, the empty string included, is ignored and the last accepted
    // level stays in force.
    if (const std::optional<int32_t> typed = ParseInt(text)) {
        SetLevel(*typed);
    }
}

void UIGuildEnterPanel::OnNameEditEnd(const std::string& text) {
    const std::string filtered = GuildServices::Filter(text);
    // The filtered name is what the draft keeps, so OnCreate checks and sends that one, not the
    // raw input. The field is rewritten only if filtering changed something, which lets the player
    // see the name that will be used.
    GuildControler::Instance().inputGuildName = filtered;
    if (filtered != text) {
        if (auto* name = GetUIRef<platform::ui::InputField>("guildNameInput")) {
            name->SetTextWithoutNotify(filtered);
        }
    }
}

void UIGuildEnterPanel::OnDescEditEnd(const std::string& text) {
    GuildControler::Instance().inputGuildDes = text;
}

void UIGuildEnterPanel::RefreshGuildIcon(int32_t id) {
    // One badge record supplies both the picture and the frame; with an unknown id both stay as
    // they were.
    if (const auto* badge = GuildControler::Instance().GetGuildIconConfig(id)) {
        LoadSprite(*this, "curGuildtIcon", schema::config::GuildSprite(badge->iconres()));
        LoadSprite(*this, "curGuildFrame", schema::config::GuildSprite(badge->bgres()));
    }
}

void UIGuildEnterPanel::RefreshTabs() {
    // The tab is read from the controller, not from the panel, so reopening returns to the tab
    // last chosen. Each tab has an open and a closed look, and exactly one tab's content is
    // visible.
    const bool join = GuildControler::Instance().panelType == GuildControler::PanelType::Join;
    Show(*this, "joinOpen", join);
    Show(*this, "joinRoot", join);
    Show(*this, "joinClose", !join);
    Show(*this, "createOpen", !join);
    Show(*this, "createRoot", !join);
    Show(*this, "createClose", join);
}

void UIGuildEnterPanel::ShowTab(int32_t tab) {
    GuildControler& guilds = GuildControler::Instance();
    const auto type = tab == 0 ? GuildControler::PanelType::Join : GuildControler::PanelType::Create;
    if (guilds.panelType == type) {
        return;
    }
    guilds.panelType = type;
    RefreshTabs();
}

void UIGuildEnterPanel::RefreshRows() {
    // All pooled rows are hidden first and only the needed ones come back. With five rows and a
    // new list of three, rows 0 to 2 are refilled and rows 3 and 4 stay hidden.
    for (UIGuildJoinGuildItem* row : itemPool) {
        row->GetGameObject()->SetActive(false);
    }
    auto* templ = GetUIRef<UIGuildJoinGuildItem>("cellItem");
    platform::GameObject* root = ObjectOf(*this, "root");
    if (templ == nullptr || root == nullptr) {
        return;
    }
    size_t index = 0;
    for (const pb::GuildElem& guild : GuildControler::Instance().recommendGuildList()) {
        // The pool grows on demand and never shrinks: with three rows and five guilds, copies are
        // made at index 3 and 4 and kept for later lists.
        if (index == itemPool.size()) {
            platform::GameObject* copy = platform::ui::Instantiate(*templ->GetGameObject(), root);
            itemPool.push_back(copy->GetComponent<UIGuildJoinGuildItem>());
        }
        UIGuildJoinGuildItem* row = itemPool[index++];
        row->GetGameObject()->SetActive(true);
        row->SetData(guild);
    }
}

size_t UIGuildEnterPanel::ShownRows() const {
    return static_cast<size_t>(std::count_if(itemPool.begin(), itemPool.end(), [](const UIGuildJoinGuildItem* row) {
        // Looks at the row's own flag, not at its parents, so the count holds even while the
        // create tab hides the list.
        return row->GetGameObject()->IsActiveSelf();
    }));
}

void UIGuildEnterPanel::OnRefresh() {
    net::Network* network = GuildServices::Network();
    if (!canRefresh || network == nullptr) {
        return;
    }
    // Closes the gate until the request ends, so repeated presses do not send overlapping
    // requests.
    canRefresh = false;
    const platform::ObjectRef<UIGuildEnterPanel> self(this);
    // The button comes back after a failed transport too, so the list can be asked for again.
    (void)network->GetRecommendGuildListRequest(
        [self](const std::string&) {
            if (UIGuildEnterPanel* panel = self.Get()) {
                panel->canRefresh = true;
            }
        },
        [self](const pb::GetRecommendGuildListReply& reply) {
            UIGuildEnterPanel* panel = self.Get();
            if (panel != nullptr) {
                panel->canRefresh = true;
            }
            if (GuildServices::Refused(reply)) {
                return;
            }
            // The shared list is replaced even if the panel has gone; RefreshRows then reads it
            // from the controller, so the list must be stored before the rows are redrawn.
            GuildControler::Instance().MutableRecommendGuildList() = reply.guildlist();
            if (panel != nullptr) {
                panel->RefreshRows();
            }
        });
}

void UIGuildEnterPanel::OnCreate() {
    GuildControler& guilds = GuildControler::Instance();
    player::PlayerData* player = GuildServices::Player();
    ui::UIManager* panels = Manager();
    net::Network* network = GuildServices::Network();
    if (player == nullptr || network == nullptr || m_creating) {
        return;
    }
    // Checks the stored draft name, not the input field, since the draft is also what gets sent.
    // Missing diamonds lead to the shop and a short name to a tip, and neither sends a request.
    switch (schema::protocol::CheckGuildCreate(guilds.Settings(), player->Diamond(), guilds.inputGuildName)) {
    case schema::protocol::GuildCreateCheck::NotEnoughDiamonds:
        if (panels != nullptr) {
            panels->Push(shop::UIKxMall::kUIName,
                         std::any(shop::UIKxMall::OpenParam{.Source = sdk::EPaymentSource::ExtraStep}));
        }
        return;
    case schema::protocol::GuildCreateCheck::NameTooShort:
        GuildServices::ShowTip(Match3Text(schema::protocol::kGuildNameTip));
        return;
    case schema::protocol::GuildCreateCheck::Ok:
        break;
    }
    // Raised only after the checks have passed, so a player sent to the shop or shown the tip can
    // press the button again.
    m_creating = true;
    const platform::ObjectRef<UIGuildEnterPanel> self(this);
    (void)network->GetCreateGuildRequest(
        requireLevel, guilds.guildPremission ? 1 : 0, guilds.draftIconId, guilds.inputGuildName, guilds.inputGuildDes,
        [self](const std::string&) {
            if (UIGuildEnterPanel* panel = self.Get()) {
                panel->m_creating = false;
            }
        },
        [self](const pb::CreateGuildReply& reply) {
            UIGuildEnterPanel* panel = self.Get();
            if (panel != nullptr) {
                panel->m_creating = false;
            }
            GuildControler& created = GuildControler::Instance();
            // Success is taken from applying the reply to the held state; on failure nothing is
            // adopted or paid, and the draft stays for another try.
            const schema::protocol::GuildReplyResult result = created.Held().ApplyCreateReply(reply);
            if (!result.succeeded) {
                GuildServices::ShowErrCode(reply.commonreply().code());
                return;
            }
            // Fetched again, because the player seen before the request need not be there when the
            // reply arrives.
            player::PlayerData* payer = GuildServices::Player();
            if (payer != nullptr) {
                created.PayGuildCreation(*payer);
            }
            created.Adopt(result);
            // The manager is taken before the panel closes, since it is still needed to open the
            // next screen. If the panel is gone, the shared one serves.
            ui::UIManager* panels = panel != nullptr ? panel->Manager() : GuildServices::Panels();
            if (panel != nullptr) {
                panel->Close();
            }
            created.ClearCacheInput();
            // Read after Adopt, so the draft badge becomes the one of the guild just created.
            created.draftIconId = created.guildIconId();
            if (panels == nullptr || created.guildData() == nullptr) {
                return;
            }
            if (panels->Get<ui::UIBase>("UI_GuildCollectInfo") != nullptr) {
                panels->Push("UI_GuildCollectMain");
            } else {
                panels->Push(UIGuildMainPanel::kUIName,
                             std::any(UIGuildMainPanel::OpenParam{.guildData = *created.guildData()}));
            }
        });
}

void UIGuildEnterPanel::LateUpdate() {
    UIBase::LateUpdate();
    // Zero means idle. Set to 30 in one frame, the counter drops to 29 in the next and reaches 0
    // thirty frames after it was set, which triggers the preload exactly once.
    if (m_preloadPending > 0 && --m_preloadPending == 0) {
        // A join or a creation opens the guild screen: its panel is made while the list is read, rather than
        // in the frame that first shows it.
        if (ui::UIManager* panels = Manager()) {
            panels->Preload(UIGuildMainPanel::kUIName);
        }
    }
    // The report needs the data filled in and the opening finished, whichever comes last; before
    // that the positions would not be the final ones.
    if (m_Reported || !m_Shown || GetUIState() != EUIState::Opened) {
        return;
    }
    m_Reported = true;
    m_preloadPending = kPreloadAfterFrames;
    const auto at = [this](std::string_view name) {
        platform::GameObject* part = ObjectOf(*this, name);
        return part != nullptr ? platform::ui::WindowPosition(*part) : std::string("off screen");
    };
    platform::log::Info("[UI] guild entry shown: create tab {}, name {}, create {}", at("createBtn"),
                        at("guildNameInput"), at("createGuildBtn"));
    for (UIGuildJoinGuildItem* row : itemPool) {
        platform::GameObject* join = row != nullptr ? ObjectOf(*row, "joinBtn") : nullptr;
        // Asks about the whole parent chain, so hidden pool rows, rows already applied to and a
        // covered join tab give no line.
        if (join != nullptr && join->IsActiveInHierarchy()) {
            platform::log::Info("[UI] guild entry club {}: join {}", row->Guild().guildbase().guildid(),
                                platform::ui::WindowPosition(*join));
        }
    }
}

} // namespace orvel::social::guild
