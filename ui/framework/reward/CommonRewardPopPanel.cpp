/*
 * Presents granted rewards as a chain of steps: a page of cells, their flight to the top bar, gift
 * boxes, then make-up suits. OnOpen sorts the rewards into queues, and Execute picks the next step
 * from whichever queue still holds something. Each step is a coroutine whose handle sits in
 * m_Running; while it runs, Execute does nothing. Some steps end by waiting for a tap, others
 * clear m_Running and call Execute themselves. When the queues are empty and _isComplete is set,
 * Execute closes the panel and calls the opener's callback.
 */
#include "ui/framework/reward/CommonRewardPopPanel.h"

#include "platform/assets/AssetCatalog.h"
#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/ui/animation/Animation.h"
#include "platform/ui/input/GraphicRaycaster.h"
#include "platform/ui/prefab/ComponentRegistry.h"
#include "platform/ui/prefab/Instantiate.h"
#include "platform/ui/scene/CanvasGroup.h"
#include "platform/ui/scene/Transform.h"
#include "platform/ui/widgets/Button.h"
#include "platform/ui/widgets/Text.h"
#include "schema/config/ItemTables.h"
#include "schema/config/MakeUpTables.h"
#include "shell/config/ConfigManager.h"
#include "shell/config/DataUtility.h"
#include "shell/text/LocalizedStringExtensions.h"
#include "ui/framework/PanelText.h"
#include "ui/framework/loaders/LoaderServices.h"
#include "ui/framework/reward/CommonRewardItem.h"
#include "ui/framework/reward/GiftBoxCollectEffect.h"
#include "ui/framework/reward/ItemCollectEffect.h"
#include "ui/framework/reward/MakeupSuitCollectEffect.h"
#include "ui/framework/reward/RewardServices.h"

#include "PBKxTask.pb.h"

#include <algorithm>

