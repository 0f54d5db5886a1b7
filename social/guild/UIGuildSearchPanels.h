#pragma once
// Finding a guild by text, "UI_guild_Search" (its rows apply, unless opened from the guild screen with
// `EnableButton` false), and the first-time guild page, "UI_GuildOpeningPanel", whose join button grants the
// welcome pack once and leads on to the join-or-create panel.
//
//   panels.Push("UI_guild_Search");
//   panels.Push("UI_guild_Search", std::any(UIGuildSearchPanel::OpenParam{.EnableButton = false}));
//   panels.Push("UI_GuildOpeningPanel");
//
// A search needs three characters (UTF-16 units, spaces included) that are not all blank; one search is out
// at a time, and a failed one frees the button again. Main thread only.

#include "ui/framework/UIBase.h"
#include "ui/framework/UIWidget.h"

#include "PBGuild.pb.h"

#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace orvel::social::guild {

class UIGuildSearchGuildItem final : public ui::UIWidget {
public:
    void SetData(const pb::GuildElem& guild, bool showBtn);
    void OnApply();

protected:
    void InitUIRefs() override;

private:
    void RefreshStatus(bool showBtn);

    pb::GuildElem guildData;
    bool m_showBtn = true;
    bool m_IsInit = false;
    bool m_applying = false;
};

class UIGuildSearchPanel : public ui::UIBase {
public:
    static constexpr std::string_view kClassName = "UIGuildSearchPanel";
    static constexpr std::string_view kUIName = "UI_guild_Search";

    struct OpenParam {
        bool EnableButton = true;
    };

    static void RegisterType();
    void OnOpen() override;
    void OnSearch();
    void ShowResults(const google::protobuf::RepeatedPtrField<pb::GuildElem>* guilds);

    size_t ShownRows() const;

protected:
    void InitUIRefs() override;

private:
    std::vector<UIGuildSearchGuildItem*> itemPool;
    bool canSearch = true;
    std::string searchStr;
    OpenParam op;
    bool m_IsInit = false;
};

class UIGuildOpeningPanel : public ui::UIBase {
public:
    static constexpr std::string_view kClassName = "UIGuildOpeningPanel";
    static constexpr std::string_view kUIName = "UI_GuildOpeningPanel";

    struct OpenParam {
        bool usercard = false;
        std::function<void()> callback{};
    };

    static void RegisterType();
    void OnOpen() override;
    void OnJoin();

protected:
    void InitUIRefs() override;

private:
    OpenParam pa;
    bool m_IsInit = false;
};

} // namespace orvel::social::guild
