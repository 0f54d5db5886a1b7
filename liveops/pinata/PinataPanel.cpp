/*
 * Fills the pinata panel from the controller and runs the two-step claim on it. OnClaim only
 * brings out the closed pinata and its break button; OnBreak then starts the DisplayReward
 * routine, which fades the picture, has the controller grant the stage and refills the panel.
 * RefreshRewardItems does the filling on open, on claim and after a break, and takes its geometry
 * from LayoutPinataTrack, which touches no UI. From the tap on the break button to the end of the
 * routine `m_breaking` is set, and both OnClaim and OnBreak turn away further taps.
 */
#include "liveops/pinata/PinataPanel.h"

#include "platform/core/CompilerWarnings.h"
#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/ui/layout/RectTransform.h"
#include "platform/ui/prefab/ComponentRegistry.h"
#include "platform/ui/prefab/Instantiate.h"
#include "platform/ui/widgets/Button.h"
#include "platform/ui/widgets/Image.h"
#include "platform/ui/widgets/Slider.h"
#include "platform/ui/widgets/Text.h"
#include "player/PlayerData.h"
#include "ui/framework/ClaimReward.h"
#include "ui/framework/GameLogic.h"
#include "ui/framework/PanelText.h"
#include "ui/framework/UIManager.h"
#include "ui/framework/WidgetRefs.h"
#include "ui/framework/loaders/SpriteLoader.h"
#include "ui/framework/popups/ViewManager.h"
#include "ui/framework/popups/ViewManagerInstall.h"
#include "ui/framework/seams/UIServices.h"
#include "ui/framework/tooltip/TooltipManager.h"
#include "ui/level/start/UIMatch3StartPanel.h"

#include <fmt/format.h>

#include <algorithm>
#include <stdexcept>

