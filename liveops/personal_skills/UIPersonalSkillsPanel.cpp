/*
 * Drives one panel through a set of pages of which at most one is visible. OnOpen looks the
 * controller up and picks the page from its run: the opening page without a run, otherwise the
 * main page, from which a pending jump or an unclaimed win leads on. JumpRoutine completes the
 * elimination after a pause and can end on the win page. ShowWinPage puts the share into param,
 * and OnWinClaim uses it up while the controller does the granting. Widgets are found by their
 * prefab names, and most lookups tolerate a missing one.
 */
#include "liveops/personal_skills/UIPersonalSkillsPanel.h"

#include "liveops/personal_skills/PersonalSkillsController.h"
#include "platform/core/GameObject.h"
#include "platform/l10n/LocalizedString.h"
#include "platform/ui/prefab/ComponentRegistry.h"
#include "platform/ui/scene/UISystem.h"
#include "platform/ui/widgets/Image.h"
#include "platform/ui/widgets/Text.h"
#include "platform/ui/widgets/PlainText.h"
#include "player/ItemEnums.h"
#include "player/PlayerData.h"
#include "ui/framework/ClaimReward.h"
#include "ui/framework/GameLogic.h"
#include "ui/framework/PanelText.h"
#include "ui/framework/UIManager.h"
#include "ui/framework/WidgetRefs.h"
#include "ui/framework/canvas/UICanvasData.h"
#include "ui/framework/loaders/AvatarLoader.h"
#include "ui/framework/seams/UIServices.h"

#include <string>

