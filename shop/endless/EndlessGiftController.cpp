/*
 * Finds the running gift chain, tracks the player's place in it, and grants its free steps.
 * LazyInit fills the run and its step lists, on which IsActivated and ItemAt depend; OnUpdate
 * calls it on every tick, then reports changes to listeners and keeps the pop-ups in step. The
 * place is the saved lastid, used as an index into the chain. TakeFreeStep advances it together
 * with the grant, and the next tick picks up the change.
 */
#include "shop/endless/EndlessGiftController.h"

#include "platform/core/Log.h"
#include "player/FeatureControllers.h"
#include "player/ItemEnums.h"
#include "player/PlayerData.h"
#include "shell/config/ConfigManager.h"
#include "shell/time/TimeManager.h"
#include "shop/claims/ClaimInOneSave.h"
#include "ui/framework/popups/ViewManager.h"

#include "PBKxPlayer.pb.h"

#include <exception>

namespace orvel::shop::endless {

namespace {

using ui::ViewSourceType;
using ui::ViewType;

} // namespace

EndlessGiftController::EndlessGiftController(EndlessGiftContext context) : m_context(std::move(context)) {}

void EndlessGiftController::Install(player::FeatureFactories& factories, shell::ConfigManager& configs,
                                    std::function<ui::ViewManager*()> views, std::function<void()> pushPanel) {
    // The factory keeps a reference to configs, which must outlive it, but its own copies of the
    // two callbacks.
    factories.Set(player::FeatureSlot::EndlessGiftController, [&configs, views, pushPanel](player::PlayerData& p) {
        // Two interfaces share the controller base: hand it over through one of them.
        std::unique_ptr<player::IEndlessGiftChain> gift = std::make_unique<EndlessGiftController>(
            EndlessGiftContext{.player = p, .configs = configs, .views = views, .pushPanel = pushPanel});
        return std::unique_ptr<player::IFeatureController>(std::move(gift));
    });
}

EndlessGiftController* EndlessGiftController::Of(player::PlayerData& player) {
    return player.Controllers().Get<EndlessGiftController>(player::FeatureSlot::EndlessGiftController);
}

// A clock given in the context takes precedence over the player's time. Both are compared with the
// parsed start and end ticks.
int64_t EndlessGiftController::NowTicks() const {
    if (m_context.utcNowTicks) {
        return m_context.utcNowTicks();
    }
    return m_context.player.LocalTimeNow().UtcDateTimeNow().Ticks();
}

ui::ViewManager* EndlessGiftController::Views() const {
    return m_context.views ? m_context.views() : nullptr;
}

// Searches on each call until a run matches, then keeps that run, even past its end. The first run
// containing the current time wins, with both bounds included. The pack record is refreshed on
// every call, with zeros when no run is found.
void EndlessGiftController::LazyInit() {
    if (!m_detail) {
        const auto* runs = m_context.configs.Get<cfg::PBendlessGiftsOverall>();
        const int64_t now = NowTicks();
        for (const cfg::PBEndlessGiftDetail& run :
             runs != nullptr ? runs->details() : cfg::PBendlessGiftsOverall::default_instance().details()) {
            const int64_t start = shell::TimeManager::ParseTimeTick(run.starttime());
            const int64_t end = shell::TimeManager::ParseTimeTick(run.endtime());
            if (start <= now && now <= end) {
                m_detail = run;
                m_startTime = start;
                m_endTime = end;
                m_version = run.id();
                break;
            }
        }
        if (!m_detail) {
            m_startTime = 0;
            m_context.player.RefreshEndlessGiftPack(0, 0);
            return;
        }
        if (const auto* steps = m_context.configs.Get<cfg::PBendlessGiftsNode>()) {
            for (const cfg::EndlessGiftItem& step : steps->gifts()) {
                if (step.id() != m_version) {
                    continue;
                }
                // A repeating step goes into both lists: it is passed once in the straight chain
                // and comes round again after its end.
                giftList.push_back(step);
                if (step.iscircle() != 0) {
                    giftCircleList.push_back(step);
                }
            }
        }
        if (!giftList.empty() && giftCircleList.empty()) {
            platform::log::Error("[EndlessGift] run {} has no repeating step: the chain ends after its {} steps",
                                 m_version, giftList.size());
        }
    }
    if (IsActivated()) {
        m_context.player.RefreshEndlessGiftPack(m_startTime, m_version);
    }
}

bool EndlessGiftController::IsActivated() const {
    // The level must be above the run's level, not equal to it: a run with level 20 activates at
    // 21.
    return m_detail && !giftList.empty() && m_context.player.Level() > m_detail->level();
}

// Positions inside the chain index it directly; later ones wrap round the repeating steps. With 5
// steps, 2 of them repeating, position 5 gives (5 - 5 + 2) % 2 = 0, the first repeating step, 6
// gives the second and 7 the first again. Null for a negative position, or past the end when
// nothing repeats.
const cfg::EndlessGiftItem* EndlessGiftController::ItemAt(int32_t position) const {
    if (position < 0) {
        return nullptr;
    }
    const size_t p = static_cast<size_t>(position);
    if (p < giftList.size()) {
        return &giftList[p];
    }
    if (giftCircleList.empty()) {
        return nullptr;
    }
    const size_t n = giftList.size();
    const size_t c = giftCircleList.size();
    return &giftCircleList[(p - n + c) % c];
}

std::optional<player::IEndlessGiftChain::Gift> EndlessGiftController::CaculateItemID(int32_t lastId) const {
    const cfg::EndlessGiftItem* step = ItemAt(lastId);
    if (step == nullptr) {
        return std::nullopt;
    }
    return Gift{.payId = step->pay_id(), .node = step->node()};
}

int32_t EndlessGiftController::LastID() const {
    const cfg::PBKxPlayer* data = m_context.player.Data();
    // Without player data the position is 0, the first step.
    return data != nullptr ? data->endlessgift().lastid() : 0;
}

const cfg::EndlessGiftItem* EndlessGiftController::CurrentItem() const {
    return ItemAt(LastID());
}

// A step with pay id 0 is free. The level is not tested here, so OnUpdate combines this with
// IsActivated.
bool EndlessGiftController::HasRewardUnTaken() const {
    const cfg::EndlessGiftItem* step = m_detail ? CurrentItem() : nullptr;
    return step != nullptr && step->pay_id() == 0;
}

platform::TimeSpan EndlessGiftController::GetSurplusTime() {
    try {
        LazyInit();
        const int64_t now = NowTicks();
        // LazyInit still accepts a run at its exact end tick, but here that tick already counts as
        // no time left.
        if (m_detail && now < m_endTime) {
            return platform::TimeSpan(m_endTime - now);
        }
    } catch (const std::exception& e) {
        // An exception while reading the run ends as zero time left, which hides the entry.
        platform::log::Error("[EndlessGift] remaining time: {}", e.what());
    }
    return platform::TimeSpan();
}

bool EndlessGiftController::IsShown() {
    // IsActivated comes first and does not load the run, so this stays false until LazyInit has
    // found one.
    return IsActivated() && GetSurplusTime().Ticks() != 0;
}

void EndlessGiftController::OnUpdate() {
    cfg::PBKxPlayer* data = m_context.player.Data();
    if (data == nullptr) {
        return;
    }
    LazyInit();
    ui::ViewManager* views = Views();
    const bool activated = IsActivated();
    if (activated && !data->endlessgift().haspop()) {
        // The flag is set and saved before the pop-up is registered, so the next tick does not
        // register it again.
        data->mutable_endlessgift()->set_haspop(true);
        m_context.player.SaveAndUpload();
        if (views != nullptr) {
            views->RegisterView(ViewSourceType::EndlessGift, ViewType::ActivityOpen, m_context.pushPanel);
        }
    }
    // Activated with time left: shown; time up: hidden (also while still activated); neither: no report.
    std::optional<bool> state;
    if (GetSurplusTime().Ticks() == 0) {
        state = false;
    } else if (activated) {
        state = true;
    }
    const bool reward = activated && HasRewardUnTaken();
    // Listeners hear only changes. A changed reward counts only while shown: taking a free step
    // when a paid one follows sends true again, so the entry can update its red mark.
    if (state && (state != m_reported || (*state && reward != m_reportedReward))) {
        m_reported = state;
        m_reportedReward = reward;
        OnEndlessGiftChanged.Invoke(*state);
    }
    KeepRewardPopup(views, reward);
}

// Keeps at most one reward pop-up registered by comparing what is wanted with the queued flag, so
// calling it every tick is cheap.
void EndlessGiftController::KeepRewardPopup(ui::ViewManager* views, bool wanted) {
    if (views != m_rewardViews) {
        // Another queue knows nothing of ours.
        m_rewardViews = views;
        *m_rewardQueued = false;
    }
    if (views == nullptr || wanted == *m_rewardQueued) {
        return;
    }
    *m_rewardQueued = wanted;
    if (!wanted) {
        views->UnregisterFromView(ViewSourceType::EndlessGift, ViewType::Reward);
        return;
    }
    // The callback holds the flag's pointer and a copy of the push function, not the controller.
    // It clears the flag as it runs, so a reward still untaken is queued again on the next tick.
    views->RegisterView(ViewSourceType::EndlessGift, ViewType::Reward,
                        [queued = m_rewardQueued, push = m_context.pushPanel] {
                            *queued = false;
                            if (push) {
                                push();
                            }
                        });
}

bool EndlessGiftController::TakeFreeStep() {
    if (!IsActivated()) {
        return false;
    }
    const int32_t position = LastID();
    const cfg::EndlessGiftItem* step = ItemAt(position);
    if (step == nullptr || step->pay_id() != 0) {
        return false;
    }
    std::vector<ItemReward> rewards;
    // Types and counts are parallel lists and the shorter one decides: three types with two counts
    // give two rewards.
    for (int i = 0; i < step->itemtype_size() && i < step->itemnum_size(); ++i) {
        rewards.emplace_back(step->itemtype(i), step->itemnum(i));
    }
    const int32_t node = step->node();
    player::PlayerData& player = m_context.player;
    return ClaimInOneSave(player, rewards, player::EItemReason::EndlessGiftPack, [&player, position, node] {
        cfg::PBKxPlayer::EndlessGift* record = player.Data()->mutable_endlessgift();
        // The position is compared again at the moment of marking, so a step that was taken
        // meanwhile is not granted twice.
        if (record->lastid() != position) {
            return false;
        }
        // The step's node becomes the next position. With nodes 1 to 5 and the last two steps
        // repeating, taking index 4 stores 5; ItemAt(5) is then the step with node 4, and taking
        // it stores 4, which leads back to index 4. Saving is left to ClaimInOneSave.
        record->set_lastid(node);
        return true;
    });
}

} // namespace orvel::shop::endless
