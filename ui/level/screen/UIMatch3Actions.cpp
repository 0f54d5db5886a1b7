// The level screen's answers to the engine's match actions: moves, goals, chips of running events,
// camera shakes, reaction dialogues and the board that cannot be reshuffled.

#include "match3/engine/core/interface/MatchActionParam.h"
#include "match3/view/actions/MatchViewParams.h"
#include "match3/view/core/ViewController.h"
#include "match3/view/hints/MatchPropHintParam.h"
#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/prefs/Preferences.h"
#include "platform/ui/animation/Animator.h"
#include "platform/ui/widgets/Text.h"
#include "player/PlayerData.h"
#include "shell/config/ConfigManager.h"
#include "ui/framework/UIManager.h"
#include "ui/framework/prompts/CommonPromptPanel.h"
#include "ui/framework/seams/UIServices.h"
#include "ui/level/background/UIMatch3BGEvent.h"
#include "ui/level/battle/UIMatch3Battle.h"
#include "ui/level/bubble/CollectTips.h"
#include "ui/level/goals/UIMatch3GoalWidget.h"
#include "ui/level/props/UIMatch3Props.h"
#include "ui/level/screen/UIMatch3Impl.h"
#include "ui/level/seams/LevelServices.h"

#include "PBLevelReactDialog.pb.h"

#include <string>

