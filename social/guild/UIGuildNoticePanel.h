#pragma once
// The owner's applications panel, "UI_GuildNoticePanel": one row per player who applied to join, each
// with agree and refuse. The list is shared with the guild screen, so decided applicants leave both.
//
//   panels.Push("UI_GuildNoticePanel", std::any(UIGuildNoticePanel::OpenParam{
//       .applyMembers = list, .guildID = id, .callback = [&] { RefreshNoticeRed(); }}));
//
// A refused decision (non-zero code) keeps the row so the owner can press again; the callback runs once the
// panel is closed with its close button. Main thread only.

#include "ui/framework/UIBase.h"
#include "ui/framework/UIWidget.h"

#include "PBGuild.pb.h"

#include <functional>
#include <memory>
#include <string_view>
#include <vector>

namespace orvel::social::guild {

class UIGuildNoticeItem final : public ui::UIWidget {
public:
    void SetData(const pb::GuildMember& member, int32_t guildId, std::function<void(const pb::GuildMember&)> onDone);
    // OPType 0 agrees, 1 refuses.
    void Decide(bool agree);
    const pb::GuildMember& Member() const { return memberData; }

protected:
    void InitUIRefs() override;

private:
    pb::GuildMember memberData;
    int32_t guildID = 0;
    std::function<void(const pb::GuildMember&)> callback;
    bool m_IsInit = false;
    bool m_deciding = false;
};

class UIGuildNoticePanel : public ui::UIBase {
public:
    static constexpr std::string_view kClassName = "UIGuildNoticePanel";
    static constexpr std::string_view kUIName = "UI_GuildNoticePanel";

    struct OpenParam {
        std::shared_ptr<std::vector<pb::GuildMember>> applyMembers{};
        int32_t guildID = 0;
        std::function<void()> callback{};
    };

    static void RegisterType();
    void OnOpen() override;

protected:
    void InitUIRefs() override;

private:
    void Remove(const pb::GuildMember& member);

    OpenParam m_param;
    std::vector<platform::GameObject*> m_rows;
    bool m_IsInit = false;
};

} // namespace orvel::social::guild
