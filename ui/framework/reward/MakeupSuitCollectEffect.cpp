/*
 * Shows the pieces gained for one suit and counts them into a progress text and bar. Show resets
 * the panel, takes the starting count from makeupPlayerPropCache, clones a cell for each piece and
 * returns the effects unplayed, so the caller has to play them. A piece that was not converted
 * reports back through FlyAnimaFinish, which raises getedNum. Completeness is kept twice:
 * suitCompelete is worked out from the ids in Show, while Fade compares the running count with the
 * suit's size.
 */
#include "ui/framework/reward/MakeupSuitCollectEffect.h"

#include "platform/core/GameObject.h"
#include "platform/l10n/Localization.h"
#include "platform/ui/animation/Animation.h"
#include "platform/ui/animation/Tween.h"
#include "platform/ui/layout/LayoutGroup.h"
#include "platform/ui/prefab/ComponentRegistry.h"
#include "platform/ui/prefab/Instantiate.h"
#include "platform/ui/scene/CanvasGroup.h"
#include "platform/ui/scene/UISystem.h"
#include "platform/ui/widgets/Slider.h"
#include "platform/ui/widgets/Text.h"
#include "ui/framework/PanelText.h"
#include "ui/framework/reward/CommonRewardItem.h"
#include "ui/framework/reward/CommonRewardPopPanel.h"
#include "ui/framework/reward/ItemCollectEffect.h"

#include "PBItem.pb.h"
#include "PBKxTask.pb.h"

#include <fmt/format.h>

#include <algorithm>

