/*
 * Shows a player's card, the own one or another's, and gathers the likes given on it. OnOpen
 * resolves the parameter to a source: a ready robot record, the player's own record brought up to
 * date from live data, or a request whose reply comes later. All three end in RefreshByData, which
 * keeps the record in `user` and has RefreshUI redraw the parts from it. Likes are only counted in
 * likeCountDelta while the card is open and are sent once by the close button. Work that outlives
 * a call, such as replies, head pictures and button listeners, holds an ObjectRef to the panel and
 * checks it before use.
 */
#include "profile/card/UIUserCardPanel.h"

#include "meta/main_screen/entries/MainScreenFeatures.h"
#include "meta/makeup/looks/MakeUpTool.h"
#include "platform/assets/AssetCatalog.h"
#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/core/Time.h"
#include "platform/ui/layout/RectTransform.h"
#include "platform/ui/prefab/ComponentRegistry.h"
#include "platform/ui/prefab/Instantiate.h"
#include "platform/ui/scene/CanvasGroup.h"
#include "platform/ui/widgets/Button.h"
#include "platform/ui/widgets/Image.h"
#include "platform/ui/widgets/PlainText.h"
#include "platform/ui/widgets/Text.h"
#include "player/PlayerData.h"
#include "profile/card/CardBadges.h"
#include "profile/card/CustomSuitWidget.h"
#include "profile/card/PraiseBackController.h"
#include "profile/card/UIPlayerRenamePanel.h"
#include "profile/widgets/CardServices.h"
#include "schema/config/ItemTables.h"
#include "schema/protocol/UserRules.h"
#include "shell/config/ConfigManager.h"
#include "ui/framework/PanelText.h"
#include "ui/framework/UIManager.h"
#include "ui/framework/loaders/SpriteLoader.h"
#include "ui/framework/seams/UIServices.h"

#include "PBItem.pb.h"
#include "PBKxActivity.pb.h"
#include "PBKxTask.pb.h"

#include <fmt/format.h>

#include <algorithm>
#include <array>
#include <cmath>

