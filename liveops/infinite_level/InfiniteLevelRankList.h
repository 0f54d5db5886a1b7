#pragma once
// The infinite level's rank list: its entry widget (UIRankOverview, whose "RankButton" pushes the list),
// the list panel ("UI_InfinitelevelRank", pushed without parameter: the current board, light and dark rows
// by turns, the player's row marked) and its row (UIRankWidget).
//
//   row->RefreshUI({.rank = 1234, .score = 7, .name = "Ava", .useid = id}, /*isWhite*/ false, /*isPlayer*/ true);
//
// Main thread only.

#include "platform/core/ObjectRef.h"
#include "ui/framework/UIBase.h"
#include "ui/framework/UIWidget.h"

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace orvel::platform::ui {
class Text;
}

namespace orvel::liveops::infinite_level {

void RegisterRankListTypes();

namespace RankWoker {
struct RankInfo {
    int32_t rank = 0;
    int32_t score = 0;
    std::string name;
    std::string useid;
};
} // namespace RankWoker

class UIRankOverview : public ui::UIWidget {
public:
    static constexpr std::string_view kClassName = "UIRankOverview";
    void OnOpen(bool isInfinity) {}

protected:
    void InitUIRefs() override;

private:
    bool m_IsInit = false;
};

class UIRankWidget : public ui::UIWidget {
public:
    static constexpr std::string_view kClassName = "UIRankWidget";
    void RefreshUI(const RankWoker::RankInfo& info, bool isWhite, bool isPlayer);

protected:
    void InitUIRefs() override;

private:
    bool m_IsInit = false;
    platform::ObjectRef<platform::ui::Text> m_Rank;
    platform::ObjectRef<platform::ui::Text> m_Name;
    platform::ObjectRef<platform::ui::Text> m_Score;
    platform::ObjectRef<platform::GameObject> m_PlayerTag;
    platform::ObjectRef<platform::GameObject> m_White;
    platform::ObjectRef<platform::GameObject> m_Black;
};

class UIInfinitelevelRank : public ui::UIBase {
public:
    static constexpr std::string_view kClassName = "UIInfinitelevelRank";
    static constexpr std::string_view kUIName = "UI_InfinitelevelRank";

    void OnOpen() override;
    // Fills the list (the board's reply, or tests).
    void Show(const std::vector<RankWoker::RankInfo>& rows);

protected:
    void InitUIRefs() override;

private:
    bool m_IsInit = false;
    platform::ObjectRef<UIRankWidget> m_Item;
    platform::ObjectRef<platform::GameObject> m_Empty;
    std::vector<platform::ObjectRef<platform::GameObject>> m_Rows;
};

} // namespace orvel::liveops::infinite_level
