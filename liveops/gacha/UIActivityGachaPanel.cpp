/*
 * Shows the gacha machine, its prize table, the result of a draw and a rules page. A press on a
 * draw button goes to StartDraw, which lets the controller settle the whole draw and then starts
 * PlayShow, a coroutine that only displays what has already been granted. The two share canGacha:
 * it goes false after a successful draw and true when the show ends, and meanwhile neither a new
 * draw nor closing the result is possible. RefreshButtons works out which buttons show from the
 * controller's state and from whether the result is up, so it has to run after either changes.
 * Update keeps the free-draw countdown moving and switches to the free button when its time comes.
 */
#include "liveops/gacha/UIActivityGachaPanel.h"

#include "analytics/records/LiveOpsEvents.h"
#include "liveops/activity/DrawRowLayout.h"
#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/core/Time.h"
#include "platform/l10n/LocalizedString.h"
#include "platform/ui/animation/Animation.h"
#include "platform/ui/input/WindowPosition.h"
#include "platform/ui/layout/RectTransform.h"
#include "platform/ui/prefab/ComponentRegistry.h"
#include "platform/ui/prefab/Instantiate.h"
#include "platform/ui/widgets/Text.h"
#include "player/PlayerData.h"
#include "shop/mall/UIKxMall.h"
#include "ui/framework/UIManager.h"
#include "ui/framework/WidgetRefs.h"
#include "ui/framework/loaders/SpriteLoader.h"
#include "ui/framework/reward/CommonRewardItem.h"
#include "ui/framework/seams/UIServices.h"
#include "ui/framework/widgets/ThemeIconWidget.h"

#include <fmt/format.h>

#include <algorithm>

