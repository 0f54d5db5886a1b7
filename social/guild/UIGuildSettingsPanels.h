#pragma once
// The owner's guild settings, "UI_GuildEditInfoPanel" (name, description, badge, required level, open or
// approval-only, saved for free), and the badge picker, "UI_GuildChangeGuildIconPanel", that both the
// settings and the create form open.
//
//   panels.Push("UI_GuildEditInfoPanel");
//   panels.Push("UI_GuildChangeGuildIconPanel", std::any(UIGuildChangeGuildIconPanel::OpenParam{
//       .currentId = badge, .ChangeCallBack = [&](int32_t id) { badge = id; }}));
//
// The settings work on their own copy; the held guild (and the badge the client shows for it) changes only
// once the server accepted them. The picker reports its choice to its opener and changes nothing itself.
// Main thread only.

#include "ui/framework/UIBase.h"
#include "ui/framework/UIWidget.h"

#include "PBKxGuild.pb.h"

#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace orvel::social::guild {

class UIGuildEditInfoPanel : public ui::UIBase {
public:
    static constexpr std::string_view kClassName = "UIGuildEditInfoPanel";
    static constexpr std::string_view kUIName = "UI_GuildEditInfoPanel";

    static void RegisterType();
    void OnOpen() override;
    void RefreshGuildIcon(int32_t id);
    void OnSave();

    // --- what tests read ---
    int32_t RequireLevel() const { return requireLevel; }
    bool Closed() const { return guildPremission; }
    int32_t BadgeId() const { return guildIconID; }

protected:
    void InitUIRefs() override;

private:
    void RefreshForm();
    void SetLevel(int32_t level);

    int32_t requireLevel = 0;
    bool guildPremission = false;
    std::string guildName;
    std::string guildDiscription;
    int32_t maxLevel = 0;
    int32_t guildIconID = 0;
    bool m_IsInit = false;
    bool m_saving = false;
};

class UIGuildChangeGuildIconItem final : public ui::UIWidget {
public:
    void SetData(const ::Orvel::Match3::Config::PBKxGuildIconItem& row, bool selected,
                 std::function<void(UIGuildChangeGuildIconItem&)> callback);
    void SetStatus(bool selected);
    int32_t IconId() const { return config.iconid(); }

protected:
    void InitUIRefs() override;

private:
    ::Orvel::Match3::Config::PBKxGuildIconItem config;
    std::function<void(UIGuildChangeGuildIconItem&)> m_callback;
    bool m_IsInit = false;
};

class UIGuildChangeGuildIconPanel : public ui::UIBase {
public:
    static constexpr std::string_view kClassName = "UIGuildChangeGuildIconPanel";
    static constexpr std::string_view kUIName = "UI_GuildChangeGuildIconPanel";

    struct OpenParam {
        // The badge the opener shows: its cell starts selected.
        int32_t currentId = 0;
        std::function<void(int32_t id)> ChangeCallBack{};
    };

    static void RegisterType();
    void OnOpen() override;
    void OnSelectIcon(UIGuildChangeGuildIconItem& item);
    void OnConfirm();

    // --- what tests read ---
    int32_t SelectedId() const { return lastSelect != nullptr ? lastSelect->IconId() : 0; }

protected:
    void InitUIRefs() override;

private:
    OpenParam param;
    UIGuildChangeGuildIconItem* lastSelect = nullptr;
    std::vector<platform::GameObject*> m_cells;
    bool m_IsInit = false;
};

} // namespace orvel::social::guild
