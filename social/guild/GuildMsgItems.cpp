/*
 * Fills and drives the rows of the guild chat list: plain text, emoji, join and leave notices,
 * gift packs, lives requests and rare outfits. A server record becomes a shared entry, Bind hands
 * the entry to a row, SetContent writes it into the prefab's widgets, and the text and notice rows
 * then fit their height in Adjust, which measures the label SetContent has filled. Taking a gift
 * pack or helping with lives marks the entry as busy, starts the take, and comes back through one
 * shared callback that clears the mark and redraws the row if it still shows that entry. The busy
 * mark sits on the entry and not on the row, because a row can be bound to another entry while the
 * reply is out.
 */
#include "social/guild/GuildMsgItems.h"

#include "analytics/attribution/AdjustEventToken.h"
#include "meta/makeup/suits/UISuitDetailPanel.h"
#include "net/Network.h"
#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/l10n/Localization.h"
#include "platform/ui/layout/RectTransform.h"
#include "platform/ui/prefab/ComponentRegistry.h"
#include "platform/ui/scene/Transform.h"
#include "platform/ui/scene/UISystem.h"
#include "platform/ui/widgets/Button.h"
#include "platform/ui/widgets/Slider.h"
#include "platform/ui/widgets/Text.h"
#include "platform/ui/widgets/PlainText.h"
#include "player/ItemEnums.h"
#include "player/PlayerData.h"
#include "profile/widgets/AvatarFrame.h"
#include "profile/widgets/UIUserCardBtnTrigger.h"
#include "schema/config/GuildTables.h"
#include "schema/protocol/GuildChatRules.h"
#include "schema/protocol/ReplyStatus.h"
#include "sdk/core/SDK.h"
#include "shell/config/ConfigManager.h"
#include "shell/time/TimeManager.h"
#include "social/guild/GuildControler.h"
#include "social/guild/GuildServices.h"
#include "social/guild/GuildTakes.h"
#include "social/guild/GuildWidgets.h"
#include "ui/framework/PanelText.h"
#include "ui/framework/UIManager.h"
#include "ui/framework/fly/FlyManager.h"
#include "ui/framework/loaders/SpriteLoader.h"
#include "ui/framework/widgets/UIPropWidet.h"
#include "ui/level/events/LevelEventServices.h"

#include "PBItem.pb.h"
#include "PBKxPay.pb.h"
#include "PBKxTask.pb.h"

#include <fmt/format.h>

#include <charconv>
#include <type_traits>