namespace orvel::ui {

namespace cfg = ::Orvel::Match3::Config;
using platform::GameObject;

namespace {

// The text of a key in the "Match3" table; the key itself when there is none.
std::string Localize(const std::string& key) {
    const platform::ui::UISystem* ui = platform::ui::UISystem::Current();
    const platform::l10n::Localization* localization = ui != nullptr ? ui->GetLocalization() : nullptr;
    const std::string* text = localization != nullptr ? localization->FindEntry("Match3", key) : nullptr;
    return text != nullptr ? *text : key;
}

} // namespace

void MakeupSuitCollectEffect::RegisterType() {
    platform::ui::ComponentRegistry::Register<MakeupSuitCollectEffect>("MakeupSuitCollectEffect")
        .Field("lgridLayout", &MakeupSuitCollectEffect::lgridLayout)
        .Field("rgridLayout", &MakeupSuitCollectEffect::rgridLayout)
        .Field("itemTemplate", &MakeupSuitCollectEffect::itemTemplate)
        .Field("buttonGlamRoom", &MakeupSuitCollectEffect::buttonGlamRoom)
        .Field("buttonContinue", &MakeupSuitCollectEffect::buttonContinue)
        .Field("buttonNotEnoughContinue", &MakeupSuitCollectEffect::buttonNotEnoughContinue)
        .Field("ShareBtn", &MakeupSuitCollectEffect::ShareBtn)
        .Field("process", &MakeupSuitCollectEffect::process)
        .Field("suitName", &MakeupSuitCollectEffect::suitName)
        .Field("slider", &MakeupSuitCollectEffect::slider)
        .Field("completeFx", &MakeupSuitCollectEffect::completeFx)
        .Field("gainFx", &MakeupSuitCollectEffect::gainFx)
        .Field("showGetFx", &MakeupSuitCollectEffect::showGetFx);
}

// Undoes what an earlier showing left behind, since the same panel object is used for one suit
// after another.
void MakeupSuitCollectEffect::ResetData() {
    SetActive(buttonGlamRoom, false);
    SetActive(buttonContinue, false);
    SetActive(buttonNotEnoughContinue, false);
    ShowCompeleteFx(false);
    ShowGainFx(true);
    SetActive(showGetFx, false);
    // Fade enables the animation to play the closing clip; it is disabled here so that it does not
    // run while the pieces are shown.
    if (auto* animation = GetGameObject()->GetComponent<platform::ui::Animation>()) {
        animation->SetPlayAutomatically(false);
        animation->SetEnabled(false);
    }
    if (auto* group = GetGameObject()->GetComponent<platform::ui::CanvasGroup>()) {
        group->SetAlpha(1.0f);
    }
    // GridRoutine switched the grids off, and the new cells need them on to be given their places.
    for (const auto* grid : {&lgridLayout, &rgridLayout}) {
        if (platform::ui::LayoutGroup* layout = grid->Get()) {
            layout->SetEnabled(true);
        }
    }
}

void MakeupSuitCollectEffect::ShowProgress() {
    if (platform::ui::Text* text = process.Get()) {
        text->SetText(fmt::format("{}/{}", getedNum, curSuitItemsNum));
    }
}

void MakeupSuitCollectEffect::ShowButtons(bool complete) {
    SetActive(buttonContinue, complete);
    SetActive(buttonGlamRoom, complete);
    SetActive(buttonNotEnoughContinue, !complete);
}

std::vector<ItemCollectEffect*> MakeupSuitCollectEffect::Show(const cfg::PBKxMakeUpSuit& suit,
                                                              const std::vector<const cfg::PBItem*>& pieces) {
    ResetData();
    suitId = suit.id();
    // A cell that flew off has destroyed itself, so some of these references may be empty by now.
    for (const auto& item : _items) {
        platform::Destroy(item.Get());
    }
    _items.clear();

    // This is a reference, not a copy: TryToConvert in the loop below adds pieces to the same map.
    // The count has to be taken before that loop, or new pieces would be counted as owned and then
    // again on arrival.
    const auto& owned = CommonRewardPopPanel::makeupPlayerPropCache;
    curSuitItemsNum = suit.items_size();
    getedNum = static_cast<int32_t>(std::count_if(suit.items().begin(), suit.items().end(), [&owned](int32_t id) {
        if (!owned) {
            return false;
        }
        const auto found = owned->find(id);
        return found != owned->end() && found->second > 0;
    }));
    getedNum = std::clamp(getedNum, 0, curSuitItemsNum);
    ShowProgress();
    if (platform::ui::Slider* bar = slider.Get()) {
        // Sets the start without telling the slider's listeners. With 2 of 5 pieces owned the text
        // reads 2/5 and the bar stands at 0.4; a suit without pieces gives 0 instead of dividing
        // by zero.
        bar->SetValueWithoutNotify(curSuitItemsNum > 0 ? static_cast<float>(getedNum) / curSuitItemsNum : 0.0f);
    }
    if (platform::ui::Text* name = suitName.Get()) {
        name->SetText(Localize(suit.name()));
    }

    std::vector<ItemCollectEffect*> effects;
    std::vector<int32_t> newIds;
    GameObject* templ = itemTemplate.Get();
    for (size_t i = 0; i < pieces.size() && templ != nullptr; ++i) {
        // 1st, 3rd, ... on the left; 2nd, 4th, ... on the right.
        platform::ui::LayoutGroup* grid = (i % 2 == 0 ? lgridLayout : rgridLayout).Get();
        GameObject* parent = grid != nullptr ? grid->GetGameObject() : GetGameObject();
        GameObject* cell = platform::ui::Instantiate(*templ, parent);
        if (cell == nullptr) {
            continue;
        }
        const int32_t pieceId = pieces[i]->id();
        if (auto* view = cell->GetComponent<CommonRewardItem>()) {
            view->SetData(pieceId, 1, false);
            // Each cell stands for a single piece, so both count displays are hidden.
            SetActive(view->countRoot, false);
            if (auto* count = view->goldCount.Get()) {
                count->GetGameObject()->SetActive(false);
            }
        }
        _items.emplace_back(cell);
        cell->SetActive(true);
        auto* effect = cell->AddComponent<ItemCollectEffect>();
        // Uses the make-up copy of the snapshot because the general one may already include this
        // piece, which would then convert as a duplicate.
        effect->Init(pieceId, 1, ItemCollectEffect::kDelay, &CommonRewardPopPanel::makeupPlayerPropCache);
        effect->TryToConvert();
        // A converted piece was owned already, so it must not raise the progress: it gets no
        // callback and stays out of newIds.
        if (!effect->Converted()) {
            // Without a slider the target is null and the piece flies to the fixed offset, but its
            // arrival is still counted. The callback holds `this`, so the panel must outlive the
            // flights.
            effect->SetFlyTarget(slider.Get() != nullptr ? platform::ui::Transform::Of(slider->GetGameObject())
                                                         : nullptr,
                                 [this](ItemCollectEffect* arrived) { FlyAnimaFinish(arrived); });
            newIds.push_back(pieceId);
        }
        effects.push_back(effect);
    }

    // Complete when every piece is owned before or among the new ones. (Counting new pieces on top of the
    // owned ones would call a suit incomplete when a piece owned before is granted again.)
    suitCompelete = std::all_of(suit.items().begin(), suit.items().end(), [&](int32_t id) {
        // The snapshot now also holds the convertible pieces added by the loop; newIds covers
        // those TryToConvert does not record. In a suit of 1, 2 and 3 with 1 and 2 owned, gaining
        // 3 completes it, while gaining a convertible 2 again does not.
        const bool ownedBefore = owned && owned->contains(id) && owned->at(id) > 0;
        return ownedBefore || std::find(newIds.begin(), newIds.end(), id) != newIds.end();
    });

    GetGameObject()->SetActive(true);
    ShowButtons(suitCompelete);
    StartRoutine(GridRoutine());
    return effects;
}

platform::Routine MakeupSuitCollectEffect::GridRoutine() {
    // The grids get one frame to place the new cells before they are switched off; without it the
    // cells could stay unplaced.
    co_await platform::NextFrame{};
    // The pieces keep the places the grids gave them while they fly off.
    for (const auto* grid : {&lgridLayout, &rgridLayout}) {
        if (platform::ui::LayoutGroup* layout = grid->Get()) {
            layout->SetEnabled(false);
        }
    }
    co_await platform::Seconds{0.6};
}

// Counts one step per call, whichever piece arrived. At 4 of 5 the text changes to 5/5 at once
// while the bar glides to 1.0 over kProgressSeconds; a further call stays at 5.
void MakeupSuitCollectEffect::FlyAnimaFinish(ItemCollectEffect*) {
    getedNum = std::clamp(getedNum + 1, 0, curSuitItemsNum);
    ShowProgress();
    if (platform::ui::Slider* bar = slider.Get()) {
        const float value = curSuitItemsNum > 0 ? static_cast<float>(getedNum) / curSuitItemsNum : 0.0f;
        platform::ui::Tweens::DOValue(bar, value, kProgressSeconds);
    }
}

void MakeupSuitCollectEffect::Fade() {
    if (auto* animation = GetGameObject()->GetComponent<platform::ui::Animation>()) {
        animation->SetEnabled(true);
        animation->Play(kCloseClip);
    }
    // Goes by the running count, so arrivals must be reported before this call: at 4 of 5 it
    // offers only the plain continue.
    ShowButtons(curSuitItemsNum == getedNum);
}

void MakeupSuitCollectEffect::ShowCompeleteFx(bool on) {
    SetActive(completeFx, on);
}

void MakeupSuitCollectEffect::ShowGainFx(bool on) {
    SetActive(gainFx, on);
}

// Turning the object off first restarts the effect when it is still on from the previous burst.
void MakeupSuitCollectEffect::ShowFireFx() {
    SetActive(showGetFx, false);
    SetActive(showGetFx, true);
}

// Only hides the panel; remaining cells are kept until the next Show destroys them.
void MakeupSuitCollectEffect::Close() {
    GetGameObject()->SetActive(false);
}

} // namespace orvel::ui