namespace orvel::liveops::gacha {

namespace {

using platform::GameObject;

// A null reference is skipped, so callers need no check of their own.
void Show(const platform::ObjectRef<GameObject>& object, bool on) {
    if (GameObject* o = object.Get()) {
        o->SetActive(on);
    }
}

void Write(const platform::ObjectRef<platform::ui::Text>& text, std::string value) {
    if (platform::ui::Text* t = text.Get()) {
        t->SetText(std::move(value));
    }
}

// "hh:mm:ss" of the day part of a span, as the free countdown shows it.
std::string DayPartText(int64_t seconds) {
    // A negative span counts as 0 and whole days are dropped: 90061 seconds leave 3661, which
    // reads "01:01:01".
    seconds = std::max<int64_t>(0, seconds) % 86400;
    return fmt::format("{:02}:{:02}:{:02}", seconds / 3600, seconds % 3600 / 60, seconds % 60);
}

// A listed object, or the object of a listed component (a button is listed once, as its Button).
} // namespace

// ===== a row of the prize table =====

void UIGachaRewardItemWidget::RegisterType() {
    platform::ui::ComponentRegistry::Register<UIGachaRewardItemWidget>("UIGachaRewardItemWidget", "UIWidget");
}

void UIGachaRewardItemWidget::InitUIRefs() {
    // SetData and Refresh both call this, so whichever comes first does the lookups and later
    // calls return here.
    if (m_IsInit) {
        return;
    }
    m_IsInit = true;
    IconLoader = GetUIRef<ui::SpriteLoader>("IconLoader");
    NumberLabel = GetUIRef<platform::ui::Text>("NumberLabel");
    buytimesLabel = GetUIRef<platform::ui::Text>("buytimesLabel");
    normalBg = GetUIRef<GameObject>("normalBg");
    makeupBg = GetUIRef<GameObject>("makeupBg");
    soldOut = GetUIRef<GameObject>("soldOut");
}

// Sets what stays the same for a prize, its icon and background, and leaves the numbers to
// Refresh, which PlayShow calls again after each draw.
void UIGachaRewardItemWidget::SetData(const GachaItemData& item) {
    InitUIRefs();
    if (ui::SpriteLoader* icon = IconLoader.Get()) {
        icon->Load(item.id, ui::SpriteLoader::EIconSize::Size190);
    }
    // Exactly one background shows: rare 0 or 1 takes normalBg, 2 and up takes makeupBg.
    Show(normalBg, item.rare <= 1);
    Show(makeupBg, item.rare > 1);
    Refresh(item);
}

void UIGachaRewardItemWidget::Refresh(const GachaItemData& item) {
    InitUIRefs();
    // The item stays with the row because PlayShow later reads its key to find the same prize in
    // the controller's updated list.
    data = item;
    Write(NumberLabel, fmt::format("x{}", item.uintNums));
    Write(buytimesLabel, fmt::format("x{}", item.canbuyTimes));
    // At 0 draws left the "x0" label is hidden and the soldOut mark below takes over.
    if (platform::ui::Text* left = buytimesLabel.Get()) {
        left->GetGameObject()->SetActive(item.canbuyTimes > 0);
    }
    Show(soldOut, item.canbuyTimes == 0);
}

// ===== the panel =====

void UIActivityGachaPanel::RegisterTypes() {
    platform::ui::ComponentRegistry::Register<UIActivityGachaPanel>(std::string(kClassName), "UIBase");
    platform::ui::ComponentRegistry::Register<UIGachaInfo>("UIGachaInfo", "UIBase");
    UIGachaRewardItemWidget::RegisterType();
    // PlayShow looks for a CommonRewardItem on every prize cell it creates, so that type is
    // registered together with the panel.
    ui::CommonRewardItem::RegisterType();
}

// The controller is looked up on each call instead of being kept; the result is null without a
// player, and callers have to test for it.
GachaController* UIActivityGachaPanel::Controller() {
    player::PlayerData* player = ui::UIServices::Player();
    return player != nullptr ? GachaController::Of(*player) : nullptr;
}

void UIActivityGachaPanel::InitUIRefs() {
    if (m_IsInit) {
        return;
    }
    m_IsInit = true;
    // Each name is paired with the address of the member it fills, so a further reference needs
    // only one more entry. The first entry spells out std::pair because the list's element type is
    // deduced from it.
    for (auto [name, ref] : {std::pair{"tenBtn", &tenBtn},
                             {"oneBtn", &oneBtn},
                             {"freeBtn", &freeBtn},
                             {"rewardRoot", &rewardRoot},
                             {"detailOpen", &detailOpen},
                             {"detailClose", &detailClose},
                             {"soldout", &soldout},
                             {"tenBtnGray", &tenBtnGray},
                             {"tenBtnRoot", &tenBtnRoot},
                             {"freeTimeTipsText", &freeTimeTipsText},
                             {"explain_RTL", &explain_RTL},
                             {"uireward", &uireward},
                             {"popRewardRoot", &popRewardRoot},
                             {"popRewardItem", &popRewardItem},
                             {"closerewardPanelBtn", &closerewardPanelBtn},
                             {"continueText", &continueText},
                             {"continueRect", &continueRect},
                             {"oneMore", &oneMore},
                             {"oneMoreTen", &oneMoreTen},
                             {"rewarditemRoot", &rewarditemRoot}}) {
        *ref = ui::RefObject(*this, name);
    }
    for (auto [name, ref] : {std::pair{"onCostNum", &onCostNum},
                             {"tenCostNum", &tenCostNum},
                             {"onemoreOneCost", &onemoreOneCost},
                             {"onemoretenCost", &onemoretenCost},
                             {"freetime", &freetime}}) {
        *ref = GetUIRef<platform::ui::Text>(name);
    }
    rewarditem = GetUIRef<UIGachaRewardItemWidget>("rewarditem");
    roleLoader = GetUIRef<ui::SpriteLoader>("roleLoader");
    themeLoader = GetUIRef<ui::ThemeIconWidget>("themeLoader");
    rareSprite = GetUIRef<ui::SpriteLoader>("rareSprite");
    ballRareSprite = GetUIRef<ui::SpriteLoader>("ballRareSprite");
    animation = GetUIRef<platform::ui::Animation>("animation");

    BindButton("closeBtn", [this] { Close(); });
    // The machine's draw buttons come back where the result's continue was: they wait out the guard.
    BindButton("freeBtn", m_paidTaps.Guarded(*this, [this] { OnFreeClick(); }));
    BindButton("oneBtn", m_paidTaps.Guarded(*this, [this] { OnOneClick(); }));
    BindButton("tenBtn", m_paidTaps.Guarded(*this, [this] { OnTenClick(); }));
    BindButton("oneMoreBtn", [this] {
        if (canGacha) {
            HideShow();
            OnOneClick();
        }
    });
    BindButton("oneMoreTenBtn", [this] {
        if (canGacha) {
            HideShow();
            OnTenClick();
        }
    });
    // Both ways of closing the result wait for canGacha. A tap during the show is ignored;
    // otherwise the result would vanish while PlayShow is still filling it.
    for (const char* close : {"closerewardPanelBtn", "blackBtn"}) {
        BindButton(close, [this] {
            if (canGacha) {
                HideShow();
            }
        });
    }
    BindButton("detailOpen", [this] {
        Show(rewardRoot, true);
        Show(detailOpen, false);
        Show(detailClose, true);
    });
    BindButton("detailClose", [this] {
        Show(rewardRoot, false);
        Show(detailOpen, true);
        Show(detailClose, false);
    });
    BindButton("infoBtn", [this] {
        if (Manager() != nullptr) {
            Manager()->Push(kInfoName);
        }
    });
}

void UIActivityGachaPanel::OnOpen() {
    UIBase::OnOpen();
    InitUIRefs();
    Show(rewardRoot, false);
    Show(detailClose, false);
    Show(uireward, false);
    m_reportFrames = kReportAfterFrames;
    GachaController* gacha = Controller();
    const cfg::PBGachaEventItem* config = gacha != nullptr ? gacha->GlobalConfig() : nullptr;
    // Nothing below can work without the config, so prices, theme and prize rows are left out and
    // only the buttons are brought up to date.
    if (config == nullptr) {
        platform::log::Info("[Gacha] the panel opened without a running gacha");
        RefreshButtons();
        return;
    }
    // Has to come before the buttons and rows are set up, as both read the stock this call
    // rebuilds.
    gacha->RefreshStock();
    if (ui::SpriteLoader* role = roleLoader.Get(); role != nullptr && !config->gacharewardpic().empty()) {
        role->Load("LimitMakeUp/" + config->gacharewardpic());
    }
    if (ui::ThemeIconWidget* themes = themeLoader.Get()) {
        themes->Load({config->theme().data(), static_cast<size_t>(config->theme().size())});
    }
    Write(onCostNum, fmt::format("x{}", gacha->Price(false)));
    Write(onemoreOneCost, fmt::format("x{}", gacha->Price(false)));
    Write(tenCostNum, fmt::format("x{}", gacha->Price(true)));
    Write(onemoretenCost, fmt::format("x{}", gacha->Price(true)));
    Show(explain_RTL, !gacha->IsGachaGetedAllRewards());
    RefreshButtons();
    // Rows are built only while there are none, so opening the same panel again does not add a
    // second set. The template is switched off and serves only to be copied, which is why each
    // copy is switched on by hand.
    if (rewardItems.empty() && rewarditem.Get() != nullptr && rewarditemRoot.Get() != nullptr) {
        rewarditem.Get()->GetGameObject()->SetActive(false);
        for (const GachaItemData& item : gacha->Items()) {
            GameObject* copy = platform::ui::Instantiate(*rewarditem.Get()->GetGameObject(), rewarditemRoot.Get());
            copy->SetActive(true);
            auto* row = copy->GetComponent<UIGachaRewardItemWidget>();
            if (row != nullptr) {
                row->SetData(item);
                rewardItems.push_back(row);
            }
        }
    }
}

void UIActivityGachaPanel::RefreshButtons() {
    GachaController* gacha = Controller();
    const bool config = gacha != nullptr && gacha->GlobalConfig() != nullptr;
    // Written before the countdown is asked for below, because FreeCountdownText reads isFree to
    // decide whether the buttons need another refresh. Update also reads it and stops counting
    // while a free draw waits.
    isFree = config && gacha->CheckFree();
    // Without a running gacha nothing is sold out: a draw tells the player the machine has closed.
    const bool all = config && gacha->IsGachaGetedAllRewards();
    const int left = config ? gacha->GetRewardNum() : 0;
    // While a result shows, the machine's draw buttons under it are not live (a tap to continue must never
    // buy a draw); closing the result refreshes them.
    const bool shown = !ResultShows();
    // The free button stands in for the single one: outside a result and with stock left, exactly
    // one of oneBtn and freeBtn is on.
    Show(oneBtn, shown && !all && !isFree);
    if (platform::ui::Text* text = freetime.Get()) {
        text->GetGameObject()->SetActive(!all && !isFree);
    }
    // The tip goes away together with an empty countdown, for instance before the first free draw
    // was ever taken.
    if (!all && !isFree) {
        const std::string countdown = FreeCountdownText();
        Write(freetime, countdown);
        Show(freeTimeTipsText, !countdown.empty());
    } else {
        Show(freeTimeTipsText, false);
    }
    Show(tenBtn, shown && !all);
    Show(freeBtn, shown && !all && isFree);
    Show(soldout, all);
    // Exactly one of these two is on: 9 draws left gives tenBtnGray, 10 gives tenBtnRoot.
    Show(tenBtnGray, left < 10);
    Show(tenBtnRoot, left > 9);
    // left is also 0 without a running gacha, so config is tested too; otherwise a closed machine
    // would count as an emptied one. Repeated refreshes do no harm, since the controller records
    // the notice once per activity version.
    if (config && left == 0) {
        (void)gacha->TakeClearNotice();
    }
}

// Gives the time until the next free draw, or an empty text when there is nothing to count down
// to. It can also refresh the buttons on the way, so isFree may differ after the call.
std::string UIActivityGachaPanel::FreeCountdownText() {
    GachaController* gacha = Controller();
    const std::optional<int64_t> next = gacha != nullptr ? gacha->NextFreeTimeUnix() : std::nullopt;
    if (!next) {
        return {};
    }
    const int64_t now = gacha->ServerNow();
    if (*next <= now) {
        if (!isFree) {
            RefreshButtons(); // shows the free button; the refresh finds the draw free and asks no countdown
        }
        return {};
    }
    // A free draw due after the activity has ended is not announced: with the end at 1000 and the
    // next draw at 1200 the text is empty, while a draw due exactly at 1000 is still counted down.
    const std::optional<int64_t> end = gacha->EndTimeUnix();
    if (end && *next > *end) {
        return {};
    }
    return DayPartText(*next - now);
}

void UIActivityGachaPanel::Update() {
    // Counts down one per update and reports on the step from 1 to 0; at 0 no report is pending.
    if (m_reportFrames > 0 && --m_reportFrames == 0) {
        ReportShown();
    }
    if (isFree) {
        return;
    }
    // Rewrites the text about once a second. Resetting the timer to 0 drops the part beyond a
    // second, but no error builds up, because the text is worked out from the server time and not
    // from this timer.
    if (timer > 1.0) {
        const std::string countdown = FreeCountdownText();
        // Tested again because FreeCountdownText may just have refreshed the buttons and set
        // isFree; the countdown is then already hidden.
        if (!isFree) {
            Write(freetime, countdown);
        }
        timer = 0.0;
    }
    timer += GetTime().DeltaTime();
}

void UIActivityGachaPanel::OnFreeClick() {
    StartDraw(GachaDrawKind::Free);
}

void UIActivityGachaPanel::OnOneClick() {
    StartDraw(GachaDrawKind::Single);
}

void UIActivityGachaPanel::OnTenClick() {
    StartDraw(GachaDrawKind::Ten);
}

void UIActivityGachaPanel::StartDraw(GachaDrawKind kind) {
    GachaController* gacha = Controller();
    ui::UIManager* manager = Manager();
    if (gacha == nullptr || manager == nullptr) {
        return;
    }
    // A draw whose show is still running blocks the next one here, before the controller can take
    // another price.
    if (!canGacha) {
        return;
    }
    // On success the price, stock and prizes are already saved when this returns. Everything after
    // it is display, and must not grant anything again.
    GachaDrawResult result = gacha->Draw(kind);
    switch (result.refusal) {
    case GachaRefusal::None:
        break;
    case GachaRefusal::LackReward:
        manager->ShowTip(platform::l10n::LocalizedString("Match3", " UI_gacha_lackReward"));
        return;
    case GachaRefusal::Over:
    case GachaRefusal::SoldOut:
        manager->ShowTip(platform::l10n::LocalizedString("Match3", " UI_gachaIsOver"));
        return;
    case GachaRefusal::LackDiamond:
        analytics::LiveOpsEvents::PostGacha(analytics::EGachaReason::GachaBuyDiamond, gacha->Version(), 0);
        manager->ShowTip(platform::l10n::LocalizedString("Match3", "UI_lackdiamond"));
        manager->Push(shop::UIKxMall::kUIName, shop::UIKxMall::OpenParam{.Source = sdk::EPaymentSource::ExtraStep});
        return;
    // No tip here: the press came from a button that no longer fits the state, so the buttons are
    // simply set anew.
    case GachaRefusal::NotFree:
    case GachaRefusal::Busy:
        RefreshButtons();
        return;
    }
    // Set only after a successful draw, so a refusal leaves the buttons usable, and before the
    // routine starts, so a second press cannot slip in. PlayShow sets it back on each of its
    // exits.
    canGacha = false;
    analytics::LiveOpsEvents::PostGacha(analytics::EGachaReason::GachaOpen, gacha->Version(),
                                        kind == GachaDrawKind::Ten ? 10 : 1);
    StartRoutine(PlayShow(std::move(result)));
}

// The order matters: the result is hidden first, because RefreshButtons keeps the draw buttons off
// while ResultShows is true, and the tap guard is armed before those buttons return under the
// player's finger.
void UIActivityGachaPanel::HideShow() {
    Show(uireward, false);
    m_paidTaps.Arm(GetTime());
    RefreshButtons();
    m_reportFrames = kReportAfterFrames;
}

void UIActivityGachaPanel::ReportShown() {
    if (ResultShows()) {
        const GameObject* text = continueText.Get();
        platform::log::Info("[UI] gacha result shown: {} prizes, continue {}", popRewardShowList.size(),
                            text != nullptr ? platform::ui::WindowPosition(*text) : std::string("off screen"));
        return;
    }
    std::string line = "[UI] gacha shown";
    const char* separator = ": ";
    // Lists only the draw buttons visible at this moment. The separator starts as a colon and
    // becomes a comma after the first one found, so with no button visible the line ends without a
    // colon.
    for (const auto& [name, ref] : {std::pair{"freeBtn", &freeBtn}, {"oneBtn", &oneBtn}, {"tenBtn", &tenBtn}}) {
        if (const GameObject* button = ref->Get(); button != nullptr && button->IsActiveInHierarchy()) {
            line += fmt::format("{}{} {}", separator, name, platform::ui::WindowPosition(*button));
            separator = ", ";
        }
    }
    platform::log::Info("{}", line);
}

// Asks for the object's own switch, not its visibility in the hierarchy, so the answer does not
// depend on whether a parent is active.
bool UIActivityGachaPanel::ResultShows() const {
    const GameObject* show = uireward.Get();
    return show != nullptr && show->IsActiveSelf();
}

// Plays the result of a draw: the machine, the prizes one by one, then the way to close. The
// result is taken by value because the coroutine goes on after StartDraw has returned, and its own
// copy has to last across the waits.
platform::Routine UIActivityGachaPanel::PlayShow(GachaDrawResult result) {
    GachaController* gacha = Controller();
    if (gacha == nullptr) {
        canGacha = true;
        co_return;
    }
    Show(oneMore, false);
    Show(oneMoreTen, false);
    Show(continueText, false);
    Show(closerewardPanelBtn, false);
    // One rare prize is enough for the other ball, even among ten.
    const std::string ball = result.anyRare ? "Gacha/ball1" : "Gacha/ball";
    for (const auto& sprite : {ballRareSprite, rareSprite}) {
        if (ui::SpriteLoader* loader = sprite.Get()) {
            loader->Load(ball);
        }
    }
    // Must precede the refresh, which hides the machine's draw buttons only once ResultShows is
    // true.
    Show(uireward, true);
    RefreshButtons();

    // The stock was lowered before the show, so the share is the one after this draw. With 100
    // draws in all, 70 left plays the H clip, 50 the middle one and 25 the L clip; exactly 60 is
    // still the middle one. An empty list counts as 0 and plays L.
    int64_t left = 0;
    int64_t all = 0;
    for (const GachaItemData& item : gacha->Items()) {
        left += item.canbuyTimes;
        all += item.allTimes;
    }
    const double share = all > 0 ? static_cast<double>(left) / static_cast<double>(all) : 0.0;
    if (platform::ui::Animation* machine = animation.Get()) {
        machine->Play(share > 0.6   ? "UI_ActivityGachaPanel_machine_H"
                      : share < 0.3 ? "UI_ActivityGachaPanel_machine_L"
                                    : "UI_ActivityGachaPanel_machine");
    }
    co_await platform::Seconds{3.0};

    // Cells are kept between draws: all are hidden, then as many as needed are shown again. A
    // single draw after a ten-draw reuses one of the ten and creates none.
    for (GameObject* cell : popRewardList) {
        cell->SetActive(false);
    }
    popRewardShowList.clear();
    const int n = static_cast<int>(result.indexes.size());
    for (int i = 0; i < n; ++i) {
        if (popRewardItem.Get() == nullptr || popRewardRoot.Get() == nullptr) {
            break;
        }
        if (static_cast<size_t>(i) >= popRewardList.size()) {
            popRewardList.push_back(platform::ui::Instantiate(*popRewardItem.Get(), popRewardRoot.Get()));
        }
        GameObject* cell = popRewardList[i];
        cell->SetActive(true);
        if (auto* rect = cell->GetComponent<platform::ui::RectTransform>()) {
            rect->SetAnchoredPosition(activity::DrawCellPosition(n, i));
        }
        // The indexes are positions in the controller's list; at() throws if one lies outside it.
        const GachaItemData& prize = gacha->Items().at(result.indexes[i]);
        if (auto* view = cell->GetComponent<ui::CommonRewardItem>()) {
            view->SetData(prize.id, prize.uintNums, false);
        }
        co_await platform::Seconds{0.1};
        popRewardShowList.push_back(cell);
    }
    // Fills the prize phase up to one second: one prize takes 0.1 in the loop and 0.9 here, while
    // ten already take the full second.
    if (n < 10) {
        co_await platform::Seconds{1.0 - 0.1 * n};
    }
    for (UIGachaRewardItemWidget* row : rewardItems) {
        const GachaItemData& data = row->Data();
        // The key is used as a position in the controller's list, and a row whose key does not fit
        // that list keeps its old numbers.
        if (data.key >= 0 && static_cast<size_t>(data.key) < gacha->Items().size()) {
            row->Refresh(gacha->Items()[data.key]);
        }
    }
    RefreshButtons();
    Show(explain_RTL, !gacha->IsGachaGetedAllRewards());
    co_await platform::Seconds{1.0};

    // Five seconds after the start, for up to ten prizes, the panel accepts input again; the flag
    // is set before the closing button appears, so its first tap already works.
    canGacha = true;
    Show(continueText, true);
    Show(closerewardPanelBtn, true);
    m_reportFrames = kReportAfterFrames;
    // The result offers no paid draw of its own ("oneMore" and "oneMoreTen" stay hidden): the next draw is
    // a press on the machine once the result is closed.
    const int remaining = gacha->GetRewardNum();
    // True when another draw of the same kind would fit the stock: after a ten-draw, 10 left is
    // enough and 9 is not. It only decides where the continue text sits, shifted or at x 0, with
    // its height unchanged.
    const bool again = (result.openType == 10 && remaining > 9) || (result.openType == 1 && remaining > 0);
    if (GameObject* rect = continueRect.Get()) {
        if (auto* transform = rect->GetComponent<platform::ui::RectTransform>()) {
            const platform::ui::Vector2 at = transform->GetAnchoredPosition();
            transform->SetAnchoredPosition({again ? kContinueShiftedX : 0.0f, at.y});
        }
    }
}

// ===== the rules page =====

void UIGachaInfo::RegisterType() {
    platform::ui::ComponentRegistry::Register<UIGachaInfo>("UIGachaInfo", "UIBase");
}

void UIGachaInfo::InitUIRefs() {
    // A second call returns here, before the close button would be bound again.
    if (m_IsInit) {
        return;
    }
    m_IsInit = true;
    BindButton("closeBtn", [this] { Close(); });
}

} // namespace orvel::liveops::gacha
