#pragma once
// The guild screen of a member, "UI_GuildMainPanel": the guild's header and four tabs (members, chat, the
// guild ranking, the regional ranking). The chat shows the guild's entries once per opening, sends text,
// emoji and lives requests (on a cool-down); the owner sees the applications and removes members.
//
//   panels.Push("UI_GuildMainPanel");                                              // fetches the guild itself
//   panels.Push("UI_GuildMainPanel", std::any(UIGuildMainPanel::OpenParam{.guildData = guild}));
//
// Opened for a player who turns out to have no guild, it fetches the recommended guilds and swaps itself
// for the join-or-create panel. Each tab loads at most once per opening; a failed load is tried again on the
// next switch to it. The chat keeps its entries and shows them in a recycled list: only the rows in view
// exist, each bound to its entry as it scrolls in. Main thread only.

#include "social/guild/GuildRankRows.h"
#include "platform/core/ObjectRef.h"
#include "platform/ui/widgets/RecycledListView.h"
#include "platform/ui/widgets/ScrollRect.h"
#include "platform/ui/widgets/Text.h"
#include "ui/framework/UIBase.h"

#include "PBGuild.pb.h"

#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace orvel::ui {
class UIManager;
}

namespace orvel::social::guild {

class UIGuildPlayerRankItem;
struct GuildChatEntry;

class UIGuildMainPanel : public ui::UIBase {
public:
    static constexpr std::string_view kClassName = "UIGuildMainPanel";
    static constexpr std::string_view kUIName = "UI_GuildMainPanel";
    using PanelType = GuildPanelType;

    struct OpenParam {
        std::optional<pb::GuildElem> guildData{};
        PanelType panelType = PanelType::MemberChat;
    };

    static void RegisterType();
    // Pushes the guild screen on the chat of the guild the controller holds; nothing without one.
    static void PushOwnGuild(ui::UIManager* panels);
    // A rare-outfit entry whose number names no catalogue item.
    static bool IsInvalidSuitMessage(const pb::ChatMessage& msgData);

    void OnOpen() override;
    void OnClose() override;
    void Update() override;
    // Once per opening, when it takes touches: "[UI] guild screen shown: input at x y, send at x y, ...".
    void LateUpdate() override;

    // Fills the chat from a code-0 reply in one step: entries, then lives requests, then the gift packs the
    // player can still take.
    void DisplayChatMessageProcess(const pb::GetGuildMsgsReply& reply);
    // Appends one chat entry (type -1 and unknown types: a lives request); its row shows once it is in view.
    // A gift pack that names no store row is left out.
    void SpawnOneMsgItem(const google::protobuf::Message& data, int32_t type, bool isSelf);
    // Removes every chat entry (each opening starts without them).
    void ClearChat();
    void KickOutMember(UIGuildPlayerRankItem& item);
    void RefreshNoticeRed();
    void OnLeaveGuild();

    void SwitchTab(PanelType type);
    void OnSendText(const std::string& text);
    void OnSendEmoji(int32_t emojiId);
    void OnReqHeart();

    // --- what tests read ---
    PanelType CurrentTab() const { return _panelType; }
    size_t ChatRowCount() const { return m_chat.size(); }
    // The row of entry `index`, scrolled into view first if it is not shown; null past the end.
    platform::GameObject* ChatRow(size_t index);
    const std::vector<UIGuildPlayerRankItem*>& MemberRows() const { return _rankItems; }
    const std::vector<pb::GuildMember>& Members() const { return _members; }

protected:
    void InitUIRefs() override;

private:
    void ShowData();
    void RefreshHeader();
    void RefreshTabs();
    void RefreshManageButtons();
    void RequestTabContent(PanelType type);
    void RequestMembers();
    void RequestMessages();
    void RequestRanking(bool regional);
    void OpenRankPanel(bool regional);
    void RequestApplications();
    void FillEmojiPicker();
    void RefreshReqButton();
    void RefreshReqCd();
    void ScrollToNewest();
    void ShowChatEntries();
    void BindChatRow(platform::GameObject& cell, int index);
    float ChatRowHeight(platform::GameObject& rowTemplate, const GuildChatEntry& entry);
    platform::ui::Text* MeasuringLabel(platform::GameObject& rowTemplate);
    void Removal();

    std::optional<OpenParam> _op;
    pb::GuildElem _guildData;
    bool _hasData = false;
    PanelType _panelType = PanelType::MemberChat;
    bool _initPanel[4] = {false, false, false, false};
    std::vector<pb::GuildMember> _members;
    std::vector<UIGuildPlayerRankItem*> _rankItems;
    std::shared_ptr<std::vector<pb::GuildMember>> _applyMembers;
    std::vector<pb::ChatMessage> _giftPackMsg;
    struct ChatEntryRow {
        std::shared_ptr<GuildChatEntry> entry;
        platform::GameObject* rowTemplate = nullptr;
        float height = 0.0f;
        bool fadeIn = true; // fades in when it first shows
    };
    std::vector<ChatEntryRow> m_chat;
    platform::ObjectRef<platform::ui::RecycledListView> m_chatList;
    // A hidden copy of each text row template: its content label measures the rows' heights.
    std::vector<std::pair<platform::ObjectRef<platform::GameObject>, platform::ObjectRef<platform::ui::Text>>>
        m_measures;
    bool m_filling = false;
    std::vector<platform::GameObject*> m_emojiCells;
    bool _canReq = true;
    float _timer = 0.0f;
    UIGuildPlayerRankItem* _kickOutItem = nullptr;
    bool _showDelete = false;
    bool m_IsInit = false;
    bool m_Reported = false;
    bool m_sending = false;
    // Frames until the list shows its bottom (the rows are laid out by then).
    int m_scrollPending = 0;
    // Frames until the rows not shown yet stop fading in when they first show.
    int m_fadeEndPending = 0;
    // Frames until the club ranking's rows are logged (laid out by then).
    int m_rankRowsPending = 0;
};

} // namespace orvel::social::guild
