/*
 * Runs the guild screen: member list, chat, the two guild rankings, the lives request and the
 * owner's member management. OnOpen takes the guild from its parameter or asks the server for it;
 * ShowData then fills the header and requests the content of the opening tab. The flags in
 * _initPanel keep a tab from loading twice in one opening. Chat entries live in m_chat, which the
 * recycled list reads by index, so the list's total count has to follow the size of that vector.
 * Reply handlers hold an ObjectRef and look the panel up again, since it may be gone by then. Work
 * that needs laid-out rows is counted down in LateUpdate.
 */
#include "social/guild/UIGuildMainPanel.h"

#include "net/Network.h"
#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/core/Time.h"
#include "platform/ui/animation/Tween.h"
#include "platform/ui/input/WindowPosition.h"
#include "platform/ui/layout/RectTransform.h"
#include "platform/ui/prefab/ComponentRegistry.h"
#include "platform/ui/prefab/Instantiate.h"
#include "platform/ui/scene/CanvasGroup.h"
#include "platform/ui/widgets/Button.h"
#include "platform/ui/widgets/InputField.h"
#include "platform/ui/widgets/ScrollRect.h"
#include "platform/ui/widgets/Text.h"
#include "player/PlayerData.h"
#include "schema/config/GuildTables.h"
#include "schema/protocol/GuildChatRules.h"
#include "schema/protocol/GuildRules.h"
#include "schema/protocol/ReplyStatus.h"
#include "shell/config/ConfigManager.h"
#include "social/guild/GuildControler.h"
#include "social/guild/GuildMsgItems.h"
#include "social/guild/GuildServices.h"
#include "social/guild/GuildTakes.h"
#include "social/guild/GuildWidgets.h"
#include "social/guild/UIGuildNoticePanel.h"
#include "social/guild/UIGuildRankPanel.h"
#include "ui/framework/PanelText.h"
#include "ui/framework/UIManager.h"
#include "ui/framework/loaders/SpriteLoader.h"
#include "ui/framework/prompts/UIKxMakeSurePanel.h"

#include "PBItem.pb.h"

#include <fmt/format.h>

#include <charconv>

