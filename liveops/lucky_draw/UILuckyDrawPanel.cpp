/*
 * Drives the lucky draw window: two machine tabs, their prices and free-draw countdowns, recent
 * winners, the prize showcase and the show after a draw. OnOpen() paints from what the controller
 * already holds, then asks for a fresh record and repaints when it arrives. A press goes through
 * OnDraw() to the controller, comes back in OnDrawReply() and ends in PlayRewardAnima(). The flag
 * canDraw is cleared while a draw is out and its show runs, and most buttons check it. Callbacks
 * given to the controller hold an ObjectRef, because the panel may be gone by then.
 */
#include "liveops/lucky_draw/UILuckyDrawPanel.h"

#include "liveops/activity/DrawRowLayout.h"
#include "platform/core/CompilerWarnings.h"
#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/core/Time.h"
#include "platform/l10n/LocalizedString.h"
#include "platform/ui/animation/Animation.h"
#include "platform/ui/input/WindowPosition.h"
#include "platform/ui/layout/RectTransform.h"
#include "platform/ui/prefab/ComponentRegistry.h"
#include "platform/ui/prefab/Instantiate.h"
#include "platform/ui/widgets/PlainText.h"
#include "platform/ui/widgets/Text.h"
#include "player/PlayerData.h"
#include "schema/config/ItemTables.h"
#include "shell/config/ConfigManager.h"
#include "shop/mall/UIKxMall.h"
#include "shop/token/UITokenPurchaseView.h"
#include "ui/framework/UIManager.h"
#include "ui/framework/WidgetRefs.h"
#include "ui/framework/loaders/SpriteLoader.h"
#include "ui/framework/reward/CommonRewardItem.h"
#include "ui/framework/seams/UIServices.h"
#include "ui/level/ads/ADRewardManager.h"

#include <fmt/format.h>

#include <algorithm>
#include <cmath>

