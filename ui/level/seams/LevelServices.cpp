/*
 * Holds the installed collaborators of the level screens in one context-bound state and hands them
 * out through static accessors. The five interface seams answer with the installed object or with
 * a built-in default instance, so their callers get a reference and need no null check. Panels and
 * preferences come back as plain pointers that may be null. The default gift-pack offers are
 * implemented here too: they read the shop tables and the player's records afresh on each call, so
 * they follow whatever player and config manager UIServices currently has.
 */
#include "ui/level/seams/LevelServices.h"

#include "platform/core/Clock.h"
#include "platform/core/Context.h"
#include "platform/core/Log.h"
#include "platform/l10n/Localization.h"
#include "platform/ui/scene/UISystem.h"
#include "player/PlayerData.h"
#include "schema/config/GiftPackTables.h"
#include "schema/player/GiftPackRecords.h"
#include "shell/config/ConfigManager.h"
#include "ui/framework/UIManager.h"
#include "ui/framework/seams/UIServices.h"
#include "ui/level/giftpack/Match3GiftPackCtr.h"

#include "PBKxPay.pb.h"
#include "PBNewLevelPackConditions.pb.h"
#include "PBTriggerPack.pb.h"

#include <type_traits>

namespace orvel::ui::level {

namespace {

// A seam's installed object, or its default (the first use of the default logs once).
template <class T> struct Seam {
    // Not owned: installing, replacing or resetting it deletes nothing.
    T* installed = nullptr;
    // An instance of the interface itself, so T must stay non-abstract: a pure virtual added to
    // one of these interfaces would stop this from compiling.
    T fallback;
    bool logged = false;
    const char* name;

    explicit Seam(const char* seamName) : name(seamName) {}
    // Installing an object later takes effect on the next call, but a reference a caller kept from
    // before still points to the fallback.
    T& Get() {
        if (installed != nullptr) {
            return *installed;
        }
        if (!logged) {
            logged = true;
            platform::log::Info("[Match3] no {} installed: its defaults answer", name);
        }
        return fallback;
    }
};

struct LevelServicesSeam {
    UIManager* panels = nullptr;
    platform::prefs::Preferences* prefs = nullptr;
    const platform::Clock* clock = nullptr;
    bool startPanelLogged = false;
    Seam<ILevelMeta> meta{"main screen, rooms and debug console"};
    Seam<ILevelLiveOps> liveOps{"live-ops events"};
    Seam<ILevelNetwork> network{"network state"};
    Seam<ILevelOffers> offers{"gift packs and level betting"};
    Seam<ILevelPublisherAnalytics> publisher{"publisher level analytics"};
    std::function<void()> startPanelEnter;
    std::function<void(std::string_view)> reactDialog;
};
// The accessors below go through this slot rather than through globals of their own, so they all
// see the same installed objects within a context.
LevelServicesSeam& LevelServicesState() {
    return platform::ContextSlot<LevelServicesSeam>();
}

} // namespace

void ILevelNetwork::GetRandNum(std::function<void(const ::pb::GetRandNumReply*, const std::string&)> done) {
    if (done) {
        done(nullptr, "No Network");
    }
}

UIManager* LevelServices::Panels() {
    return LevelServicesState().panels;
}
void LevelServices::SetPanels(UIManager* panels) {
    LevelServicesState().panels = panels;
}
ILevelMeta& LevelServices::Meta() {
    return LevelServicesState().meta.Get();
}
void LevelServices::SetMeta(ILevelMeta* meta) {
    LevelServicesState().meta.installed = meta;
}
ILevelLiveOps& LevelServices::LiveOps() {
    return LevelServicesState().liveOps.Get();
}
void LevelServices::SetLiveOps(ILevelLiveOps* liveOps) {
    LevelServicesState().liveOps.installed = liveOps;
}
// Unlike LiveOps(), this neither falls back nor logs. A forwarding layer can store the result as
// its inner object, and null there selects that layer's own closed defaults.
ILevelLiveOps* LevelServices::InstalledLiveOps() {
    return LevelServicesState().liveOps.installed;
}
ILevelNetwork& LevelServices::Network() {
    return LevelServicesState().network.Get();
}
void LevelServices::SetNetwork(ILevelNetwork* network) {
    LevelServicesState().network.installed = network;
}
// Without a player, or when the player has no pack controller, the failure is not counted
// anywhere.
void ILevelOffers::AddFailNum() {
    player::PlayerData* player = UIServices::Player();
    if (Match3GiftPackCtr* packs = player != nullptr ? Match3GiftPackCtr::Of(*player) : nullptr) {
        packs->AddFailNum();
    }
}

void ILevelOffers::ClearFailNum() {
    player::PlayerData* player = UIServices::Player();
    if (Match3GiftPackCtr* packs = player != nullptr ? Match3GiftPackCtr::Of(*player) : nullptr) {
        packs->ClearFailNum();
    }
}

namespace {

namespace cfg = ::Orvel::Match3::Config;

// Passing a null table is fine: the decltype operand is not evaluated, it only names the row type
// so that both branches yield the same pointer type. A table with 0 rows gives null, one with 3
// rows gives row 0. The result points into the table, so it must not outlive it.
template <class Table> const auto* FirstRow(const Table* table) {
    using Row = std::remove_cvref_t<decltype(table->items(0))>;
    return table != nullptr && table->items_size() > 0 ? &table->items(0) : static_cast<const Row*>(nullptr);
}

// This table names its rows configs instead of items, which is why FirstRow cannot serve it. Only
// row 0 is used.
const cfg::PBNewLevelPackConditionsItem* NewLevelGiftRow() {
    shell::ConfigManager* configs = UIServices::Configs();
    const auto* table = configs != nullptr ? configs->Get<cfg::PBNewLevelPackConditions>() : nullptr;
    return table != nullptr && table->configs_size() > 0 ? &table->configs(0) : nullptr;
}

const cfg::PBNovicePropsPackItem* NovicePackRow() {
    shell::ConfigManager* configs = UIServices::Configs();
    return FirstRow(configs != nullptr ? configs->Get<cfg::PBNovicePropsPack>() : nullptr);
}

// Linear scan in table order where the first match wins: with ids 5, 7, 7 a search for 7 returns
// the second row. An unknown id or an absent table gives null, which callers pass on as "no
// product".
const cfg::PBKxPay* PayById(int32_t id) {
    shell::ConfigManager* configs = UIServices::Configs();
    const auto* pays = configs != nullptr ? configs->Get<cfg::PBKxPays>() : nullptr;
    if (pays != nullptr) {
        for (const cfg::PBKxPay& pay : pays->pays()) {
            if (pay.id() == id) {
                return &pay;
            }
        }
    }
    return nullptr;
}

} // namespace

// Asking can change the save, so this is not a plain query. The trigger comes first, then the
// validity and window checks run on the records as they stand after it, so a gift opened on this
// call and one opened earlier pass through the same checks.
const cfg::PBKxPay* ILevelOffers::TryTriggerNewLevelGift() {
    player::PlayerData* player = UIServices::Player();
    const cfg::PBNewLevelPackConditionsItem* row = NewLevelGiftRow();
    cfg::PBKxPlayer* data = player != nullptr ? player->Data() : nullptr;
    if (data == nullptr || row == nullptr) {
        return nullptr;
    }
    namespace rec = schema::player;
    // Saved only when the trigger reports true; repeated asks that change nothing cause no upload.
    if (rec::TryTriggerNewLevelGift(*data, row, player->Level(), player->UtcNow())) {
        player->SaveAndUpload();
    }
    if (!rec::IsNewLevelGiftValid(*data, row, player->Level()) ||
        !rec::NewLevelGiftWindowEnd(*data, *row, player->UtcNow())) {
        return nullptr;
    }
    // May still be null when the pay table has no row with this id.
    return PayById(row->levelgift_id());
}

// A missing table yields 0, the same value as a configured limit of 0, so callers cannot tell the
// two apart.
int32_t ILevelOffers::NewLevelGiftLimit() const {
    const cfg::PBNewLevelPackConditionsItem* row = NewLevelGiftRow();
    return row != nullptr ? row->pur_limit() : 0;
}

bool ILevelOffers::IsNovicePackValid() const {
    player::PlayerData* player = UIServices::Player();
    shell::ConfigManager* configs = UIServices::Configs();
    const auto* table = configs != nullptr ? configs->Get<cfg::PBNovicePropsPack>() : nullptr;
    const cfg::PBKxPlayer* data = player != nullptr ? player->Data() : nullptr;
    // The order matters: data is non-null only if player is, so the test on data also guards
    // player->Level(). The product is looked up last, so a pack without a pay row is reported as
    // not valid.
    return data != nullptr && table != nullptr &&
           schema::config::OpenNovicePack(*table, player->Level(), data->buyednewgigtpacktimes()) != nullptr &&
           NovicePackPay() != nullptr;
}

const cfg::PBKxPay* ILevelOffers::NovicePackPay() const {
    const cfg::PBNovicePropsPackItem* row = NovicePackRow();
    return row != nullptr ? PayById(row->levelgift_id()) : nullptr;
}

ILevelOffers& LevelServices::Offers() {
    return LevelServicesState().offers.Get();
}
void LevelServices::SetOffers(ILevelOffers* offers) {
    LevelServicesState().offers.installed = offers;
}
ILevelPublisherAnalytics& LevelServices::Publisher() {
    return LevelServicesState().publisher.Get();
}
void LevelServices::SetPublisher(ILevelPublisherAnalytics* publisher) {
    LevelServicesState().publisher.installed = publisher;
}
platform::prefs::Preferences* LevelServices::Prefs() {
    return LevelServicesState().prefs;
}
void LevelServices::SetPrefs(platform::prefs::Preferences* prefs) {
    LevelServicesState().prefs = prefs;
}
// The real clock is a function-local static, created on the first call and shared from then on, so
// the returned reference is valid with nothing installed.
const platform::Clock& LevelServices::Clock() {
    static const platform::RealClock real;
    const platform::Clock* clock = LevelServicesState().clock;
    return clock != nullptr ? *clock : real;
}
void LevelServices::SetClock(const platform::Clock* clock) {
    LevelServicesState().clock = clock;
}
void LevelServices::EnterStartPanel() {
    LevelServicesSeam& state = LevelServicesState();
    // An installed entry takes over completely; the panel is not pushed here as well, so the entry
    // has to open it itself.
    if (state.startPanelEnter) {
        state.startPanelEnter();
        return;
    }
    if (!state.startPanelLogged) {
        state.startPanelLogged = true;
        platform::log::Info("[Match3] no start panel entry installed: the start panel is pushed by its name");
    }
    // With neither an entry nor a panel manager the call ends without opening anything.
    if (state.panels != nullptr) {
        state.panels->Push("UI_Match3StartPanel");
    }
}
void LevelServices::SetStartPanelEnter(std::function<void()> enter) {
    LevelServicesState().startPanelEnter = std::move(enter);
}
void LevelServices::ShowReactDialog(std::string_view textKey) {
    // The key is a view handed straight through, so a handler that shows the text later has to
    // copy it.
    if (const auto& show = LevelServicesState().reactDialog) {
        show(textKey);
    }
}
void LevelServices::SetReactDialog(std::function<void(std::string_view textKey)> show) {
    LevelServicesState().reactDialog = std::move(show);
}
std::string LevelServices::Text(std::string_view key) {
    const platform::ui::UISystem* ui = platform::ui::UISystem::Current();
    const platform::l10n::Localization* localization = ui != nullptr ? ui->GetLocalization() : nullptr;
    // The entry is looked up first so that a missing one shows its key: Text("abc") returns "abc"
    // when the table has no such entry, and also when there is no current UISystem or
    // localization.
    if (localization != nullptr && localization->FindEntry("Match3", key) != nullptr) {
        return localization->GetString("Match3", key);
    }
    return std::string(key);
}
// The logged flags, including startPanelLogged, are left alone, so a default that already
// announced itself stays quiet after a reset. Clearing the two functions also releases whatever
// they captured.
void LevelServices::Reset() {
    LevelServicesSeam& state = LevelServicesState();
    state.panels = nullptr;
    state.meta.installed = nullptr;
    state.liveOps.installed = nullptr;
    state.network.installed = nullptr;
    state.offers.installed = nullptr;
    state.publisher.installed = nullptr;
    state.prefs = nullptr;
    state.clock = nullptr;
    state.startPanelEnter = nullptr;
    state.reactDialog = nullptr;
}

} // namespace orvel::ui::level