namespace orvel::liveops::personal_skills {

namespace {

using ui::SetActive;

// ShowPage switches exactly these objects, so a new page has to be listed here or it is neither
// shown nor hidden with the others.
constexpr std::string_view kPages[] = {"OpenPanel", "MatchPanel", "MainPanel", "InfoPanel", "WinPanel"};

// The total is ready-made text from the caller: OutOf(3, "/7") gives "3/7".
std::string OutOf(int32_t value, std::string_view all) {
    return std::to_string(value) + std::string(all);
}

} // namespace

void UIPersonalSkillsPanel::RegisterType() {
    platform::ui::ComponentRegistry::Register<UIPersonalSkillsPanel>(std::string(kClassName), "UIBase");
}

void UIPersonalSkillsPanel::InitUIRefs() {
    // OnOpen calls this on every opening. A second pass would append the rival slots again and
    // bind the buttons anew.
    if (m_IsInit) {
        return;
    }
    m_IsInit = true;
    if (platform::GameObject* players = ui::RefObject(*this, "Players")) {
        // Names and images are paired by position: FillRivals takes entry i of both lists for the
        // same rival, so the prefab must keep both in the same order.
        for (platform::ui::Text* text : players->GetComponentsInChildren<platform::ui::Text>(true)) {
            _playerDataName.emplace_back(text);
        }
        for (platform::ui::Image* image : players->GetComponentsInChildren<platform::ui::Image>(true)) {
            _playerDataImage.emplace_back(image);
        }
    }
    // The controller hears of the play before the page changes. Without a controller the page
    // still moves on, and MatchRoutine governs its continue button.
    BindButton("PlayButton", [this] {
        if (_personalSkillsController != nullptr) {
            _personalSkillsController->OnPlay();
        }
        ShowPage("MatchPanel");
        StartRoutine(MatchRoutine());
    });
    // The rivals are filled here because OnOpen returns before doing so when it shows the opening
    // page.
    BindButton("MatchContinueBtn", [this] {
        ShowPage("MainPanel");
        FillRivals();
    });
    BindButton("InfoBtn", [this] { ShowPage("InfoPanel"); });
    BindButton("InfoContinueBtn", [this] { ShowPage("MainPanel"); });
    BindButton("PlayCloseBtn", [this] { Close(); });
    BindButton("MainCloseBtn", [this] { Close(); });
    BindButton("WinClaimBtn", [this] { OnWinClaim(); });
}

// A name that is not in kPages hides them all; OnOpen uses that with an empty name to start from a
// blank panel.
void UIPersonalSkillsPanel::ShowPage(std::string_view page) {
    for (std::string_view name : kPages) {
        SetActive(ui::RefObject(*this, name), name == page);
    }
}

// ===== opening =====

void UIPersonalSkillsPanel::OnOpen() {
    UIBase::OnOpen();
    InitUIRefs();
    player::PlayerData* player = ui::UIServices::Player();
    // Looked up anew on each opening, and null while there is no player state; the code below
    // treats that like a challenge not being played.
    _personalSkillsController = player != nullptr ? PersonalSkillsController::Of(*player) : nullptr;
    ShowPage({});
    if (ui::UICanvasData* canvas = ui::UICanvasData::Instance()) {
        canvas->EnableUIBlur();
    }
    PersonalSkillsController* skills = _personalSkillsController;
    const std::string reward = std::to_string(skills != nullptr ? skills->RewardNum() : 0);
    // The opening page needs only the prize. Returning here keeps the main page's texts and the
    // jump for a run that is being played.
    if (skills == nullptr || !skills->IsPlay()) {
        ShowPage("OpenPanel");
        ui::SetText(GetUIRef<platform::ui::Text>("OpenRewardText"), reward);
        return;
    }
    ShowPage("MainPanel");
    ui::SetText(GetUIRef<platform::ui::Text>("MainRewardText"), reward);
    ui::SetText(GetUIRef<platform::ui::Text>("LevelText"), OutOf(skills->CurrentLevel(), "/7"));
    ui::SetText(GetUIRef<platform::ui::Text>("PlayerText"), OutOf(skills->TotalNum(), "/100"));
    ShowSteps(skills->CurrentLevel());
    FillRivals();
    // A pending jump goes first, as its routine shows the win page itself when the jump ends the
    // challenge. The other branch serves a run with no jump left to play.
    if (skills->HasNextJump()) {
        StartRoutine(JumpRoutine());
    } else if (skills->IsWinClaimable()) {
        ShowWinPage(); // won, and stopped before the claim
    }
}

void UIPersonalSkillsPanel::OnClose() {
    // Gives back the figure that ShowWinPage borrowed, before the base class closes the panel.
    m_figure.Return();
    UIBase::OnClose();
}

void UIPersonalSkillsPanel::FillRivals() {
    const auto* rivals = _personalSkillsController != nullptr ? _personalSkillsController->GetSkillPlayers() : nullptr;
    // The prefab's slots set the limit: with 9 slots and 6 rivals, slots 0 to 5 are filled and 6
    // to 8 hidden. Rivals beyond the slots are not drawn, and without a list every slot is hidden.
    for (size_t i = 0; i < _playerDataName.size(); ++i) {
        platform::ui::Text* name = _playerDataName[i].Get();
        if (name == nullptr) {
            continue;
        }
        // The name's parent is the whole slot, so switching it takes the rest of the rival's
        // widgets along.
        platform::GameObject* slot = name->GetGameObject()->GetParent();
        const bool shown = rivals != nullptr && static_cast<int>(i) < rivals->size();
        SetActive(slot, shown);
        if (!shown) {
            continue;
        }
        const auto& rival = (*rivals)[static_cast<int>(i)];
        platform::ui::SetPlainName(name, rival.name());
        if (i < _playerDataImage.size() && _playerDataImage[i].Get() != nullptr) {
            // The colour indexes a palette of three, so it is clamped first: 7 becomes 2 and -1
            // becomes 0. Clamping has to come before the cast, since -1 as size_t would be a huge
            // index.
            const size_t color = static_cast<size_t>(std::clamp(rival.color(), 0, 2));
            _playerDataImage[i]->SetColor(kPalette[color]);
        }
    }
    // Hidden first and shown again only after a load was asked for, so the icon stays hidden when
    // the player or the loader is missing.
    SetActive(ui::RefObject(*this, "MyIcon"), false);
    if (auto* icon = ui::RefObject(*this, "MyIcon"); icon != nullptr && ui::UIServices::Player() != nullptr) {
        if (auto* avatar = icon->GetComponent<ui::AvatarLoader>()) {
            avatar->Load(*ui::UIServices::Player());
            SetActive(icon, true);
        }
    }
}

void UIPersonalSkillsPanel::ShowSteps(int32_t reached) {
    platform::GameObject* steps = ui::RefObject(*this, "Boats");
    const platform::ui::UISystem* system = platform::ui::UISystem::Current();
    if (steps == nullptr || system == nullptr) {
        return;
    }
    const auto plain = system->ResolveSprite(kStepSprite);
    const auto lit = system->ResolveSprite(kStepReachedSprite);
    // The children's order in the prefab is the order of the levels: with 3 reached, children 0, 1
    // and 2 are lit. A child without an image is skipped but still uses up its index.
    for (size_t i = 0; i < steps->GetChildCount(); ++i) {
        if (auto* image = steps->GetChild(i)->GetComponent<platform::ui::Image>()) {
            image->SetSprite(static_cast<int32_t>(i) < reached ? lit : plain);
        }
    }
}

// ===== routines =====

platform::Routine UIPersonalSkillsPanel::MatchRoutine() {
    // Holds the player on the match page for half a second before the continue button appears.
    SetActive(ui::RefObject(*this, "MatchContinueBtn"), false);
    co_await platform::Seconds{0.5};
    SetActive(ui::RefObject(*this, "MatchContinueBtn"), true);
}

platform::Routine UIPersonalSkillsPanel::JumpRoutine() {
    // Used below without a null test: OnOpen starts this routine only after finding a controller
    // with a pending jump.
    PersonalSkillsController* skills = _personalSkillsController;
    auto* description = GetUIRef<platform::ui::Text>("MainDesText");
    // A failed run only gets its own description and a pause; no jump is completed and nothing is
    // saved on this path.
    if (skills->IsFail()) {
        if (description != nullptr) {
            description->SetLocalizedString(platform::l10n::LocalizedString("Match3", "UI_Activity_Skill_failDes"));
        }
        co_await platform::Seconds{1.0};
        co_return;
    }
    if (description != nullptr) {
        description->SetLocalizedString(platform::l10n::LocalizedString("Match3", "UI_Activity_Skill_des"));
    }
    co_await platform::Seconds{2.0};
    // The jump is completed before the save, so the save includes it, and before the text and the
    // rivals are redrawn, so both show the participants that are left.
    skills->CompleteJump();
    if (player::PlayerData* player = ui::UIServices::Player()) {
        player->Save(false);
    }
    ui::SetText(GetUIRef<platform::ui::Text>("PlayerText"), OutOf(skills->TotalNum(), "/100"));
    FillRivals();
    if (skills->IsFinalChallenge()) {
        ShowWinPage();
    }
}

// ===== the win page =====

void UIPersonalSkillsPanel::ShowWinPage() {
    ShowPage("WinPanel");
    player::PlayerData* player = ui::UIServices::Player();
    // The figure has to be borrowed before it is dressed, because Tool() is what the look is put
    // on. OnClose returns it.
    m_figure.Borrow(ui::RefObject(*this, "makeupTool"), UIName());
    if (const auto* save = player != nullptr ? player->Data() : nullptr) {
        const std::vector<int32_t> look(save->playermakeupitems().begin(), save->playermakeupitems().end());
        makeup_battle::DressFigure(m_figure.Tool(), look);
    }
    platform::ui::SetPlainName(GetUIRef<platform::ui::Text>("MyName"),
                               player != nullptr ? player->UserName() : std::string());
    const PersonalSkillsController* skills = _personalSkillsController;
    // param holds the pending claim. A share of 0, or no controller, makes the claim button merely
    // close the panel.
    param.Id = kDiamonds;
    param.Num = skills != nullptr ? skills->WinShare() : 0;
    ui::SetText(GetUIRef<platform::ui::Text>("FinalRewardText"), std::to_string(param.Num));
}

void UIPersonalSkillsPanel::OnWinClaim() {
    // The claim is copied before the number is cleared, so this call still knows it while a second
    // press finds 0 and grants nothing.
    const OpenParams claim = param;
    param.Num = 0; // once per shown win page
    Close();
    // Player and controller are fetched again, so nothing after Close relies on the pointer kept
    // since OnOpen.
    player::PlayerData* player = ui::UIServices::Player();
    PersonalSkillsController* skills = player != nullptr ? PersonalSkillsController::Of(*player) : nullptr;
    if (claim.Num <= 0 || skills == nullptr) {
        return;
    }
    // The controller grants the share with the run's claimed mark; the pop-up only shows it.
    const int32_t granted = skills->ClaimWin();
    // The pop-up shows the amount ClaimWin returned, not the one on the page. Without the flow the
    // grant still stands and only its display is left out.
    if (granted > 0 && ui::GameLogic::HasFlow(typeid(ui::ClaimReward))) {
        (void)ui::GameLogic::GetFlow<ui::ClaimReward>().ShowGranted({.Rewards = {{claim.Id, granted}}});
    }
}

} // namespace orvel::liveops::personal_skills