namespace orvel::profile::card {

namespace {

namespace cfg = ::Orvel::Match3::Config;
namespace log = platform::log;
using ui::Match3Text;

// The enum's closing value serves as the number of groups and sizes the arrays in SetCollection,
// so it must stay last when a group is added.
constexpr int kGroups = static_cast<int>(UIUserCardPanel::MakeupType::NumOfMakeupType);

// A total of zero gives "0%" instead of a division by zero. Otherwise the share is rounded to a
// whole number: 2 of 3 is 66.67 and prints "67%".
std::string Percent(int32_t owned, int32_t total) {
    return fmt::format("{:.0f}%", total > 0 ? 100.0 * owned / total : 0.0);
}

float Fraction(int32_t owned, int32_t total) {
    return total > 0 ? static_cast<float>(owned) / static_cast<float>(total) : 0.0f;
}

} // namespace

// Sub types without a group on the card give nullopt, and SetCollection leaves them out of both
// the owned and the total counts.
std::optional<UIUserCardPanel::MakeupType> UIUserCardPanel::CollectionGroup(int32_t subType) {
    // The catalogue's make-up sub types (its sub type table): hair, tops, shoes, lips and suits.
    switch (subType) {
    case 1:
        return MakeupType::Hair;
    case 2:
        return MakeupType::Dress;
    case 3:
        return MakeupType::Accs;
    case 4:
        return MakeupType::Lips;
    case schema::config::kSuitSubType:
        return MakeupType::Suit;
    default:
        return std::nullopt;
    }
}

void UIUserCardPanel::RegisterType() {
    platform::ui::ComponentRegistry::Register<UIUserCardPanel>(std::string(kClassName), "UIBase");
}

void UIUserCardPanel::InitUIRefs() {
    if (m_IsInit) {
        return;
    }
    m_IsInit = true;
    BindButton("LikeBtn", [this] { OnLikeBtnClick(); });
    BindButton("SelfCloseBtn", [this] { OnCloseBtnClick(); });
    BindButton("OtherCloseBtn", [this] { OnCloseBtnClick(); });
    BindButton("NameEdit", [this] { OnClickEditName(); });
    BindButton("GuildBtn", [this] { OnGuildBtnClick(); });
}

// A prefab reference may be bound to an object or to one of its components, so both are tried. A
// name that is not bound does nothing, which lets a prefab leave parts out.
void UIUserCardPanel::Show(std::string_view name, bool shown) {
    if (auto* object = GetUIRef<platform::GameObject>(name)) {
        ui::SetActive(object, shown);
    } else if (auto* part = GetUIRef<platform::Component>(name)) {
        ui::SetActive(part->GetGameObject(), shown);
    }
}

void UIUserCardPanel::SetLabel(std::string_view name, const std::string& text) {
    if (auto* label = GetUIRef<platform::ui::Text>(name)) {
        label->SetText(text);
    }
}

// The empty check matters offline: the player has no account id then, and two empty ids would
// compare equal.
bool UIUserCardPanel::IsPlayerSelf(std::string_view id) const {
    const player::PlayerData* player = ui::UIServices::Player();
    return player != nullptr && !id.empty() && id == player->UserId();
}

// A missing user id means the own card. A robot is ruled out first, since its card may come
// without an id and would otherwise pass for the player's.
bool UIUserCardPanel::IsOwnCard() const {
    return !param.robot && (param.userID.empty() || IsPlayerSelf(param.userID));
}

void UIUserCardPanel::OnOpen() {
    UIBase::OnOpen();
    InitUIRefs();
    Show("NameEditObject", false);
    Show("NameEdit", false);
    Show("Loading", true);
    // The counters and flags of an earlier visit are cleared before any record arrives; a leftover
    // delta would be sent again, to the wrong player, on the next close.
    likeCountDelta = 0;
    hasUser = false;
    m_collectionHeld = false;
    // Three forms are accepted: full OpenParams, a bare user id string, or nothing, which leaves
    // the id empty and so opens the own card.
    if (const auto* given = std::any_cast<OpenParams>(&Param())) {
        param = *given;
    } else if (const auto* id = std::any_cast<std::string>(&Param())) {
        param = OpenParams{.userID = *id};
    } else {
        param = {};
    }
    player::PlayerData* player = ui::UIServices::Player();
    // A robot's record is complete, so nothing is requested. The early return also skips the
    // profile listener, which matters to the own card alone.
    if (param.robot) {
        RefreshByData(*param.robot);
        return;
    }
    if (IsOwnCard() && player != nullptr) {
        // The own card draws from the player's own record, refreshed in the background.
        ::pb::SimpleUser own = player->UserData();
        // The record's copies of these fields may lag behind, so the live values overwrite them.
        // Look and task come from the save and are replaced only once a save is loaded.
        own.set_accountid(player->UserId());
        own.set_name(player->UserName());
        own.set_level(player->Level());
        if (player->Data() != nullptr) {
            own.set_avatar(player->Data()->avatar_data());
            own.set_taskid(player->Data()->last_task_id());
        }
        // The collection is what the player holds now, as the glam room counts it; the kept record's copy
        // is rebuilt only with uploads and may be missing or behind.
        if (shell::ConfigManager* configs = ui::UIServices::Configs()) {
            if (const auto* items = configs->Get<cfg::PBItems>()) {
                const auto* suits = configs->Get<cfg::PBKxMakeUpSuits>();
                // An empty table stands in when the suits are not loaded, so the rebuild still has
                // something to refer to and the other groups are counted.
                const cfg::PBKxMakeUpSuits noSuits;
                schema::protocol::RebuildPlayerMakeUps(
                    schema::config::ItemCatalog(*items), suits != nullptr ? *suits : noSuits,
                    [player](int32_t id) { return int64_t{player->GetProp(id)}; }, *own.mutable_playermakeups());
                // Tells SetCollection that the counts come from the player's real holdings, so an
                // empty collection is shown as empty and not replaced with a new player's counts.
                m_collectionHeld = true;
            }
        }
        // The player's own record may predate her joining a guild: the held guild names it.
        if (meta::main_screen::IGuildFeature* guild = meta::main_screen::MainScreenFeatures::Current().guild) {
            // Name and badge must both be present before the record's guild is overwritten; with
            // either missing, the guild fields the record came with stay.
            if (const std::string name = guild->GuildName(); !name.empty() && guild->GuildBadge() != 0) {
                own.set_guildid(static_cast<int32_t>(guild->GuildId()));
                own.set_guildname(name);
                own.set_guildbadgeid(guild->GuildBadge());
            }
        }
        player->PreGetSimpleUser();
        RefreshByData(std::move(own));
    } else if (const auto& request = widgets::CardServices::Current().requestCard) {
        // The reply can arrive after the card is gone, so the callback holds a reference that
        // turns null rather than `this`. The id is copied for the same reason.
        const platform::ObjectRef<UIUserCardPanel> self(this);
        const std::string target = param.userID;
        request(target, [self, target](const ::pb::GetSimpleUserDataReply& reply) {
            UIUserCardPanel* panel = self.Get();
            if (panel == nullptr) {
                return;
            }
            // A refused request leaves nothing to draw: the player gets a tip and the card closes,
            // with hasUser still false.
            if (reply.commonreply().code() != 0) {
                log::Error("[UserCard] the card of {} was refused: code {}", schema::protocol::AvatarCacheName(target),
                           reply.commonreply().code());
                if (ui::UIManager* manager = panel->Manager()) {
                    manager->ShowTip(Match3Text("Tips_user_logout"));
                }
                panel->Close();
                return;
            }
            panel->RefreshByData(reply.usercard());
        });
    } else {
        log::Warning("[UserCard] no game connection: the card of another player stays empty");
    }
    // The Active check keeps one subscription when OnOpen runs again on the same panel.
    // OnCloseCompleted and OnDestroy release it.
    if (player != nullptr && !m_ProfileListener.Active()) {
        m_ProfileListener = player->OnPlayerProfileUpdate.Subscribe([this] { RefreshPlayerProfile(); });
    }
}

// Takes the record by value so callers can move theirs in. Empty looks are filled before the
// redraw, because SetAvatar and SetHead read them from `user`.
void UIUserCardPanel::RefreshByData(::pb::SimpleUser record) {
    user = std::move(record);
    hasUser = true;
    for (std::string* look : {user.mutable_avatar(), user.mutable_avatarspecial(), user.mutable_avatarlivestream()}) {
        if (look->empty()) {
            *look = std::string(schema::protocol::kFallbackLook);
        }
    }
    RefreshUI();
}

void UIUserCardPanel::RefreshUI() {
    if (!hasUser) {
        return;
    }
    platform::ui::SetPlainName(GetUIRef<platform::ui::Text>("Username"), user.name());
    Show("NameEditObject", true);
    SetLabel("LevelNum", Match3Text("UI_GuildMembers_Levelhelptitle") + std::to_string(user.level()));
    // Without the guild feature in the build a card names no guild.
    if (meta::main_screen::MainScreenFeatures::Current().guild != nullptr && schema::protocol::CardShowsGuild(user)) {
        platform::ui::SetPlainName(GetUIRef<platform::ui::Text>("GuildName"), user.guildname());
    } else {
        // A translated key is set here, whereas a guild's name is text written by players and goes
        // through SetPlainName.
        ui::SetKey(platform::ObjectRef<platform::ui::Text>(GetUIRef<platform::ui::Text>("GuildName")),
                   "PersonalInfo_NoGuild");
    }
    // The first fill starts the routine that makes the figure; once the figure exists, a later
    // fill only changes its clothes.
    if (_makeUpTool.Get() == nullptr) {
        StartRoutine(SetAvatar());
    } else {
        _makeUpTool.Get()->SetAvatar(user.avatar());
    }
    SetBadge();
    SetEpisodeSeason();
    Show("Followers", false);
    Show("FollowBtn", false);
    SetHead();
    SetCollection();
    // The likes from the record stay apart from the visit's own: taps raise likeCountDelta, and
    // the label shows the sum of both.
    currentLike = user.praise();
    SetLabel("LikeText", schema::protocol::PraiseText(currentLike));
    // The viewer's side decides the controls: likes and the other close button on somebody else's
    // card, name editing and the own close button on the player's.
    const bool own = IsOwnCard();
    Show("LikeBtn", !own);
    Show("NameEdit", own);
    Show("SelfCloseBtn", own);
    Show("OtherCloseBtn", !own);
    SetupCustomSuitView();
    Show("Loading", false);
    Show("UICanvas", true);
    UpdateCustomSuitView();
}

// The full-body figure beside the likes: made once per card from the make-up tool template, faded in, then
// dressed in the record's look (and dressed again when the card is filled anew).
platform::Routine UIUserCardPanel::SetAvatar() {
    platform::assets::AssetCatalog* catalog = ui::UIServices::Catalog();
    auto* root = GetUIRef<platform::GameObject>("avatarRoot");
    // The template is looked up before it is instantiated, so a catalogue without it ends the
    // routine quietly and the card simply has no figure.
    if (catalog == nullptr || root == nullptr ||
        catalog->Find(meta::makeup::looks::MakeUpTool::kTemplateAddress) == nullptr) {
        co_return;
    }
    auto* group = root->GetComponent<platform::ui::CanvasGroup>();
    // The root turns transparent before the load begins, so the figure cannot flash up undressed
    // before the fade.
    if (group != nullptr) {
        group->SetAlpha(0.0f);
    }
    platform::assets::InstantiateHandle handle =
        catalog->InstantiateAsync(meta::makeup::looks::MakeUpTool::kTemplateAddress, root);
    co_await handle;
    platform::GameObject* made = handle.Result().Get();
    auto* tool = made != nullptr ? made->GetComponent<meta::makeup::looks::MakeUpTool>() : nullptr;
    if (tool == nullptr) {
        log::Warning("[UserCard] the full-body figure could not be made");
        if (made != nullptr) {
            platform::Destroy(made);
        }
        co_return;
    }
    if (auto* rect = platform::ui::RectTransform::Of(made)) {
        rect->SetLocalScale({kFigureScale, kFigureScale, 1.0f});
    }
    _makeUpTool = tool;
    // The look is read after the wait, so if the card was filled again while the template loaded,
    // the figure wears the newer record's look.
    tool->SetAvatar(user.avatar());
    // Without a canvas group the loop is skipped and the figure shows at once. The min caps the
    // last step, so a long frame still ends at exactly full opacity.
    for (double shown = 0.0; group != nullptr && shown < kFigureFadeSeconds;) {
        co_await platform::NextFrame{};
        shown += GetTime().DeltaTime();
        group->SetAlpha(static_cast<float>(std::min(1.0, shown / kFigureFadeSeconds)));
    }
}

void UIUserCardPanel::SetupCustomSuitView() {
    // Copies from the last fill are destroyed first, since every refresh comes through here and
    // would otherwise add another row. A slot whose widget is already gone yields null and is
    // passed over.
    for (const auto& slot : m_CustomSuits) {
        if (CustomSuitWidget* widget = slot.Get()) {
            platform::Destroy(widget->GetGameObject());
        }
    }
    m_CustomSuits.clear();
    auto* templ = GetUIRef<CustomSuitWidget>("customSuitPrefab");
    shell::ConfigManager* configs = ui::UIServices::Configs();
    const auto* setting = configs != nullptr ? configs->Get<cfg::PBKxMakeupSetting>() : nullptr;
    if (templ == nullptr || setting == nullptr || setting->setting_data_size() == 0) {
        return;
    }
    // The template stays in the scene, hidden, as the source of the copies; each copy is placed
    // under the same parent and activated on its own.
    templ->GetGameObject()->SetActive(false);
    const player::PlayerData* player = ui::UIServices::Player();
    const bool own = IsOwnCard();
    for (int32_t index = 0; index < setting->setting_data(0).custom_suit_count(); ++index) {
        platform::GameObject* copy =
            platform::ui::Instantiate(*templ->GetGameObject(), templ->GetGameObject()->GetParent());
        CustomSuitWidget* widget = copy != nullptr ? copy->GetComponent<CustomSuitWidget>() : nullptr;
        if (widget == nullptr) {
            continue;
        }
        copy->SetName(fmt::format("Suit_{}", index));
        copy->SetActive(true);
        m_CustomSuits.emplace_back(widget);
        if (own) {
            const auto* save = player != nullptr ? player->Data() : nullptr;
            // The settings decide how many slots appear, not the save. With a count of 3 and two
            // saved suits, indices 0 and 1 get their suit and index 2 gets null.
            widget->SetPlayerData(
                index, save != nullptr && index < save->customizesuits_size() ? &save->customizesuits(index) : nullptr);
        } else {
            widget->SetOtherUserData(index, user);
        }
    }
}

void UIUserCardPanel::UpdateCustomSuitView() {
    // Judged on the viewer's own progress: the outfits' feature row.
    constexpr int32_t kCustomSuitFeature = 29;
    shell::ConfigManager* configs = ui::UIServices::Configs();
    const auto* gates = configs != nullptr ? configs->Get<cfg::PBEventOverallConfig>() : nullptr;
    const player::PlayerData* player = ui::UIServices::Player();
    bool unlocked = false;
    if (gates != nullptr && player != nullptr && player->Data() != nullptr) {
        if (const auto row = gates->configs().find(kCustomSuitFeature); row != gates->configs().end()) {
            // The two limits differ: the task must be passed, the level only reached. For a row
            // with task 100 and level 5, a last task of 100 stays locked, while 101 at level 5
            // unlocks.
            unlocked = player->Data()->last_task_id() > row->second.task() && player->Level() >= row->second.level();
        }
    }
    // Lock tip and list exclude each other. When the table, its row or the save is missing,
    // `unlocked` keeps its false and the tip shows.
    Show("customSuitLockTip", !unlocked);
    Show("customSuitScrollView", unlocked);
}

void UIUserCardPanel::OnGuildBtnClick() {
    // The guild decides where the tap leads: the club preview below its level, the offline prompt, its opening
    // page for a newcomer or the guild's panels.
    if (schema::protocol::CardGuildButtonActive(user) &&
        meta::main_screen::MainScreenFeatures::Current().guild != nullptr) {
        widgets::CardServices::OpenGuild(static_cast<int32_t>(user.guildid()));
    }
}

void UIUserCardPanel::SetBadge() {
    // The old cells go before any early return below, so a refill that ends without badges does
    // not leave the previous ones standing.
    for (const auto& cell : m_BadgeCells) {
        if (platform::GameObject* object = cell.Get()) {
            platform::Destroy(object);
        }
    }
    m_BadgeCells.clear();
    platform::GameObject* templ = GetUIRef<platform::GameObject>("BadgeItem");
    if (templ != nullptr) {
        templ->SetActive(false);
    }
    shell::ConfigManager* configs = ui::UIServices::Configs();
    const auto* table = configs != nullptr ? configs->Get<cfg::PBActivityBadgeConfig>() : nullptr;
    // Without the badge table there is no level gate to name either, so the tip is hidden as well.
    if (table == nullptr) {
        Show("BadgeLevelTip", false);
        return;
    }
    // The owner's badges: the card record's; on the own card also the badge items the player holds.
    google::protobuf::Map<std::string, ::pb::BadgeDetail> owned = user.badgedata();
    const player::PlayerData* player = ui::UIServices::Player();
    if (IsOwnCard() && player != nullptr) {
        // The table's keys are item ids. Holding item 12 adds the entry "item12" with badge id 12.
        // `owned` is a copy, so these additions do not reach the card's record.
        for (const auto& entry : table->configs()) {
            if (player->GetProp(entry.key()) > 0) {
                owned["item" + std::to_string(entry.key())].set_badgeid(entry.key());
            }
        }
    }
    // The level passed is the card owner's, not the viewer's. `configs` cannot be null here,
    // because the table was obtained from it.
    const BadgeWall wall = ChooseBadges(*table, configs->Get<cfg::PBEventOverallConfig>(), user.level(), owned);
    Show("BadgeLevelTip", !wall.shown);
    if (!wall.shown) {
        std::string tip = Match3Text("UI_UserCard_BadgeLevelTip");
        // Only the first "{num}" is replaced, its five characters giving way to the level: a gate
        // of 20 puts "20" in its place. A text without the marker is shown unchanged.
        if (const size_t at = tip.find("{num}"); at != std::string::npos) {
            tip.replace(at, 5, std::to_string(wall.levelGate));
        }
        SetLabel("BadgeLevelTip", tip);
        return;
    }
    if (templ == nullptr) {
        return;
    }
    for (const BadgeCell& cell : wall.cells) {
        platform::GameObject* copy = platform::ui::Instantiate(*templ, templ->GetParent());
        if (copy == nullptr) {
            continue;
        }
        copy->SetName(fmt::format("Badge_{}", cell.itemId));
        copy->SetActive(true);
        m_BadgeCells.emplace_back(copy);
        platform::GameObject* badge = copy->FindChild("BadgeImage");
        platform::GameObject* base = copy->FindChild("BaseImage");
        ui::SetActive(badge, cell.obtained);
        ui::SetActive(base, !cell.obtained);
        // Only the visible one of the two images gets a picture and a tap listener. A copy that
        // lacks that child stays in the list, so it is still destroyed on the next fill.
        platform::GameObject* shown = cell.obtained ? badge : base;
        if (shown == nullptr) {
            continue;
        }
        if (auto* loader = shown->GetComponent<ui::SpriteLoader>()) {
            if (cell.obtained) {
                loader->Load(cell.row->badgeid());
            } else {
                loader->Load("UI/" + cell.row->basepic());
            }
        }
        if (auto* button = shown->GetComponent<platform::ui::Button>()) {
            // The key is copied into the listener because `cell` belongs to the local wall, which
            // is gone by the time anybody taps.
            const std::string key = cell.obtained ? cell.row->tipskey_lock() : cell.row->tipskey_unlock();
            const platform::ObjectRef<UIUserCardPanel> self(this);
            button->OnClick().AddListener([self, key] {
                if (UIUserCardPanel* panel = self.Get(); panel != nullptr && panel->Manager() != nullptr) {
                    panel->Manager()->ShowTip(Match3Text(key));
                }
            });
        }
    }
}

void UIUserCardPanel::SetEpisodeSeason() {
    const std::string season = Match3Text("UI_Season");
    const std::string episode = Match3Text("UI_Episode");
    std::optional<std::pair<int32_t, std::string>> progress;
    // The lookup is optional and a task id of 0 is not passed to it. Whenever no progress results,
    // the labels fall back to season 1, episode "1-1".
    if (const auto& story = widgets::CardServices::Current().storyProgress; story && user.taskid() != 0) {
        progress = story(user.taskid());
    }
    SetLabel("SeasonNum", fmt::format("{} {}", season, progress ? progress->first : 1));
    SetLabel("EpisodeNum", episode + " " + (progress ? progress->second : std::string("1-1")));
}

void UIUserCardPanel::SetCollection() {
    std::array<int32_t, kGroups> owned{};
    std::array<int32_t, kGroups> total{};
    bool anyOwned = false;
    // The map's keys are sub types written as text. std::stoi throws on a key that is no number or
    // is too large, and such an entry is skipped so the rest still counts.
    for (const auto& [key, count] : user.playermakeups()) {
        int32_t subType = 0;
        try {
            subType = std::stoi(key);
        } catch (const std::exception&) {
            continue;
        }
        if (const auto group = CollectionGroup(subType)) {
            owned[static_cast<size_t>(*group)] += count;
            // Set by the presence of a known group, even with a count of 0: such a record is taken
            // at its word and does not get a new player's counts.
            anyOwned = true;
        }
    }
    if (shell::ConfigManager* configs = ui::UIServices::Configs()) {
        if (const auto* items = configs->Get<cfg::PBItems>()) {
            for (const auto& entry : items->items()) {
                // The totals come from the catalogue and count make-up items alone, since other
                // item types may use the same sub type numbers.
                if (entry.value().type() != cfg::EItemType_MakeUp) {
                    continue;
                }
                if (const auto group = CollectionGroup(entry.value().subtype())) {
                    ++total[static_cast<size_t>(*group)];
                }
            }
        }
    }
    if (!anyOwned && !m_collectionHeld) {
        // A record without its collection shows a new player's counts.
        owned[static_cast<size_t>(MakeupType::Dress)] = 1;
        owned[static_cast<size_t>(MakeupType::Hair)] = 1;
    }
    // A group the catalogue has no items of counts nothing, in its row and in the total.
    for (int group = 0; group < kGroups; ++group) {
        // Runs after the new player's counts are put in, so those are cleared too when a group has
        // no items. It prevents a row such as "1/0".
        owned[group] = total[group] > 0 ? owned[group] : 0;
    }
    auto* rows = GetUIRef<platform::GameObject>("CollectionContent");
    // Fills one row's count, bar and percentage. Each part is looked up by name and may be missing
    // from the prefab without affecting the others.
    const auto fill = [](platform::GameObject* row, int32_t have, int32_t all) {
        if (row == nullptr) {
            return;
        }
        if (auto* count = row->Find("Count")) {
            if (auto* text = count->GetComponent<platform::ui::Text>()) {
                text->SetText(fmt::format("{}/{}", have, all));
            }
        }
        if (auto* value = row->Find("Bar/Value")) {
            if (auto* image = value->GetComponent<platform::ui::Image>()) {
                image->SetFillAmount(Fraction(have, all));
            }
        }
        if (auto* progress = row->Find("ProgressText")) {
            if (auto* text = progress->GetComponent<platform::ui::Text>()) {
                text->SetText(Percent(have, all));
            }
        }
    };
    int32_t ownedSum = 0;
    int32_t totalSum = 0;
    // Child 0 of the list is the overall row, so the group with enum value 0 fills child 1, value
    // 1 fills child 2 and so on. Suits are left out of the sum and have labels of their own below.
    // Two groups at 3/10 and 1/10 would add up to 4/20, shown as 20%.
    for (int group = 0; group < static_cast<int>(MakeupType::Suit); ++group) {
        ownedSum += owned[group];
        totalSum += total[group];
        if (rows != nullptr && static_cast<size_t>(group + 1) < rows->GetChildCount()) {
            fill(rows->GetChild(static_cast<size_t>(group + 1)), owned[group], total[group]);
        }
    }
    if (rows != nullptr && rows->GetChildCount() > 0) {
        fill(rows->GetChild(0), ownedSum, totalSum);
    }
    const size_t suit = static_cast<size_t>(MakeupType::Suit);
    SetLabel("SuitProgressValue", fmt::format("{}/{}", owned[suit], total[suit]));
    SetLabel("SuitProgressText", Percent(owned[suit], total[suit]));
    if (auto* image = GetUIRef<platform::ui::Image>("SuitProgressImage")) {
        image->SetFillAmount(Fraction(owned[suit], total[suit]));
    }
}

void UIUserCardPanel::SetHead() {
    Show("HeadIcon", false); // until its picture arrives: the default head shows
    ui::IAvatarCache& avatars = ui::UIServices::AvatarCache();
    const player::PlayerData* player = ui::UIServices::Player();
    const bool own = player != nullptr && IsOwnCard();
    // Offline the player has no account id yet: the own head goes by the name, as the main screen's does.
    const std::string key = user.accountid().empty() && own ? player->UserName() : user.accountid();
    // The old subscription has to be dropped while m_HeadKey still holds its key. Zeroing the
    // handler then lets the code below subscribe under the new one.
    if (!m_HeadKey.empty() && m_HeadKey != key) {
        avatars.Unsubscribe(m_HeadKey, true, headPortraitHandler);
        headPortraitHandler = 0;
    }
    m_HeadKey = key;
    if (m_HeadKey.empty()) {
        return;
    }
    // A refill for the same person keeps the running subscription and only asks for the picture
    // again.
    if (headPortraitHandler == 0) {
        const platform::ObjectRef<UIUserCardPanel> self(this);
        headPortraitHandler = avatars.Subscribe(m_HeadKey, true, [self](auto picture) {
            UIUserCardPanel* panel = self.Get();
            auto* head = panel != nullptr ? panel->GetUIRef<platform::ui::RawImage>("HeadIcon") : nullptr;
            // The picture can come late or not at all. The icon is switched on only once it has a
            // texture, and until then the default head remains.
            if (head != nullptr && picture != nullptr) {
                head->SetTexture(std::move(picture));
                ui::SetActive(head->GetGameObject(), true);
            }
        });
    }
    std::string look = user.avatar();
    // On the own card the save's look wins over the record's, which keeps the head in step with
    // what the player wears now.
    if (own && player->Data() != nullptr && !player->Data()->avatar_data().empty()) {
        look = player->Data()->avatar_data();
    }
    avatars.RequestAvatar(m_HeadKey, look, true);
}

void UIUserCardPanel::OnLikeBtnClick() {
    if (IsOwnCard()) {
        log::Warning("[UserCard] the own card takes no likes");
        return;
    }
    // The sum is taken in 64 bits so that a large like count cannot overflow when the visit's taps
    // are added.
    if (static_cast<int64_t>(currentLike) + likeCountDelta > likeThreshold) {
        log::Warning("[UserCard] likes at their cap");
        SetLabel("LikeText", fmt::format("{}+", likeThreshold));
        return;
    }
    LaunchHearts();
    // Nothing is sent per tap. With 120 likes on the record, three taps show 123 and leave a delta
    // of 3 for the close button.
    ++likeCountDelta;
    SetLabel("LikeText", std::to_string(static_cast<int64_t>(currentLike) + likeCountDelta));
}

void UIUserCardPanel::LaunchHearts() {
    platform::GameObject* templ = GetUIRef<platform::GameObject>("HeartLauncher");
    if (templ == nullptr) {
        return;
    }
    for (int i = 0; i < kHeartsPerLike; ++i) {
        platform::GameObject* heart = platform::ui::Instantiate(*templ, templ->GetParent());
        if (heart != nullptr) {
            heart->SetActive(true);
            // The factor i - 1 fans the hearts out: i = 0 drifts by minus one spread, 1 rises
            // straight and 2 drifts by plus one spread.
            StartRoutine(FlyHeart(platform::ObjectRef<platform::GameObject>(heart), (i - 1) * kHeartSpread));
        }
    }
}

// One heart rising from the like button, drifting sideways and fading out, then gone.
platform::Routine UIUserCardPanel::FlyHeart(platform::ObjectRef<platform::GameObject> heart, float drift) {
    auto* rect = heart.Get() != nullptr ? platform::ui::RectTransform::Of(heart.Get()) : nullptr;
    auto* group = heart.Get() != nullptr ? heart.Get()->GetComponent<platform::ui::CanvasGroup>() : nullptr;
    const platform::ui::Vector2 start = rect != nullptr ? rect->GetAnchoredPosition() : platform::ui::Vector2{};
    // The heart may be destroyed during any wait. `rect` and `group` are plain pointers into it,
    // so the reference is checked again after each frame before they are used.
    for (double flown = 0.0; flown < kHeartSeconds && heart.Get() != nullptr;) {
        co_await platform::NextFrame{};
        flown += GetTime().DeltaTime();
        // Progress runs from 0 to 1 and is capped there. At 0.5 the heart has made half its drift
        // and half its rise and is half transparent.
        const float t = static_cast<float>(std::min(1.0, flown / kHeartSeconds));
        if (rect != nullptr && heart.Get() != nullptr) {
            rect->SetAnchoredPosition({start.x + drift * t, start.y + kHeartRise * t});
        }
        if (group != nullptr && heart.Get() != nullptr) {
            group->SetAlpha(1.0f - t);
        }
    }
    if (heart.Get() != nullptr) {
        platform::Destroy(heart.Get());
    }
}

void UIUserCardPanel::OnCloseBtnClick() {
    player::PlayerData* player = ui::UIServices::Player();
    if (likeCountDelta > 0 && player != nullptr && hasUser) {
        // The praise record is added before the upload, so the save that goes up with the likes
        // already contains it. Without a controller the likes are still sent.
        if (PraiseBackController* praise = PraiseBackController::Of(*player)) {
            praise->AddPraiseInfo(user.accountid(), likeCountDelta);
        }
        // One request for the visit's likes, and one save with upload.
        player->UploadPraiseData(user.accountid(), likeCountDelta);
        // Cleared once sent, so a second tap on the button while the card is closing sends nothing
        // more.
        likeCountDelta = 0;
    }
    Close();
}

void UIUserCardPanel::OnClickEditName() {
    if (ui::UIManager* manager = Manager()) {
        // The card does not wait on the task it hands over; its name is redrawn by
        // RefreshPlayerProfile when the player's profile update is raised.
        manager->Open(
            UIPlayerRenamePanel::kUIName,
            UIPlayerRenamePanel::OpenParam{.task = platform::TaskCompletionSource<bool>(), .allowClose = true});
    }
}

// The listener runs on other players' cards as well, where the viewer's name must not replace the
// owner's. Only the name is refreshed; the rest of the record stays as drawn.
void UIUserCardPanel::RefreshPlayerProfile() {
    if (!IsOwnCard()) {
        return;
    }
    if (const player::PlayerData* player = ui::UIServices::Player()) {
        user.set_name(player->UserName());
        platform::ui::SetPlainName(GetUIRef<platform::ui::Text>("Username"), user.name());
        Show("NameEditObject", true);
    }
}

// Can be called repeatedly: OnDisable and OnDestroy both come here, and the second call finds key
// and handler cleared. Clearing both also lets a later SetHead subscribe afresh.
void UIUserCardPanel::Unsubscribe() {
    if (!m_HeadKey.empty() && headPortraitHandler != 0) {
        ui::UIServices::AvatarCache().Unsubscribe(m_HeadKey, true, headPortraitHandler);
    }
    headPortraitHandler = 0;
    m_HeadKey.clear();
}

void UIUserCardPanel::OnCloseCompleted() {
    // Released once the closing is done, so that the next OnOpen finds the listener inactive and
    // subscribes again.
    m_ProfileListener.Reset();
    UIBase::OnCloseCompleted();
}

void UIUserCardPanel::OnDisable() {
    Unsubscribe();
    UIBase::OnDisable();
}

// Repeats both releases for a panel that is destroyed without having finished closing.
void UIUserCardPanel::OnDestroy() {
    Unsubscribe();
    m_ProfileListener.Reset();
    UIBase::OnDestroy();
}

} // namespace orvel::profile::card
