#pragma once
// The ladder's small panels and widgets: the period result (the division moves up or down one step and the
// change shows), the division overview and its rows, the entry pop-up with its play button, and the streak
// score widget of the rank panel.
//
//   manager.Push(PlayerRankResultPanel::kUIName, PlayerRankResultPanel::OpenParam{.divisionConfig = division});
//   manager.Push(PlayerRankDesPanel::kUIName);        // every division, lowest first
//   manager.Push(PlayerRankEnterPanel::kUIName);      // the badge of the save's division; Play leads on
//
// The panels read the ladder controller of the live player state (UIServices::Player()); without one they
// show their frame and change nothing. Main thread only.

#include "platform/core/ObjectRef.h"
#include "platform/core/Routine.h"
#include "platform/ui/prefab/UIRef.h"
#include "ui/framework/UIBase.h"
#include "ui/framework/UIWidget.h"

#include "PBLeaderBoard.pb.h"

#include <cstdint>
#include <optional>
#include <string_view>
#include <vector>

namespace orvel::platform::ui {
class Animation;
class Text;
} // namespace orvel::platform::ui
namespace orvel::ui {
class SpriteLoader;
class UIManager;
} // namespace orvel::ui
namespace orvel::player {
class PlayerData;
}

namespace orvel::social::rank {

namespace cfg = ::Orvel::Match3::Config;

class PlayerRankController;

// The outcome of a period for the player's division.
enum class RankLvStatus : int32_t { RankDown = -1, RankEqual = 0, RankUp = 1 };

struct PeriodResult {
    RankLvStatus status = RankLvStatus::RankEqual;
    // The division after the period, held within 1 and the number of divisions.
    int32_t division = 1;
};

// The period's outcome for a player who was in `from` (at division `current`) and ended on `place`: up one
// when the place is in `divsionUp` [first, last], else down one when it is in `divisionDown` (promotion is
// tested first); a range of fewer than two entries never applies.
PeriodResult SettlePeriod(const cfg::PBEVPLaerderboardDivisionItem& from, int32_t divisionCount, int32_t current,
                          int32_t place);

// The result panel of an ended period.
class PlayerRankResultPanel : public ui::UIBase {
public:
    static constexpr std::string_view kClassName = "PlayerRankResultPanel";
    static constexpr std::string_view kUIName = "UI_PlayerRankResultPanel";
    static constexpr float kCloseDelaySeconds = 1.5f;

    struct OpenParam {
        // The division the player was in during the period.
        cfg::PBEVPLaerderboardDivisionItem divisionConfig;
    };

    static void RegisterType();
    void OnOpen() override;

    RankLvStatus rankStatus = RankLvStatus::RankEqual;
    bool canClose = false;
    // The badges shown: the division of the period and the one after it.
    cfg::PBEVPLaerderboardDivisionItem fromDivision;
    cfg::PBEVPLaerderboardDivisionItem toDivision;

protected:
    void InitUIRefs() override;

private:
    platform::Routine ShowResult();
    // Applies the period to the save; false when the division table misses a row it needs.
    bool ApplyResult(PlayerRankController& ladder, const cfg::PBEVPLaerderboardDivisionItem& from);
    void OnSkip();

    bool m_IsInit = false;
    platform::ObjectRef<platform::GameObject> rankDownRoot;
    platform::ObjectRef<platform::GameObject> rankEqualRoot;
    platform::ObjectRef<platform::GameObject> rankUpRoot;
    platform::ObjectRef<ui::SpriteLoader> rankformLvLoader;
    platform::ObjectRef<ui::SpriteLoader> ranktoLvLoader;
    platform::ObjectRef<platform::ui::Animation> anima;
};

// One row of the division overview.
class PlayerRankDesItem : public ui::UIWidget {
public:
    static void RegisterType();
    // The localized name and badge of the division; the arrow to the next one unless `end`.
    void SetData(const cfg::PBEVPLaerderboardDivisionItem& config, bool end);

protected:
    void InitUIRefs() override;

private:
    bool m_IsInit = false;
    platform::ObjectRef<platform::ui::Text> itemName;
    platform::ObjectRef<ui::SpriteLoader> sp;
    platform::ObjectRef<platform::GameObject> arrowObj;
};

// Every division, one row each in the division table's order.
class PlayerRankDesPanel : public ui::UIBase {
public:
    static constexpr std::string_view kClassName = "PlayerRankDesPanel";
    static constexpr std::string_view kUIName = "UI_PlayerRankDesPanel";

    static void RegisterType();
    void OnOpen() override;

    std::vector<platform::ObjectRef<PlayerRankDesItem>> items;

protected:
    void InitUIRefs() override;

private:
    bool m_IsInit = false;
    platform::ObjectRef<PlayerRankDesItem> lvItem;
    platform::ObjectRef<platform::GameObject> itemRoot;
};

// The ladder's entry pop-up.
class PlayerRankEnterPanel : public ui::UIBase {
public:
    static constexpr std::string_view kClassName = "PlayerRankEnterPanel";
    static constexpr std::string_view kUIName = "UI_PlayerRankEnterPanel";
    static constexpr std::string_view kLevelStartPanel = "UI_Match3StartPanel";
    static constexpr std::string_view kLevelScreen = "UI_Match3";

    static void RegisterType();
    void OnOpen() override;
    // Grants the newcomer reward and closes; the level start panel follows when the reward pop-up closes.
    void OnplayBtnClick();
    // The level start panel, unless a level is open.
    static void OnPopPanel(ui::UIManager* manager);

protected:
    void InitUIRefs() override;

private:
    bool m_IsInit = false;
    platform::ObjectRef<ui::SpriteLoader> lvRankLoader;
};

// The streak score ladder: the points a won level earns at each streak length, the reached one marked.
class UIRankStoreWidget : public ui::UIWidget {
public:
    static constexpr int32_t kPlayerRankActivity = 16;
    static constexpr int32_t kGvgActivity = 14;

    static void RegisterType();
    // The followed streak: the ladder's for 16, the guild battle's for 14, else the main winning streak.
    int32_t GetScoreIndex() const;
    void UpdateView();
    void UpdateThumbnailView();

    // The streak table row each form marks: the full form takes the streak as the position (clamped), the
    // small one the last row whose streak count the streak reaches (0 when none).
    static int32_t FullFormRow(int32_t streak, int32_t rows);
    static int32_t ThumbnailRow(const cfg::LevelStreakScoreList& table, int32_t streak);

    int32_t ActivityID = kPlayerRankActivity;
    bool IsThumbnail = false;
    platform::ui::ObjectRefList normalNumbers;
    platform::ui::ObjectRefList activeNumbers;

protected:
    void Start() override;

private:
    const cfg::LevelStreakScoreList* Table() const;
};

// Registers the panels and widgets above.
void RegisterRankPanelTypes();

} // namespace orvel::social::rank
