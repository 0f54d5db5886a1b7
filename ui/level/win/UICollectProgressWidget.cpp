/*
 * Shows how far a collect stage is filled, with its count, stage text and goal reward, and
 * animates a claim across several stages. Init sets the starting picture from the level events;
 * Play then raises the bar from there, stage by stage, with PlayProgress and swaps in the next
 * stage's row with ResetProgress, or uses the immediate versions of both when skipping.
 * m_CurrentCollectNum carries the count between these calls, so Init has to run before Play. The
 * bar may be a Slider or a filled Image, and the Slider wins when both exist.
 */
#include "ui/level/win/UICollectProgressWidget.h"

#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/ui/animation/Animation.h"
#include "platform/ui/layout/RectTransform.h"
#include "platform/ui/prefab/ComponentRegistry.h"
#include "platform/ui/widgets/Image.h"
#include "platform/ui/widgets/Slider.h"
#include "platform/ui/widgets/Text.h"
#include "shell/config/ConfigManager.h"
#include "ui/framework/PanelText.h"
#include "ui/framework/loaders/SpriteLoader.h"
#include "ui/framework/seams/UIServices.h"
#include "ui/level/LevelPanelServices.h"
#include "ui/level/start/UIMatch3StartPropWidget.h"
#include "ui/level/win/UIWelldownCollectIcon.h"

#include <fmt/format.h>

#include <algorithm>
#include <cmath>

