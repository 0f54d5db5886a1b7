/*
 * Fills gaps in a player's save with defaults taken from the config tables, and stores the outfits
 * the player puts together later. The starter look feeds two paths: one gives the player the
 * missing pieces as counted items, the other writes the same ids into the empty outfit lists. Code
 * that writes the save record directly does nothing while m_data is null, so the record has to be
 * loaded first. The string table and the seven-day table also have to be set up before their
 * getters return anything but fallbacks.
 */
#include "player/PlayerData.h"

#include "platform/core/Log.h"
#include "schema/player/ActivityRecords.h"
#include "schema/player/PassPraiseSuitRecords.h"
#include "schema/player/PetShareAttemptRecords.h"
#include "schema/protocol/UserRules.h"
#include "shell/config/ConfigManager.h"

#include "PBKxActivity.pb.h"
#include "PBKxPet.pb.h"
#include "PBKxPve.pb.h"

#include <algorithm>

namespace orvel::player {

namespace {

namespace log = platform::log;
constexpr std::string_view kMatch3Table = "Match3";

// A view, not a copy: it holds as long as the config or record that owns the field stays alive and
// the field is not changed.
std::span<const int32_t> AsSpan(const google::protobuf::RepeatedField<int32_t>& ids) {
    return {ids.data(), static_cast<size_t>(ids.size())};
}

// The field is emptied before the copy, so items must not be a view of that same field.
void Assign(google::protobuf::RepeatedField<int32_t>& field, std::span<const int32_t> items) {
    field.Clear();
    field.Add(items.begin(), items.end());
}

} // namespace

// ===== start-up defaults =====

namespace {

// The starting outfit: the first battle config row's initial appearance.
std::span<const int32_t> InitialAppearance(shell::ConfigManager& configs) {
    // Without the table or its first row the look is empty, and the callers then grant no pieces
    // and leave empty outfit lists empty.
    const auto* pve = configs.Get<cfg::PveConfigs>();
    if (pve == nullptr || pve->configs().empty()) {
        return {};
    }
    return AsSpan(pve->configs(0).playerinitialappearance());
}

} // namespace

std::span<const int32_t> PlayerData::StarterLook() const {
    return InitialAppearance(m_context.configs);
}

void PlayerData::SetupInitMakeUpData() {
    for (const int32_t id : StarterLook()) {
        // Pieces already held are skipped, so running this again adds nothing. Each missing piece
        // goes through AddProp, with its own save request, gain report and event.
        if (GetProp(id) < 1) {
            AddProp(id, 1, EItemReason::None);
        }
    }
}

void PlayerData::InitDefaultLimitedRoomData() {
    if (m_data != nullptr && schema::player::InitDefaultLimitedRoomData(*m_data)) {
        Save(true);
    }
}

void PlayerData::HandleOldAccountItem() {
    const schema::config::ItemCatalog* catalog = Catalog();
    if (m_data == nullptr || catalog == nullptr) {
        return;
    }
    for (const auto& entry : catalog->Table().items()) {
        const cfg::PBItem& item = entry.value();
        const bool collected = item.type() == cfg::EItemType_MakeUp || item.type() == cfg::EItemType_Emoji;
        // The test is for a missing entry, not for a count of zero: an item used up through
        // MinusProp keeps its entry at 0 and is not handed out again. The count is written
        // straight into the table, without a save, report or event.
        if (collected && item.init_num() > 0 && !m_props.contains(item.id())) {
            m_props[item.id()] = item.init_num();
        }
    }
}

void PlayerData::InitPlayerDefaultMakeUpData() {
    if (m_data == nullptr) {
        return;
    }
    const std::span<const int32_t> initial = StarterLook();
    // The two outfit lists are defaulted separately, so a player who has one of them keeps it and
    // gets the starter look for the other.
    if (m_data->playermakeupitems().empty()) {
        Assign(*m_data->mutable_playermakeupitems(), initial);
    }
    if (m_data->playerpvemakeupitems().empty()) {
        Assign(*m_data->mutable_playerpvemakeupitems(), initial);
    }
    // Stays 0 when the setting is missing or has no rows; the suits are still set up with that
    // count.
    int32_t suitCount = 0;
    if (const auto* setting = m_context.configs.Get<cfg::PBKxMakeupSetting>();
        setting && !setting->setting_data().empty()) {
        suitCount = setting->setting_data(0).custom_suit_count();
    }
    schema::player::InitCustomizeSuits(*m_data, suitCount, initial);
    Save(false);
}

void PlayerData::InitGameConfigs() {
    // Rebuilt whole: a second set-up in the same process must not list a season's days twice.
    if (const auto* table = m_context.configs.Get<cfg::PBsevenDaysCheckin>()) {
        m_sevenDayConfigs.emplace(*table);
    } else {
        m_sevenDayConfigs.reset();
    }
}

const std::vector<const cfg::PBsevenDayConfig*>& PlayerData::SevenDayConfigs(int32_t season) const {
    // An empty list that outlives the call, because the result is a reference. A reference into
    // the real table must not be kept across InitGameConfigs, which rebuilds or drops that object.
    static const std::vector<const cfg::PBsevenDayConfig*> none;
    return m_sevenDayConfigs ? m_sevenDayConfigs->Season(season) : none;
}

void PlayerData::InitLocalizeTable() {
    m_localizeTableLoaded = m_services.hooks->LoadStringTable(kMatch3Table);
}

std::string PlayerData::GetLocalize(std::string_view key, std::string_view defaultStr) {
    if (!m_localizeTableLoaded) {
        return std::string(defaultStr);
    }
    // The default covers both cases: a table that did not load, handled above, and a key the hook
    // returns no text for.
    return m_services.hooks->GetLocalizedString(kMatch3Table, key).value_or(std::string(defaultStr));
}

void PlayerData::InitDefaultPetData() {
    if (m_data == nullptr) {
        return;
    }
    // Both stay empty if the default skin has no row, and the pet set-up still runs with them.
    std::string name;
    std::span<const int32_t> skills;
    if (const auto* skins = m_context.configs.Get<cfg::PBpetSkins>()) {
        if (const auto it = skins->configs().find(schema::player::kDefaultPetSkin); it != skins->configs().end()) {
            name = it->second.name();
            skills = AsSpan(it->second.skills());
        }
    }
    if (schema::player::InitDefaultPetData(*m_data, name, skills, m_localTimeNow->UtcDateTimeNow())) {
        Save(true);
    }
}

// ===== outfits =====

void PlayerData::SavePlayerMakeUpItems(std::span<const int32_t> items) {
    if (m_data == nullptr) {
        return;
    }
    Assign(*m_data->mutable_playermakeupitems(), items);
    const std::string avatar = schema::protocol::LookText(items);
    m_userData.set_avatar(avatar);
    // Checked first because mutable_base() would create a base message where there was none.
    if (m_userDB.has_base()) {
        m_userDB.mutable_base()->set_avatar(avatar);
    }
    Save(false);
}

void PlayerData::SavePvePlayerMakeUpItems(std::span<const int32_t> items) {
    if (m_data == nullptr) {
        return;
    }
    Assign(*m_data->mutable_playerpvemakeupitems(), items);
    // The battle outfit's text goes into the save record's own field; the avatar in m_userData
    // stays that of the normal outfit.
    m_data->set_avatar_special(schema::protocol::LookText(items));
    Save(false);
}

void PlayerData::SavePlayerLiveMakeupItems(std::span<const int32_t> items) {
    if (m_data == nullptr) {
        return;
    }
    Assign(*m_data->mutable_livedata()->mutable_livemakeupitems(), items);
    Save(false);
}

std::vector<::pb::CustomizeSuit> PlayerData::CreateCustomizeSuits() const {
    std::vector<::pb::CustomizeSuit> suits;
    if (m_data == nullptr) {
        return suits;
    }
    for (const cfg::PBPlayerCustomizeSuit& saved : m_data->customizesuits()) {
        ::pb::CustomizeSuit& suit = suits.emplace_back();
        // Just the name and the item list are carried over from the saved suit to the protocol
        // message.
        suit.set_suitname(saved.suitname());
        *suit.mutable_item() = saved.item();
    }
    return suits;
}

bool PlayerData::IsCustomSuitUnlock(int32_t index) const {
    const auto* unlock = m_context.configs.Get<cfg::PBKxMakeUpSuitUnlock>();
    // A missing table or an index outside it counts as locked. A row with level 5 is locked at
    // level 4 and open at level 5.
    return unlock != nullptr && index >= 0 && index < unlock->unlock_data_size() &&
           Level() >= unlock->unlock_data(index).level();
}

bool PlayerData::IsSuitHave(const cfg::PBItem* suitData) const {
    if (suitData == nullptr) {
        log::Error("parameter is null, please check");
        return false;
    }
    return IsSuitHave(suitData->id());
}

void PlayerData::RemoveMakeUpRedDot(int32_t itemId) {
    if (m_data == nullptr) {
        return;
    }
    auto* unread = m_data->mutable_makeupunread();
    const auto it = std::find(unread->begin(), unread->end(), itemId);
    // Leaves without touching the red dots when the id is not listed. Otherwise one entry is
    // erased per call, before the three notifications, so that a refresh finds the shortened list.
    if (it == unread->end()) {
        return;
    }
    unread->erase(it);
    m_services.presentation->NotifyRedDots(kRedDotMakeUpUnReadItem);
    m_services.presentation->NotifyRedDots(kRedDotMakeUpUnReadType);
    m_services.presentation->NotifyRedDots(kRedDotMakeUpUnReadSystem);
}

} // namespace orvel::player
