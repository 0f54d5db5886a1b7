#pragma once
// The contest's home screen and the small panels around it: the main panel ("UI_SuitGamesMainPanel": the
// entry look on an avatar, the season's theme, place and likes, and the ways to the shop, the rank list, the
// glam room, the rules and both votes), the season's opening pop-up ("UI_SuitGamesOpeningPanel"), the rules
// ("UI_SuitGamesInfoPanel") and the locked preview ("UI_SuitGamesPreviewPanel").
//
//   contest.OpenSuitGameActivity();            // fetches the data, then pushes the main panel
//   panels.Open("UI_SuitGamesInfoPanel");      // the main panel's info button
//
// All contest values come from SuitGamesCtrl and the saved SuitGamesData; the panels keep none. The vote
// panels and the shop are opened by their asset names. Main thread only.

#include "platform/core/ObjectRef.h"
#include "ui/framework/UIBase.h"

#include <cstdint>
#include <functional>
#include <string>
#include <string_view>

namespace orvel::platform::ui {
class Text;
}

namespace pb {
class GetMatchContestPartnerReply;
}

namespace orvel::social::contest {

class SuitGamesCtrl;

class UISuitGamesMainPanel : public ui::UIBase {
public:
    static constexpr std::string_view kClassName = "UISuitGamesMainPanel";
    static constexpr std::string_view kUIName = "UI_SuitGamesMainPanel";
    static constexpr float kThemeTipsDelay = 1.0f;
    static constexpr float kThemeTipsCloseSeconds = 1.1f;
    static constexpr int64_t kEditCooldownSeconds = 600;

    static void RegisterType();

    // Set when the player joined a guild from the guild-mate vote's guild screens while this panel was
    // stacked: the next opening runs the guild-mate vote.
    static inline bool autoOpenClub = false;

    void OnOpen() override;
    void OnClose() override;

    // "--" below place 1, else "UI_MakeupCompetition_Rank" with the place.
    static std::string RankText(int32_t rank);
    // The likes gained since last seen (never negative).
    static int32_t LikesGain(int32_t likes, int32_t seen);
    // An entry within 10 minutes after the last one is refused (a clock earlier than it is not).
    static bool EditCoolingDown(int64_t lastEntryUnix, int64_t nowUnix);

    void OnShopBtn();
    void OnRankBtn();
    void OnEditBtn();
    void OnInfoBtn();
    void OnVoteBtn();
    void OnVoteClubmates();
    void OnThemeTipsPanel();
    bool canCloseThemeTips = true;

protected:
    void InitUIRefs() override;
    void Update() override;

private:
    void ApplyLook();
    void RefreshTexts();
    void StartThemeTips();
    void Lookup(int32_t praiseType, std::string_view panel);
    bool OfflineStops();

    bool m_IsInit = false;
    // The theme notice: seconds until it shows (below 0: nothing pending), and until its close ends.
    float m_themeTipsIn = -1.0f;
    float m_themeTipsCloseIn = -1.0f;
    bool m_reported = false;
    platform::ObjectRef<platform::GameObject> m_tool;
};

class UISuitGamesOpeningPanel : public ui::UIBase {
public:
    static constexpr std::string_view kClassName = "UISuitGamesOpeningPanel";
    static constexpr std::string_view kUIName = "UI_SuitGamesOpeningPanel";
    static void RegisterType();
    void OnOpen() override;
    void OnPlayBtn();

protected:
    void InitUIRefs() override;

private:
    bool m_IsInit = false;
};

class UISuitGamesInfoPanel : public ui::UIBase {
public:
    static constexpr std::string_view kClassName = "UISuitGamesInfoPanel";
    static constexpr std::string_view kUIName = "UI_SuitGamesInfoPanel";
    static void RegisterType();
    void OnOpen() override;

protected:
    void InitUIRefs() override;

private:
    bool m_IsInit = false;
};

class SuitGamesPreviewPanel : public ui::UIBase {
public:
    static constexpr std::string_view kClassName = "SuitGamesPreviewPanel";
    static constexpr std::string_view kUIName = "UI_SuitGamesPreviewPanel";
    static void RegisterType();
    void OnOpen() override;

protected:
    void InitUIRefs() override;

private:
    bool m_IsInit = false;
};

// The controller of the live player state, or null.
SuitGamesCtrl* ContestController();
// Asks the contest's server for vote partners (praise type 0: any player, 1: guild mates). A refused reply
// shows its code; an accepted one refreshes the contest record, then goes to `onPartners`. Nothing is asked
// without a controller or server.
void LookUpPartners(int32_t praiseType, std::function<void(const ::pb::GetMatchContestPartnerReply&)> onPartners);
// The season row's theme, localized in "Match3" ("" without a row or key).
std::string ContestThemeName(int32_t seasonId);

} // namespace orvel::social::contest