namespace orvel::ui::level {

namespace log = platform::log;
using match3::EMatchActionType;

namespace {

// The fade-in of a board whose background has no enter animation to start it.
constexpr float kDefaultFadeIn = 0.5f;

// Gives the action's payload as `T`, or null when the action carries none or one of another type,
// so a case whose payload does not match does nothing. The pointer refers to the engine's own
// object and is used only during the call.
template <class T> const T* Payload(const match3::MatchActionParam& action) {
    return dynamic_cast<const T*>(action.Param);
}

} // namespace

// Sorts the engine's actions to the handlers by `MatchActionType`. Cases that need data go through
// Payload first. The shakes, the combination and click counters and the reshuffle failure need
// none and act on the type alone.
void UIMatch3::Execute(match3::IActionParam& param) {
    if (param.ActionType() != match3::EActionType::MatchAction) {
        return;
    }
    // This cast is unchecked: the `ActionType` test above is what makes it valid, so it has to
    // stay first.
    const auto& action = static_cast<const match3::MatchActionParam&>(param);
    UIMatch3Impl& s = *m_Impl;
    switch (action.MatchActionType) {
    case EMatchActionType::Init:
        if (const auto* init = Payload<match3::MatchInitActionParam>(action)) {
            s.OnInit(*init);
        }
        break;
    case EMatchActionType::UseStep:
        if (const auto* step = Payload<match3::MatchUseStepActionParam>(action)) {
            s.OnUseStep(*step);
        }
        break;
    case EMatchActionType::CollectGoal:
        if (const auto* goal = Payload<match3::view::MatchCollectGoalParam>(action)) {
            s.OnCollectGoal(goal->Index, goal->ChipId);
        }
        break;
    case EMatchActionType::IncreaseGoal:
        if (const auto* goal = Payload<match3::MatchIncreaseGoalParam>(action)) {
            s.OnIncreaseGoal(goal->Index);
        }
        break;
    case EMatchActionType::GameFail:
        if (const auto* fail = Payload<match3::MatchFailParam>(action)) {
            s.OnGameFail(*fail);
        }
        break;
    case EMatchActionType::GameSettlement:
        if (const auto* settlement = Payload<match3::MatchSettlementParam>(action)) {
            s.OnGameSettlement(*settlement);
        }
        break;
    case EMatchActionType::GameSuccess:
        if (const auto* success = Payload<match3::MatchSuccessParam>(action)) {
            s.OnGameSuccess(*success);
        }
        break;
    case EMatchActionType::BeginTutorialProp:
        if (const auto* prop = Payload<match3::MatchPropParam>(action)) {
            // The id is recorded even when there is no booster bar, so `TutorialProps` stays
            // complete; the bar is only told afterwards and can find the id already in the set.
            TutorialProps.insert(static_cast<int32_t>(prop->PropId));
            if (s.m_Props != nullptr) {
                s.m_Props->OnTutorialPropChanged(static_cast<int32_t>(prop->PropId));
            }
        }
        break;
    case EMatchActionType::BeginUseProp:
    case EMatchActionType::EndUseProp:
    case EMatchActionType::ChangeUseProp:
        // The three types carry the same payload, so one check of payload and bar covers them and
        // the inner branches only pick the call.
        if (const auto* prop = Payload<match3::MatchPropParam>(action); prop != nullptr && s.m_Props != nullptr) {
            if (action.MatchActionType == EMatchActionType::BeginUseProp) {
                s.m_Props->OnBeginUseProp(*prop);
            } else if (action.MatchActionType == EMatchActionType::EndUseProp) {
                s.m_Props->OnEndUseProp(*prop);
            } else {
                s.m_Props->OnChangeUseProp(*prop);
            }
        }
        break;
    case EMatchActionType::ShowPropHint:
    case EMatchActionType::HidePropHint:
        if (const auto* hint = Payload<match3::view::MatchPropHintParam>(action);
            hint != nullptr && s.m_Props != nullptr) {
            if (action.MatchActionType == EMatchActionType::ShowPropHint) {
                s.m_Props->ShowPropHint(*hint);
            } else {
                s.m_Props->HidePropHint(*hint);
            }
        }
        break;
    case EMatchActionType::CollectTips:
        if (const auto* tips = Payload<match3::CollectTipsParam>(action)) {
            s.OnCollectTips(*tips);
        }
        break;
    case EMatchActionType::SpawnDiamond:
        if (const auto* diamond = Payload<match3::view::MatchSpawnDiamond>(action)) {
            // The running total goes straight to the first goal's widget. `m_LeftGoalNumbers` is
            // not touched here, so the number shown and the stored one are separate for this
            // action.
            if (UIMatch3GoalWidget* goal = s.GetGoalWidget(0)) {
                goal->UpdateNumber(diamond->TotalDiamond);
            }
        }
        break;
    case EMatchActionType::FireShake1:
        s.Shake("UI_Match3_shock01");
        break;
    case EMatchActionType::FireShake2:
        s.Shake("UI_Match3_shock02");
        break;
    case EMatchActionType::UploadRelpay:
        // Only the developer console asks for the export, and only its meta link takes it.
        if (const auto* replay = Payload<match3::MatchUploadReplayParam>(action)) {
            LevelServices::Meta().OnUploadReplay(replay->Name, replay->Json);
        }
        break;
    case EMatchActionType::ShowTips:
        // A developer's tip from the engine: the console shows it over the level.
        if (const auto* tips = Payload<match3::MatchTipsParam>(action)) {
            LevelServices::Meta().OnShowTips(tips->Tips);
        }
        break;
    case EMatchActionType::FireCombination:
        if (player::PlayerData* player = UIServices::Player()) {
            player->SetMatchCombination();
        }
        break;
    case EMatchActionType::FireClick:
        if (player::PlayerData* player = UIServices::Player()) {
            player->SetMatchClick();
        }
        break;
    case EMatchActionType::ReactDialog:
        if (const auto* dialog = Payload<match3::MatchReactDialogParam>(action)) {
            s.OnReactDialog(*dialog);
        }
        break;
    case EMatchActionType::DestroyChip:
        if (const auto* chip = Payload<match3::MatchChipParam>(action)) {
            // A plain chip of the collected id counts when it is destroyed, a bonus chip of that
            // id when it is spawned (see SpawnChip). With `CollectId` 7, spawning a bonus chip 7
            // adds 1 and destroying it later adds nothing, so it is not counted twice.
            if (static_cast<int32_t>(chip->ChipId) == CollectId && chip->BonusType == match3::config::EBonusType_None) {
                ++CollectNum;
            }
        }
        break;
    case EMatchActionType::SpawnChip:
        if (const auto* chip = Payload<match3::MatchChipParam>(action)) {
            if (static_cast<int32_t>(chip->ChipId) == CollectId && chip->BonusType != match3::config::EBonusType_None) {
                ++CollectNum;
            }
        }
        break;
    case EMatchActionType::ReshuffleFail:
        s.OnReshuffleFail();
        break;
    default:
        // Tutorials, lightning rush and recovery records belong to screens built elsewhere.
        break;
    }
}

// Fills the screen from the engine's start data: labels, move counts, goal lists, goal widgets,
// and last the board's appearance. It replaces the goal lists of an earlier run, and needs
// `m_Runner` to be set already, as it is used without a check.
void UIMatch3Impl::OnInit(const match3::MatchInitActionParam& init) {
    UIMatch3& s = m_Screen;
    const player::PlayerData* player = UIServices::Player();
    // The main level, except in a battle level: there the level played (a rob or a battle plays its own).
    const std::optional<UIMatch3::OpenParam>& battle = s.openParam();
    // Reads as a chain: a battle level above 0 wins, then the player's level, then 1. An open
    // argument with level 12 shows 12 even for a player at level 40; an argument with level 0
    // shows 40.
    const int32_t shownLevel = battle && battle->level > 0 ? battle->level : player != nullptr ? player->Level() : 1;
    SetText(m_LevelLabel, "Level:" + std::to_string(shownLevel));
    SetText(m_StepLabel, std::to_string(init.Steps));
    m_Runner->SetStepTransform(m_StepTarget);
    if (m_Props != nullptr) {
        m_Props->Init(m_Runner.get());
    }
    if (m_OpponentStepLabel != nullptr) {
        // The opponent's label starts at the moves before the bonus when there is one. With
        // `BaseSteps` 15 and `Steps` 20 it shows 15, and AwaitMoveBonus gets both numbers; with
        // `BaseSteps` 0 it shows 20 at once.
        SetText(m_OpponentStepLabel, std::to_string(init.BaseSteps != 0 ? init.BaseSteps : init.Steps));
        UIMatch3Battle::AwaitMoveBonus(*m_OpponentStepLabel, m_GameCameraComponent, init.BaseSteps,
                                       static_cast<int32_t>(init.Steps));
    }
    SetText(m_SelfStepLabel, "0");
    ShowMovesLeft(static_cast<int32_t>(init.Steps));
    // `m_Steps` keeps the count the run started with, while the left count begins at the same
    // number and is set again by each OnUseStep.
    s.m_Steps = static_cast<int32_t>(init.Steps);
    s.SetLeftStep(static_cast<int32_t>(init.Steps));
    // The three lists are parallel: one index means the same goal in each of them and in the
    // engine's goal order. `x` is the chip id and `y` the amount. Only the left numbers change
    // during play, so any change here has to keep all three the same length.
    s.m_GoalChipIds.clear();
    s.m_GoalNumbers.clear();
    s.m_LeftGoalNumbers.clear();
    for (const match3::int2& goal : init.Goals) {
        s.m_GoalChipIds.push_back(goal.x);
        s.m_GoalNumbers.push_back(goal.y);
        s.m_LeftGoalNumbers.push_back(goal.y);
    }
    // Has to come before the loop, which hands `m_GoalTargets` to the engine slot by slot.
    UpdateGoalTargets();
    const match3::Match3Config* config = match3::GameRunner::EngineConfig();
    // Walks all four slots, not just the goals of this level, so a widget left visible by an
    // earlier run is hidden. With two goals, slots 0 and 1 are shown and 2 and 3 switched off;
    // `shown` also keeps `init.Goals[i]` from being read past its end.
    for (int i = 0; i < 4; ++i) {
        UIMatch3GoalWidget* widget = m_Goals[i];
        const bool shown = i < static_cast<int>(init.Goals.size());
        if (widget != nullptr) {
            widget->GetGameObject()->SetActive(shown);
        }
        m_Runner->SetGoalTransform(i, m_GoalTargets[i]);
        if (shown && widget != nullptr && config != nullptr) {
            widget->Init(*config, static_cast<uint32_t>(init.Goals[i].x), init.Goals[i].y);
        }
    }
    // The board starts invisible, so one of the two branches below has to bring it in: the
    // background's enter animation, or a direct OnFadeIn. The animation is chosen only if the
    // event component, its animator and a state name are all there, since otherwise nothing would
    // start the fade.
    match3::view::ViewController* view = View();
    if (view != nullptr) {
        view->SetAlpha(0.0f);
    }
    UIMatch3BGEvent* enter =
        m_Background != nullptr ? m_Background->GetComponentInChildren<UIMatch3BGEvent>() : nullptr;
    if (enter != nullptr && enter->GetComponent<platform::ui::Animator>() != nullptr &&
        !enter->m_EnterAnimationState.empty()) {
        enter->Play();
    } else {
        s.OnFadeIn(kDefaultFadeIn);
    }
}

// `Steps` is the number of moves left after the change. The same action reports a move made and
// moves added; `AddSteps` tells them apart.
void UIMatch3Impl::OnUseStep(const match3::MatchUseStepActionParam& step) {
    m_Screen.SetLeftStep(static_cast<int32_t>(step.Steps));
    SetText(m_StepLabel, std::to_string(step.Steps));
    if (step.AddSteps != 0) {
        SetActive(m_AddStepEffect, false);
        // The target is the moves used plus the moves added: 10 used and 5 added count up to 15.
        // The player's own label keeps its number, as no move was made.
        UIMatch3Battle::CountUpAddedMoves(m_OpponentStepLabel, m_BattleAddStepEffect,
                                          static_cast<int32_t>(step.useSetps + step.AddSteps));
    } else {
        SetText(m_SelfStepLabel, std::to_string(step.useSetps));
    }
    ShowMovesLeft(static_cast<int32_t>(step.Steps));
}

// Sets the colour on every change and in both directions. At 6 moves the labels have their stored
// colours, at 5 they turn to the warning colour, and 5 bought moves at 3 left give 8 and restore
// them.
void UIMatch3Impl::ShowMovesLeft(int32_t left) {
    const bool few = left <= UIMatch3::kFewMovesLeft;
    if (m_StepLabel != nullptr) {
        m_StepLabel->SetColor(few ? UIMatch3::kFewMovesColor : m_StepLabelColor);
    }
    if (m_SelfStepLabel != nullptr) {
        m_SelfStepLabel->SetColor(few ? UIMatch3::kFewMovesColor : m_SelfStepLabelColor);
    }
}

// Counts one collected chip towards the goal at `index`, updates its widget and marks it complete
// when nothing is left. An index outside the goal list is ignored.
void UIMatch3Impl::OnCollectGoal(int32_t index, uint32_t chipId) {
    UIMatch3& s = m_Screen;
    if (index < 0 || index >= static_cast<int32_t>(s.m_LeftGoalNumbers.size())) {
        return;
    }
    const match3::Match3Config* config = match3::GameRunner::EngineConfig();
    // A reference into the list, so the changes below are stored and seen by GetGoalNumber.
    int32_t& left = s.m_LeftGoalNumbers[index];
    // Some chips raise their goal's number instead of lowering it. For the others the count stops
    // at 0: a further chip for a filled goal returns before the widget is touched, so neither its
    // number nor its collect effect is repeated. Without a config each chip lowers the count.
    if (config != nullptr && config->IsCollectGoalIncrease(chipId)) {
        ++left;
    } else if (left < 1) {
        return;
    } else {
        --left;
    }
    UIMatch3GoalWidget* widget = GetGoalWidget(index);
    if (widget != nullptr) {
        widget->UpdateNumber(left);
        widget->OnCollectGoal();
    }
    // Completion needs the config to look up the chip's type, so without one the number still
    // reaches 0 but the goal is not marked.
    if (left != 0 || config == nullptr) {
        return;
    }
    // A goal may depend on another chip type whose goal can still be open. If this one reaches 0
    // while the other has 3 left, it is not marked complete here; with no dependent type, or none
    // of it left, it is.
    const match3::EChipType depend = match3::ConfigBase::GetDependGoalChipType(config->GetChipType(chipId));
    if ((depend == match3::config::EChipType_None || GetGoalNumber(depend) < 1) && widget != nullptr) {
        widget->OnGoalComplete();
    }
}

// Finds the left number of the goal whose chip belongs to `chipType`. Goals are searched in slot
// order and the first match is returned, not a sum: slots with 2 and 6 of one type give 2. A
// missing goal, type or config gives 0, which OnCollectGoal reads as nothing left to wait for.
int32_t UIMatch3Impl::GetGoalNumber(match3::EChipType chipType) const {
    const match3::Match3Config* config = match3::GameRunner::EngineConfig();
    const std::vector<const match3::PBChip*>* chips = config != nullptr ? config->GetChips(chipType) : nullptr;
    if (chips == nullptr) {
        return 0;
    }
    const UIMatch3& s = m_Screen;
    for (size_t slot = 0; slot < s.m_GoalChipIds.size(); ++slot) {
        for (const match3::PBChip* chip : *chips) {
            if (static_cast<int32_t>(chip->chip_id()) == s.m_GoalChipIds[slot]) {
                return s.m_LeftGoalNumbers[slot];
            }
        }
    }
    return 0;
}

// Raises the left number by one without looking at the chip's config. `m_GoalNumbers` keeps the
// starting amount, so the left number can grow beyond it.
void UIMatch3Impl::OnIncreaseGoal(int32_t index) {
    UIMatch3& s = m_Screen;
    if (index < 0 || index >= static_cast<int32_t>(s.m_LeftGoalNumbers.size())) {
        return;
    }
    ++s.m_LeftGoalNumbers[index];
    if (UIMatch3GoalWidget* widget = GetGoalWidget(index)) {
        widget->UpdateNumber(s.m_LeftGoalNumbers[index]);
    }
}

void UIMatch3Impl::Shake(const char* state) {
    if (m_CameraAnimator != nullptr) {
        // The animator is enabled before Play so that the state starts on a running animator,
        // whatever it was left as.
        m_CameraAnimator->SetEnabled(true);
        m_CameraAnimator->Play(state);
    }
}

// Shows at most one dialogue: the first entry of the action's type whose level range, both ends
// included, holds the player's level. Entering a level shows it every time; the continue and
// combination types go through their entries one by one, with the progress kept in the
// preferences.
void UIMatch3Impl::OnReactDialog(const match3::MatchReactDialogParam& param) {
    using Type = match3::ELevelReactDialogType;
    if (param.Type == Type::EnterLevel && param.LevelType != match3::ELevelType::Main) {
        return;
    }
    const player::PlayerData* player = UIServices::Player();
    shell::ConfigManager* configs = UIServices::Configs();
    const auto* dialogs = configs != nullptr ? configs->Get<::Orvel::Match3::Config::PBLevelReactDialogs>() : nullptr;
    if (player == nullptr || dialogs == nullptr) {
        return;
    }
    platform::prefs::Preferences* prefs = LevelServices::Prefs();
    const char* key = param.Type == Type::ContinueTrigger ? "LevelReactDialog_ContinueTrigger"
                      : param.Type == Type::Combination   ? "LevelReactDialog_Combination"
                                                          : nullptr;
    // The number of the last dialogue shown for this type, 0 before the first. Types without a key
    // also get 0, but the loop skips their entries unless the type is EnterLevel.
    const int32_t reached = key != nullptr && prefs != nullptr ? prefs->GetInt(key, 0) : 0;
    const int32_t level = player->Level();
    for (const auto& entry : dialogs->react_dialogs()) {
        if (static_cast<int32_t>(entry.type()) != static_cast<int32_t>(param.Type) || entry.from_level() > level ||
            level > entry.to_level()) {
            continue;
        }
        if (param.Type == Type::EnterLevel) {
            log::Info("[Match3] reaction dialogue {}", entry.id());
            LevelServices::ShowReactDialog(entry.text());
            return;
        }
        // Only the next entry in turn qualifies: with 2 stored, the entry with `times` 3 is shown
        // and 3 is stored. If no such entry covers the player's level, the stored number stays and
        // the sequence waits. Without preferences it stays at 0, so the first entry comes up each
        // time.
        if (key == nullptr || entry.times() != reached + 1) {
            continue;
        }
        if (prefs != nullptr) {
            prefs->SetInt(key, entry.times());
        }
        log::Info("[Match3] reaction dialogue {}", entry.id());
        LevelServices::ShowReactDialog(entry.text());
        return;
    }
}

void UIMatch3Impl::OnCollectTips(const match3::CollectTipsParam& param) {
    match3::view::ViewController* view = View();
    // The view is needed to turn the board position into the place where the tip appears, so
    // without a board there is no tip.
    if (m_CollectTips != nullptr && view != nullptr) {
        m_CollectTips->PrepareTips(view->GetPos(param.Pos), param.CollectNum, param.CollectType);
    }
}

// Tells the player that the board cannot go on and leaves the level when the prompt calls back.
// Nothing else ends the run here, so without a panel manager the action has no effect.
void UIMatch3Impl::OnReshuffleFail() {
    UIManager* panels = LevelServices::Panels();
    if (panels == nullptr) {
        return;
    }
    panels->Push<CommonPromptPanel>(
        CommonPromptPanel::OpenParam{.Title = LevelServices::Text("UI_levelBreak_title"),
                                     .Content = LevelServices::Text("UI_levelBreak_dec"),
                                     .ButtonText = LevelServices::Text("UI_levelBreak_Icon"),
                                     .callback = [] {
                                         // The callback captures nothing and looks the screen up
                                         // when it runs, because the screen may have closed while
                                         // the prompt was open. A battle leaves through its own
                                         // exit, with false; everything else, a closed screen
                                         // included, goes to BackMeta.
                                         const UIMatch3* screen = UIMatch3::Current();
                                         if (screen != nullptr && screen->IsPVPBattle()) {
                                             UIMatch3Battle::ExitFromPVP(false);
                                         } else {
                                             UIMatch3::BackMeta();
                                         }
                                     }});
}

} // namespace orvel::ui::level