namespace orvel::liveops::pinata {

namespace {

using platform::GameObject;
using ui::SetActive;

constexpr std::string_view kIconFolder = "UI/";
// Keep this below kEffectSeconds: the routine waits only that long before it goes on to the
// reward, so a longer fade would still be running then.
constexpr float kFadeSeconds = 0.2f;
constexpr float kEffectSeconds = 0.5f;

// An empty name loads nothing, so the loader keeps the picture it had.
void LoadIcon(const platform::ObjectRef<ui::SpriteLoader>& loader, const std::string& name) {
    if (ui::SpriteLoader* icon = loader.Get(); icon != nullptr && !name.empty()) {
        icon->Load(std::string(kIconFolder) + name);
    }
}

// Fades an object's picture out over the break, or back at once.
void FadeImage(GameObject* object, bool shown) {
    auto* image = object != nullptr ? object->GetComponent<platform::ui::Image>() : nullptr;
    if (image != nullptr) {
        // Only the alpha changes. Hiding takes kFadeSeconds, while coming back takes no time, so
        // the next pinata starts fully visible.
        image->CrossFadeTint(shown ? platform::ui::Color::White() : platform::ui::Color{1.0f, 1.0f, 1.0f, 0.0f},
                             shown ? 0.0f : kFadeSeconds);
    }
}

// The stages' ids and counts for a reward tooltip.
void ShowContents(const std::vector<schema::config::ItemCount>& contents, GameObject* root, int offsetX,
                  const std::string& title) {
    ui::TooltipManager* tooltips = ui::TooltipManager::Instance();
    if (tooltips == nullptr || root == nullptr) {
        return;
    }
    // The tooltip takes two parallel lists: the count at an index belongs to the id at the same
    // index, so both must be filled together.
    std::vector<int> ids;
    std::vector<int> nums;
    for (const schema::config::ItemCount& item : contents) {
        ids.push_back(item.itemId);
        nums.push_back(item.count);
    }
    tooltips->DisplayTooltip(std::move(ids), std::move(nums), root, 3, offsetX, 100, 0, 1.0f, title);
}

} // namespace

// Turns counts into positions on the bar. With step 1 stages at 10, 30 and 60 and a maximum of
// 700, the span is 10 + 60 = 70 and the markers stand at 100, 300 and 600. With step 2 stages at
// 100 and 160, the base is 60, the span 100 and the markers stand at 280 and 700.
PinataTrackLayout LayoutPinataTrack(const cfg::PBEVPinataConfig& stages, int32_t step, int32_t score, float maximum) {
    PinataTrackLayout layout;
    std::vector<const cfg::ActivityPinataConfig*> current;
    int32_t lastOfFirst = 0;
    for (const cfg::ActivityPinataConfig& stage : stages.stages()) {
        if (stage.step() == 1) {
            // Overwritten by each step 1 row, so the last one in table order wins. The rows have
            // to be in rising order for this to be the top count of step 1.
            lastOfFirst = stage.collectnum();
        }
        if (stage.step() == step) {
            current.push_back(&stage);
        }
    }
    // A step without stages gives an empty track; front() and back() below need at least one
    // entry.
    if (current.empty()) {
        return layout;
    }
    const int32_t base = step == 1 ? 0 : lastOfFirst;
    const int32_t extra = step == 1 ? current.front()->collectnum() : 0;
    // The first operand is widened so that the whole sum is done in 64 bits.
    const int64_t span = static_cast<int64_t>(extra) + current.back()->collectnum() - base;
    const auto at = [&](int64_t value) {
        // An empty span, such as a single later stage whose count equals the base, would divide by
        // zero; its marker goes to the end of the bar instead.
        return span > 0 ? maximum * static_cast<float>(value - base) / static_cast<float>(span) : maximum;
    };
    for (size_t i = 0; i < current.size(); ++i) {
        layout.markers.push_back(at(current[i]->collectnum()));
        // The last match stays, which is the highest reached stage as long as the counts rise.
        if (score >= current[i]->collectnum()) {
            layout.reached = static_cast<int>(i);
        }
    }
    // With the last stage reached the bar is full, even in step 1 where that marker stands short
    // of the end: in the example above a score of 60 gives 700, not 600.
    if (layout.reached == static_cast<int>(current.size()) - 1) {
        layout.value = maximum;
    } else if (score != 0) {
        // The clamp matters in a later step, where a score below the base would give a negative
        // position.
        layout.value = std::clamp(at(score), 0.0f, maximum);
    }
    return layout;
}

int32_t PinataCurrentStep(const PinataControler& pinata) {
    // A reached stage comes before the next one, so a player whose score has already passed step 1
    // stays on it until its last reward is claimed.
    if (const cfg::ActivityPinataConfig* open = pinata.GetUnTakenReward()) {
        return open->step();
    }
    if (const cfg::ActivityPinataConfig* next = pinata.GetNextReward()) {
        return next->step();
    }
    return 2;
}

// ===== a stage marker =====

void PinataRewardItem::RegisterType() {
    platform::ui::ComponentRegistry::Register<PinataRewardItem>("PinataRewardItem", "UIWidget");
}

void PinataRewardItem::InitUIRefs() {
    // SetData calls this on each fill; the flag keeps the lookups and the button binding to a
    // single pass.
    if (m_IsInit) {
        return;
    }
    m_IsInit = true;
    valueText = GetUIRef<platform::ui::Text>("valueText");
    iconLoader = GetUIRef<ui::SpriteLoader>("iconLoader");
    // The first entry spells out std::pair so that the list's type can be deduced. The object
    // named "recved" goes into `recvedMark`, because `recved` is the claimed flag.
    for (auto [name, ref] :
         {std::pair{"canRecvFx", &canRecvFx}, {"line", &line}, {"detailRoot", &detailRoot}, {"recved", &recvedMark}}) {
        *ref = ui::RefObject(*this, name);
    }
    BindButton("btn", [this] { OnClick(); });
}

void PinataRewardItem::SetData(const cfg::ActivityPinataConfig& config, PinataControler& pinata) {
    InitUIRefs();
    // Both are kept as plain pointers and read again by RefreshStatus and OnClick, so the row and
    // the controller have to outlive their use by this marker.
    itemData = &config;
    m_pinata = &pinata;
    ui::SetText(valueText, fmt::format("{}", config.collectnum()));
    LoadIcon(iconLoader, config.iconnormal());
    RefreshStatus();
}

void PinataRewardItem::RefreshStatus() {
    if (itemData == nullptr || m_pinata == nullptr) {
        return;
    }
    recved = m_pinata->IsStageTaken(*itemData);
    finish = m_pinata->Scores() >= itemData->collectnum();
    // The effect marks a stage that can be claimed now: for a stage at 30 it is off at score 20,
    // on at 45, and off again once the stage is claimed.
    SetActive(canRecvFx, finish && !recved);
    SetActive(recvedMark, recved);
}

void PinataRewardItem::OnClick() {
    if (itemData == nullptr || m_pinata == nullptr) {
        return;
    }
    // Without resolvable contents the tap shows no tooltip.
    if (const auto contents = m_pinata->RewardContents(*itemData)) {
        ShowContents(*contents, detailRoot.Get(), 247, ui::Match3Text("UI_activity_pinata_rewardtips1"));
    }
}

// ===== the panel =====

void PinataPanel::RegisterTypes() {
    platform::ui::ComponentRegistry::Register<PinataPanel>(std::string(kClassName), "UIBase");
    // The marker type goes with the panel: RefreshRewardItems looks for a PinataRewardItem on each
    // copy of the template.
    PinataRewardItem::RegisterType();
}

// Looked up anew at each use and never stored. It is null without a player, so callers check
// before they read.
PinataControler* PinataPanel::Controller() {
    player::PlayerData* player = ui::UIServices::Player();
    return player != nullptr ? PinataControler::Of(*player) : nullptr;
}

void PinataPanel::InitUIRefs() {
    if (m_IsInit) {
        return;
    }
    m_IsInit = true;
    BgTitle = GetUIRef<platform::ui::Text>("BgTitle");
    BgDesc = GetUIRef<platform::ui::Text>("BgDesc");
    rewardslider = GetUIRef<platform::ui::Slider>("rewardslider");
    // The break button is held twice: here as a Button to switch its taps on and off, and below as
    // an object to show and hide it.
    breakBtnButton = GetUIRef<platform::ui::Button>("breakBtn");
    rewardItem = GetUIRef<PinataRewardItem>("rewardItem");
    pinataimg = GetUIRef<ui::SpriteLoader>("pinataimg");
    bodypinata = GetUIRef<ui::SpriteLoader>("bodypinata");
    for (auto [name, ref] : {std::pair{"playButton", &playButton},
                             {"rewardRoot", &rewardRoot},
                             {"breakBtn", &breakBtn},
                             {"claimBtn", &claimBtn},
                             {"finish", &finish},
                             {"timer", &timer},
                             {"effectRoot", &effectRoot},
                             {"rope", &rope},
                             {"extraLevelTip", &extraLevelTip}}) {
        *ref = ui::RefObject(*this, name);
    }
    BindButton("closeBtn", [this] { Close(); });
    // The claim and the play button come back where the reward pop-up was: they wait out the guard.
    BindButton("claimBtn", m_afterReward.Guarded(*this, [this] { OnClaim(); }));
    BindButton("breakBtn", [this] { OnBreak(); });
    BindButton("playButton", m_afterReward.Guarded(*this, [this] { OnPlay(); }));
    BindButton("extraLevelTip", [this] { OnClickNextStageTip(); });
}

void PinataPanel::OnOpen() {
    UIBase::OnOpen();
    InitUIRefs();
    ui::SetKey(BgTitle, "UI_activity_pinata_title");
    // RefreshRewardItems only ever switches `finish` on and leaves the break button and the pinata
    // picture alone, so all three are reset before the first fill.
    SetActive(breakBtn, false);
    SetActive(finish, false);
    SetActive(pinataimg, false);
    RefreshRewardItems();
    // Whichever way the panel was opened, its entry as the activity's opening pop-up is withdrawn
    // from the view manager.
    if (ui::ViewManager* views = ui::ViewManagerInstall::Current()) {
        views->UnregisterFromView(ui::ViewSourceType::Pinata, ui::ViewType::ActivityOpen);
    }
}

int32_t PinataPanel::GetCurrentStep() const {
    const PinataControler* pinata = Controller();
    return pinata != nullptr ? PinataCurrentStep(*pinata) : 2;
}

float PinataPanel::BarValue() const {
    const platform::ui::Slider* bar = rewardslider.Get();
    return bar != nullptr ? bar->GetValue() : 0.0f;
}

void PinataPanel::RefreshRewardItems() {
    PinataControler* pinata = Controller();
    const cfg::PBEVPinataConfig* stages = pinata != nullptr ? pinata->Stages() : nullptr;
    // No controller, no stage table or an empty one: the panel shows the event as over and stops
    // before anything that needs a stage.
    if (stages == nullptr || stages->stages().empty()) {
        platform::log::Info("[Pinata] the panel opened without a running pinata");
        if (PinataRewardItem* templ = rewardItem.Get()) {
            templ->GetGameObject()->SetActive(false);
        }
        SetActive(claimBtn, false);
        SetActive(extraLevelTip, false);
        SetActive(finish, true);
        SetActive(timer, false);
        ui::SetKey(BgDesc, "UI_activity_pinata_over");
        return;
    }
    const int32_t step = PinataCurrentStep(*pinata);
    const auto* root = rewardRoot.Get();
    const auto* rootRect = root != nullptr ? root->GetComponent<platform::ui::RectTransform>() : nullptr;
    // The bar's range and the markers' x both come from the width of `rewardRoot`, which keeps the
    // fill and the markers in the same unit.
    const float maximum = rootRect != nullptr ? rootRect->GetRect().width : 0.0f;
    const PinataTrackLayout layout = LayoutPinataTrack(*stages, step, pinata->Scores(), maximum);
    // The pool never shrinks, so all markers are hidden first. When a step with three stages gives
    // way to one with two, the third marker stays hidden.
    for (PinataRewardItem* marker : pool) {
        marker->GetGameObject()->SetActive(false);
    }
    SetActive(extraLevelTip, step == 1);
    if (PinataRewardItem* templ = rewardItem.Get()) {
        templ->GetGameObject()->SetActive(false);
    }
    // Counts only the stages of this step, the same filter LayoutPinataTrack uses, so `index` fits
    // both the pool and `layout.markers`.
    size_t index = 0;
    for (const cfg::ActivityPinataConfig& stage : stages->stages()) {
        if (stage.step() != step) {
            continue;
        }
        // A copy is made only when the pool has run out; later fills reuse the markers.
        if (index == pool.size()) {
            PinataRewardItem* templ = rewardItem.Get();
            GameObject* copy = templ != nullptr && rewardRoot.Get() != nullptr
                                   ? platform::ui::Instantiate(*templ->GetGameObject(), rewardRoot.Get())
                                   : nullptr;
            auto* marker = copy != nullptr ? copy->GetComponent<PinataRewardItem>() : nullptr;
            if (marker == nullptr) {
                platform::log::Error("[Pinata] the marker template has no PinataRewardItem");
                // Ends the marker loop only; the bar, the texts and the buttons below are still
                // filled.
                break;
            }
            copy->SetName(fmt::format("rewardItem_{}", index));
            pool.push_back(marker);
        }
        PinataRewardItem* marker = pool[index];
        if (auto* rect = marker->GetGameObject()->GetComponent<platform::ui::RectTransform>()) {
            rect->SetLocalScale({1.0f, 1.0f, 1.0f});
            rect->SetAnchoredPosition({layout.markers[index], 0.0f});
        }
        marker->SetData(stage, *pinata);
        // A claimed stage hides its marker but still uses up its index, so the others keep their
        // places.
        marker->GetGameObject()->SetActive(!pinata->IsStageTaken(stage));
        ++index;
    }
    if (platform::ui::Slider* bar = rewardslider.Get()) {
        // At least 1, so the slider keeps a real range when the root is missing or has no width.
        bar->SetMaxValue(std::max(maximum, 1.0f));
        bar->SetValue(layout.value);
    }
    // Without a next stage the body keeps the picture it already shows.
    if (const cfg::ActivityPinataConfig* next = pinata->GetNextReward()) {
        LoadIcon(bodypinata, next->iconopen());
    }
    // Claiming goes before playing: the two buttons are never shown together.
    if (pinata->GetUnTakenReward() != nullptr) {
        SetActive(claimBtn, true);
        SetActive(playButton, false);
        ui::SetKey(BgDesc, "UI_activity_pinata_rewardDesc");
    } else {
        SetActive(claimBtn, false);
        SetActive(playButton, true);
        const cfg::ActivityPinataConfig* next = pinata->GetNextReward();
        // With the next stage at 60 and a score of 45 the text asks for 15 more points.
        const int32_t need = next != nullptr ? std::max(next->collectnum() - pinata->Scores(), 0) : 0;
        ui::SetKeyWithVariables(BgDesc, "UI_activity_pinata_progressDesc", {{"num", need}});
    }
    if (pinata->IsFinished()) {
        SetActive(finish, true);
        SetActive(timer, false);
    }
    // Has to come last, since it overrides the buttons and the description set above.
    if (pinata->IsAllRewardTaken()) {
        SetActive(finish, true);
        SetActive(timer, false);
        SetActive(claimBtn, false);
        SetActive(playButton, false);
        ui::SetKey(BgDesc, "UI_activity_pinata_clear");
    }
}

void PinataPanel::OnClickNextStageTip() {
    PinataControler* pinata = Controller();
    const cfg::ActivityPinataConfig* last = pinata != nullptr ? pinata->GetLastReward() : nullptr;
    ui::TooltipManager* tooltips = ui::TooltipManager::Instance();
    if (last == nullptr || tooltips == nullptr) {
        return;
    }
    // Shows the last stage's item itself with its count, whereas a marker's tooltip lists what its
    // bundle contains.
    tooltips->DisplayTooltip({last->itemtype()}, {last->itemnum()}, extraLevelTip.Get(), 3, 300, 100, 0, 1.0f,
                             ui::Match3Text("UI_NewStage_Tips"));
}

// Grants nothing yet: the stage is looked up again and claimed only after the break.
void PinataPanel::OnClaim() {
    PinataControler* pinata = Controller();
    const cfg::ActivityPinataConfig* open = pinata != nullptr ? pinata->GetUnTakenReward() : nullptr;
    if (open == nullptr || m_breaking) {
        return;
    }
    SetActive(pinataimg, true);
    LoadIcon(pinataimg, open->iconopen());
    SetActive(breakBtn, true);
    if (platform::ui::Button* button = breakBtnButton.Get()) {
        // OnBreak switches the button off at each tap, so it is switched on again for the next
        // pinata.
        button->SetInteractable(true);
    }
    RefreshRewardItems();
}

void PinataPanel::OnBreak() {
    if (m_breaking) {
        return;
    }
    if (platform::ui::Button* button = breakBtnButton.Get()) {
        button->SetInteractable(false);
    }
    PinataControler* pinata = Controller();
    const cfg::ActivityPinataConfig* open = pinata != nullptr ? pinata->GetUnTakenReward() : nullptr;
    // A stage whose contents cannot be resolved is not broken: the break button goes away and the
    // stage stays unclaimed.
    if (open == nullptr || !pinata->RewardContents(*open)) {
        SetActive(breakBtn, false);
        return;
    }
    // Set before the start, because the routine clears the flag itself, and with no effect and no
    // pop-up it gets there without a single wait.
    m_breaking = true;
    StartRoutine(DisplayReward(*open));
}

// The stage is taken by value: the copy lives in the coroutine's frame, so it stays valid across
// the waits whatever happens to the controller's table. The claim callback below refers to that
// copy.
platform::Routine PinataPanel::DisplayReward(cfg::ActivityPinataConfig config) {
    if (!config.effect().empty()) {
        FadeImage(rope.Get(), false);
        FadeImage(pinataimg.Get() != nullptr ? pinataimg.Get()->GetGameObject() : nullptr, false);
        // The fade takes 0.2 s of this 0.5 s wait, which leaves the picture gone for about 0.3 s
        // before the reward.
        co_await platform::Seconds{kEffectSeconds};
    }
    // The controller grants the stage and records it claimed in one save; the pop-up only shows it.
    PinataControler* pinata = Controller();
    if (pinata != nullptr && ui::GameLogic::HasFlow(typeid(ui::ClaimReward))) {
        // The close callback may run when the panel is already gone, so it holds a checked
        // reference instead of `this`.
        const platform::ObjectRef<PinataPanel> self(this);
        ui::ClaimReward::OpenParam shown{.TitleKey = "UI_pinataReward", .CloseCallBack = [self] {
                                             if (PinataPanel* panel = self.Get()) {
                                                 panel->m_afterReward.Arm(panel->GetTime());
                                             }
                                         }};
        if (const auto contents = pinata->RewardContents(config)) {
            shown.Rewards = schema::config::ItemPairs(*contents);
        }
        platform::Task<void> claim =
            ui::GameLogic::GetFlow<ui::ClaimReward>().ShowGranted(std::move(shown), [pinata, &config] {
                const auto granted = pinata->ClaimStage(config);
                if (!granted || granted->empty()) {
                    throw std::runtime_error("nothing granted to show"); // no pop-up
                }
            });
        // Only completion is polled and the task's outcome is not read. `claim` stays in the frame
        // until then, so the captured reference holds.
        co_await platform::Until{[&claim] { return claim.IsCompleted(); }};
    } else if (pinata != nullptr) {
        // Without the pop-up flow the stage is still granted, just with nothing shown.
        pinata->ClaimStage(config);
    }
    m_breaking = false;
    SetActive(breakBtn, false);
    // Hidden before its tint is restored below, so the broken pinata does not flash up again.
    SetActive(pinataimg, false);
    FadeImage(rope.Get(), true);
    FadeImage(pinataimg.Get() != nullptr ? pinataimg.Get()->GetGameObject() : nullptr, true);
    // Moves the panel on to what the claim has changed: another open stage, the next step or the
    // finished state.
    RefreshRewardItems();
    ORVEL_GCC12_SUBOBJECT_LINKAGE_BEGIN
}
ORVEL_WARNINGS_END

void PinataPanel::OnPlay() {
    if (ui::UIManager* panels = Manager()) {
        panels->CloseAll();
    }
    // Entered after CloseAll, so that closing the open panels cannot take the start panel with
    // them.
    ui::level::UIMatch3StartPanel::Enter();
}

} // namespace orvel::liveops::pinata
