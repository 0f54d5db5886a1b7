/*
 * Keeps the installed screen, store, ads and events pointers in one context slot and supplies the
 * behaviour used when an implementation does not override a method. The setters write the slot and
 * the getters read it again on each call, so a newly installed object takes effect at the next
 * call and null brings the fallback back. The ILevelEvents defaults hold no state: they compute an
 * answer or forward the question to LevelServices and LevelEventProviders.
 */
#include "ui/level/LevelPanelServices.h"

#include "platform/core/Context.h"
#include "platform/core/Log.h"
#include "sdk/core/SDK.h"
#include "ui/level/events/LevelEventIds.h"
#include "ui/level/events/LevelEventProviders.h"
#include "ui/level/events/LevelEventServices.h"
#include "ui/level/screen/UIMatch3PanelLink.h"
#include "ui/level/seams/LevelServices.h"
#include "ui/level/seams/SeamDefault.h"

namespace orvel::ui::level {

namespace {

// The store's default: the SDK bridge's purchase, once it is part of the program.
class SdkStore final : public ILevelStore {};

// Plain pointers that are not owned: replacing or clearing one deletes nothing, so whoever
// installed the object also destroys it, after removing it here.
struct LevelPanelServicesSeam {
    ILevelScreen* screen = nullptr;
    ILevelStore* store = nullptr;
    ILevelAds* ads = nullptr;
    ILevelEvents* events = nullptr;
};
LevelPanelServicesSeam& LevelPanelServicesState() {
    return platform::ContextSlot<LevelPanelServicesSeam>();
}

} // namespace

void ILevelStore::Purchase(int32_t payId, float price, const std::string& productId, int32_t paymentSource,
                           std::function<void(PurchaseResult)> done) {
    // The SDK bridge's purchase never faults; its result reaches `done` on the main thread.
    const platform::Task<sdk::SDK::PurchaseResult> purchase =
        sdk::SDK::Purchase(payId, price, productId, static_cast<sdk::EPaymentSource>(paymentSource));
    // The continuation keeps its own copy of the task, because the local one is gone once this
    // function returns, which can be before the store answers.
    purchase.ContinueWith([purchase, done = std::move(done)] {
        // Failure is the starting value, so a faulted task still reaches the caller with a text
        // key and its Result is not read.
        PurchaseResult result{.success = false, .failKey = "UI_Purchase_Fail"};
        if (!purchase.IsFaulted()) {
            const sdk::SDK::PurchaseResult& answer = purchase.Result();
            result = PurchaseResult{.success = answer.success, .failKey = answer.failKey};
        }
        // Calling an empty std::function throws, so a caller that wants no answer may pass none.
        if (done) {
            done(std::move(result));
        }
    });
}

std::vector<match3::EPropId> ILevelEvents::WinningStreakProps(int32_t& winningStreak) const {
    // Written even though no streak runs, so the caller is not left with an old value in its
    // variable.
    winningStreak = 0;
    return {};
}

int32_t ILevelEvents::CollectScore(int32_t count, bool x2, match3::ELevelMode mode) const {
    // The two doublings multiply: a count of 3 gives 6 with the buff, and 12 with the buff in
    // Infinity mode.
    int32_t score = x2 ? count * 2 : count;
    return mode == match3::ELevelMode::Infinity ? score * 2 : score;
}

bool ILevelEvents::HasActivityColumn(match3::ELevelType levelType) const {
    // The puzzle activity alone does not give an infinity level the column.
    const bool puzzle =
        levelType != match3::ELevelType::Infinity && LevelEventProviders::Get(level_events::kPuzzle).IsOpenInMatch();
    return puzzle || LevelEventProviders::AnyOpenInMatch(level_events::kColumnEvents);
}

bool ILevelEvents::GuildCollectOpen() const {
    return LevelEventProviders::Get(level_events::kGuildCollect).IsOpenInMatch();
}

// This getter and those below it down to CollectOpenLevel ask LiveOps afresh each time and cache
// nothing; an override replaces just its own answer.
int32_t ILevelEvents::GuildCollectScore(match3::ELevelType type, match3::ELevelMode mode) const {
    return LevelServices::LiveOps().GuildCollectScore(type, mode);
}
bool ILevelEvents::PlayerRankValid() const {
    return LevelServices::LiveOps().PlayerRankValid();
}
int32_t ILevelEvents::PlayerRankScore(match3::ELevelMode mode) const {
    return LevelServices::LiveOps().PlayerRankScore(mode);
}
bool ILevelEvents::PersonalSkillsOpen() const {
    return LevelServices::LiveOps().PersonalSkillsOpen();
}
int32_t ILevelEvents::CollectId() const {
    return LevelServices::LiveOps().CollectId();
}
bool ILevelEvents::CollectOpenLevel() const {
    return LevelServices::LiveOps().CollectOpenLevel();
}

UIManager* LevelPanelServices::Manager() {
    return LevelServices::Panels();
}
ILevelScreen& LevelPanelServices::LevelScreen() {
    // The level screen of this program unless another one is installed.
    static UIMatch3PanelLink link;
    // The fallback link is a function static, built on the first call and kept until the program
    // ends. Fetch the screen anew for each use, since a kept reference still points at the earlier
    // screen after SetLevelScreen.
    return LevelPanelServicesState().screen != nullptr ? *LevelPanelServicesState().screen : link;
}
void LevelPanelServices::SetLevelScreen(ILevelScreen* screen) {
    LevelPanelServicesState().screen = screen;
}
ILevelStore& LevelPanelServices::Store() {
    static SdkStore sdk;
    return LevelPanelServicesState().store != nullptr ? *LevelPanelServicesState().store : sdk;
}
void LevelPanelServices::SetStore(ILevelStore* store) {
    LevelPanelServicesState().store = store;
}
ILevelAds& LevelPanelServices::Ads() {
    return OrDefault(LevelPanelServicesState().ads, "LevelPanels", "rewarded-video service");
}
void LevelPanelServices::SetAds(ILevelAds* ads) {
    LevelPanelServicesState().ads = ads;
}
ILevelEvents& LevelPanelServices::Events() {
    return OrDefault(LevelPanelServicesState().events, "LevelPanels", "event service");
}
void LevelPanelServices::SetEvents(ILevelEvents* events) {
    LevelPanelServicesState().events = events;
}

} // namespace orvel::ui::level