namespace orvel::liveops::lucky_draw {

namespace {

using platform::GameObject;
namespace proto = schema::protocol;

// These strings are keys twice over: InitUIRefs() resolves the prefab's references by them, and
// Show() and Object() look them up later. Their spelling must stay the same in all these places,
// because a name that is not found is skipped silently.
constexpr const char* kObjects[] = {"cheapBtnUnSelect",
                                    "expensiveBtnUnSelect",
                                    "cheapRoot",
                                    "expensiveRoot",
                                    "normalRedDot",
                                    "rareRedDot",
                                    "cheapOnceBtn",
                                    "cheapOnceFreeBtn",
                                    "cheapTenBtn",
                                    "cheapTenFreeBtn",
                                    "oneFreeNormalRedDot",
                                    "tenFreeNormalRedDot",
                                    "cheapFxRoot",
                                    "normalCircleView",
                                    "normalnoneTips",
                                    "expensiveOnceBtn",
                                    "expensiveOnceFreeBtn",
                                    "expensiveTenBtn",
                                    "oneFreeExpensiveRedDot",
                                    "expensiveFxRoot",
                                    "rareCircleView",
                                    "rarenoneTips",
                                    "giftboxRoot",
                                    "tenDrawTypeObj",
                                    "uireward",
                                    "popRewardRoot",
                                    "popRewardItem",
                                    "tapContinueBtn",
                                    "continueNormalOnceBtn",
                                    "continueNormalTenBtn",
                                    "continueRarelOnceBtn",
                                    "continueRarelTenBtn",
                                    "continuenormalFreeTenBtn",
                                    "rewardRoot",
                                    "rarityContent",
                                    "netLoading",
                                    "AdRwardButton",
                                    "AdRwardButtonDisable",
                                    "NoTimeLeft"};
constexpr const char* kTexts[] = {"cheapOnceFreeTime",    "cheapTenFreeTime",       "cheapOnceCost",
                                  "cheaptenCost",         "expensiveOnceFreeTime",  "expensiveOnceCost",
                                  "expensiveTenCost",     "continuenormalOnceCost", "continuenormalTenCost",
                                  "continueRareOnceCost", "continueRareTenCost",    "diamondCount",
                                  "nakeupCoinCount",      "AdRwardButtonText"};

// A listed object, or the object of a listed component (a button is listed once, as its Button).
const char* DrawReason(const proto::LotteryDraw& draw) {
    // Only the machine and the number of draws are read, so a free and a paid draw give the same
    // label; the cost logged beside it tells them apart. Any count other than 1 is labelled as a
    // ten.
    if (draw.lotteryType == proto::kLotteryNormal) {
        return draw.times == 1 ? "NormalOnce" : "NormalTen";
    }
    return draw.times == 1 ? "RareOnce" : "RareTen";
}

} // namespace

// The two menus map rarity differently: rarity 2 plays "expensive_Machine_glow03" on the cheap
// machine and "expensive_Machine_Purple" on the other. A rarity without a case of its own takes
// the default clip, so there is always a clip to play.
std::string_view MachineClip(LuckyDrawPanelMenu menu, int32_t rarity) {
    if (menu == LuckyDrawPanelMenu::Cheap) {
        switch (rarity) {
        case 3:
            return "expensive_Machine_glow02";
        case 2:
            return "expensive_Machine_glow03";
        default:
            return "expensive_Machine_glow01";
        }
    }
    switch (rarity) {
    case 2:
        return "expensive_Machine_Purple";
    case 1:
        return "expensive_Machine_gold";
    default:
        return "expensive_Machine_blue";
    }
}

// Negative time is clamped, so an overdue countdown reads 00:00:00. Hours are not wrapped into
// days: 3725 seconds give 01:02:05 and 90000 give 25:00:00.
std::string CountdownText(int64_t seconds) {
    seconds = std::max<int64_t>(0, seconds);
    return fmt::format("{:02}:{:02}:{:02}", seconds / 3600, seconds % 3600 / 60, seconds % 60);
}

// ===== widgets =====

void LotteryShowGroup::RegisterType() {
    platform::ui::ComponentRegistry::Register<LotteryShowGroup>("LotteryShowGroup", "UIWidget");
}

void LotteryShowGroup::InitUIRefs() {
    if (m_IsInit) {
        return;
    }
    m_IsInit = true;
    title = GetUIRef<platform::ui::Text>("title");
    contentRoot = GetUIRef<GameObject>("contentRoot");
}

// Resolves the references first, so that a freshly instantiated group can be asked for its root at
// once; the m_IsInit guard makes repeated calls cheap.
GameObject* LotteryShowGroup::ContentRoot() {
    InitUIRefs();
    return contentRoot.Get();
}

// The title's key comes from the controller's tables. Without a player, a controller, tables or a
// title for this rarity, the text is left as it was.
void LotteryShowGroup::SetData(int32_t rarity) {
    InitUIRefs();
    LuckyDrawController* draw = nullptr;
    if (player::PlayerData* player = ui::UIServices::Player()) {
        draw = LuckyDrawController::Of(*player);
    }
    const std::string* key =
        draw != nullptr && draw->Tables() != nullptr ? draw->Tables()->RarityTitle(rarity) : nullptr;
    if (platform::ui::Text* text = title.Get(); text != nullptr && key != nullptr) {
        text->SetLocalizedString(platform::l10n::LocalizedString("Match3", *key));
    }
}

void LotteryShowWidget::RegisterType() {
    platform::ui::ComponentRegistry::Register<LotteryShowWidget>("LotteryShowWidget", "UIWidget");
}

void LotteryShowWidget::InitUIRefs() {
    if (m_IsInit) {
        return;
    }
    m_IsInit = true;
    num = GetUIRef<platform::ui::Text>("num");
    icon = GetUIRef<ui::SpriteLoader>("icon");
    obtained = GetUIRef<GameObject>("obtained");
}

void LotteryShowWidget::SetData(int32_t id, int32_t count) {
    InitUIRefs();
    // Cells are reused by the showcase, so the mark is cleared before the ownership check below;
    // otherwise it would carry over from the prize shown here before.
    if (GameObject* mark = obtained.Get()) {
        mark->SetActive(false);
    }
    if (ui::SpriteLoader* loader = icon.Get()) {
        loader->Load(id);
    }
    shell::ConfigManager* configs = ui::UIServices::Configs();
    const cfg::PBItem* item = configs != nullptr ? configs->GetItem(id) : nullptr;
    player::PlayerData* player = ui::UIServices::Player();
    // Only make-up items can be marked as obtained, and only when the player holds at least one.
    if (item != nullptr && item->type() == cfg::EItemType_MakeUp && player != nullptr && player->GetProp(id) >= 1) {
        if (GameObject* mark = obtained.Get()) {
            mark->SetActive(true);
        }
    }
    if (platform::ui::Text* text = num.Get()) {
        // An item with a valid time shows its total duration instead of a count: a valid time of
        // 3600 and a count of 2 format 7200, while a valid time of 0 shows "x2". The product is
        // computed in 64 bits.
        const int64_t valid = item != nullptr ? item->validtime() : 0;
        text->SetText(valid < 1 ? fmt::format("x{}", count) : ui::CommonRewardItem::DurationText()(valid * count));
    }
}

void LuckyDrawCircleItem::RegisterType() {
    platform::ui::ComponentRegistry::Register<LuckyDrawCircleItem>("LuckyDrawCircleItem", "UIWidget");
}

void LuckyDrawCircleItem::InitUIRefs() {
    if (m_IsInit) {
        return;
    }
    m_IsInit = true;
    playerName = GetUIRef<platform::ui::Text>("playerName");
    icon = GetUIRef<ui::SpriteLoader>("icon");
}

void LuckyDrawCircleItem::Refresh(const ::pb::PackRankData& data) {
    InitUIRefs();
    platform::ui::SetPlainName(playerName, data.base().name());
    shell::ConfigManager* configs = ui::UIServices::Configs();
    // In these rows the base record's score carries the id of the prize won. An id unknown to the
    // item config loads nothing, so the icon stays as it was.
    const auto prize = static_cast<int32_t>(data.base().score());
    if (ui::SpriteLoader* loader = icon.Get(); loader != nullptr && configs != nullptr && configs->GetItem(prize)) {
        loader->Load(prize);
    }
}

void LuckyDrawCircleItem::Reset() {
    InitUIRefs();
    if (platform::ui::Text* name = playerName.Get()) {
        name->SetText("");
    }
}

const std::string& LuckyDrawCircleItem::ShownName() const {
    // The function returns a reference, so this static string gives it something lasting to refer
    // to when the name widget is missing.
    static const std::string none;
    return playerName.Get() != nullptr ? playerName.Get()->GetText() : none;
}

// ===== the panel: set-up =====

void UILuckyDrawPanel::RegisterTypes() {
    platform::ui::ComponentRegistry::Register<UILuckyDrawPanel>(std::string(kClassName), "UIBase");
    UILuckyDrawInfo::RegisterTypes();
    LotteryShowGroup::RegisterType();
    LotteryShowWidget::RegisterType();
    LuckyDrawCircleItem::RegisterType();
    ui::CommonRewardItem::RegisterType();
}

// Looked up on every call instead of being kept, so the panel never holds a pointer to the
// controller of a player that has gone. Null without a player, which is why the callers check it.
LuckyDrawController* UILuckyDrawPanel::Controller() {
    player::PlayerData* player = ui::UIServices::Player();
    return player != nullptr ? LuckyDrawController::Of(*player) : nullptr;
}

GameObject* UILuckyDrawPanel::Object(std::string_view name) const {
    const auto found = m_objects.find(name);
    return found != m_objects.end() ? found->second.Get() : nullptr;
}

// A name that was not listed or did not resolve is ignored, so a prefab lacking an optional object
// still works.
void UILuckyDrawPanel::Show(std::string_view name, bool on) const {
    if (GameObject* object = Object(name)) {
        object->SetActive(on);
    }
}

void UILuckyDrawPanel::Write(std::string_view name, std::string value) const {
    const auto found = m_texts.find(name);
    if (found != m_texts.end() && found->second.Get() != nullptr) {
        found->second.Get()->SetText(std::move(value));
    }
}

void UILuckyDrawPanel::InitUIRefs() {
    if (m_IsInit) {
        return;
    }
    m_IsInit = true;
    for (const char* name : kObjects) {
        m_objects[name] = ui::RefObject(*this, name);
    }
    for (const char* name : kTexts) {
        m_texts[name] = GetUIRef<platform::ui::Text>(name);
    }
    cheapMachineAnima = GetUIRef<platform::ui::Animation>("cheapMachineAnima");
    expensiveMachineAnima = GetUIRef<platform::ui::Animation>("expensiveMachineAnima");
    rewardRarityItem = GetUIRef<LotteryShowGroup>("rewardRarityItem");
    rewardItem = GetUIRef<LotteryShowWidget>("rewardItem");

    // Each row ties a button to the draw it asks for. `again` marks the buttons on the result
    // view: they close that view first and skip the tap guard, which applies only to the machine's
    // own buttons.
    const struct {
        const char* button;
        LotteryButton draw;
        bool again;
    } draws[] = {{"cheapOnceBtn", LotteryButton::NormalSingle, false},
                 {"continueNormalOnceBtn", LotteryButton::NormalSingle, true},
                 {"cheapOnceFreeBtn", LotteryButton::NormalSingleFree, false},
                 {"cheapTenBtn", LotteryButton::NormalTen, false},
                 {"continueNormalTenBtn", LotteryButton::NormalTen, true},
                 {"cheapTenFreeBtn", LotteryButton::NormalTenFree, false},
                 {"continuenormalFreeTenBtn", LotteryButton::NormalTenFree, true},
                 {"expensiveOnceBtn", LotteryButton::RareSingle, false},
                 {"continueRarelOnceBtn", LotteryButton::RareSingle, true},
                 {"expensiveOnceFreeBtn", LotteryButton::RareSingleFree, false},
                 {"expensiveTenBtn", LotteryButton::RareTen, false},
                 {"continueRarelTenBtn", LotteryButton::RareTen, true}};
    for (const auto& d : draws) {
        BindButton(d.button, [this, draw = d.draw, again = d.again] {
            if (again) {
                Show("uireward", false);
            } else if (m_paidTaps.Refuses(GetTime())) {
                return; // the machine's buttons come back where the result was: they wait out the guard
            }
            OnDraw(draw);
        });
    }
    // Closing waits for canDraw, so this button cannot take the window away while a draw is out or
    // its machine animation is running.
    BindButton("closeBtn", [this] {
        if (canDraw) {
            Close();
        }
    });
    BindButton("cheapBtn", [this] { SelectMenu(LuckyDrawPanelMenu::Cheap); });
    BindButton("expensiveBtn", [this] { SelectMenu(LuckyDrawPanelMenu::Expensive); });
    BindButton("cheapInfoBtn", [this] {
        if (Manager() != nullptr) {
            Manager()->Open("UI_LuckyDrawNormal_Info", {});
        }
    });
    BindButton("expensiveInfoBtn", [this] {
        if (Manager() != nullptr) {
            Manager()->Open("UI_LuckyDrawExpensive_Info", {});
        }
    });
    for (const char* detail : {"cheapDetailOpenBtn", "expensiveDetailOpenBtn"}) {
        BindButton(detail, [this] {
            if (canDraw) {
                ShowRewardsByMenu();
            }
        });
    }
    BindButton("rewardRootBg", [this] { Show("rewardRoot", false); });
    // Needs no canDraw check: PlayRewardAnima() hides this button when the result appears and
    // shows it again only after setting canDraw.
    BindButton("tapContinueBtn", [this] { HideResult(); });
    BindButton("closeRewardBtn", [this] {
        if (canDraw) {
            HideResult();
        }
    });
    BindButton("diamondBuy", [this] {
        if (canDraw && Manager() != nullptr) {
            Manager()->Push(shop::UIKxMall::kUIName,
                            shop::UIKxMall::OpenParam{.Source = sdk::EPaymentSource::ExtraStep});
        }
    });
    BindButton("makeupCoinBuy", [this] {
        if (canDraw && Manager() != nullptr) {
            shop::UITokenPurchaseView::SetupMakeupToken();
            Manager()->Open(shop::UITokenPurchaseView::kUIName, {});
        }
    });
    BindButton("AdRwardButton", [this] {
        // The video's draw could not be sent while another is out: the video is not played for nothing.
        const LuckyDrawController* draw = Controller();
        // canDraw covers the draws and shows of this panel, while IsDrawing() also covers a draw
        // the controller runs without it, such as a journalled one being sent again.
        if (!canDraw || draw == nullptr || draw->IsDrawing()) {
            platform::log::Info("[LuckyDraw] the video button waits for the draw in flight");
            return;
        }
        ui::level::ADRewardManager::Instance().TryShowRewardVideo(
            kAdRewardId, [self = platform::ObjectRef<UILuckyDrawPanel>(this)] {
                if (UILuckyDrawPanel* panel = self.Get()) {
                    panel->OnAdWatched();
                    return;
                }
                // The watch is spent: its draw is the controller's, with or without the panel.
                LuckyDrawController* held = Controller();
                if (held == nullptr || held->DrawForVideo({}) != LuckyDrawRefusal::None) {
                    platform::log::Warning("[LuckyDraw] a video watched after the panel closed drew nothing");
                }
            });
    });
}

void UILuckyDrawPanel::OnOpen() {
    UIBase::OnOpen();
    InitUIRefs();
    // The listener captures this panel, so OnClose() must remove it by the kept handle; an update
    // of the ads after that would otherwise call into a closed panel.
    m_adListener = ui::level::ADRewardManager::OnUpdate.AddListener([this] { UpdateAdRewardView(); });
    if (player::PlayerData* player = ui::UIServices::Player()) {
        Write("diamondCount", std::to_string(player->Diamond()));
        Write("nakeupCoinCount", std::to_string(player->MakeUpMoney()));
    }
    Show("uireward", false);
    Show("rewardRoot", false);
    Show("netLoading", false);
    // This first paint uses the record and configs already held, so the window is filled before
    // the request below is answered. The wedge prizes come from the configs alone and are not
    // painted again on the reply.
    RefreshMenuView();
    ShowWedgePrizes();
    RefreshInfos();
    RefreshBtnsStatus();
    LuckyDrawController* draw = Controller();
    if (draw == nullptr) {
        return;
    }
    // Replies may come after the panel went (a panel pushed over it releases it): they check it still lives.
    draw->RequestData([self = platform::ObjectRef<UILuckyDrawPanel>(this)](int32_t code) {
        UILuckyDrawPanel* panel = self.Get();
        if (panel != nullptr) {
            panel->OnDataReply(code);
        }
    });
}

void UILuckyDrawPanel::OnDataReply(int32_t code) {
    {
        // Only a refusal by the server has a positive code and is shown. With -1, meaning no
        // reply, the panel quietly keeps what OnOpen() painted.
        if (code > 0 && Manager() != nullptr) {
            Manager()->ShowErrCode(code);
        }
        LuckyDrawController* held = Controller();
        // A record that lacks one of the machines is treated like a failure here: the repaint, the
        // winners' request and the log report are all left out.
        if (code != 0 || held == nullptr || !held->State().HasBothMachines()) {
            return;
        }
        Show("rewardRoot", false);
        Show("uireward", false);
        RefreshMenuView();
        RefreshInfos();
        RefreshBtnsStatus();
        UpdateAdRewardView();
        TryGetLuckyStars();
        // Starts a countdown that Update() runs down, so the button positions are logged some
        // frames after this repaint and not in the middle of it.
        m_reportFrames = kReportAfterFrames;
    }
}

void UILuckyDrawPanel::ReportShown() const {
    // For the scripts that tap by the log: where the open tab's draw buttons are.
    std::string line = fmt::format("[UI] lucky draw shown: tab {}", static_cast<int32_t>(panelMenu));
    for (const char* name : {"cheapOnceFreeBtn", "cheapOnceBtn", "cheapTenBtn", "expensiveOnceFreeBtn",
                             "expensiveOnceBtn", "expensiveTenBtn"}) {
        // The check covers the parents too: the closed tab's buttons drop out because their root
        // is inactive, whatever their own state.
        if (GameObject* button = Object(name); button != nullptr && button->IsActiveInHierarchy()) {
            line += fmt::format(", {} {}", name, platform::ui::WindowPosition(*button));
        }
    }
    platform::log::Info("{}", line);
}

void UILuckyDrawPanel::OnClose() {
    ui::level::ADRewardManager::OnUpdate.RemoveListener(m_adListener);
    UIBase::OnClose();
}

// ===== the view =====

void UILuckyDrawPanel::RefreshMenuView() {
    // The "UnSelect" objects belong to the tab that is not open, so each shows exactly when its
    // machine's root is hidden.
    const bool cheap = panelMenu == LuckyDrawPanelMenu::Cheap;
    Show("cheapBtnUnSelect", !cheap);
    Show("expensiveBtnUnSelect", cheap);
    Show("cheapRoot", cheap);
    Show("expensiveRoot", !cheap);
}

void UILuckyDrawPanel::ShowWedgePrizes() {
    LuckyDrawController* draw = Controller();
    const schema::config::LuckyDrawTables* tables = draw != nullptr ? draw->Tables() : nullptr;
    const std::pair<LuckyDrawPanelMenu, platform::ui::Animation*> machines[] = {
        {LuckyDrawPanelMenu::Cheap, cheapMachineAnima.Get()},
        {LuckyDrawPanelMenu::Expensive, expensiveMachineAnima.Get()}};
    for (const auto& [menu, machine] : machines) {
        GameObject* wedges = machine != nullptr ? machine->GetGameObject()->Find("wedgePrizes") : nullptr;
        if (wedges == nullptr) {
            continue;
        }
        // The prizes of all rarity groups are put into one list, in the showcase's order, and then
        // dealt out to the wheel's child objects.
        std::vector<int32_t> items;
        if (tables != nullptr) {
            for (const schema::config::LuckyDrawRarityGroup& group : tables->Showcase(static_cast<int32_t>(menu))) {
                for (const cfg::LotteryShowItem* prize : group.prizes) {
                    items.push_back(prize->itemid());
                }
            }
        }
        for (size_t i = 0; i < wedges->GetChildCount(); ++i) {
            GameObject* wedge = wedges->GetChild(i);
            auto* loader = wedge->GetComponent<ui::SpriteLoader>();
            // A wheel with fewer prizes than wedges shows them round again.
            const bool shown = !items.empty() && loader != nullptr;
            wedge->SetActive(shown);
            if (shown) {
                loader->Load(items[i % items.size()], ui::SpriteLoader::EIconSize::Size90);
            }
        }
    }
}

// A ten-draw is labelled at nine times the single price: a price of 60 gives "x60" and "x540".
// These are labels only; the amount paid is the cost carried by the controller's draw, so a change
// of the factor here has to match the draw rules.
void UILuckyDrawPanel::RefreshInfos() {
    LuckyDrawController* draw = Controller();
    const int64_t cheap = draw != nullptr ? draw->Price(proto::kLotteryNormal) : 0;
    const int64_t rare = draw != nullptr ? draw->Price(proto::kLotteryRare) : 0;
    for (const char* name : {"cheapOnceCost", "continuenormalOnceCost"}) {
        Write(name, fmt::format("x{}", cheap));
    }
    for (const char* name : {"cheaptenCost", "continuenormalTenCost"}) {
        Write(name, fmt::format("x{}", 9 * cheap));
    }
    for (const char* name : {"expensiveOnceCost", "continueRareOnceCost"}) {
        Write(name, fmt::format("x{}", rare));
    }
    for (const char* name : {"expensiveTenCost", "continueRareTenCost"}) {
        Write(name, fmt::format("x{}", 9 * rare));
    }
}

void UILuckyDrawPanel::RefreshBtnsStatus() {
    LuckyDrawController* draw = Controller();
    // Both flags are cached in members because Update() reads them each frame to decide which
    // countdowns still run. They change only here, so anything that alters the record must be
    // followed by a call to this method.
    isnormalOnceFree = draw != nullptr && draw->IsNormalOnceFree();
    isRareOnceFree = draw != nullptr && draw->IsRareOnceFree();
    const int32_t freeTimes = draw != nullptr ? draw->FreeTimes() : 0;
    // While a result shows, the machine's draw buttons under it are not live (a tap to continue must never
    // buy a draw); closing the result refreshes them.
    const bool live = !ResultShows();
    // Each free button and its paid twin use opposite conditions, so at most one of the two shows,
    // and neither shows while a result is open.
    Show("cheapOnceFreeBtn", live && isnormalOnceFree);
    Show("cheapOnceBtn", live && !isnormalOnceFree);
    Show("expensiveOnceFreeBtn", live && isRareOnceFree);
    Show("expensiveOnceBtn", live && !isRareOnceFree);
    if (const auto text = m_texts.find("cheapOnceFreeTime"); text != m_texts.end() && text->second.Get()) {
        text->second.Get()->GetGameObject()->SetActive(!isnormalOnceFree);
    }
    if (const auto text = m_texts.find("expensiveOnceFreeTime"); text != m_texts.end() && text->second.Get()) {
        text->second.Get()->GetGameObject()->SetActive(!isRareOnceFree);
    }
    if (!isnormalOnceFree && draw != nullptr) {
        Write("cheapOnceFreeTime", CountdownText(draw->GetNormalOnceCountDown()));
    }
    if (!isRareOnceFree && draw != nullptr) {
        Write("expensiveOnceFreeTime", CountdownText(draw->GetRareOnceCountDown()));
    }
    // The free ten-draw needs the full number of held free draws. Below that the paid button stays
    // and the free draws' text is hidden.
    const bool tenFree = freeTimes >= schema::protocol::kLotteryFreeTenDrawTimes;
    Show("cheapTenBtn", live && !tenFree);
    Show("cheapTenFreeBtn", live && tenFree);
    if (const auto text = m_texts.find("cheapTenFreeTime"); text != m_texts.end() && text->second.Get()) {
        text->second.Get()->GetGameObject()->SetActive(tenFree);
        if (tenFree) {
            platform::l10n::LocalizedString tips("Match3", "UI_freetentips");
            tips.SetVariable("0", freeTimes);
            text->second.Get()->SetLocalizedString(tips);
        }
    }
    const bool cheapOpen = panelMenu == LuckyDrawPanelMenu::Cheap;
    // A tab's red dot only points to the other tab: with the cheap tab open, "normalRedDot" stays
    // hidden even if a free draw is ready. The dots of the single and ten draws below do not
    // depend on the open tab.
    Show("normalRedDot", (tenFree || isnormalOnceFree) && !cheapOpen);
    Show("rareRedDot", isRareOnceFree && cheapOpen);
    Show("tenFreeNormalRedDot", tenFree);
    Show("oneFreeNormalRedDot", isnormalOnceFree);
    Show("oneFreeExpensiveRedDot", isRareOnceFree);
}

void UILuckyDrawPanel::UpdateAdRewardView() {
    const ui::level::BaseAdRewardLogic* logic = ui::level::ADRewardManager::Instance().GetAdRewardLogic(kAdRewardId);
    const auto* record = logic != nullptr ? logic->record() : nullptr;
    // Without a record, or before the record has a next available time, there is nothing to wait
    // for and the video button is offered.
    if (record == nullptr || !record->has_next_available_time()) {
        Show("AdRwardButton", true);
        Show("AdRwardButtonDisable", false);
        return;
    }
    auto* label = m_texts.find("AdRwardButtonText") != m_texts.end() ? m_texts.at("AdRwardButtonText").Get() : nullptr;
    // The watch limit is tested before the waiting time: once it is reached no countdown is shown,
    // since waiting it out would not be enough. With a limit of 3, the third watch leads here.
    if (record->watched_num() >= logic->config.ad_rewards_num()) {
        Show("AdRwardButton", false);
        Show("AdRwardButtonDisable", true);
        if (label != nullptr) {
            label->GetGameObject()->SetActive(false);
        }
        Show("NoTimeLeft", true);
        return;
    }
    Show("NoTimeLeft", false);
    player::PlayerData* player = ui::UIServices::Player();
    const int64_t now = player != nullptr ? player->LocalTimeNow().LocalTimeUtcNow2UnixTimeStamp() : 0;
    // The difference is in seconds. A value of 0 or less means that the wait is over and enables
    // the button; 90 disables it and shows 00:01:30.
    const int64_t left = record->next_available_time().seconds() - now;
    Show("AdRwardButton", left < 1);
    Show("AdRwardButtonDisable", left >= 1);
    if (label != nullptr) {
        label->GetGameObject()->SetActive(left >= 1);
        if (left >= 1) {
            label->SetText(CountdownText(left));
        }
    }
}

void UILuckyDrawPanel::Update() {
    if (m_reportFrames > 0 && --m_reportFrames == 0) {
        ReportShown();
    }
    LuckyDrawController* draw = Controller();
    const double delta = GetTime().DeltaTime();
    if (draw != nullptr) {
        const struct {
            bool ready;
            double* timer;
            const char* text;
            bool normal;
        } machines[] = {{isnormalOnceFree, &normalFreeTimer, "cheapOnceFreeTime", true},
                        {isRareOnceFree, &rareFreeTimer, "expensiveOnceFreeTime", false}};
        for (const auto& m : machines) {
            // A machine whose free draw is ready has no countdown, so its timer rests until
            // RefreshBtnsStatus() clears the flag.
            if (m.ready) {
                continue;
            }
            // The time passed is collected per machine, so the text is rewritten about once a
            // second and not each frame.
            if (*m.timer > 1.0) {
                const int64_t left = m.normal ? draw->GetNormalOnceCountDown() : draw->GetRareOnceCountDown();
                Write(m.text, CountdownText(left));
                // The countdown has run out, but the cached flag stays false until
                // RefreshBtnsStatus() runs. The record is therefore fetched anew, and again about
                // each second until a reply makes the free draw ready.
                if (left < 1) {
                    UpdateActData();
                }
                *m.timer = 0.0;
            }
            *m.timer += delta;
        }
    }
    RollLuckyList(delta);
    // The video button's state is refreshed about once a second by the real-time clock,
    // independently of the frame deltas used above.
    const double now = GetTime().RealtimeSinceStartup();
    if (now - _lastUpdate > 1.0) {
        UpdateAdRewardView();
        _lastUpdate = now;
    }
}

void UILuckyDrawPanel::UpdateActData() {
    if (LuckyDrawController* draw = Controller()) {
        draw->RequestData([self = platform::ObjectRef<UILuckyDrawPanel>(this)](int32_t code) {
            // Unlike the reply to OnOpen(), a failure is silent here: this request comes from the
            // timer and not from the player, and the next pass repeats it.
            if (UILuckyDrawPanel* panel = self.Get(); panel != nullptr && code == 0) {
                panel->RefreshBtnsStatus();
            }
        });
    }
}

void UILuckyDrawPanel::SelectMenu(LuckyDrawPanelMenu menu) {
    // The tab must not change during a draw: PlayPanelAnima() takes the machine, the gift box and
    // the clip from panelMenu when the reply arrives, so a switch would play the show on the wrong
    // machine.
    if (menu == panelMenu || !canDraw) {
        return;
    }
    panelMenu = menu;
    RefreshMenuView();
    RefreshBtnsStatus();
    TryGetLuckyStars();
}

// ===== lucky players =====

void UILuckyDrawPanel::TryGetLuckyStars() {
    // Winners are fetched at most once per tab with success and then kept while the panel lives.
    // An empty reply counts as well, since the test is for the entry and not for its rows.
    if (luckys.contains(panelMenu)) {
        FillLuckyList(panelMenu);
        return;
    }
    LuckyDrawController* draw = Controller();
    if (draw == nullptr) {
        return;
    }
    // The tab is remembered because the player may switch before the reply comes; the rows then
    // still go to the machine they were asked for.
    const LuckyDrawPanelMenu asked = panelMenu;
    draw->RequestLuckyGuys(LotteryType(), [self = platform::ObjectRef<UILuckyDrawPanel>(this),
                                           asked](std::optional<std::vector<::pb::PackRankData>> rows) {
        UILuckyDrawPanel* panel = self.Get();
        if (panel == nullptr || !rows || panel->luckys.contains(asked)) {
            return; // the first good reply of a tab is kept
        }
        panel->luckys[asked] = std::move(*rows);
        panel->FillLuckyList(asked);
    });
}

void UILuckyDrawPanel::FillLuckyList(LuckyDrawPanelMenu menu) {
    const bool cheap = menu == LuckyDrawPanelMenu::Cheap;
    // operator[] would create an empty entry for a missing tab, and TryGetLuckyStars() would then
    // take it as fetched. Call this only once the tab's rows are stored.
    const std::vector<::pb::PackRankData>& rows = luckys[menu];
    Show(cheap ? "normalnoneTips" : "rarenoneTips", rows.empty());
    GameObject* view = Object(cheap ? "normalCircleView" : "rareCircleView");
    GameObject* content = view != nullptr ? view->Find("Viewport/Content") : nullptr;
    GameObject* item = content != nullptr ? content->Find("Item") : nullptr;
    if (content == nullptr || item == nullptr) {
        return;
    }
    item->SetActive(false);
    // Child 0 is the hidden "Item" template and must stay, as the new rows are cloned from it. The
    // loop runs downward from the last child: with 4 children it destroys 3, 2 and 1.
    for (size_t i = content->GetChildCount(); i-- > 1;) {
        platform::Destroy(content->GetChild(i), 0.0);
    }
    for (size_t i = 0; i < rows.size(); ++i) {
        GameObject* row = platform::ui::Instantiate(*item, content);
        row->SetActive(true);
        if (auto* rect = row->GetComponent<platform::ui::RectTransform>()) {
            // Rows are placed by hand, 72 units apart: the third row sits at -144. RollLuckyList()
            // uses the same 72 for the list's length, so both must change together.
            rect->SetAnchoredPosition({0.0f, -72.0f * static_cast<float>(i)});
        }
        if (auto* cell = row->GetComponent<LuckyDrawCircleItem>()) {
            cell->Refresh(rows[i]);
        }
    }
}

void UILuckyDrawPanel::RollLuckyList(double deltaTime) {
    // Only the open tab's list moves, and only once it has rows; find() is used so that the check
    // adds no entry to the map.
    const auto found = luckys.find(panelMenu);
    if (found == luckys.end() || found->second.empty()) {
        return;
    }
    GameObject* view = Object(panelMenu == LuckyDrawPanelMenu::Cheap ? "normalCircleView" : "rareCircleView");
    GameObject* content = view != nullptr ? view->Find("Viewport/Content") : nullptr;
    auto* rect = content != nullptr ? content->GetComponent<platform::ui::RectTransform>() : nullptr;
    if (rect == nullptr) {
        return;
    }
    // The names roll upward endlessly: past the last row the list starts again from below.
    const float span = 72.0f * static_cast<float>(found->second.size()) + 240.0f;
    platform::ui::Vector2 at = rect->GetAnchoredPosition();
    at.y += static_cast<float>(kLuckyRollSpeed * deltaTime);
    if (at.y > span) {
        at.y = 0.0f;
    }
    rect->SetAnchoredPosition(at);
}

// ===== the prize showcase =====

void UILuckyDrawPanel::ShowRewardsByMenu() {
    LuckyDrawController* draw = Controller();
    const schema::config::LuckyDrawTables* tables = draw != nullptr ? draw->Tables() : nullptr;
    GameObject* content = Object("rarityContent");
    if (tables == nullptr || content == nullptr || rewardRarityItem.Get() == nullptr || rewardItem.Get() == nullptr) {
        return;
    }
    const auto& groups = tables->Showcase(static_cast<int32_t>(panelMenu));
    // Returning before "rewardRoot" is shown keeps a machine without showcase prizes from opening
    // an empty window.
    if (groups.empty()) {
        return;
    }
    Show("rewardRoot", true);
    // Groups and cells are pooled across openings. All are hidden first, since the tab opened now
    // may need fewer than the last one; those needed are switched on again below, and new ones are
    // cloned only when a pool runs out.
    for (GameObject* object : rarityItems) {
        object->SetActive(false);
    }
    for (GameObject* object : rewardItems) {
        object->SetActive(false);
    }
    rewardRarityItem.Get()->GetGameObject()->SetActive(false);
    rewardItem.Get()->GetGameObject()->SetActive(false);
    size_t nextGroup = 0;
    size_t nextPrize = 0;
    float y = 0.0f;
    for (const schema::config::LuckyDrawRarityGroup& group : groups) {
        if (nextGroup >= rarityItems.size()) {
            rarityItems.push_back(platform::ui::Instantiate(*rewardRarityItem.Get()->GetGameObject(), content));
        }
        GameObject* groupObject = rarityItems[nextGroup++];
        groupObject->SetActive(true);
        auto* widget = groupObject->GetComponent<LotteryShowGroup>();
        widget->SetData(group.rarity);
        // Four prizes fit in a row, and the division rounds up: 5 prizes need 2 rows, so the group
        // is 90 + 400 = 490 high and the next group starts 510 lower, the gap of 20 included.
        const int rows = (static_cast<int>(group.prizes.size()) + 3) / 4;
        const float height = 90.0f + 200.0f * static_cast<float>(rows);
        if (auto* rect = groupObject->GetComponent<platform::ui::RectTransform>()) {
            rect->SetAnchoredPosition({0.0f, y});
            rect->SetSizeDelta({rect->GetSizeDelta().x, height});
        }
        y -= height + 20.0f;
        GameObject* prizes = widget->ContentRoot();
        for (size_t i = 0; i < group.prizes.size() && prizes != nullptr; ++i) {
            if (nextPrize >= rewardItems.size()) {
                rewardItems.push_back(platform::ui::Instantiate(*rewardItem.Get()->GetGameObject(), prizes));
            }
            GameObject* prizeObject = rewardItems[nextPrize++];
            // A pooled cell may have been created under another group, so it is moved to the
            // current one each time; nextPrize counts through all groups while i starts again in
            // each.
            prizeObject->SetParent(prizes);
            prizeObject->SetActive(true);
            if (auto* rect = prizeObject->GetComponent<platform::ui::RectTransform>()) {
                // Column and row follow from the index within the group: prize 5 is in column 1 of
                // row 1, at x = -100 and y = -300.
                rect->SetAnchoredPosition(
                    {-300.0f + 200.0f * static_cast<float>(i % 4), -100.0f - 200.0f * static_cast<float>(i / 4)});
            }
            prizeObject->GetComponent<LotteryShowWidget>()->SetData(group.prizes[i]->itemid(), group.prizes[i]->num());
        }
    }
}

// ===== drawing =====

void UILuckyDrawPanel::OnAdWatched() {
    if (!canDraw) {
        // Another draw holds the panel: the controller sends the video's draw once it may, without its show.
        LuckyDrawController* draw = Controller();
        if (draw == nullptr || draw->DrawForVideo({}) != LuckyDrawRefusal::None) {
            platform::log::Warning("[LuckyDraw] a video finished while a draw was busy drew nothing");
        }
        return;
    }
    // The panel is free, so the video's draw takes the same path as a button press and gets the
    // full show.
    OnDraw(LotteryButton::RewardedVideo);
}

void UILuckyDrawPanel::OnDraw(LotteryButton button) {
    LuckyDrawController* draw = Controller();
    ui::UIManager* manager = Manager();
    if (draw == nullptr || manager == nullptr) {
        return;
    }
    if (!canDraw) {
        return;
    }
    // The draw is paid and granted by the controller whether or not the panel still lives when it ends.
    auto shown = [self = platform::ObjectRef<UILuckyDrawPanel>(this), button](const LuckyDrawOutcome& outcome) {
        if (UILuckyDrawPanel* panel = self.Get()) {
            panel->OnDrawReply(outcome, button);
        }
    };
    // The video's draw has its own entry point because it must not be lost: where Draw() would
    // refuse as busy, DrawForVideo() keeps it owed and calls `shown` when it has been made.
    const LuckyDrawRefusal refusal = button == LotteryButton::RewardedVideo ? draw->DrawForVideo(std::move(shown))
                                                                            : draw->Draw(button, std::move(shown));
    switch (refusal) {
    case LuckyDrawRefusal::None:
        // From here the panel is locked until OnDrawReply() reports a failure or PlayRewardAnima()
        // has shown the result. The handle `c` lets the reply stop the watchdog.
        canDraw = false;
        c = StartRoutine(NetLoadingWatchdog());
        return;
    case LuckyDrawRefusal::LackDiamond:
        // Too few diamonds lead to the mall and too few tokens to the token purchase view. Neither
        // locks the panel, as no draw was sent.
        manager->ShowTip(platform::l10n::LocalizedString("Match3", "UI_lackdiamond"));
        manager->Push(shop::UIKxMall::kUIName, shop::UIKxMall::OpenParam{.Source = sdk::EPaymentSource::ExtraStep});
        return;
    case LuckyDrawRefusal::LackToken:
        shop::UITokenPurchaseView::SetupMakeupToken();
        manager->Open(shop::UITokenPurchaseView::kUIName, {});
        return;
    // In these cases the panel opens nothing and stays unlocked, so the player can press again.
    case LuckyDrawRefusal::Offline:
    case LuckyDrawRefusal::Busy:
    case LuckyDrawRefusal::NoMachine:
    case LuckyDrawRefusal::NoSave:
        return;
    }
}

// A quick reply shows no loading sign at all: it appears after 1 second, and 5 seconds later the
// offline prompt takes its place. This does not end the draw; canDraw stays false until the
// outcome arrives.
platform::Routine UILuckyDrawPanel::NetLoadingWatchdog() {
    co_await platform::Seconds{1.0};
    Show("netLoading", true);
    co_await platform::Seconds{5.0};
    if (Manager() != nullptr) {
        Manager()->PromptOffline(true, false);
    }
    Show("netLoading", false);
}

void UILuckyDrawPanel::OnDrawReply(const LuckyDrawOutcome& outcome, LotteryButton button) {
    // The watchdog is stopped first, so that it can neither bring up the loading sign nor prompt
    // during the show. The sign is then hidden here, since the routine may have been stopped while
    // it was showing.
    StopRoutine(c);
    Show("netLoading", false);
    if (!outcome.ok) {
        canDraw = true;
        // Code 0 stands for a transport failure or a rejected reply, for which there is no server
        // code to show; the panel is just unlocked.
        if (outcome.code != 0 && Manager() != nullptr) {
            Manager()->ShowErrCode(outcome.code);
        }
        return;
    }
    // The controller has already charged the price and granted the prizes, so the new balances are
    // written before the animation starts.
    if (player::PlayerData* player = ui::UIServices::Player()) {
        Write("diamondCount", std::to_string(player->Diamond()));
        Write("nakeupCoinCount", std::to_string(player->MakeUpMoney()));
    }
    // The draw may have used up a free one, so the buttons, red dots and countdowns are brought up
    // to date.
    RefreshBtnsStatus();
    std::string ids;
    for (const auto& prize : outcome.prizes) {
        ORVEL_GCC12_STRING_COPY_BEGIN
        ids += (ids.empty() ? "" : ",") + std::to_string(prize.itemId);
        ORVEL_WARNINGS_END
    }
    platform::log::Info("[LuckyDraw] {} cost {}: {}", DrawReason(outcome.draw), outcome.draw.cost, ids);
    StartRoutine(PlayRewardAnima(button, outcome.prizes));
}

void UILuckyDrawPanel::PlayPanelAnima(const std::vector<schema::config::ItemCount>& prizes) {
    Show("cheapFxRoot", true);
    Show("expensiveFxRoot", true);
    LuckyDrawController* draw = Controller();
    const schema::config::LuckyDrawTables* tables = draw != nullptr ? draw->Tables() : nullptr;
    std::vector<int32_t> ids;
    for (const auto& prize : prizes) {
        ids.push_back(prize.itemId);
    }
    const int32_t menu = static_cast<int32_t>(panelMenu);
    // One rarity is worked out for the whole set of prizes, and it selects both the gift box and
    // the machine's clip. Without tables the no-rarity value is used.
    const int32_t rarity = tables != nullptr ? tables->PrizeBoxRarity(menu, ids) : schema::config::kLuckyDrawNoRarity;
    // Boxes are matched by object name. The loop hides all of them and only remembers the match,
    // which is switched on afterwards; when no name matches, the last box serves instead.
    if (GameObject* boxes = Object("giftboxRoot"); boxes != nullptr && boxes->GetChildCount() > 0) {
        const std::string* name = tables != nullptr ? tables->PrizeBoxName(menu, rarity) : nullptr;
        GameObject* shown = nullptr;
        for (size_t i = 0; i < boxes->GetChildCount(); ++i) {
            GameObject* box = boxes->GetChild(i);
            box->SetActive(false);
            if (name != nullptr && box->GetName() == *name) {
                shown = box;
            }
        }
        (shown != nullptr ? shown : boxes->GetChild(boxes->GetChildCount() - 1))->SetActive(true);
    }
    m_lastClip = std::string(MachineClip(panelMenu, rarity));
    auto& machine = panelMenu == LuckyDrawPanelMenu::Cheap ? cheapMachineAnima : expensiveMachineAnima;
    if (platform::ui::Animation* animation = machine.Get()) {
        animation->Play(m_lastClip);
    }
}

// The prizes are taken by value because the routine goes on over many frames, long after the
// outcome passed to OnDrawReply() is gone.
platform::Routine UILuckyDrawPanel::PlayRewardAnima(LotteryButton button,
                                                    std::vector<schema::config::ItemCount> prizes) {
    const bool ten = button == LotteryButton::NormalTen || button == LotteryButton::NormalTenFree ||
                     button == LotteryButton::RareTen;
    PlayPanelAnima(prizes);
    Show("tenDrawTypeObj", ten);
    co_await platform::Seconds{kMachineSeconds};

    // The result must be shown before the refresh: RefreshBtnsStatus() asks ResultShows() and
    // thereby hides the machine's draw buttons beneath it.
    Show("uireward", true);
    RefreshBtnsStatus();
    Show("tapContinueBtn", false);
    for (const char* again : {"continueNormalOnceBtn", "continueNormalTenBtn", "continuenormalFreeTenBtn",
                              "continueRarelOnceBtn", "continueRarelTenBtn"}) {
        Show(again, false);
    }
    // popCacheRewardList is the pool of all cells ever made, popRewardList the cells of this
    // result. A single draw after a ten-draw reuses one cell and leaves the other nine hidden.
    for (GameObject* cell : popCacheRewardList) {
        cell->SetActive(false);
    }
    popRewardList.clear();
    GameObject* templ = Object("popRewardItem");
    GameObject* root = Object("popRewardRoot");
    const int n = static_cast<int>(prizes.size());
    for (int i = 0; i < n && templ != nullptr && root != nullptr; ++i) {
        if (static_cast<size_t>(i) >= popCacheRewardList.size()) {
            popCacheRewardList.push_back(platform::ui::Instantiate(*templ, root));
        }
        GameObject* cell = popCacheRewardList[i];
        cell->SetActive(true);
        if (auto* rect = cell->GetComponent<platform::ui::RectTransform>()) {
            // The position depends on the total as well as on the index, so that the layout can
            // suit both one prize and ten.
            rect->SetAnchoredPosition(activity::DrawCellPosition(n, i));
        }
        if (auto* view = cell->GetComponent<ui::CommonRewardItem>()) {
            view->SetData(prizes[i].itemId, prizes[i].count, false);
        }
        popRewardList.push_back(cell);
    }
    co_await platform::Seconds{kResultSeconds};
    // The wait grows with the number of cells shown, 0.1 seconds for each: ten prizes add one
    // second before the result can be closed.
    for (size_t i = 0; i < popRewardList.size(); ++i) {
        co_await platform::Seconds{0.1};
    }

    // The panel is unlocked just before the continue button appears, so the button is never
    // visible while closing the result would interrupt the show.
    canDraw = true;
    Show("cheapFxRoot", false);
    Show("expensiveFxRoot", false);
    Show("tapContinueBtn", true);
    const GameObject* proceed = Object("tapContinueBtn");
    platform::log::Info("[UI] lucky draw result shown: {} prizes, continue {}", popRewardList.size(),
                        proceed != nullptr ? platform::ui::WindowPosition(*proceed) : std::string("off screen"));
    // The result offers no draw of its own (the "continue" draw buttons stay hidden): the next draw is a
    // press on the machine once the result is closed.
}

// The order matters: the result is hidden first, so that RefreshBtnsStatus() finds none and brings
// the machine's buttons back. The guard is armed before they return, so a second quick tap at the
// same spot does not buy a draw.
void UILuckyDrawPanel::HideResult() {
    Show("uireward", false);
    m_paidTaps.Arm(GetTime());
    RefreshBtnsStatus();
}

bool UILuckyDrawPanel::ResultShows() const {
    const GameObject* result = Object("uireward");
    // Tests the object's own active flag and not its parents', so the answer follows the last
    // Show("uireward", ...) call.
    return result != nullptr && result->IsActiveSelf();
}

// ===== the info pages =====

void UILuckyDrawInfo::RegisterTypes() {
    // Both info pages are registered under the class names their prefabs use, and the shared
    // set-up below gives them their close button.
    platform::ui::ComponentRegistry::Register<UILuckyDrawNormalInfo>("UILuckyDrawNormalInfo", "UIBase");
    platform::ui::ComponentRegistry::Register<UILuckyDrawExpensiveInfo>("UILuckyDrawExpensiveInfo", "UIBase");
}

void UILuckyDrawInfo::InitUIRefs() {
    // The guard keeps a repeated call from binding the close button a second time.
    if (m_IsInit) {
        return;
    }
    m_IsInit = true;
    BindButton("closeBtn", [this] { Close(); });
}

} // namespace orvel::liveops::lucky_draw