namespace orvel::social::guild {

namespace {

namespace cfg = ::Orvel::Match3::Config;
using ui::Match3Text;
using ui::SetActive;

constexpr std::string_view kHelpEvent = "alliance_help";
// Battle-pass store rows: their packs lead to the battle pass.
constexpr int32_t kFirstBattlePassPay = 50001;
// Both ends belong to the range: 50001 and 50004 lead to the battle pass, 50005 does not.
constexpr int32_t kLastBattlePassPay = 50004;

// Runs once for each granted take, gift packs and lives alike, from the callback HelpShown builds.
void ReportHelp() {
    sdk::SDK::SendAdjustEvent(analytics::AdjustEventToken::GetToken(kHelpEvent), false);
}

// The reward's little jump where the player took it.
void JumpReward(ui::UIWidget& widget, std::string_view ref) {
    // The jump is only a picture of a grant that has already happened, so a missing reward object,
    // fly manager or transform skips it without touching the result.
    platform::GameObject* reward = ObjectOf(widget, ref);
    ui::FlyManager* flies = ui::FlyManager::Existing();
    if (reward == nullptr || flies == nullptr) {
        return;
    }
    const platform::ui::Transform* transform = platform::ui::Transform::Of(reward);
    if (transform == nullptr) {
        return;
    }
    // The jump ends one unit above the place where the reward stands now.
    platform::ui::Vector3 end = transform->GetPosition();
    end.y += 1.0f;
    flies->PlayJumpAround(*reward, end, 0.6f, 2, 1.0f);
}

// The end of an entry's take: the entry stops waiting (a help is recorded on it), and the row that
// shows the entry now, if it is still that row, shows what was granted.
template <class Row> std::function<void(bool granted)> HelpShown(Row& row) {
    // The callback owns a share of the entry, so the entry outlives the list's own hold on it,
    // while the row is held by an ObjectRef that can come back null once the row is gone.
    return [self = platform::ObjectRef<Row>(&row), entry = row.Entry()](bool granted) {
        // Cleared on failure as well as success; otherwise a failed take would leave OnHelp
        // refusing this entry for good.
        entry->helping = false;
        // The help is recorded before EndHelp runs, since EndHelp redraws the progress and the
        // buttons from the record. Gift packs skip this step: their taken state is read from the
        // player's data.
        if constexpr (std::is_same_v<Row, GuildHelpMsgItem>) {
            if (granted) {
                schema::protocol::RecordHelp(entry->life, PlayerId());
            }
        }
        Row* shown = self.Get();
        // The row may have been bound to another entry since the tap; without the comparison the
        // jump and the redraw would land on someone else's message.
        if (shown != nullptr && shown->Entry() == entry) {
            shown->EndHelp(granted);
        }
        // Outside the row check, so a granted take is reported even when no row shows the entry
        // any more.
        if (granted) {
            ReportHelp();
        }
    };
}

} // namespace

// ---------------------------------------------------------------------------------------------------------
// base

std::shared_ptr<GuildChatEntry> GuildChatEntry::Of(const google::protobuf::Message& record) {
    // The record's runtime type decides which half of the entry is filled. A lives request has no
    // chat message type of its own, so it gets -1; a record of neither kind yields an entry with
    // its default contents.
    auto entry = std::make_shared<GuildChatEntry>();
    if (const auto* chat = dynamic_cast<const pb::ChatMessage*>(&record)) {
        entry->message = *chat;
        entry->type = chat->msg().msgtype();
    } else if (const auto* life = dynamic_cast<const pb::SendLife*>(&record)) {
        entry->life = *life;
        entry->type = -1;
    }
    return entry;
}

// A null entry is ignored and the row keeps the one it has, because the tap handlers use m_entry
// without a null check.
void GuildBaseMsgItem::Bind(std::shared_ptr<GuildChatEntry> entry) {
    if (entry != nullptr) {
        m_entry = std::move(entry);
    }
}

// The age is measured against the player's local clock. Without a player the message's own time
// stands in for now, so the age comes out as zero.
std::string GuildBaseMsgItem::GetMsgTime(int64_t time) {
    const platform::ui::UISystem* ui = platform::ui::UISystem::Current();
    player::PlayerData* player = GuildServices::Player();
    const int64_t now = player != nullptr ? player->LocalTimeNow().LocalTimeUtcNow2UnixTimeStamp() : time;
    return schema::protocol::ChatAgeText(ui != nullptr ? ui->GetLocalization() : nullptr, time, now);
}

// The empty check keeps a record without a sender from passing as the player's own while the
// player id is empty too.
bool GuildBaseMsgItem::IsSelf(const std::string& sender) const {
    return !sender.empty() && sender == PlayerId();
}

// Pass playerText as true for any text that contains something a player typed, a name inside a
// localized sentence included; it then goes through SetPlainText instead of SetText. A prefab
// without the label is skipped.
void GuildBaseMsgItem::SetLabel(std::string_view ref, const std::string& text, bool playerText) {
    auto* label = GetUIRef<platform::ui::Text>(ref);
    if (label == nullptr) {
        return;
    }
    if (playerText) {
        platform::ui::SetPlainText(label, text);
    } else {
        label->SetText(text);
    }
}

void GuildBaseMsgItem::FillSender(const std::string& sender, const std::string& name, int32_t pveScores,
                                  const std::string& headUrl) {
    const player::PlayerData* player = GuildServices::Player();
    // The player's own name comes from the player data, unfiltered, so it shows the current name
    // and not the one stored in the record; other names pass the filter.
    const bool self = IsSelf(sender);
    platform::ui::SetPlainName(GetUIRef<platform::ui::Text>("sendName"),
                               self && player != nullptr ? player->UserName() : GuildServices::Filter(name));
    const pb::GuildElem* guild = GuildControler::Instance().guildData();
    // An unset owner id and an unset sender are both empty strings and would compare equal, hence
    // the extra check on the sender.
    Show(*this, "leader", guild != nullptr && guild->guildbase().ownerid() == sender && !sender.empty());
    if (auto* trigger = GetUIRef<profile::widgets::UIUserCardBtnTrigger>("cardBtnTrigger")) {
        trigger->UserID = sender;
    }
    if (platform::GameObject* head = ObjectOf(*this, "avatarImage")) {
        profile::widgets::AvatarFrame::LoadRankChallengeAvatarFrame(pveScores, head);
    }
    // The record's head field is the sender's look, rendered by the avatar cache.
    LoadHead(*this, "avatarImage", sender, headUrl);
}

// ---------------------------------------------------------------------------------------------------------
// plain text

namespace {
// The content label's height for its text, and the card around it: the sender's line above the text, and
// below it a margin and the bubble's tail (its last 30 units), so the last line ends inside the bubble.
constexpr float kMinTextHeight = 40.0f;
constexpr float kCardAroundText = 100.0f;
// Shared by RowHeight and Adjust so both give the same result. A preferred height of 25 is raised
// to 40 and gives a card of 140; a preferred height of 90 gives 190.
float TextHeight(const platform::ui::Text& content) {
    return std::max(content.GetPreferredHeight(), kMinTextHeight);
}
// SetContent and RowHeight both take their text from here: a filter that changes the length of a
// message would otherwise make the measured height differ from the shown one.
std::string ShownText(const pb::ChatMessage& message) {
    return GuildServices::Filter(message.msg().content());
}
} // namespace

void GuildMsgItem::SetContent() {
    const pb::ChatMessage& msg = Chat();
    SetLabel("content", ShownText(msg), true);
    FillSender(msg.msg().sender(), msg.name(), msg.pvestagescores(), msg.headurl());
    SetLabel("sendTime", GetMsgTime(msg.msg().ctime()), false);
    Show(*this, "endLevel", msg.endlevel());
}

// Works out a row's height without a row, by writing the message into the given label and
// measuring it. The label's previous text is lost, so pass one that is kept for measuring or is
// about to be refilled.
float GuildMsgItem::RowHeight(platform::ui::Text& content, const pb::ChatMessage& message) {
    platform::ui::SetPlainText(&content, ShownText(message));
    return TextHeight(content) + kCardAroundText;
}

// Measures the text already in the label, so it has to follow SetContent.
void GuildMsgItem::Adjust() {
    auto* text = GetUIRef<platform::ui::Text>("content");
    if (text == nullptr) {
        return;
    }
    auto* textRect = platform::ui::RectTransform::Of(text->GetGameObject());
    const float height = TextHeight(*text);
    if (textRect != nullptr) {
        textRect->SetSizeWithCurrentAnchors(platform::ui::RectTransform::Axis::Vertical, height);
    }
    // The bubble and the whole row get the same height, the one RowHeight returns for this
    // message.
    for (std::string_view ref : {"contentBg", "itemRect"}) {
        if (auto* rect = platform::ui::RectTransform::Of(ObjectOf(*this, ref))) {
            rect->SetSizeWithCurrentAnchors(platform::ui::RectTransform::Axis::Vertical, height + kCardAroundText);
        }
    }
}

// ---------------------------------------------------------------------------------------------------------
// emoji

void GuildeEmojiMsgItem::SetContent() {
    // The message content names an emoji through the guild's emoji table. Without the table or a
    // matching row the picture is hidden, but the sender's line is still filled.
    const pb::ChatMessage& msg = Chat();
    FillSender(msg.msg().sender(), msg.name(), msg.pvestagescores(), msg.headurl());
    const cfg::PBKxGuildEmoji* table = GuildControler::Instance().emojiConfigs();
    const cfg::PBKxGuildEmojiItem* emoji =
        table != nullptr ? schema::config::GuildEmojiOfMessage(*table, msg.msg().content()) : nullptr;
    Show(*this, "sp", emoji != nullptr);
    if (emoji != nullptr) {
        LoadSprite(*this, "sp", "Emoji/" + emoji->res());
    }
}

// ---------------------------------------------------------------------------------------------------------
// join and leave notices

void GuildNoticeMsgItem::SetContent() {
    const pb::ChatMessage& msg = Chat();
    const player::PlayerData* player = GuildServices::Player();
    const std::string name =
        IsSelf(msg.msg().sender()) && player != nullptr ? player->UserName() : GuildServices::Filter(msg.name());
    std::string text = Match3Text(schema::protocol::GuildNoticeKey(msg.msg().content()));
    // Replaces every "{Name}" (6 characters) and resumes the search behind the inserted name. With
    // "Ann" put in at position 0 the next search starts at 3, so a player whose name contains
    // "{Name}" cannot make the loop run forever.
    for (size_t at = text.find("{Name}"); at != std::string::npos; at = text.find("{Name}", at + name.size())) {
        text.replace(at, 6, name);
    }
    SetLabel("content", text, true);
}

// Only the background follows the text here, with 20 units added to the text's preferred height.
void GuildNoticeMsgItem::Adjust() {
    auto* text = GetUIRef<platform::ui::Text>("content");
    auto* background = platform::ui::RectTransform::Of(ObjectOf(*this, "contentBg"));
    if (text != nullptr && background != nullptr) {
        background->SetSizeWithCurrentAnchors(platform::ui::RectTransform::Axis::Vertical,
                                              text->GetPreferredHeight() + 20.0f);
    }
}

// ---------------------------------------------------------------------------------------------------------
// gift packs

void GuildGiftPackMsgItem::InitUIRefs() {
    // The buttons are bound once per row. The handlers read the entry and payItem when tapped, so
    // they stay right after the row is bound to another message.
    if (m_IsInit) {
        return;
    }
    m_IsInit = true;
    BindButton("helpBtn", [this] { OnHelp(); });
    BindButton("grayBtn", [this] { OnTryHelp(); });
    BindButton("ClickBtn", [this] {
        // The player's own pack, or one without a store row, leads nowhere.
        if (IsSelf(Chat().msg().sender()) || payItem == nullptr) {
            return;
        }
        ui::UIManager* panels = GuildServices::Panels();
        // A battle-pass pack opens the battle pass only while the player has a current one;
        // otherwise the tap does nothing and does not fall back to the mall. Id 50003 takes this
        // branch, 50005 opens the mall.
        if (payItem->id() >= kFirstBattlePassPay && payItem->id() <= kLastBattlePassPay) {
            const player::PlayerData* player = GuildServices::Player();
            if (player != nullptr && player->CurrentBattlePass() != nullptr) {
                ui::level::LevelEventServices::Controllers().OpenPanel(
                    ui::level::LevelEventServices::Controllers().BattlePassMainPrefab(), {}, true);
            }
        } else if (panels != nullptr) {
            panels->Push("UI_Bank_Mall");
        }
    });
}

// Null when the configs or the pay table are not there, or when the message content matches no
// product; SetContent hides the row in that case.
const cfg::PBKxPay* GuildGiftPackMsgItem::StoreRowOf(const pb::ChatMessage& message) {
    shell::ConfigManager* configs = GuildServices::Configs();
    const cfg::PBKxPays* pays = configs != nullptr ? configs->Get<cfg::PBKxPays>() : nullptr;
    return pays != nullptr ? schema::protocol::GiftPackProduct(*pays, message.msg().content()) : nullptr;
}

void GuildGiftPackMsgItem::SetContent() {
    const pb::ChatMessage& msg = Chat();
    FillSender(msg.msg().sender(), msg.name(), msg.pvestagescores(), msg.headurl());
    payItem = StoreRowOf(msg);
    if (payItem == nullptr) {
        platform::log::Warning("[Guild] a gift pack names no store row ({}): its entry is hidden", msg.msg().content());
        GetGameObject()->SetActive(false);
        return;
    }
    const schema::protocol::GiftPackCard card = schema::protocol::GiftPackCardOf(*payItem);
    if (auto* reward = GetUIRef<ui::UIPropWidet>("reward")) {
        reward->RefreshUI(card.reward.itemId, fmt::format("{}", card.reward.count), {});
    }
    // Has to come after FillSender, which writes the bare name into the same "sendName" label;
    // here it is replaced by the card's whole sentence with the name set into it. The player's own
    // pack keeps the bare name.
    if (!IsSelf(msg.msg().sender())) {
        std::string text = Match3Text(card.textKey);
        const std::string name = GuildServices::Filter(msg.name());
        for (size_t at = text.find("{Name}"); at != std::string::npos; at = text.find("{Name}", at + name.size())) {
            text.replace(at, 6, name);
        }
        platform::ui::SetPlainName(GetUIRef<platform::ui::Text>("sendName"), text);
    }
    RefreshMsgInfo();
}

// The player's own pack shows neither button. For others exactly one is shown, chosen by whether
// the player's data holds the key made from this message's id; without player data the pack counts
// as not taken.
void GuildGiftPackMsgItem::RefreshMsgInfo() {
    const pb::ChatMessage& msg = Chat();
    if (IsSelf(msg.msg().sender())) {
        Show(*this, "helpBtn", false);
        Show(*this, "grayBtn", false);
        return;
    }
    const player::PlayerData* player = GuildServices::Player();
    const bool taken =
        player != nullptr && player->HaveTakeGuildGiftPack(schema::protocol::GiftPackKey(msg.msg().mid()));
    Show(*this, "grayBtn", taken);
    Show(*this, "helpBtn", !taken);
}

void GuildGiftPackMsgItem::OnHelp() {
    net::Network* network = GuildServices::Network();
    // A second tap while the take is out stops here. The mark is on the entry, so another row
    // showing the same entry refuses as well.
    if (m_entry->helping || network == nullptr || payItem == nullptr) {
        return;
    }
    // Set before the take starts, so that the callback, whenever it runs, is what clears it.
    m_entry->helping = true;
    const schema::protocol::GiftPackCard card = schema::protocol::GiftPackCardOf(*payItem);
    // The grant is the take's own; the row that shows the entry then, if any, shows it.
    TakeGuildGiftPack(Chat().msg().mid(), card.reward, HelpShown(*this));
}

// After a failed take nothing is redrawn: the help button is still showing and can be tapped
// again.
void GuildGiftPackMsgItem::EndHelp(bool granted) {
    if (granted) {
        JumpReward(*this, "reward");
        RefreshMsgInfo();
    }
}

// Behind the gray button; the tip appears only when the player's data confirms that the pack was
// taken.
void GuildGiftPackMsgItem::OnTryHelp() {
    const player::PlayerData* player = GuildServices::Player();
    if (player != nullptr && player->HaveTakeGuildGiftPack(schema::protocol::GiftPackKey(Chat().msg().mid()))) {
        GuildServices::ShowTip(Match3Text(schema::protocol::kLivesRequestUsedUpTip));
    }
}

// ---------------------------------------------------------------------------------------------------------
// lives requests

void GuildHelpMsgItem::InitUIRefs() {
    if (m_IsInit) {
        return;
    }
    m_IsInit = true;
    BindButton("helpBtn", [this] { OnHelp(); });
    BindButton("grayBtn", [this] { OnTryHelp(); });
}

void GuildHelpMsgItem::SetContent() {
    const pb::SendLife& msg = Msg();
    FillSender(msg.sender(), msg.name(), msg.pvestagescores(), msg.headurl());
    RefreshMsgInfo();
    Show(*this, "endLevel", msg.endlevel());
}

// The buttons have three outcomes: help when the player can help, neither when they cannot and the
// request is their own, and gray otherwise. With 2 helps and a cap of 5 the label reads "2/5";
// with a cap of 0 it reads "2".
void GuildHelpMsgItem::RefreshMsgInfo() {
    const schema::protocol::LifeRequestView view =
        schema::protocol::ViewLifeRequest(Msg(), GuildControler::Instance().Settings(), PlayerId());
    // A cap of 0 shows the helps alone: there is no fraction of nothing.
    SetLabel("progress", view.cap > 0 ? fmt::format("{}/{}", view.helps, view.cap) : fmt::format("{}", view.helps),
             false);
    if (auto* slider = GetUIRef<platform::ui::Slider>("slider")) {
        slider->SetValue(view.fill);
    }
    Show(*this, "helpBtn", view.canHelp);
    Show(*this, "grayBtn", !view.canHelp && !view.own);
}

void GuildHelpMsgItem::OnHelp() {
    net::Network* network = GuildServices::Network();
    // The same guard as for gift packs: one take per entry at a time, and none without a network.
    if (m_entry->helping || network == nullptr) {
        return;
    }
    m_entry->helping = true;
    HelpGuildLives(Msg(), HelpShown(*this));
}

// The helper has been recorded on the entry by now, so the redraw counts this help.
void GuildHelpMsgItem::EndHelp(bool granted) {
    if (granted) {
        JumpReward(*this, "reward");
        RefreshMsgInfo();
    }
}

// The gray button also stands on requests the player has not helped with but cannot help any more;
// the tip is kept for those whose helper list contains the player.
void GuildHelpMsgItem::OnTryHelp() {
    const auto& helpers = Msg().helpers();
    if (std::find(helpers.begin(), helpers.end(), PlayerId()) != helpers.end()) {
        GuildServices::ShowTip(Match3Text(schema::protocol::kLivesRequestUsedUpTip));
    }
}

// ---------------------------------------------------------------------------------------------------------
// rare outfits

void GuildRareSuitGetedMsgItem::InitUIRefs() {
    if (m_IsInit) {
        return;
    }
    m_IsInit = true;
    // Both buttons open the same detail panel; SetContent hides only "getBtn", and only on the
    // player's own message.
    BindButton("getBtn", [this] { OnGet(); });
    BindButton("showBtn", [this] { OnGet(); });
}

void GuildRareSuitGetedMsgItem::SetContent() {
    const pb::ChatMessage& msg = Chat();
    FillSender(msg.msg().sender(), msg.name(), msg.pvestagescores(), msg.headurl());
    const bool self = IsSelf(msg.msg().sender());
    Show(*this, "getBtn", !self);
    // The content is the suit's id written as a number. If it does not parse, or there are no
    // configs, the fill ends after the sender and the button.
    const std::optional<int32_t> id = ParseInt(msg.msg().content());
    shell::ConfigManager* configs = GuildServices::Configs();
    if (!id || configs == nullptr) {
        return;
    }
    suitId = *id;
    // The id is looked up twice: in the item table for the icon and in the suit table for grade
    // and name. The icon can therefore show even when the suit table has no such row.
    if (const cfg::PBItem* item = configs->GetItem(suitId)) {
        LoadSprite(*this, "suitIcon", "Item/" + item->icon());
    }
    const cfg::PBKxMakeUpSuits* suits = configs->Get<cfg::PBKxMakeUpSuits>();
    const cfg::PBKxMakeUpSuit* suit = nullptr;
    if (suits != nullptr) {
        for (const cfg::PBKxMakeUpSuit& row : suits->suits()) {
            if (row.id() == suitId) {
                suit = &row;
                break;
            }
        }
    }
    if (suit == nullptr) {
        return;
    }
    if (platform::GameObject* grades = ObjectOf(*this, "spList")) {
        // Grade pictures "lv1" .. "lv4" are the list's children in order.
        ui::ShowPicture(grades, suit->rare() - 1);
    }
    player::PlayerData* player = GuildServices::Player();
    // Without player data the suit's name is shown as the table has it, not localized.
    const std::string suitName = player != nullptr ? player->GetLocalize(suit->name(), "SuitName") : suit->name();
    SetLabel("suitName",
             ui::Match3TextOf(self ? "UI_GuildChatCard_ActivityGachaContentSelf"
                                          : "UI_GuildChatCard_SuitCompletedContent",
                                     suitName),
             false);
}

void GuildRareSuitGetedMsgItem::OnGet() {
    ui::UIManager* panels = GuildServices::Panels();
    // Ids start at 1 here; a smaller one means there is no suit to open.
    if (suitId < 1 || panels == nullptr) {
        return;
    }
    panels->Push("UI_SuitDetailPanel",
                 std::any(meta::makeup::suits::UISuitDetailPanel::OpenParam{
                     .SuitId = suitId, .accessBtn = true, .SuitDescKey = "UI_MakeupReturnGiftPack_tips"}));
}

// ---------------------------------------------------------------------------------------------------------

void GuildBaseMsgItem::RegisterTypes() {
    using platform::ui::ComponentRegistry;
    // Each row class is registered under its own name as a string, "GuildeEmojiMsgItem" with its
    // odd spelling included. A new row class needs its line here too.
    ComponentRegistry::Register<GuildMsgItem>("GuildMsgItem", "UIWidget");
    ComponentRegistry::Register<GuildeEmojiMsgItem>("GuildeEmojiMsgItem", "UIWidget");
    ComponentRegistry::Register<GuildNoticeMsgItem>("GuildNoticeMsgItem", "UIWidget");
    ComponentRegistry::Register<GuildGiftPackMsgItem>("GuildGiftPackMsgItem", "UIWidget");
    ComponentRegistry::Register<GuildHelpMsgItem>("GuildHelpMsgItem", "UIWidget");
    ComponentRegistry::Register<GuildRareSuitGetedMsgItem>("GuildRareSuitGetedMsgItem", "UIWidget");
}

} // namespace orvel::social::guild
