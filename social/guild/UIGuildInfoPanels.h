#pragma once
// The card of one guild: the player's own ("UI_GuildInfoPanel": the owner's settings, leaving, or leaving to
// apply to another guild), any guild with its members ("UI_OtherGuildInfoPanel": join, or leave and apply),
// and the static rules page ("UI_GuildDesc").
//
//   panels.Push("UI_GuildInfoPanel");                               // the player's guild
//   panels.Push("UI_OtherGuildInfoPanel", std::any(guildElem));     // any guild (no parameter: the player's)
//
// Leaving asks first, with the owner's own texts (the member who takes over is named). Every refusal of the
// server is shown and changes nothing. Main thread only.

#include "platform/core/Routine.h"
#include "ui/framework/UIBase.h"

#include "PBGuild.pb.h"

#include <string>
#include <string_view>
#include <vector>

namespace orvel::social::guild {

class UIGuildPlayerRankItem;

// The card both info panels fill.
class GuildCardPanel : public ui::UIBase {
public:
    // The confirmation text of leaving (or of leaving to apply elsewhere) for the player's guild.
    static std::string LeaveConfirmText(bool switchingGuild);

protected:
    void FillCard(const pb::GuildElem& guild);
    void FillLeaveAndApply(const pb::GuildElem& target);
    void SendQuitAndApply(const pb::GuildElem& target, bool fromOwnCard);

    pb::GuildElem guildData;
};

class UIGuildInfoPanel : public GuildCardPanel {
public:
    static constexpr std::string_view kClassName = "UIGuildInfoPanel";
    static constexpr std::string_view kUIName = "UI_GuildInfoPanel";

    static void RegisterType();
    void OnOpen() override;
    void OnCloseCompleted() override;
    void OnLeave();

protected:
    void InitUIRefs() override;

private:
    bool _isLeaveClub = false;
    bool _isLeaveAndJoinClub = false;
    bool m_IsInit = false;
    bool m_sending = false;
};

class UIOtherGuildInfoPanel : public GuildCardPanel {
public:
    static constexpr std::string_view kClassName = "UIOtherGuildInfoPanel";
    static constexpr std::string_view kUIName = "UI_OtherGuildInfoPanel";
    static constexpr float kOfflineNoticeSeconds = 2.0f;

    static void RegisterType();
    void OnOpen() override;
    void OnOpenCompleted() override;
    void OnJoin();

    size_t MemberRowCount() const { return _memberItems.size(); }

protected:
    void InitUIRefs() override;

private:
    void Apply();
    void RequestMembers();
    platform::Routine OfflineNotice();

    std::vector<platform::GameObject*> _memberItems;
    bool _needPopOffline = true;
    bool m_IsInit = false;
    bool m_sending = false;
};

class UIGuildDescPanel : public ui::UIBase {
public:
    static constexpr std::string_view kClassName = "UIGuildDescPanel";
    static constexpr std::string_view kUIName = "UI_GuildDesc";

    static void RegisterType();

protected:
    void InitUIRefs() override;

private:
    bool m_IsInit = false;
};

} // namespace orvel::social::guild
