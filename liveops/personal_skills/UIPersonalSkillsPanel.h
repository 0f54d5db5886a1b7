#pragma once
// The personal skills challenge's panel ("UI_PersonalSkills_Panel"): the opening page with the grand prize,
// the matching page, the main page (levels reached out of 7, participants left out of 100, the player among
// the rivals, the jump after each won level), the info page, and the win page where the survivors' share
// of the grand prize is claimed.
//
//   ui.Push("UI_PersonalSkills_Panel");     // the main screen's button; a given-up level of the challenge
//
// One jump at most per opening: it eliminates through the controller and is saved with the player state.
// Main thread only.

#include "liveops/makeup_battle/looks/BattleLooks.h"
#include "liveops/personal_skills/PersonalSkillsController.h"
#include "platform/core/ObjectRef.h"
#include "platform/core/Routine.h"
#include "platform/ui/layout/UIMath.h"
#include "ui/framework/UIBase.h"

#include <array>
#include <string_view>
#include <vector>

namespace orvel::platform::ui {
class Image;
class Text;
} // namespace orvel::platform::ui

namespace orvel::liveops::personal_skills {

class PersonalSkillsController;

class UIPersonalSkillsPanel : public ui::UIBase {
public:
    static constexpr std::string_view kClassName = "UIPersonalSkillsPanel";
    static constexpr std::string_view kUIName = "UI_PersonalSkills_Panel";
    static constexpr int32_t kDiamonds = kWinPrizeItem;
    static constexpr std::string_view kStepSprite = "PersonalSkills/Step";
    static constexpr std::string_view kStepReachedSprite = "PersonalSkills/StepDone";
    // The rivals' palette by `SkillPlayer.color`.
    static constexpr std::array<platform::ui::Color, 3> kPalette = {
        platform::ui::Color(88 / 255.0f, 123 / 255.0f, 204 / 255.0f),
        platform::ui::Color(239 / 255.0f, 153 / 255.0f, 86 / 255.0f),
        platform::ui::Color(118 / 255.0f, 199 / 255.0f, 188 / 255.0f)};

    // The claim of the win page.
    struct OpenParams {
        int Id = kDiamonds;
        int Num = 0;
    };

    static void RegisterType();
    void OnOpen() override;
    void OnClose() override;

    const OpenParams& Claim() const { return param; }

protected:
    void InitUIRefs() override;

private:
    void ShowPage(std::string_view page);
    void FillRivals();
    // The stones of the levels reached so far are lit, the ones ahead stay plain.
    void ShowSteps(int32_t reached);
    void ShowWinPage();
    void OnWinClaim();
    platform::Routine MatchRoutine();
    platform::Routine JumpRoutine();

    bool m_IsInit = false;
    PersonalSkillsController* _personalSkillsController = nullptr;
    std::vector<platform::ObjectRef<platform::ui::Text>> _playerDataName;
    std::vector<platform::ObjectRef<platform::ui::Image>> _playerDataImage;
    OpenParams param;
    makeup_battle::BattleFigure m_figure;
};

} // namespace orvel::liveops::personal_skills
