#pragma once
// The join-or-create panel, "UI_guild_entry", for a player in no guild: the recommended guilds with an
// apply button each, and the form of a new guild (name, description, badge, required level, open or
// approval-only) with its diamond price. The form's draft lives in the guild controller, so it survives the
// panel being covered or closed by other panels; the close button clears it.
//
//   panels.Push("UI_guild_entry");      // a member is sent on to the guild screen instead
//
// Only the name length and the price are checked here; the server decides the rest. The diamonds are taken
// once the server created the guild. Main thread only.

#include "ui/framework/UIBase.h"
#include "ui/framework/UIWidget.h"

#include "PBGuild.pb.h"

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace orvel::social::guild {

// A recommended guild: badge, name, members, required level; apply, or its card.
class UIGuildJoinGuildItem final : public ui::UIWidget {
public:
    void SetData(const pb::GuildElem& guild);
    void OnApply();
    const pb::GuildElem& Guild() const { return guildData; }

protected:
    void InitUIRefs() override;

private:
    pb::GuildElem guildData;
    bool m_IsInit = false;
    bool m_applying = false;
};

class UIGuildEnterPanel : public ui::UIBase {
public:
    static constexpr std::string_view kClassName = "UIGuildEnterPanel";
    static constexpr std::string_view kUIName = "UI_guild_entry";

    static void RegisterType();
    void OnOpen() override;
    // Once per opening with its data: "[UI] guild entry shown: create tab at x y, name at x y, create at x y".
    void LateUpdate() override;

    void RefreshGuildIcon(int32_t id);
    void OnNameEditEnd(const std::string& text);
    void OnDescEditEnd(const std::string& text);
    void OnLevelEditEnd(const std::string& text);
    void OnCreate();
    void OnRefresh();
    void ShowTab(int32_t tab);

    // --- what tests read ---
    int32_t RequireLevel() const { return requireLevel; }
    size_t ShownRows() const;

protected:
    void InitUIRefs() override;

private:
    void ShowData();
    void RefreshForm();
    void RefreshRows();
    void RefreshTabs();
    void SetLevel(int32_t level);

    std::vector<UIGuildJoinGuildItem*> itemPool;
    bool canRefresh = true;
    bool m_creating = false;
    int32_t maxLevel = 0;
    int32_t requireLevel = 0;
    bool m_IsInit = false;
    bool m_Shown = false;
    bool m_Reported = false;
    // Frames until the guild screen's panel is made ahead (once the shown list has settled).
    int m_preloadPending = 0;
};

} // namespace orvel::social::guild