namespace orvel::social::guild {

namespace {

namespace cfg = ::Orvel::Match3::Config;
using ui::Match3Text;
using ui::SetActive;

// Transport failures of the tab loads show the toast of this server error.
constexpr int32_t kNoConnectionCode = 107;

// The remove pop-up: its full-screen backdrop and, over it, the pop-up itself.
void ShowKick(ui::UIWidget& widget, bool shown) {
    // The backdrop is also the dismiss button bound in InitUIRefs, so a pop-up shown without it
    // could not be closed by tapping beside it.
    Show(widget, "kickRoot", shown);
    Show(widget, "kickRect", shown);
}

// The row template of an entry kind, others' look and own look.
struct Template {
    // Names of UI references on the panel, resolved later through ObjectOf. The views point at
    // string literals, so a copy of this struct stays valid.
    std::string_view others;
    std::string_view own;
};
// A type without a case of its own falls to the help rows. Life requests rely on this: they carry
// no message type, are spawned with -1 and so get helpitem or selfhelpItem.
Template TemplateOf(int32_t type) {
    switch (type) {
    case pb::CommonMsg:
        return {"msgItem", "selfmsgItem"};
    case pb::Emoji:
        return {"emojiItem", "selfemojiItem"};
    // A notice looks the same whoever sent it, so both sides name one template.
    case pb::GuildNotice:
        return {"tipsItem", "tipsItem"};
    case pb::GuildGiftPack:
        return {"giftpackitem", "selfgiftpack"};
    case pb::BattlePassPack:
        return {"BattlepassMsg", "selfBattlepassMsg"};
    case pb::SuitGet:
        return {"suitGetItem", "selfsuitGetItem"};
    default:
        return {"helpitem", "selfhelpItem"};
    }
}

// A gift pack (or battle-pass pack) whose entry names no store row.
bool PackWithoutStoreRow(const GuildChatEntry& entry) {
    // Any other kind passes at once, without a store lookup.
    if (entry.type != pb::GuildGiftPack && entry.type != pb::BattlePassPack) {
        return false;
    }
    return GuildGiftPackMsgItem::StoreRowOf(entry.message) == nullptr;
}

// The failure handler of the tab loads. The transport's error text goes to the log only, and the
// player sees the fixed message of kNoConnectionCode. It touches no panel, so it also works after
// the screen has closed.
void ToastNoConnection(const std::string& error) {
    platform::log::Warning("[Guild] request failed: {}", error);
    GuildServices::ShowErrCode(kNoConnectionCode);
}

// The emoji cell of the picker: a tap sends its emoji.
class GuildChatEmojiItem final : public ui::UIWidget {
public:
    // May be called again on the same cell: the row and the callback are replaced, while the
    // button is bound once and reads both at the moment of the tap. A tap therefore sends the
    // emoji of the latest row.
    void SetData(const cfg::PBKxGuildEmojiItem& row, std::function<void(int32_t)> onClick) {
        config = row;
        clickCallBack = std::move(onClick);
        LoadSprite(*this, "sp", "Emoji/" + row.res());
        if (!m_bound) {
            m_bound = true;
            BindButton("btn", [this] {
                if (clickCallBack) {
                    clickCallBack(config.id());
                }
            });
        }
    }

private:
    // A copy, so the cell does not depend on how long the config table it came from stays in
    // memory.
    cfg::PBKxGuildEmojiItem config;
    std::function<void(int32_t)> clickCallBack;
    bool m_bound = false;
};

} // namespace

// The emoji cell's type lives in the unnamed namespace of this source, so it has to be registered
// here along with the panel before a prefab can name it.
void UIGuildMainPanel::RegisterType() {
    platform::ui::ComponentRegistry::Register<UIGuildMainPanel>(std::string(kClassName), "UIBase");
    platform::ui::ComponentRegistry::Register<GuildChatEmojiItem>("GuildChatEmojiItem", "UIWidget");
}

// Opens the screen with a copy of the guild the controller holds, which lets OnOpen skip its
// request. Without a held guild or a manager nothing happens.
void UIGuildMainPanel::PushOwnGuild(ui::UIManager* panels) {
    const pb::GuildElem* guild = GuildControler::Instance().guildData();
    if (panels != nullptr && guild != nullptr) {
        panels->Push(kUIName, std::any(OpenParam{.guildData = *guild}));
    }
}

// True for a suit entry whose content is a whole number that names no known item. Content that is
// not a number gives false, so such an entry still gets its row.
bool UIGuildMainPanel::IsInvalidSuitMessage(const pb::ChatMessage& msgData) {
    if (msgData.msg().msgtype() != pb::SuitGet) {
        return false;
    }
    const std::string& content = msgData.msg().content();
    int32_t id = 0;
    const auto [end, error] = std::from_chars(content.data(), content.data() + content.size(), id);
    // from_chars stops at the first character that does not fit, so the end has to be checked as
    // well: for "12a" it reads 12 and stops one short, which counts as no id. A number too large
    // for 32 bits sets the error.
    if (error != std::errc() || end != content.data() + content.size() || content.empty()) {
        return false;
    }
    shell::ConfigManager* configs = GuildServices::Configs();
    // Without a config manager no item can be confirmed, and the entry counts as invalid.
    return configs == nullptr || configs->GetItem(id) == nullptr;
}

// Binds buttons and list callbacks once per panel object, although OnOpen calls it every time.
// Handlers on the panel's own widgets capture this directly; those handed to other panels or to
// the network go through an ObjectRef, because they can outlive the screen.
void UIGuildMainPanel::InitUIRefs() {
    if (m_IsInit) {
        return;
    }
    m_IsInit = true;
    BindButton("closeBtn", [this] { Close(); });
    BindButton("infoBtn", [this] {
        if (ui::UIManager* panels = Manager()) {
            panels->Push("UI_GuildDesc");
        }
    });
    // RefreshHeader shows the first button to the owner and the second to the other members, yet
    // they open the same card.
    for (std::string_view info : {"editBtn", "commonInfoBtn", "clubBtn"}) {
        BindButton(info, [this] {
            if (ui::UIManager* panels = Manager()) {
                panels->Push("UI_GuildInfoPanel");
            }
        });
    }
    // Manage mode is kept in _showDelete and not just applied to the present rows, so that rows
    // built by a later member reply start with the right remove button.
    BindButton("manageBtn", [this] {
        _showDelete = true;
        for (UIGuildPlayerRankItem* row : _rankItems) {
            row->ShowRemoveButton(true);
        }
        RefreshManageButtons();
    });
    // Leaving manage mode also takes down a remove pop-up that is still open over a row.
    BindButton("manageConfirmButton", [this] {
        _showDelete = false;
        ShowKick(*this, false);
        for (UIGuildPlayerRankItem* row : _rankItems) {
            row->ShowRemoveButton(false);
        }
        RefreshManageButtons();
    });
    BindButton("noticeBtn", [this] {
        ui::UIManager* panels = Manager();
        // The list stays unset until the first application reply has arrived, so a tap before that
        // does nothing.
        if (!_applyMembers || panels == nullptr) {
            return;
        }
        const platform::ObjectRef<UIGuildMainPanel> self(this);
        // The notice panel shares the vector through its pointer. When it calls back, the red dot
        // is worked out again from what is left in that same list.
        panels->Push(UIGuildNoticePanel::kUIName,
                     std::any(UIGuildNoticePanel::OpenParam{.applyMembers = _applyMembers,
                                                            .guildID = _guildData.guildbase().guildid(),
                                                            .callback = [self] {
                                                                if (UIGuildMainPanel* panel = self.Get()) {
                                                                    panel->RefreshNoticeRed();
                                                                }
                                                            }}));
    });
    BindButton("kickBtn", [this] {
        ui::UIManager* panels = Manager();
        if (panels == nullptr) {
            return;
        }
        // The confirmation comes whenever the player answers, so the panel is looked up again at
        // that time.
        const platform::ObjectRef<UIGuildMainPanel> self(this);
        // Over the guild screen, which keeps its rows and the chosen member.
        panels->Open("UI_MakeSurePanel", std::any(ui::UIKxMakeSurePanel::OpenParam{
                                             .title = GuildServices::Localize("ui_Account_button5", "CONFIRM"),
                                             .content = GuildServices::Localize("guild_GuildNotice_Kickout", "KickOut"),
                                             .sureAction = [self] {
                                                 if (UIGuildMainPanel* panel = self.Get()) {
                                                     panel->Removal();
                                                 }
                                             }}));
    });
    // With the chosen row cleared, Removal does nothing until another row is picked.
    BindButton("kickRoot", [this] {
        ShowKick(*this, false);
        _kickOutItem = nullptr;
    });
    BindButton("clubMenu", [this] { SwitchTab(PanelType::MemberRanking); });
    BindButton("chatMenu", [this] { SwitchTab(PanelType::MemberChat); });
    BindButton("RankingButton", [this] { SwitchTab(PanelType::ClubRanking); });
    BindButton("regionRankBtn", [this] { SwitchTab(PanelType::ClubRegionRanking); });
    // The ranking shown, on its own panel with the player's guild in a fixed row.
    for (const bool regional : {false, true}) {
        const std::string_view button = regional ? "regionRankListBtn" : "rankListBtn";
        // A prefab without one of these buttons is accepted; that ranking then simply cannot be
        // opened on its own panel.
        if (GetUIRef<platform::ui::Button>(button) != nullptr) {
            BindButton(button, [this, regional] { OpenRankPanel(regional); });
        }
    }
    BindButton("emojiBtn", [this] { Show(*this, "emojiPanel", true); });
    BindButton("emojiPanel", [this] { Show(*this, "emojiPanel", false); });
    BindButton("reqHeartBtn", [this] { OnReqHeart(); });
    platform::GameObject* scroll = ObjectOf(*this, "msgScroll");
    m_chatList = scroll != nullptr ? scroll->GetComponent<platform::ui::RecycledListView>() : nullptr;
    if (platform::ui::RecycledListView* list = m_chatList.Get()) {
        // The three callbacks index m_chat without a range check. That holds as long as the list's
        // total count does not exceed m_chat.size(), which ShowChatEntries takes care of.
        list->SetCellTemplateChooser([this](int index) { return m_chat[static_cast<size_t>(index)].rowTemplate; });
        list->SetCellSizer([this](int index) { return m_chat[static_cast<size_t>(index)].height; });
        list->SetCellUpdater([this](platform::GameObject& cell, int index) { BindChatRow(cell, index); });
    } else {
        platform::log::Warning("[Guild] the chat has no recycled list");
    }
    // The gray button may still be on screen for a moment after the wait has run out, so the
    // controller is asked again and the tip appears only if a request is really not possible yet.
    BindButton("reqHeartGrayBtn", [this] {
        if (!GuildControler::Instance().CanReqLife()) {
            GuildServices::ShowTip(Match3Text(schema::protocol::kLivesRequestWaitTip));
        }
    });
}

// Clears what the last opening left behind, then shows the guild from the parameter or requests
// the player's own. _hasData stays false until ShowData runs, which keeps tab switches and the
// countdown in Update idle while the request is out.
void UIGuildMainPanel::OnOpen() {
    UIBase::OnOpen();
    InitUIRefs();
    // With the flags down, the tabs request their content again in this opening.
    for (bool& flag : _initPanel) {
        flag = false;
    }
    _showDelete = false;
    m_Reported = false;
    _hasData = false;
    // Every opening builds its rows anew from the replies.
    ClearChat();
    for (UIGuildPlayerRankItem* row : _rankItems) {
        // The member reply appends its rows, so leftovers from the last opening would stand above
        // the new ones.
        platform::Destroy(row->GetGameObject());
    }
    _rankItems.clear();
    _members.clear();
    _applyMembers.reset();
    _kickOutItem = nullptr;
    // The pointer form of any_cast gives null for an empty parameter or one of another type. An
    // opening without a parameter is therefore valid and leads to the request below.
    const auto* param = std::any_cast<OpenParam>(&Param());
    _op = param != nullptr ? std::optional<OpenParam>(*param) : std::nullopt;
    Show(*this, "emojiPanel", false);
    if (_op && _op->guildData) {
        _guildData = *_op->guildData;
        ShowData();
        return;
    }
    const platform::ObjectRef<UIGuildMainPanel> self(this);
    GuildControler::Instance().ReqGuildData([self](bool ok) {
        UIGuildMainPanel* panel = self.Get();
        if (panel == nullptr || !ok) {
            return;
        }
        GuildControler& guilds = GuildControler::Instance();
        // A successful reply can still mean that the player has no guild: the id is then 0, so
        // success alone is not enough to show the screen.
        if (guilds.guildID() != 0 && guilds.guildData() != nullptr) {
            panel->_guildData = *guilds.guildData();
            panel->ShowData();
            return;
        }
        // No guild after all: the join-or-create panel with a fresh list takes this panel's place.
        guilds.RequestRecommendGuildList([self] {
            // The manager is fetched before Close, while the panel is still there to give it. If
            // the screen went away while the list was loading, the join panel is still pushed,
            // through the manager of GuildServices.
            UIGuildMainPanel* still = self.Get();
            ui::UIManager* panels = still != nullptr ? still->Manager() : GuildServices::Panels();
            if (still != nullptr) {
                still->Close();
            }
            if (panels != nullptr) {
                panels->Push("UI_guild_entry");
            }
        });
    });
}

// The list is told right after the vector is emptied; otherwise it could still ask for rows that
// no longer exist.
void UIGuildMainPanel::ClearChat() {
    m_chat.clear();
    ShowChatEntries();
}

// Has to run after each change in the number of entries. A bulk fill holds it back and calls it
// once at the end.
void UIGuildMainPanel::ShowChatEntries() {
    if (platform::ui::RecycledListView* list = m_chatList.Get()) {
        list->SetTotalCount(static_cast<int>(m_chat.size()));
    }
}

// Returns the live cell of an entry. A recycled list keeps cells only for the rows around the
// view, so for a row without one it jumps there first, which moves the chat the player sees. The
// result is null for a missing list, an index out of range or a row that still has no cell after
// the jump.
platform::GameObject* UIGuildMainPanel::ChatRow(size_t index) {
    platform::ui::RecycledListView* list = m_chatList.Get();
    if (list == nullptr || index >= m_chat.size()) {
        return nullptr;
    }
    const int at = static_cast<int>(index);
    if (platform::GameObject* shown = list->GetCellObject(at)) {
        return shown;
    }
    list->JumpTo(at, 0.5f);
    return list->GetCellObject(at);
}

// The end-of-edit handler captures the bare panel pointer and sends what is in the field. Without
// the removal, an edit that ends after closing would still send its text.
void UIGuildMainPanel::OnClose() {
    UIBase::OnClose();
    if (auto* input = GetUIRef<platform::ui::InputField>("msgInput")) {
        input->OnEndEdit().RemoveAllListeners();
    }
}

// Expects _guildData to be set already. The opening tab comes from the parameter, or is the chat
// if none was given.
void UIGuildMainPanel::ShowData() {
    _hasData = true;
    _panelType = _op ? _op->panelType : PanelType::MemberChat;
    if (auto* input = GetUIRef<platform::ui::InputField>("msgInput")) {
        // Clearing before adding leaves one handler even if ShowData runs again without a close in
        // between; two handlers would both react to one edit.
        input->OnEndEdit().RemoveAllListeners();
        input->OnEndEdit().AddListener([this](const std::string& text) { OnSendText(text); });
    }
    ShowKick(*this, false);
    RefreshManageButtons();
    RefreshTabs();
    RefreshHeader();
    switch (_panelType) {
    case PanelType::MemberRanking:
        RequestMembers();
        break;
    case PanelType::MemberChat:
        RequestMessages();
        FillEmojiPicker();
        break;
    case PanelType::ClubRanking:
        RequestRanking(false);
        break;
    case PanelType::ClubRegionRanking:
        RequestRanking(true);
        break;
    }
}

// Fills the header from _guildData and the config, then shows either the owner's or the member's
// buttons. For the owner it also requests the application list, so a call is more than a redraw.
void UIGuildMainPanel::RefreshHeader() {
    const GuildControler& guilds = GuildControler::Instance();
    const pb::Guild& base = _guildData.guildbase();
    const schema::protocol::GuildStandingText standing = schema::protocol::GuildStanding(_guildData);
    ui::SetKeyWithVariables(platform::ObjectRef<platform::ui::Text>(GetUIRef<platform::ui::Text>("guildRank")),
                                   standing.key, {{"num", standing.num}});
    Label(*this, "peopleNums", schema::protocol::GuildMemberCountText(base, guilds.Settings()));
    Label(*this, "score", fmt::format("{}", base.score()));
    if (const cfg::PBKxGuildActivityItem* tier = guilds.GetActiveConfig(base.active())) {
        ui::SetKey(platform::ObjectRef<platform::ui::Text>(GetUIRef<platform::ui::Text>("activeContebt")),
                          tier->text());
    }
    Label(*this, "discription", GuildServices::Filter(base.desc()), true);
    NameLabel(*this, "guildName", GuildServices::Filter(base.name()));
    // For the player's own guild the badge id comes from the controller; the copy in _guildData
    // decides only for another guild.
    const int32_t badgeId = base.guildid() == guilds.guildID() ? guilds.guildIconId() : base.badgeid();
    if (const cfg::PBKxGuildIconItem* badge = guilds.GetGuildIconConfig(badgeId)) {
        LoadSprite(*this, "iconLoader", schema::config::GuildSprite(badge->iconres()));
        LoadSprite(*this, "guildIcon", schema::config::GuildSprite(badge->iconres()));
        LoadSprite(*this, "guildbgIcon", schema::config::GuildSprite(badge->bgres()));
    }
    const bool leader = schema::protocol::IsGuildOwner(&_guildData, PlayerId());
    Show(*this, "editBtn", leader && !_showDelete);
    Show(*this, "noticeBtn", leader && !_showDelete);
    Show(*this, "manageBtn", leader && !_showDelete);
    Show(*this, "commonInfoBtn", !leader);
    // The dot starts hidden and comes back once the application reply shows that somebody is
    // waiting.
    Show(*this, "redNotice", false);
    if (leader) {
        RequestApplications();
    }
    RefreshReqCd();
}

// Marks the tab in _panelType: its open look and content root are shown and its closed look is
// hidden, and the other way round for the other tabs. It only switches visibility; loading is done
// elsewhere.
void UIGuildMainPanel::RefreshTabs() {
    const auto mark = [this](std::string_view open, std::string_view root, std::string_view closed, bool shown) {
        Show(*this, open, shown);
        Show(*this, root, shown);
        Show(*this, closed, !shown);
    };
    mark("chatOpen", "chatRoot", "chatClose", _panelType == PanelType::MemberChat);
    mark("clubOpen", "clubRoot", "clubClose", _panelType == PanelType::MemberRanking);
    mark("rankOpen", "rankRoot", "rankClose", _panelType == PanelType::ClubRanking);
    mark("locaRankOpen", "regionRankRoot", "locaRankClose", _panelType == PanelType::ClubRegionRanking);
}

// While managing, the confirm button takes the place of the owner's three buttons. Ownership is
// part of both conditions, so another member sees none of the four even if _showDelete is set.
void UIGuildMainPanel::RefreshManageButtons() {
    const bool leader = schema::protocol::IsGuildOwner(&_guildData, PlayerId());
    const bool managing = _showDelete && leader;
    Show(*this, "manageConfirmButton", managing);
    Show(*this, "manageBtn", !managing && leader);
    Show(*this, "editBtn", !managing && leader);
    Show(*this, "noticeBtn", !managing && leader);
}

// Ignored until the guild is known, since the member request needs its id, and also for the tab
// that is already open.
void UIGuildMainPanel::SwitchTab(PanelType type) {
    if (!_hasData || type == _panelType) {
        return;
    }
    _panelType = type;
    RequestTabContent(type);
    RefreshTabs();
}

// Coming back to a tab costs nothing: the request methods return at once when the flag of their
// tab is set.
void UIGuildMainPanel::RequestTabContent(PanelType type) {
    switch (type) {
    case PanelType::MemberRanking:
        RequestMembers();
        break;
    case PanelType::ClubRanking:
        RequestRanking(false);
        break;
    case PanelType::ClubRegionRanking:
        RequestRanking(true);
        break;
    case PanelType::MemberChat:
        break; // loaded when the panel opened on it
    }
}

// Builds one row per member under rankItemRoot. _rankItems and _members grow side by side, so one
// index means the same member in both, and Removal depends on that.
void UIGuildMainPanel::RequestMembers() {
    net::Network* network = GuildServices::Network();
    if (_initPanel[static_cast<int>(PanelType::MemberRanking)] || network == nullptr) {
        return;
    }
    const platform::ObjectRef<UIGuildMainPanel> self(this);
    (void)network->GetGuildMemberListRequest(
        _guildData.guildbase().guildid(), 0, ToastNoConnection, [self](const pb::GetGuildMemberListReply& reply) {
            if (GuildServices::Refused(reply)) {
                return;
            }
            UIGuildMainPanel* panel = self.Get();
            if (panel == nullptr) {
                return;
            }
            // Raised by the reply and not by the sending, so a load that failed or was refused is
            // tried again on the next visit to the tab.
            panel->_initPanel[static_cast<int>(PanelType::MemberRanking)] = true;
            auto* templ = panel->GetUIRef<UIGuildPlayerRankItem>("rankItem");
            platform::GameObject* root = ObjectOf(*panel, "rankItemRoot");
            if (templ == nullptr || root == nullptr) {
                return;
            }
            // Ranks count from 1 in the order of the reply; nothing is sorted here. A copy without
            // the row component is skipped and uses up no rank.
            int32_t index = 1;
            for (const pb::GuildMember& member : reply.memberlist()) {
                platform::GameObject* copy = platform::ui::Instantiate(*templ->GetGameObject(), root);
                copy->SetActive(true);
                auto* row = copy->GetComponent<UIGuildPlayerRankItem>();
                if (row == nullptr) {
                    continue;
                }
                row->SetData(member, index++, panel->_guildData.guildbase().ownerid(),
                             [self](UIGuildPlayerRankItem& chosen) {
                                 if (UIGuildMainPanel* owner = self.Get()) {
                                     owner->KickOutMember(chosen);
                                 }
                             });
                // Manage mode may have been switched on while the request was out.
                row->ShowRemoveButton(panel->_showDelete);
                panel->_members.push_back(member);
                panel->_rankItems.push_back(row);
            }
        });
}

void UIGuildMainPanel::RequestMessages() {
    net::Network* network = GuildServices::Network();
    if (_initPanel[static_cast<int>(PanelType::MemberChat)] || network == nullptr) {
        return;
    }
    const platform::ObjectRef<UIGuildMainPanel> self(this);
    (void)network->GetGuildMsgsRequest(GuildControler::Instance().guildID(), ToastNoConnection,
                                       [self](const pb::GetGuildMsgsReply& reply) {
                                           if (GuildServices::Refused(reply)) {
                                               return;
                                           }
                                           // The life helps are settled before the panel is looked
                                           // up, so the player's data is brought up to date even
                                           // if the screen closed while the request was out.
                                           if (player::PlayerData* player = GuildServices::Player()) {
                                               SettleGuildLifeHelps(*player, reply.lifes(), PlayerId());
                                           }
                                           if (UIGuildMainPanel* panel = self.Get()) {
                                               panel->_initPanel[static_cast<int>(PanelType::MemberChat)] = true;
                                               panel->DisplayChatMessageProcess(reply);
                                           }
                                       });
}

// Serves both rankings. The flag regional picks the value sent to the server (1 or 0), the page
// that shows the rows and the load flag of the tab.
void UIGuildMainPanel::RequestRanking(bool regional) {
    const PanelType tab = regional ? PanelType::ClubRegionRanking : PanelType::ClubRanking;
    net::Network* network = GuildServices::Network();
    if (_initPanel[static_cast<int>(tab)] || network == nullptr) {
        return;
    }
    if (regional) {
        // The empty notice stands until a reply brings guilds, so after a failed or refused
        // request the regional tab is not left blank.
        Show(*this, "regionNoRank", true);
    }
    const platform::ObjectRef<UIGuildMainPanel> self(this);
    (void)network->GetGuildRankListRequest(
        regional ? 1 : 0, ToastNoConnection, [self, regional, tab](const pb::GetGuildRankListReply& reply) {
            if (GuildServices::Refused(reply)) {
                return;
            }
            UIGuildMainPanel* panel = self.Get();
            if (panel == nullptr) {
                return;
            }
            if (auto* page = panel->GetUIRef<GuildRankPage>(regional ? "regionRankRoot" : "rankRoot")) {
                page->Show(reply.guildlist(), tab);
                // LateUpdate logs the row positions on its third call from here, when the rows
                // have been laid out. The regional list is not logged, and its 0 also cancels a
                // countdown still running.
                panel->m_rankRowsPending = regional ? 0 : 3;
            }
            if (regional) {
                Show(*panel, "regionNoRank", reply.guildlist().empty());
            }
            panel->_initPanel[static_cast<int>(tab)] = true;
        });
}

// Makes no request of its own: the new panel gets the guilds the page holds at the moment of the
// tap.
void UIGuildMainPanel::OpenRankPanel(bool regional) {
    auto* page = GetUIRef<GuildRankPage>(regional ? "regionRankRoot" : "rankRoot");
    ui::UIManager* panels = GuildServices::Panels();
    if (page == nullptr || panels == nullptr) {
        return;
    }
    panels->Push(UIGuildRankPanel::kUIName,
                 UIGuildRankPanel::OpenParam{.guildDatas = page->Guilds(), .selfGuildData = _guildData});
}

// Sent for the owner only, from RefreshHeader. The failure handler is empty, so a lost connection
// brings no toast here, unlike in the tab loads.
void UIGuildMainPanel::RequestApplications() {
    net::Network* network = GuildServices::Network();
    if (network == nullptr) {
        return;
    }
    const platform::ObjectRef<UIGuildMainPanel> self(this);
    (void)network->GetGuildApplyListRequest(
        _guildData.guildbase().guildid(), {}, [self](const pb::GetGuildApplyListReply& reply) {
            if (GuildServices::Refused(reply)) {
                return;
            }
            UIGuildMainPanel* panel = self.Get();
            if (panel == nullptr) {
                return;
            }
            // A new vector replaces the old one instead of being filled in place. A notice panel
            // that is already open keeps the list it was given.
            panel->_applyMembers =
                std::make_shared<std::vector<pb::GuildMember>>(reply.applylist().begin(), reply.applylist().end());
            panel->RefreshNoticeRed();
        });
}

// A list that has not arrived yet counts as empty.
void UIGuildMainPanel::RefreshNoticeRed() {
    Show(*this, "redNotice", _applyMembers && !_applyMembers->empty());
}

// Turns the reply into rows in three steps: messages in their order, then life requests, then the
// packs from others that the player has not taken. The open packs thus end at the bottom, where
// ScrollToNewest lands. Messages A, P, B with P such a pack, and a life request L, become the rows
// A, B, L, P.
void UIGuildMainPanel::DisplayChatMessageProcess(const pb::GetGuildMsgsReply& reply) {
    if (reply.msgs().empty() && reply.lifes().empty()) {
        Show(*this, "noMsg", true);
        return;
    }
    Show(*this, "noMsg", false);
    _giftPackMsg.clear();
    // The list is sized once for the whole reply.
    m_filling = true;
    const player::PlayerData* player = GuildServices::Player();
    const std::string& me = PlayerId();
    for (const pb::ChatMessage& message : reply.msgs()) {
        const int32_t type = message.msg().msgtype();
        const bool pack = type == pb::GuildGiftPack || type == pb::BattlePassPack;
        // Without player data nothing counts as taken, so packs from others are all moved to the
        // end.
        const bool taken =
            player != nullptr && player->HaveTakeGuildGiftPack(schema::protocol::GiftPackKey(message.msg().mid()));
        // The player's own packs and those already taken keep their place among the messages.
        if (pack && !taken && message.msg().sender() != me) {
            _giftPackMsg.push_back(message);
            continue;
        }
        if (IsInvalidSuitMessage(message)) {
            continue;
        }
        SpawnOneMsgItem(message, type, message.msg().sender() == me);
    }
    for (const pb::SendLife& life : reply.lifes()) {
        SpawnOneMsgItem(life, -1, life.sender() == me);
    }
    for (const pb::ChatMessage& message : _giftPackMsg) {
        // Own packs were sorted out in the first loop, so these rows can take the others' look
        // without a check.
        SpawnOneMsgItem(message, message.msg().msgtype(), false);
    }
    // From here on SpawnOneMsgItem updates the list itself again. Left raised, the flag would keep
    // later single entries off the screen.
    m_filling = false;
    ShowChatEntries();
    ScrollToNewest();
    platform::log::Info("[Guild] chat filled: {} rows", m_chat.size());
}

// Appends one entry, made from a ChatMessage or a SendLife. No cell is created here: the list asks
// for it through BindChatRow when the row comes into view. An entry without a template or store
// row is logged and left out.
void UIGuildMainPanel::SpawnOneMsgItem(const google::protobuf::Message& data, int32_t type, bool isSelf) {
    const Template names = TemplateOf(type);
    platform::GameObject* templ = ObjectOf(*this, isSelf ? names.own : names.others);
    if (templ == nullptr) {
        platform::log::Warning("[Guild] no chat row template for type {}", type);
        return;
    }
    std::shared_ptr<GuildChatEntry> entry = GuildChatEntry::Of(data);
    // Has to be set before the check below, which goes by the entry's type.
    entry->type = type;
    if (PackWithoutStoreRow(*entry)) {
        platform::log::Warning("[Guild] a gift pack names no store row ({}): its entry is hidden",
                               entry->message.msg().content());
        return;
    }
    // The first message sent into an empty chat takes down the notice that there are none.
    Show(*this, "noMsg", false);
    // Measured before the entry is moved into the row, because the pointer is empty afterwards.
    const float height = ChatRowHeight(*templ, *entry);
    m_chat.push_back({std::move(entry), templ, height, true});
    if (!m_filling) {
        ShowChatEntries();
    }
}

// The list needs the height of a row before it has a cell, so it is worked out when the entry is
// added. Rows with GuildMsgItem are measured by their own text; the others, and a text row without
// a usable label, take the fixed height of their template. A template without a rect gives 0.
float UIGuildMainPanel::ChatRowHeight(platform::GameObject& rowTemplate, const GuildChatEntry& entry) {
    if (rowTemplate.GetComponent<GuildMsgItem>() != nullptr) {
        if (platform::ui::Text* label = MeasuringLabel(rowTemplate)) {
            return GuildMsgItem::RowHeight(*label, entry.message);
        }
    }
    const auto* rect = platform::ui::RectTransform::Of(&rowTemplate);
    return rect != nullptr ? rect->GetRect().height : 0.0f;
}

// Gives a hidden label to measure with, so the template itself stays untouched. One copy is made
// per template on first use and then kept: msgItem and selfmsgItem get one each, however many
// messages follow. A missing label is remembered too, which avoids a new copy for each message.
platform::ui::Text* UIGuildMainPanel::MeasuringLabel(platform::GameObject& rowTemplate) {
    for (const auto& [templ, label] : m_measures) {
        if (templ.Get() == &rowTemplate) {
            return label.Get();
        }
    }
    // The copy goes under the template's own parent, so its anchors refer to the same area as the
    // template's.
    platform::GameObject* copy = platform::ui::Instantiate(rowTemplate, rowTemplate.GetParent());
    if (copy == nullptr) {
        return nullptr;
    }
    // Inactive, so it does not turn up as a row among the others.
    copy->SetActive(false);
    auto* row = copy->GetComponent<GuildMsgItem>();
    auto* label = row != nullptr ? row->GetUIRef<platform::ui::Text>("content") : nullptr;
    m_measures.emplace_back(&rowTemplate, label);
    return label;
}

// The list calls this when a cell is given an entry. The cell may have shown another one before,
// so width, scale, content and alpha are all set again.
void UIGuildMainPanel::BindChatRow(platform::GameObject& cell, int index) {
    ChatEntryRow& shown = m_chat[static_cast<size_t>(index)];
    // The list stretches a cell across its content; a row keeps its template's width, centred.
    auto* rect = platform::ui::RectTransform::Of(&cell);
    const auto* templRect = platform::ui::RectTransform::Of(shown.rowTemplate);
    if (rect != nullptr && templRect != nullptr) {
        rect->SetSizeWithCurrentAnchors(platform::ui::RectTransform::Axis::Horizontal, templRect->GetRect().width);
        rect->SetLocalScale({1.0f, 1.0f, 1.0f});
    }
    if (auto* row = cell.GetComponent<GuildBaseMsgItem>()) {
        // Bind comes first: SetContent and Adjust take no arguments and have to work from what the
        // row already holds. A row kind takes part in these two steps only if it implements the
        // interface.
        row->Bind(shown.entry);
        if (auto* content = dynamic_cast<IMsgContent*>(row)) {
            content->SetContent();
        }
        if (auto* adjust = dynamic_cast<IMsgAdjust*>(row)) {
            adjust->Adjust();
        }
    }
    if (auto* group = cell.GetComponent<platform::ui::CanvasGroup>()) {
        // The alpha is written in both cases, because a reused cell may still carry the value of
        // another entry. The flag belongs to the entry and not to the cell, so a row fades in once
        // and is shown in full when the player scrolls back to it.
        group->SetAlpha(shown.fadeIn ? 0.0f : 1.0f);
        if (shown.fadeIn) {
            platform::ui::Tweens::DOFade(group, 1.0f, 0.1f);
            shown.fadeIn = false;
        }
    }
}

// Only arms a countdown; LateUpdate does the scrolling on its third call from here. Calling it
// again before that restarts the count, so several new entries in a row lead to one scroll.
void UIGuildMainPanel::ScrollToNewest() {
    // The newest entry is the last row: the bottom of the list shows once the rows are laid out.
    m_scrollPending = 3;
}

// The new row is built from the server's reply and not from the typed text. The field is emptied
// only once the message is accepted, so a refused or failed text stays there for another try.
void UIGuildMainPanel::OnSendText(const std::string& text) {
    if (!schema::protocol::ChatTextSendable(text)) {
        GuildServices::ShowTip(Match3Text(schema::protocol::kChatInputErrorTip));
        return;
    }
    net::Network* network = GuildServices::Network();
    if (network == nullptr || m_sending) {
        return;
    }
    // One send at a time: the field's end of edit may come twice (submit, then the focus moving on).
    m_sending = true;
    const platform::ObjectRef<UIGuildMainPanel> self(this);
    (void)network->GetSendGuildMsgRequest(
        GuildControler::Instance().guildID(), pb::CommonMsg, text,
        [self](const std::string&) {
            // Success and failure both have to lower the flag; otherwise one lost request would
            // block later messages.
            if (UIGuildMainPanel* panel = self.Get()) {
                panel->m_sending = false;
            }
        },
        [self](const pb::SendGuildMsgReply& reply) {
            UIGuildMainPanel* panel = self.Get();
            if (panel != nullptr) {
                // Lowered ahead of the refusal check, so that a refused message does not block the
                // next one either.
                panel->m_sending = false;
            }
            if (GuildServices::Refused(reply)) {
                return;
            }
            if (panel == nullptr) {
                return;
            }
            if (auto* input = panel->GetUIRef<platform::ui::InputField>("msgInput")) {
                // Set without notifying, so clearing the field does not count as a change made by
                // the player.
                input->SetTextWithoutNotify("");
            }
            panel->SpawnOneMsgItem(reply.msg(), reply.msg().msg().msgtype(), true);
            panel->ScrollToNewest();
            platform::log::Info("[Guild] an own chat entry is shown");
        });
}

// The content of an emoji message is its id as decimal text, for example "7" for the emoji with id
// 7. The picker closes on acceptance, so after a refusal it is still open for another choice.
void UIGuildMainPanel::OnSendEmoji(int32_t emojiId) {
    net::Network* network = GuildServices::Network();
    if (network == nullptr) {
        return;
    }
    const platform::ObjectRef<UIGuildMainPanel> self(this);
    (void)network->GetSendGuildMsgRequest(GuildControler::Instance().guildID(), pb::Emoji, fmt::format("{}", emojiId),
                                          {}, [self](const pb::SendGuildMsgReply& reply) {
                                              if (GuildServices::Refused(reply)) {
                                                  return;
                                              }
                                              if (UIGuildMainPanel* panel = self.Get()) {
                                                  Show(*panel, "emojiPanel", false);
                                                  panel->SpawnOneMsgItem(reply.msg(), reply.msg().msg().msgtype(),
                                                                         true);
                                                  panel->ScrollToNewest();
                                              }
                                          });
}

// Rebuilds the picker from nothing. The old cells go before the checks, so missing config or
// player data leaves an empty picker and not an outdated one.
void UIGuildMainPanel::FillEmojiPicker() {
    for (platform::GameObject* cell : m_emojiCells) {
        platform::Destroy(cell);
    }
    m_emojiCells.clear();
    shell::ConfigManager* configs = GuildServices::Configs();
    const player::PlayerData* player = GuildServices::Player();
    const cfg::PBKxGuildEmoji* emoji = GuildControler::Instance().emojiConfigs();
    const cfg::PBItems* items = configs != nullptr ? configs->Get<cfg::PBItems>() : nullptr;
    platform::GameObject* templ = ObjectOf(*this, "emojiCellItem");
    platform::GameObject* root = ObjectOf(*this, "emojiPanelItemRoot");
    if (emoji == nullptr || items == nullptr || player == nullptr || player->Data() == nullptr || templ == nullptr ||
        root == nullptr) {
        return;
    }
    std::vector<int32_t> owned;
    for (const cfg::PBItems::ItemsEntry& entry : items->items()) {
        const cfg::PBItem& item = entry.value();
        // An emoji counts as owned once the player's item counts name it, a count of 0 included.
        if (item.type() == cfg::EItemType_Emoji && player->Data()->props().contains(item.id())) {
            owned.push_back(item.id());
        }
    }
    const platform::ObjectRef<UIGuildMainPanel> self(this);
    for (const cfg::PBKxGuildEmojiItem* row : schema::config::GuildEmojiButtons(*emoji, owned)) {
        platform::GameObject* copy = platform::ui::Instantiate(*templ, root);
        copy->SetActive(true);
        // Recorded before the component is looked up, so a copy without one is destroyed by the
        // next fill as well.
        m_emojiCells.push_back(copy);
        if (auto* cell = copy->GetComponent<GuildChatEmojiItem>()) {
            cell->SetData(*row, [self](int32_t id) {
                if (UIGuildMainPanel* panel = self.Get()) {
                    panel->OnSendEmoji(id);
                }
            });
        }
    }
}

// _canReq keeps the controller's answer and also steers Update, whose countdown runs only while it
// is false.
void UIGuildMainPanel::RefreshReqButton() {
    _canReq = GuildControler::Instance().CanReqLife();
    Show(*this, "reqHeartBtn", _canReq);
    Show(*this, "reqHeartGrayBtn", !_canReq);
    Show(*this, "reqTimeRoot", !_canReq);
}

// Writes the remaining time at once; left to Update, the label would show its old text until the
// next tick.
void UIGuildMainPanel::RefreshReqCd() {
    RefreshReqButton();
    if (!_canReq) {
        Label(*this, "reqTimeLabel", GuildControler::FormatCd(GuildControler::Instance().GetReqLifeCd()));
    }
}

// Keeps the countdown to the next lives request current while a wait is running, and brings the
// request button back when it ends.
void UIGuildMainPanel::Update() {
    if (_canReq || !_hasData) {
        return;
    }
    _timer += static_cast<float>(GetTime().DeltaTime());
    // The frame that takes the sum past 1 does the work, and what is left over is dropped: 0.99
    // plus 0.02 gives 1.01 and restarts at 0. No error builds up in the label, because the time
    // shown comes from the controller and not from this sum.
    if (_timer <= 1.0f) {
        return;
    }
    _timer = 0.0f;
    const int64_t left = GuildControler::Instance().GetReqLifeCd();
    if (left < 1) {
        // The controller decides again here. If it still says no, _canReq stays false and the next
        // tick asks once more.
        RefreshReqButton();
    } else {
        Label(*this, "reqTimeLabel", GuildControler::FormatCd(left));
    }
}

// Checks the wait at the moment of the tap, since the button shows the state of the last refresh.
void UIGuildMainPanel::OnReqHeart() {
    GuildControler& guilds = GuildControler::Instance();
    if (!guilds.CanReqLife()) {
        GuildServices::ShowTip(Match3Text(schema::protocol::kLivesRequestWaitTip));
        return;
    }
    net::Network* network = GuildServices::Network();
    if (network == nullptr) {
        return;
    }
    const platform::ObjectRef<UIGuildMainPanel> self(this);
    (void)network->GetSendGuildLifeMsgRequest(guilds.guildID(), {}, [self](const pb::SendGuildLifeMsgReply& reply) {
        if (GuildServices::Refused(reply)) {
            return;
        }
        UIGuildMainPanel* panel = self.Get();
        if (panel == nullptr) {
            return;
        }
        // The held state has to take in the reply first, because RefreshReqCd reads the new wait
        // from the controller. In the other order the button would still look available.
        GuildControler::Instance().Held().ApplySendLifeMsgReply(reply);
        panel->RefreshReqCd();
        panel->SpawnOneMsgItem(reply.life(), -1, true);
        panel->ScrollToNewest();
    });
}

// Remembers the row and moves the pop-up to it. Nothing is sent yet: that takes a tap on the
// pop-up's button and a confirmation, which leads to Removal.
void UIGuildMainPanel::KickOutMember(UIGuildPlayerRankItem& item) {
    _kickOutItem = &item;
    ShowKick(*this, true);
    auto* kickRect = platform::ui::RectTransform::Of(ObjectOf(*this, "kickRect"));
    auto* rowRect = platform::ui::RectTransform::Of(item.GetGameObject());
    if (kickRect != nullptr && rowRect != nullptr) {
        kickRect->SetPosition(rowRect->GetPosition());
    }
}

// Sends the removal of the chosen member once it has been confirmed. The row, the ranks and the
// header change only after the server has accepted.
void UIGuildMainPanel::Removal() {
    net::Network* network = GuildServices::Network();
    if (_kickOutItem == nullptr || network == nullptr) {
        return;
    }
    const platform::ObjectRef<UIGuildMainPanel> self(this);
    // Copied now, because the reply handler goes by this id and not by _kickOutItem, which may be
    // cleared or point at another row by then.
    const std::string memberId = _kickOutItem->GetMemberID();
    (void)network->GetKickGuildMemberRequest(
        _guildData.guildbase().guildid(), memberId, {}, [self, memberId](const pb::KickGuildMemberReply& reply) {
            if (GuildServices::Refused(reply)) {
                return;
            }
            UIGuildMainPanel* panel = self.Get();
            if (panel == nullptr) {
                return;
            }
            ShowKick(*panel, false);
            // The row is found by its member, in case the list changed while the request was out.
            for (size_t i = 0; i < panel->_rankItems.size(); ++i) {
                UIGuildPlayerRankItem* row = panel->_rankItems[i];
                if (row->GetMemberID() != memberId) {
                    continue;
                }
                row->GetGameObject()->SetActive(false);
                panel->_rankItems.erase(panel->_rankItems.begin() + static_cast<std::ptrdiff_t>(i));
                // The same index is used because RequestMembers fills both lists side by side;
                // erasing from one alone would shift them against each other.
                if (i < panel->_members.size()) {
                    panel->_members.erase(panel->_members.begin() + static_cast<std::ptrdiff_t>(i));
                }
                break;
            }
            for (size_t i = 0; i < panel->_rankItems.size(); ++i) {
                // The ranks close up: when the second of four rows goes, the former third and
                // fourth become 2 and 3.
                panel->_rankItems[i]->RefreshRank(static_cast<int32_t>(i) + 1);
            }
            // The reply need not carry the guild; without it the member count and score keep their
            // old values. The screen's own copy and the controller's held state are separate, so
            // both are updated.
            if (reply.has_guild()) {
                panel->_guildData = reply.guild();
                GuildControler& guilds = GuildControler::Instance();
                guilds.Adopt(guilds.Held().ApplyKickReply(reply));
                Label(*panel, "peopleNums",
                      schema::protocol::GuildMemberCountText(panel->_guildData.guildbase(), guilds.Settings()));
                Label(*panel, "score", fmt::format("{}", panel->_guildData.guildbase().score()));
            }
        });
}

// Once accepted, the result is applied to the controller even if the screen is already gone, so
// the held guild follows the server.
void UIGuildMainPanel::OnLeaveGuild() {
    net::Network* network = GuildServices::Network();
    if (network == nullptr) {
        return;
    }
    const platform::ObjectRef<UIGuildMainPanel> self(this);
    (void)network->GetQuitForGuildRequest(_guildData.guildbase().guildid(), {},
                                          [self](const pb::QuitForGuildReply& reply) {
                                              if (GuildServices::Refused(reply)) {
                                                  return;
                                              }
                                              if (UIGuildMainPanel* panel = self.Get()) {
                                                  panel->Close();
                                              }
                                              GuildControler& guilds = GuildControler::Instance();
                                              guilds.Adopt(guilds.Held().ApplyQuitReply(reply));
                                          });
}

// Runs three countdowns that give the layout time to settle, then logs once per opening where the
// main buttons are. A counter at 0 is idle, and its step fires on the call that takes it from 1 to
// 0.
void UIGuildMainPanel::LateUpdate() {
    UIBase::LateUpdate();
    if (m_scrollPending > 0 && --m_scrollPending == 0) {
        if (auto* scroll = GetUIRef<platform::ui::ScrollRect>("msgScroll")) {
            // In a vertical scroll view 0 is the bottom and 1 the top.
            scroll->SetVerticalNormalizedPosition(0.0f);
        }
        // The check right below already counts in this same call: 2 becomes 1 now, and the fade
        // flags are cleared on the next LateUpdate. That leaves the list time to bind the rows it
        // has just scrolled to.
        m_fadeEndPending = 2;
    }
    if (m_fadeEndPending > 0 && --m_fadeEndPending == 0) {
        // The newest rows faded in as the list reached them; the rows scrolled to later were there before.
        for (ChatEntryRow& row : m_chat) {
            row.fadeIn = false;
        }
    }
    if (m_rankRowsPending > 0 && --m_rankRowsPending == 0) {
        // For the scripts that click by the log: the ranking's rows once laid out.
        if (const auto* page = GetUIRef<GuildRankPage>("rankRoot")) {
            for (platform::GameObject* row : page->Rows()) {
                const auto* item = row != nullptr ? row->GetComponent<UIGuildRankItem>() : nullptr;
                if (item != nullptr) {
                    platform::log::Info("[UI] guild ranking tab: club {} {}", item->Guild().guildbase().guildid(),
                                        platform::ui::WindowPosition(*row));
                }
            }
        }
    }
    // Waits for the fully opened state, because positions taken while the panel is still opening
    // may not be the final ones. OnOpen lowers m_Reported, so the next opening reports again.
    if (m_Reported || !_hasData || GetUIState() != EUIState::Opened) {
        return;
    }
    m_Reported = true;
    const auto at = [this](std::string_view name) {
        platform::GameObject* part = ObjectOf(*this, name);
        // A part that is missing from the prefab gets a text instead of a position, so the log
        // line keeps its form.
        return part != nullptr ? platform::ui::WindowPosition(*part) : std::string("off screen");
    };
    platform::log::Info("[UI] guild screen shown: input {}, emoji {}, lives {}, members {}, ranking {}",
                        at("msgInput"), at("emojiBtn"), at("reqHeartBtn"), at("clubMenu"), at("RankingButton"));
}

} // namespace orvel::social::guild
