#pragma once
// A stand-alone guild ranking ("UI_GuildRankPanel"): the guilds of a list in the list's order, numbered by
// position, and the player's own guild in a fixed row below them. It is driven wholly by its parameter.
//
//   panels.Push(UIGuildRankPanel::kUIName, UIGuildRankPanel::OpenParam{.guildDatas = {...}, .selfGuildData = own});
//
// No parameter or no list: no rows and no empty-list notice; no own guild: the own row stays as laid out.
// When the own guild is in the list, the own row shows the list's figures. Main thread only.

#include "ui/framework/UIBase.h"

#include "PBGuild.pb.h"

#include <optional>
#include <string_view>
#include <vector>

namespace orvel::platform {
class GameObject;
}

namespace orvel::social::guild {

class UIGuildRankPanel final : public ui::UIBase {
public:
    static constexpr std::string_view kClassName = "UIGuildRankPanel";
    static constexpr std::string_view kUIName = "UI_GuildRankPanel";

    struct OpenParam {
        // None: no list was given (the empty-list notice stays hidden).
        std::optional<std::vector<pb::GuildElem>> guildDatas;
        std::optional<pb::GuildElem> selfGuildData;
    };

    static void RegisterType();
    void OnOpen() override;
    void OnOpenCompleted() override;

    // --- what tests read ---
    size_t RowCount() const { return m_Rows.size(); }

protected:
    void InitUIRefs() override;

private:
    void FillSelf(const pb::GuildElem& guild);

    OpenParam m_Param;
    std::vector<platform::GameObject*> m_Rows;
    bool m_IsInit = false;
};

} // namespace orvel::social::guild