namespace orvel::ui::level {

using platform::ui::Text;

void UICollectProgressWidget::RegisterType() {
    platform::ui::ComponentRegistry::Register<UICollectProgressWidget>("UICollectProgressWidget", "UIWidget");
}

void UICollectProgressWidget::InitUIRefs() {
    if (m_IsInit) {
        return;
    }
    m_IsInit = true;
    if (GetUIRef<platform::Object>("GoalButton") != nullptr) {
        BindButton("GoalButton", [] {});
    }
}

float UICollectProgressWidget::Fraction() const {
    auto* self = const_cast<UICollectProgressWidget*>(this);
    if (auto* slider = self->GetUIRef<platform::ui::Slider>("Progress")) {
        return slider->GetValue();
    }
    auto* image = self->GetUIRef<platform::ui::Image>("ProgressImage");
    return image != nullptr ? image->GetFillAmount() : 0.0f;
}

void UICollectProgressWidget::SetBar(float fraction) {
    if (auto* slider = GetUIRef<platform::ui::Slider>("Progress")) {
        slider->SetValueWithoutNotify(fraction);
        if (auto* fill = slider->GetFillRect()) {
            // The fill is hidden up to and including 0.1: 2 of 20 shows no fill, 3 of 20 does. The
            // Image variant has no such cutoff.
            SetActive(fill->GetGameObject(), fraction > 0.1f);
        }
    } else if (auto* image = GetUIRef<platform::ui::Image>("ProgressImage")) {
        image->SetFillAmount(fraction);
        SetActive(image->GetGameObject(), true);
    }
}

void UICollectProgressWidget::ShowProgressText(float count, float need) {
    SetText(platform::ObjectRef<Text>(GetUIRef<Text>("ProgressText")),
            fmt::format("{}/{}", static_cast<int32_t>(count), static_cast<int32_t>(need)));
}

void UICollectProgressWidget::Init() {
    const ILevelEvents& events = LevelPanelServices::Events();
    Init(events.CollectCurrentStage(), events.CollectCurrentNum());
}

void UICollectProgressWidget::Init(int32_t stage, int32_t current) {
    InitUIRefs();
    const ILevelEvents& events = LevelPanelServices::Events();
    m_CollectId = events.CollectId();
    const auto rows = events.CollectRewards();
    if (!rows.empty()) {
        // Stages count from 1, rows from 0. A stage past the last row uses the last one, and the
        // test for stages below 1 comes first because stage - 1 would wrap to a huge unsigned
        // index and pick the last row.
        const size_t index = stage < 1 ? 0 : std::min(static_cast<size_t>(stage - 1), rows.size() - 1);
        m_RewardConfig = rows[index];
    } else {
        // A cleared row has no item types, so InitGoal below empties the goal.
        m_RewardConfig.Clear();
    }
    const int32_t need = stage >= 1 && !rows.empty() ? m_RewardConfig.collect_num() : 0;
    m_CurrentCollectNum = static_cast<float>(current);
    // The bar and the text are capped but m_CurrentCollectNum is not: 30 of 20 gives a full bar
    // and "20/20" while 30 is kept. With a need of 0, a count of 5 gives an empty bar and "0/0".
    const float fraction = need < 1 ? 0.0f : std::min(static_cast<float>(current) / static_cast<float>(need), 1.0f);
    SetBar(fraction);
    ShowProgressText(static_cast<float>(std::min(current, need)), static_cast<float>(need));
    if (auto* item = GetUIRef<platform::GameObject>("ItemSpriteLoader")) {
        if (auto* loader = item->GetComponent<SpriteLoader>()) {
            loader->LoadGoal(static_cast<uint32_t>(m_CollectId));
        }
    }
    InitGoal(m_RewardConfig);
    SetText(platform::ObjectRef<Text>(GetUIRef<Text>("StageText")), fmt::format("{}", stage - 1));
}

void UICollectProgressWidget::InitGoal(const Config& rewardConfig) {
    InitGoal(GetUIRef<platform::GameObject>("GoalSpriteLoader"), GetUIRef<Text>("GoalText"), rewardConfig);
}

void UICollectProgressWidget::InitGoal(platform::GameObject* goalSpriteLoader, Text* goalText,
                                       const Config& rewardConfig) {
    auto* loader = goalSpriteLoader != nullptr ? goalSpriteLoader->GetComponent<SpriteLoader>() : nullptr;
    platform::GameObject* textParent = goalText != nullptr ? goalText->GetGameObject()->GetParent() : nullptr;
    // Three cases follow: several item types share one picture and show no count, none clears the
    // picture, and a single one shows a picture and its amount.
    if (rewardConfig.item_type_size() > 1) {
        if (loader != nullptr) {
            loader->Load("Item/" + rewardConfig.reward_res());
        }
        SetActive(textParent, false);
        return;
    }
    if (rewardConfig.item_type_size() == 0) {
        if (loader != nullptr) {
            loader->Unload();
        }
        SetActive(textParent, false);
        return;
    }
    const int32_t item = rewardConfig.item_type(0);
    if (loader != nullptr) {
        if (rewardConfig.reward_res().empty()) {
            loader->Load(item);
        } else {
            loader->Load("Item/" + rewardConfig.reward_res());
        }
    }
    if (rewardConfig.item_num_size() == 0) {
        SetActive(textParent, false);
        return;
    }
    SetActive(textParent, true);
    shell::ConfigManager* configs = UIServices::Configs();
    const auto* row = configs != nullptr ? configs->GetItem(item) : nullptr;
    if (goalText != nullptr) {
        // An item with a valid time shows that duration; others, and items without a row, show the
        // amount, as "x3".
        goalText->SetText(row != nullptr && row->validtime() > 0
                              ? UIMatch3StartPropWidget::ConvertTimeFormat(row->validtime(), true)
                              : fmt::format("x{}", rewardConfig.item_num(0)));
    }
}

void UICollectProgressWidget::SetProgress(float toCollectNum, float needCollectNum) {
    m_CurrentCollectNum = toCollectNum;
    SetBar(needCollectNum > 0 ? m_CurrentCollectNum / needCollectNum : 0.0f);
    ShowProgressText(m_CurrentCollectNum, needCollectNum);
}

platform::Routine UICollectProgressWidget::PlayProgress(float toCollectNum, float needCollectNum) {
    while (m_CurrentCollectNum < toCollectNum) {
        // Each frame adds 2% of the need, so an empty bar fills in about 50 frames whatever the
        // need is, and min stops it on the target. From 5 to 20 of 20 the step is 0.4, about 38
        // frames.
        m_CurrentCollectNum = std::min(toCollectNum, m_CurrentCollectNum + needCollectNum * 0.02f);
        SetBar(needCollectNum > 0 ? m_CurrentCollectNum / needCollectNum : 0.0f);
        ShowProgressText(std::trunc(m_CurrentCollectNum), needCollectNum);
        co_await platform::NextFrame{};
    }
}

// Reaches the same end state as ResetProgress, but swaps the goal at once instead of after the
// animation.
void UICollectProgressWidget::ResetProgressImmediately(int32_t stage, const Config& rewardConfig) {
    m_CurrentCollectNum = 0;
    SetBar(0.0f);
    SetText(platform::ObjectRef<Text>(GetUIRef<Text>("ProgressText")), fmt::format("0/{}", rewardConfig.collect_num()));
    SetText(platform::ObjectRef<Text>(GetUIRef<Text>("StageText")), fmt::format("{}", stage - 1));
    if (auto* animation = GetUIRef<platform::ui::Animation>("GoalAnimation")) {
        animation->Play("ui_welldone_goal");
    }
    m_RewardConfig = rewardConfig;
    InitGoal(rewardConfig);
}

platform::Routine UICollectProgressWidget::ResetProgress(int32_t stage, const Config& rewardConfig) {
    m_CurrentCollectNum = 0;
    SetBar(0.0f);
    SetText(platform::ObjectRef<Text>(GetUIRef<Text>("ProgressText")), fmt::format("0/{}", rewardConfig.collect_num()));
    SetText(platform::ObjectRef<Text>(GetUIRef<Text>("StageText")), fmt::format("{}", stage - 1));
    float wait = 0;
    if (auto* animation = GetUIRef<platform::ui::Animation>("GoalAnimation")) {
        animation->Play("ui_welldone_goal");
        if (const auto clip = animation->GetClip("ui_welldone_goal")) {
            wait = clip->length;
        }
    }
    // The old goal stays visible until the clip has run; without an animation or clip the swap
    // follows at once.
    if (wait > 0) {
        co_await platform::Seconds{wait};
    }
    m_RewardConfig = rewardConfig;
    InitGoal(rewardConfig);
}

platform::Routine UICollectProgressWidget::Play(UIWelldownCollectIcon* collectIcon, WonCollectClaim claim,
                                                std::function<void(Rewards)> callback, bool skipCollect) {
    // Rechecked after each wait, since the icon may be destroyed in the meantime.
    const platform::ObjectRef<UIWelldownCollectIcon> icon(collectIcon);
    int32_t total = claim.StartNum + claim.Points;
    const int32_t stage = claim.StartStage;
    const auto rows = LevelPanelServices::Events().CollectRewards();
    if (!skipCollect) {
        co_await platform::Seconds{0.5};
        if (icon.Get() != nullptr) {
            icon->Play();
        }
        co_await platform::Seconds{1.5};
        if (icon.Get() != nullptr) {
            // Runs beside the bar, so the fill does not wait for the icon to vanish. The icon is a
            // parameter, not a capture, because a parameter is copied into the coroutine frame
            // while captures would die with this temporary lambda.
            StartRoutine([](platform::ObjectRef<UIWelldownCollectIcon> icon) -> platform::Routine {
                co_await platform::Seconds{1.0};
                if (icon.Get() != nullptr) {
                    SetActive(icon->GetGameObject(), false);
                }
            }(icon));
        }
    }
    // The claim's stages reached fill up; the stage it ends in shows what is left over.
    int32_t endStage = stage;
    // With needs 10, 20 and 30, StartStage 1, StartNum 5, Points 30 and EndStage 3, total starts
    // at 35. Stage 1 fills to 10 and leaves 25, stage 2 fills to 20 and leaves 5, and stage 3
    // shows 5/30 and breaks out.
    for (size_t i = static_cast<size_t>(std::max(stage - 1, 0)); i < rows.size(); ++i) {
        const int32_t need = rows[i].collect_num();
        if (static_cast<int32_t>(i) + 1 >= claim.EndStage) {
            if (skipCollect) {
                SetProgress(static_cast<float>(total), static_cast<float>(need));
            } else {
                co_await PlayProgress(static_cast<float>(total), static_cast<float>(need));
            }
            break;
        }
        ++endStage;
        if (skipCollect) {
            SetProgress(static_cast<float>(need), static_cast<float>(need));
        } else {
            co_await PlayProgress(static_cast<float>(need), static_cast<float>(need));
        }
        total -= need;
        // Past the last row there is nothing to switch to, so the bar stays full.
        if (i + 1 < rows.size()) {
            if (skipCollect) {
                ResetProgressImmediately(endStage, rows[i + 1]);
            } else {
                co_await ResetProgress(endStage, rows[i + 1]);
            }
        }
    }
    // Also reached when there are no rows. The rewards are moved out, so claim.Rewards must not be
    // read after this.
    if (callback) {
        callback(std::move(claim.Rewards));
    }
}

} // namespace orvel::ui::level