namespace orvel::ui {

namespace cfg = ::Orvel::Match3::Config;
namespace sc = schema::config;
using platform::GameObject;
using platform::Routine;

namespace {

constexpr float kFirstRowY = 142.0f;
// The delays are in seconds. Collecting a page of 6 items without the suit panel takes about 0.8 +
// 6 * 0.1 + 0.5 = 1.9 s.
constexpr double kCollectStartDelay = 0.8;
constexpr double kBetweenItems = 0.1;
constexpr double kCollectTail = 0.5;
constexpr double kBoxHintDelay = 0.6;
constexpr double kBoxDestroyDelay = 1.0;
constexpr double kSuitShowDelay = 0.3;
constexpr double kSuitCollectDelay = 1.0;
// Sample rewards of the demo page.
constexpr int32_t kLotteryToken = 94;
constexpr int32_t kUnlimitedLivesHour = 131;

shell::ConfigManager* Configs() {
    return LoaderServices::Configs();
}

// Null without a config service or for an id without a row, so callers check before use.
const cfg::PBItem* CatalogRow(int32_t id) {
    shell::ConfigManager* configs = Configs();
    return configs != nullptr ? configs->GetItem(id) : nullptr;
}

const cfg::PBKxMakeUpSuits* Suits() {
    shell::ConfigManager* configs = Configs();
    return configs != nullptr ? configs->Get<cfg::PBKxMakeUpSuits>() : nullptr;
}

void DestroyChildren(GameObject* root) {
    if (root == nullptr) {
        return;
    }
    for (size_t i = 0; i < root->GetChildCount(); ++i) {
        platform::Destroy(root->GetChild(i));
    }
}

} // namespace

// --- snapshots ---

void CommonRewardPopPanel::CreatePlayerDataCache() {
    // Take the snapshot before the reward is added to the player state. Otherwise new items
    // already count as owned, and OnOpen queues no suit display for them. Without a source an
    // earlier snapshot stays in place.
    const auto& items = RewardServices::Current().playerItems;
    if (!items) {
        platform::log::Error("[CommonRewardPopPanel] no player state to take the reward snapshot from");
        return;
    }
    CreatePlayerDataCache(items());
}

void CommonRewardPopPanel::CreatePlayerDataCache(const std::map<int32_t, int32_t>& items) {
    playerPropCache = items;
    makeupPlayerPropCache = items;
}

// Gives the count held at the snapshot, not the present one. Without a snapshot the answer is 0,
// so displayed make-up items are treated as new.
int32_t CommonRewardPopPanel::GetProp(int32_t id) {
    if (!playerPropCache) {
        return 0;
    }
    const auto found = playerPropCache->find(id);
    return found != playerPropCache->end() ? found->second : 0;
}

std::vector<CommonRewardPopPanel::Reward> CommonRewardPopPanel::DemoRewards() {
    return {{sc::item_ids::kDiamonds, 50},    {sc::item_ids::kStars, 3}, {sc::item_ids::kLives, 5},
            {sc::item_ids::kMakeUpMoney, 20}, {kLotteryToken, 2},        {kUnlimitedLivesHour, 1}};
}

// Up to 6 items form one centred row; from 7 on there are two rows, the first with `half` items.
// With n = 3 and width 200 the x values are -200, 0 and 200. With n = 7, half = 4 and i = 5 the
// cell is column 1 of 3 in the second row, so x = 0 and y = 142 - height.
platform::ui::Vector3 CommonRewardPopPanel::CalculatePosition(int n, int i, int half, float width, float height) {
    if (n < 7) {
        return {width * (static_cast<float>(i) - static_cast<float>(n - 1) / 2.0f), kFirstRowY - height / 2.0f, 0};
    }
    const int row = i / half;
    const int inRow = i < half ? half : n - half;
    const int column = i < half ? i : i - half;
    return {width * (static_cast<float>(column) - static_cast<float>(inRow - 1) / 2.0f),
            kFirstRowY - static_cast<float>(row) * height, 0};
}

// The ids come in the order in which the suits will be shown.
std::vector<int32_t> CommonRewardPopPanel::PendingSuits() const {
    std::vector<int32_t> ids;
    for (const auto& [suitId, pieces] : getSuitPieces) {
        ids.push_back(suitId);
    }
    return ids;
}

// --- set-up ---

CommonRewardPopPanel::OpenParam CommonRewardPopPanel::ParamOf(const ClaimReward::OpenParam& claim) {
    return OpenParam{.Rewards = claim.Rewards,
                     .TitleKey = claim.TitleKey.value_or(""),
                     .CloseCallBack = claim.CloseCallBack,
                     .IgnoreFlyAnim = claim.IgnoreFlyAnim};
}

void CommonRewardPopPanel::RegisterType() {
    platform::ui::ComponentRegistry::Register<CommonRewardPopPanel>(std::string(kClassName), "UIBase")
        .Field("width_x", &CommonRewardPopPanel::width_x)
        .Field("height_y", &CommonRewardPopPanel::height_y);
    CommonRewardItem::RegisterType();
    ItemCollectEffect::RegisterType();
    GiftBoxCollectEffect::RegisterType();
    MakeupSuitCollectEffect::RegisterType();
}

void CommonRewardPopPanel::InitUIRefs() {
    // A second pass would add the click listeners again, and one tap would then run its action
    // twice.
    if (m_IsInit) {
        return;
    }
    m_IsInit = true;
    BindButton("closeBtn", [this] { OnClickNext(); });
    BindButton("closeSuitRootBtn", [this] { OnClickContinue(); });
    m_Item = GetUIRef<GameObject>("item");
    m_Root = GetUIRef<GameObject>("root");
    m_Title = GetUIRef<platform::ui::Text>("title");
    m_Vfx = GetUIRef<GameObject>("vfx");
    m_SuitPanel = GetUIRef<MakeupSuitCollectEffect>("SuitPanel");
    m_TapToContinue = GetUIRef<GameObject>("TapToContinue");
    m_TapToOpen = GetUIRef<GameObject>("TapToOpen");
    if (auto* button = GetUIRef<platform::ui::Button>("closeSuitRootBtn")) {
        // Keeps the button's game object, because the suit steps switch the whole tap area on and
        // off.
        m_CloseSuitRootBtn = button->GetGameObject();
    }
    if (m_SuitPanel != nullptr) {
        // The suit panel's own buttons: continue (guarded) and the glam room.
        const auto bind = [](const platform::ObjectRef<GameObject>& object, std::function<void()> action) {
            platform::ui::Button* button =
                object.Get() != nullptr ? object->GetComponent<platform::ui::Button>() : nullptr;
            if (button != nullptr) {
                button->OnClick().AddListener(std::move(action));
            }
        };
        bind(m_SuitPanel->buttonContinue, [this] { OnClickContinue(); });
        bind(m_SuitPanel->buttonNotEnoughContinue, [this] { OnClickContinue(); });
        bind(m_SuitPanel->buttonGlamRoom, [this] { GoToGlamRoom(); });
    }
}

void CommonRewardPopPanel::SetInput(bool on) {
    if (auto* raycaster = GetComponent<platform::ui::GraphicRaycaster>()) {
        raycaster->SetEnabled(on);
    }
}

// Resets the state of the previous opening before any step starts. Input has to be switched on
// again because closing through Execute or GoToGlamRoom disables the raycaster.
void CommonRewardPopPanel::OnOpen() {
    UIBase::OnOpen();
    // OnClose completes the source, so a new opening needs a fresh one to wait on.
    m_Source = platform::TaskCompletionSource<void>();
    SetInput(true);
    m_IsShowOver = false;
    // No parameter at all gives the demo page. A parameter of another type clears openParam, which
    // yields an empty reward list.
    const auto* param = std::any_cast<OpenParam>(&Param());
    if (param != nullptr) {
        openParam = *param;
    } else if (!Param().has_value()) {
        openParam = OpenParam{.Rewards = DemoRewards()};
    } else {
        openParam.reset();
    }
    _isComplete = false;
    _giftBoxRewards.clear();
    PreprocessItems(ParseItemListFromOpenParam(), true);
    // Started without Run, so m_Running stays free and the Execute inside FirstStep is not blocked
    // by its own routine.
    StartRoutine(FirstStep());
}

Routine CommonRewardPopPanel::FirstStep() {
    Execute();
    // _isComplete is still false here, so with empty queues the Execute above neither started a
    // step nor closed the panel. Setting the flag lets the second call take the closing branch.
    const bool nothingToShow = !m_Running.IsRunning() && giftBoxObj.Get() == nullptr && _displayRewards.empty() &&
                               _collectRewards.empty() && _giftBoxRewards.empty() && getSuitPieces.empty();
    if (nothingToShow) {
        // Close rather than wait for a tap that would do nothing.
        m_IsShowOver = true;
        _isComplete = true;
        Execute();
        co_return;
    }
    co_await platform::NextFrame{};
    m_IsShowOver = true;
}

// Drops ids without a catalog row, then sorts by the row's order. The sort is stable: rewards A,
// B, C with orders 5, 2, 5 come out as B, A, C.
std::vector<CommonRewardPopPanel::Reward> CommonRewardPopPanel::ParseItemListFromOpenParam() const {
    std::vector<Reward> list;
    if (!openParam) {
        return list;
    }
    std::vector<std::pair<Reward, int32_t>> ordered; // with the item's order
    for (const Reward& reward : openParam->Rewards) {
        const cfg::PBItem* row = CatalogRow(reward.first);
        if (row == nullptr) {
            platform::log::Error("错误的道具id {}", reward.first);
            continue;
        }
        ordered.emplace_back(reward, row->order());
    }
    std::stable_sort(ordered.begin(), ordered.end(), [](const auto& a, const auto& b) { return a.second < b.second; });
    for (const auto& [reward, order] : ordered) {
        list.push_back(reward);
    }
    return list;
}

// Spreads rewards over the queues. A suit is not shown as a cell but broken into its pieces, a
// gift bundle goes to the box queue and the page, and other items go to the page alone. Counts
// below 1 get no cell.
void CommonRewardPopPanel::PreprocessItems(const std::vector<Reward>& list, bool ownershipTest) {
    for (const auto& [id, count] : list) {
        const cfg::PBItem* row = CatalogRow(id);
        if (row == nullptr) {
            continue;
        }
        if (sc::IsSuit(*row)) {
            const cfg::PBKxMakeUpSuits* suits = Suits();
            if (const cfg::PBKxMakeUpSuit* suit = suits != nullptr ? sc::FindSuit(*suits, id) : nullptr) {
                for (const int32_t piece : suit->items()) {
                    InitGetSuitPieces(piece, suit->id());
                }
            } else {
                platform::log::Error("[CommonRewardPopPanel] no suit row for suit item {}", id);
            }
        } else if (sc::IsGiftBundle(*row)) {
            _giftBoxRewards.push_back(row);
            if (count >= 1) {
                _displayRewards.emplace_back(id, count);
            }
        } else if (count >= 1) {
            _displayRewards.emplace_back(id, count);
        }
    }
    // A box sits in both queues, so a box alone gives sizes 1 and 1. A box with diamonds gives 1
    // and 2, and the page is shown first.
    if (_giftBoxRewards.size() == 1 && _displayRewards.size() == 1) {
        _displayRewards.clear(); // a lone gift box goes straight to its opening
    }
    // Only cells of the page are tested; pieces of a whole suit were queued above whether owned or
    // not. PlayOpenGiftBox passes false because it queues the box's make-up items itself, and a
    // second pass would list them twice.
    if (ownershipTest) {
        for (const auto& [id, count] : _displayRewards) {
            if (GetProp(id) == 0) {
                InitGetSuitPieces(id, 0);
            }
        }
    }
}

// Groups make-up items by suit. A suitId of 0 means the suit is looked up from the piece; other
// item types and pieces without a suit are ignored. A piece passed twice is listed twice. The
// stored pointers refer to config rows, so those rows must stay alive until the suit has been
// shown.
void CommonRewardPopPanel::InitGetSuitPieces(int32_t id, int32_t suitId) {
    const cfg::PBItem* row = CatalogRow(id);
    if (row == nullptr || row->type() != cfg::EItemType_MakeUp) {
        return;
    }
    if (suitId == 0) {
        const cfg::PBKxMakeUpSuits* suits = Suits();
        const cfg::PBKxMakeUpSuit* suit = suits != nullptr ? sc::SuitOfItem(*suits, id) : nullptr;
        if (suit == nullptr) {
            return;
        }
        suitId = suit->id();
    }
    if (suitId < 1) {
        return;
    }
    // A linear search over a list keeps the suits in order of arrival, which is the order
    // PlaySuitDisplay takes them in.
    auto found = std::find_if(getSuitPieces.begin(), getSuitPieces.end(),
                              [suitId](const auto& entry) { return entry.first == suitId; });
    if (found == getSuitPieces.end()) {
        getSuitPieces.emplace_back(suitId, std::vector<const cfg::PBItem*>{});
        // Appending may move the elements, so the iterator is taken anew.
        found = std::prev(getSuitPieces.end());
    }
    found->second.push_back(row);
}

// --- steps ---

void CommonRewardPopPanel::Run(Routine routine) {
    m_Running = StartRoutine(std::move(routine));
}

// Chooses the next step. A step that wants to chain must clear m_Running first, or this call
// returns at once.
void CommonRewardPopPanel::Execute() {
    if (m_Running.IsRunning()) {
        return;
    }
    // The order of the tests is the order of the show. A waiting box is opened before its contents
    // are paged, the page is shown before it is collected, and suits come after the last box.
    if (giftBoxObj.Get() != nullptr) {
        Run(OpenGiftBox());
    } else if (!_displayRewards.empty()) {
        Run(ShowReward());
    } else if (!_collectRewards.empty()) {
        Run(PlayCollectEffect());
    } else if (!_giftBoxRewards.empty()) {
        Run(PlayOpenGiftBox());
    } else if (!getSuitPieces.empty()) {
        // Reached with the queues empty. While _isComplete is false, nothing happens here and the
        // panel stays open.
        Run(PlaySuitDisplay());
    } else if (_isComplete) {
        SetInput(false);
        Close();
        if (m_SuitPanel != nullptr) {
            m_SuitPanel->Fade();
        }
        if (openParam && openParam->CloseCallBack) {
            // Called through a copy, because the callback may open the panel again and replace
            // openParam, which would destroy the function while it runs.
            const std::function<void()> callback = openParam->CloseCallBack;
            callback();
        }
    }
}

void CommonRewardPopPanel::DisplayTitle() {
    if (m_Title == nullptr) {
        return;
    }
    m_Title->GetGameObject()->SetActive(true);
    // An empty key, which ParamOf also produces for a claim without a title, falls back to
    // kDefaultTitle.
    m_TitleKey = openParam && !openParam->TitleKey.empty() ? openParam->TitleKey : std::string(kDefaultTitle);
    shell::LocalizedStringExtensions::SetKey(*m_Title, m_TitleKey);
}

// Page effects are components on the cells, so their raw pointers have to go together with the
// destroyed children.
void CommonRewardPopPanel::ClearPage() {
    DestroyChildren(m_Root);
    _collectRewards.clear();
}

// Builds one cell per frame, which spreads the cost of a large page. It then stops without calling
// Execute: the next tap finds _collectRewards filled and starts the collect step.
Routine CommonRewardPopPanel::ShowReward() {
    if (_displayRewards.empty()) {
        co_return;
    }
    DisplayTitle();
    // The loop suspends between cells, so it works on its own copy rather than on a member.
    const std::vector<Reward> page = _displayRewards;
    const int n = static_cast<int>(page.size());
    const int half = (n + 1) / 2;
    for (int i = 0; i < n && m_Item != nullptr && m_Root != nullptr; ++i) {
        GameObject* cell = platform::ui::Instantiate(*m_Item, m_Root);
        if (cell != nullptr) {
            cell->SetActive(true);
            platform::ui::Transform::Of(cell)->SetLocalPosition(CalculatePosition(n, i, half, width_x, height_y));
            // The view is optional, but the effect is added regardless, since the collect step
            // works from the effects.
            if (auto* view = cell->GetComponent<CommonRewardItem>()) {
                view->SetData(page[i].first, page[i].second, false);
            }
            auto* effect = cell->AddComponent<ItemCollectEffect>();
            effect->Init(page[i].first, page[i].second, ItemCollectEffect::kDelay, nullptr);
            effect->TryToConvert();
            _collectRewards.push_back(effect);
        }
        co_await platform::NextFrame{};
    }
    // Emptied once the cells are built; if entries were left, the next Execute would show the same
    // page again instead of collecting it.
    _displayRewards.clear();
    SetActive(m_TapToContinue, true);
}

// Runs in two forms. Without a suit controller the page's items play their own collect effects;
// with one, set by PlaySuitDisplay, they are handed to the suit panel.
Routine CommonRewardPopPanel::PlayCollectEffect() {
    SetActive(m_Vfx, false);
    SetActive(m_TapToContinue, false);
    SetActive(m_TapToOpen, false);
    if (m_Title != nullptr) {
        m_Title->GetGameObject()->SetActive(false);
    }
    IRewardTopBar* bar = RewardServices::Current().topBar;
    // The bar's main part is off while items are collected and is switched on again at the end of
    // this step.
    if (bar != nullptr) {
        bar->SetMainEnabled(false);
    }
    for (ItemCollectEffect* effect : _collectRewards) {
        effect->RequestStatusUI();
    }
    // Remembered in a local because makeupSuitCtrl is cleared before the final test needs the
    // answer.
    bool suitStep = makeupSuitCtrl != nullptr;
    if (!suitStep) {
        co_await platform::Seconds{kCollectStartDelay};
        // A separate pass, so that the flying items are all bound before the first one plays.
        for (ItemCollectEffect* effect : _collectRewards) {
            if (effect->IsFlyItem()) {
                effect->BindToFlyManager();
            }
        }
        for (ItemCollectEffect* effect : _collectRewards) {
            effect->Play();
            co_await platform::Seconds{kBetweenItems};
        }
        co_await platform::Seconds{kCollectTail};
    } else {
        makeupSuitCtrl->ShowGainFx(false);
        SetActive(m_CloseSuitRootBtn, false);
        const size_t count = _collectRewards.size();
        for (ItemCollectEffect* effect : _collectRewards) {
            makeupSuitCtrl->FlyAnimaFinish(effect);
            co_await platform::Seconds{kBetweenItems};
        }
        makeupSuitCtrl->ShowFireFx();
        // The wait grows with the number of pieces: 5 pieces add 0.5 s before the completeness
        // check.
        co_await platform::Seconds{static_cast<double>(count) * kBetweenItems};
        if (makeupSuitCtrl->IsComplete()) {
            makeupSuitCtrl->ShowCompeleteFx(true);
        }
        // The panel fades here only if another suit follows; the last suit stays visible until the
        // player continues.
        if (!getSuitPieces.empty()) {
            makeupSuitCtrl->Fade();
        }
        co_await platform::Seconds{kCollectTail};
    }
    _isComplete = true;
    if (bar != nullptr) {
        bar->SetMainEnabled(true);
    }
    _collectRewards.clear();
    makeupSuitCtrl = nullptr;
    // Cleared before Execute, which would otherwise see this step as still running.
    m_Running = {};
    _clickedContinue = false;
    // After the last suit the step ends without going on. The next tap reaches Execute with
    // nothing queued and _isComplete set, and closes the panel.
    if (!suitStep || !getSuitPieces.empty()) {
        Execute();
    }
}

// Prepares one box: its contents go into the queues now but stay hidden behind giftBoxObj, which
// Execute tests first. The box then loops its clip until a tap starts OpenGiftBox.
Routine CommonRewardPopPanel::PlayOpenGiftBox() {
    ClearPage();
    if (m_Title != nullptr) {
        m_Title->GetGameObject()->SetActive(false);
    }
    const cfg::PBItem* item = _giftBoxRewards.front();
    _giftBoxRewards.pop_front();
    shell::ConfigManager* configs = Configs();
    const cfg::PBGiftBundles* bundles = configs != nullptr ? configs->Get<cfg::PBGiftBundles>() : nullptr;
    _giftBox = nullptr;
    if (bundles != nullptr) {
        if (const auto found = bundles->bundles().find(item->id()); found != bundles->bundles().end()) {
            _giftBox = &found->second;
        }
    }
    // The box has already left the queue, so going on here moves to the next reward and cannot
    // repeat this one.
    if (_giftBox == nullptr) {
        platform::log::Error("[CommonRewardPopPanel] no gift bundle row for item {}", item->id());
        _isComplete = true;
        m_Running = {};
        Execute();
        co_return;
    }
    // A bundle that cannot be redeemed counts as empty, and the box is still shown.
    const std::vector<sc::ItemCount> contents =
        shell::DataUtility::Redeem(*_giftBox).value_or(std::vector<sc::ItemCount>{});
    std::vector<Reward> list;
    for (const sc::ItemCount& content : contents) {
        const cfg::PBItem* row = CatalogRow(content.itemId);
        // Make-up pieces are queued without an ownership test. Suits are left out because
        // PreprocessItems breaks them into pieces, and they would otherwise be queued by both.
        if (row != nullptr && row->type() == cfg::EItemType_MakeUp && !sc::IsSuit(*row)) {
            InitGetSuitPieces(content.itemId, 0);
        }
        list.emplace_back(content.itemId, content.count);
    }
    PreprocessItems(list, false);

    const std::string address = std::string(kGiftBoxFolder) + _giftBox->prefab();
    platform::assets::AssetCatalog* catalog = LoaderServices::Catalog();
    if (catalog != nullptr && catalog->Find(address) != nullptr) {
        platform::assets::InstantiateHandle handle = catalog->InstantiateAsync(address, m_Root);
        // Waits for the instance at once, so the box exists before the title and the loop clip are
        // set up.
        const platform::ObjectRef<GameObject> box = handle.WaitForCompletion();
        catalog->Release(handle);
        giftBoxObj = box;
        if (GameObject* built = box.Get()) {
            if (auto* effect = built->GetComponent<GiftBoxCollectEffect>()) {
                effect->_id = _giftBox->id();
                effect->_rewardPopPanel = this;
            }
        }
    } else {
        platform::log::Error("[CommonRewardPopPanel] no box asset {}", address);
    }
    DisplayTitle();
    if (GameObject* box = giftBoxObj.Get()) {
        if (auto* animation = box->GetComponent<platform::ui::Animation>()) {
            animation->Play(kBoxLoopClip);
        }
    }
    // Taps during this wait do not open the box, as Execute returns while the step is running.
    co_await platform::Seconds{kBoxHintDelay};
    SetActive(m_TapToOpen, giftBoxObj.Get() != nullptr);
    m_Running = {};
    _isComplete = true;
    if (giftBoxObj.Get() == nullptr) {
        Execute(); // without a box the contents come at once
    }
}

Routine CommonRewardPopPanel::OpenGiftBox() {
    if (GameObject* box = giftBoxObj.Get()) {
        if (auto* animation = box->GetComponent<platform::ui::Animation>()) {
            animation->Play(kBoxOpenClip);
        }
        // The delay leaves the opening clip 1 s on screen.
        platform::Destroy(box, kBoxDestroyDelay);
    }
    // The reference is dropped at once, although the object still lives for a moment. Execute
    // would otherwise choose this step again instead of showing the contents.
    giftBoxObj = {};
    m_Running = {};
    if (m_SuitPanel != nullptr) {
        if (auto* group = m_SuitPanel->GetComponent<platform::ui::CanvasGroup>()) {
            group->SetAlpha(1.0f);
        }
    }
    // From here m_Running may belong to the next step, so the rest of this routine must leave it
    // alone.
    Execute();
    _giftBox = nullptr;
    co_await platform::NextFrame{};
}

// Shows the first queued suit, then hands over to PlayCollectEffect, which returns to Execute if
// more suits wait. Suits therefore appear one at a time.
Routine CommonRewardPopPanel::PlaySuitDisplay() {
    if (getSuitPieces.empty()) {
        co_return;
    }
    _isComplete = false;
    if (m_Title != nullptr) {
        m_Title->GetGameObject()->SetActive(false);
    }
    SetActive(m_TapToContinue, false);
    const int32_t suitId = getSuitPieces.front().first;
    const cfg::PBKxMakeUpSuits* suits = Suits();
    const cfg::PBKxMakeUpSuit* suit = suits != nullptr ? sc::FindSuit(*suits, suitId) : nullptr;
    co_await platform::Seconds{kSuitShowDelay};
    SetActive(m_CloseSuitRootBtn, true);
    if (m_SuitPanel != nullptr && suit != nullptr) {
        if (auto* group = m_SuitPanel->GetComponent<platform::ui::CanvasGroup>()) {
            group->SetAlpha(1.0f);
        }
        m_SuitPanel->GetGameObject()->SetActive(true);
        makeupSuitCtrl = m_SuitPanel;
        // The effects returned by the panel take the place of page cells, so the collect step can
        // treat them as its own list.
        _collectRewards = m_SuitPanel->Show(*suit, getSuitPieces.front().second);
    } else {
        platform::log::Error("[CommonRewardPopPanel] suit {} cannot be shown", suitId);
    }
    // Erased only after Show has read the pieces from this entry. It also goes when the suit could
    // not be shown, since Execute would otherwise pick the same suit forever.
    getSuitPieces.erase(getSuitPieces.begin());
    co_await platform::Seconds{kSuitCollectDelay};
    _isComplete = true;
    // Still null when the suit could not be shown; there is nothing to collect, so the chain goes
    // on without a tap.
    if (makeupSuitCtrl == nullptr) {
        m_Running = {};
        Execute();
        co_return;
    }
    // The collect step continues this one: it becomes the running step.
    m_Running = StartRoutine(PlayCollectEffect());
}

// --- taps ---

void CommonRewardPopPanel::OnClickNext() {
    // With IgnoreFlyAnim a tap on a finished page discards its cells and effects. Execute then
    // finds nothing to collect and goes on to a box, a suit or closing.
    if (openParam && openParam->IgnoreFlyAnim && !_isComplete) {
        ClearPage();
        _isComplete = true;
    }
    SetActive(m_TapToContinue, false);
    SetActive(m_TapToOpen, false);
    Execute();
}

// Guards the suit panel's buttons: the flag lets one tap through, and PlayCollectEffect lifts it
// again when it finishes.
void CommonRewardPopPanel::OnClickContinue() {
    if (_clickedContinue || m_Running.IsRunning()) {
        return;
    }
    _clickedContinue = true;
    OnClickNext();
}

void CommonRewardPopPanel::GoToGlamRoom() {
    // Leaving is refused while a step runs, so a collect step can finish and switch the top bar on
    // again.
    if (m_Running.IsRunning()) {
        return;
    }
    SetInput(false);
    Close();
}

// --- closing ---

void CommonRewardPopPanel::OnClose() {
    UIBase::OnClose();
    // Releases whoever waits for the panel to close. The Try form accepts a source that is already
    // completed.
    m_Source.TrySetResult();
}

void CommonRewardPopPanel::OnCloseCompleted() {
    UIBase::OnCloseCompleted();
    // Both hooks are optional. The quit command gets the panel's own UI name, or kUIName if that
    // is empty.
    const RewardServices& services = RewardServices::Current();
    if (services.resumeAutoSync) {
        services.resumeAutoSync();
    }
    if (services.executeSuccessQuitCommand) {
        services.executeSuccessQuitCommand(UIName().empty() ? kUIName : std::string_view(UIName()));
    }
}

} // namespace orvel::ui
