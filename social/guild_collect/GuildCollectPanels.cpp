/*
 * Draws the event's info panel and main panel, with the gift boxes and ranking rows that the main
 * panel copies from template widgets. Totals, taken boxes and the ranking are read from the
 * controller, which is looked up again at each use. The main panel first shows the boxes from the
 * total in memory, then asks for the ranking and after that for the guild's members.
 * LayoutGuildCollectRank merges the two lists and FillRank turns the result into rows. Answers can
 * arrive after the panel is gone, so its callbacks check a lifetime token before they touch it.
 */
#include "social/guild_collect/GuildCollectPanels.h"

#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/ui/layout/RectTransform.h"
#include "platform/ui/prefab/ComponentRegistry.h"
#include "platform/ui/prefab/Instantiate.h"
#include "platform/ui/widgets/Button.h"
#include "platform/ui/widgets/Image.h"
#include "platform/ui/widgets/ScrollRect.h"
#include "platform/ui/widgets/Text.h"
#include "platform/ui/widgets/PlainText.h"
#include "player/PlayerData.h"
#include "profile/widgets/AvatarFrame.h"
#include "profile/widgets/UIUserCardBtnTrigger.h"
#include "schema/config/GuildCollectTables.h"
#include "social/guild/GuildControler.h"
#include "social/guild/GuildServices.h"
#include "social/guild_collect/GuildCollectController.h"
#include "ui/framework/PanelText.h"
#include "ui/framework/UIManager.h"
#include "ui/framework/WidgetRefs.h"
#include "ui/framework/loaders/AvatarLoader.h"
#include "ui/framework/loaders/SpriteLoader.h"
#include "ui/framework/popups/ViewManager.h"
#include "ui/framework/popups/ViewManagerInstall.h"
#include "ui/framework/reward/CommonRewardPopPanel.h"
#include "ui/framework/seams/UIServices.h"
#include "ui/framework/tooltip/TooltipManager.h"
#include "ui/level/start/UIMatch3StartPanel.h"

#include <algorithm>
#include <string>

namespace orvel::social::guild_collect {

namespace {

using platform::GameObject;
using platform::ui::SetPlainName;
using platform::ui::SetPlainText;
using ui::SetActive;
using ui::SetText;
namespace table = schema::config;

constexpr int32_t kNoPlace = GuildCollectController::kNoPlace;

// Callers must handle null, since there may be no player state. No widget stores the pointer.
GuildCollectController* Controller() {
    player::PlayerData* player = ui::UIServices::Player();
    return player != nullptr ? GuildCollectController::Of(*player) : nullptr;
}

// Falls back to the guild system when there is no controller, so the info panel can still tell a
// guild member from a player without a guild.
int32_t GuildId() {
    const GuildCollectController* collect = Controller();
    return collect != nullptr ? collect->GetGuildId() : guild::GuildControler::Instance().guildID();
}

// Takes the event's opening pop-up back from the view manager. Both panels call it on opening;
// otherwise the pop-up would stay registered although the player has already reached the event.
void WithdrawInfoPopUp() {
    if (ui::ViewManager* views = ui::ViewManagerInstall::Current()) {
        views->UnregisterFromView(ui::ViewSourceType::GuildCollect, ui::ViewType::ActivityOpen);
    }
}

// Text the server hands over (names) is drawn as written.
void Tooltip(const google::protobuf::RepeatedField<int32_t>& ids, const google::protobuf::RepeatedField<int32_t>& nums,
             GameObject* anchor, int limit, int offsetW, std::string title) {
    ui::TooltipManager* tooltips = ui::TooltipManager::Instance();
    if (tooltips == nullptr || anchor == nullptr) {
        return;
    }
    std::vector<int> itemIds(ids.begin(), ids.end());
    std::vector<int> counts;
    for (int i = 0; i < ids.size(); ++i) {
        // The two lists can differ in length. A missing or zero count is shown as 1, which also
        // keeps both vectors equally long: three items with the counts 5 and 0 give 5, 1, 1.
        counts.push_back(i < nums.size() && nums[i] != 0 ? nums[i] : 1);
    }
    tooltips->DisplayTooltip(std::move(itemIds), std::move(counts), anchor, limit, offsetW, 0, limit, 1.0f,
                             std::move(title));
}

} // namespace

void RegisterGuildCollectPanelTypes() {
    UIGuildCollectInfo::RegisterType();
    UIGuildCollectMain::RegisterType();
    UIGuildCollectGiftBox::RegisterType();
    UIGuildCollectRankItem::RegisterType();
}

// Works out the display order without touching a widget: the ranking as served, then the player if
// he is not on it, then the members found in neither. Ranked rows get their 1-based position as
// place, added rows kNoPlace. There is always a self row, so rows[self] is valid even for an empty
// ranking; then the player is row 0 and the divider is 0.
GuildCollectRankLayout LayoutGuildCollectRank(const std::vector<::pb::PackRankData>& rank, std::string_view selfId,
                                              std::string_view selfName, bool selfEndLevel,
                                              const ::pb::GetGuildMemberListReply* members) {
    GuildCollectRankLayout layout;
    bool selfRanked = false;
    for (size_t i = 0; i < rank.size(); ++i) {
        const ::pb::PackRankData& entry = rank[i];
        // The divider is the index of the row it stands in front of. The first zero score fixes it
        // and later zeros leave it alone: scores 7, 0, 0 give 2.
        if (entry.base().score() == 0 && !layout.divider) {
            layout.divider = layout.rows.size() + 1; // after this entry
        }
        // If the id came twice, the first entry stays the self row.
        if (entry.base().userid() == selfId && !selfRanked) {
            selfRanked = true;
            layout.self = layout.rows.size();
        }
        layout.rows.push_back({static_cast<int32_t>(i + 1), entry});
    }
    if (layout.divider && *layout.divider > layout.rows.size()) {
        layout.divider = layout.rows.size();
    }
    // Sets the divider behind the rows made so far, unless a zero score has already set it. It
    // must run before the added row is pushed: after two ranked players with donuts, an unranked
    // player gets divider 2 and is himself row 2.
    const auto dividerAtEnd = [&layout] {
        if (!layout.divider) {
            layout.divider = layout.rows.size();
        }
    };
    if (!selfRanked) {
        dividerAtEnd();
        ::pb::PackRankData self;
        // No avatar is filled in, because the row widget loads the player's own picture from the
        // player state. The score stays at its default of 0.
        self.mutable_base()->set_name(std::string(selfName));
        self.mutable_base()->set_userid(std::string(selfId));
        self.set_endlevel(selfEndLevel);
        layout.self = layout.rows.size();
        layout.rows.push_back({kNoPlace, std::move(self)});
    }
    // A reply arrives here whatever its code. A refused one is ignored, and the list then holds
    // just the ranking and the player.
    if (members != nullptr && members->commonreply().code() == 0) {
        for (const ::pb::GuildMember& member : members->memberlist()) {
            const ::pb::SimpleUser& user = member.basedata();
            const bool ranked = std::any_of(rank.begin(), rank.end(), [&user](const ::pb::PackRankData& entry) {
                return entry.base().userid() == user.accountid();
            });
            // The player already has his row by now, ranked or added, so his entry in the member
            // list would show him twice.
            if (user.accountid() == selfId || ranked) {
                continue;
            }
            // Changes something only for the first added member, and only if the player is ranked
            // and no ranked score is 0.
            dividerAtEnd();
            ::pb::PackRankData row;
            row.mutable_base()->set_name(user.name());
            row.mutable_base()->set_userid(user.accountid());
            row.mutable_base()->set_headurl(user.avatar());
            row.set_endlevel(user.endlevel());
            // The row widget passes otherdata to the avatar loader, so the avatar has to be stored
            // here as well as in headurl.
            row.set_otherdata(user.avatar());
            layout.rows.push_back({kNoPlace, std::move(row)});
        }
    }
    return layout;
}

// ===== one gift box =====

void UIGuildCollectGiftBox::RegisterType() {
    platform::ui::ComponentRegistry::Register<UIGuildCollectGiftBox>("UIGuildCollectGiftBox", "UIWidget");
}

void UIGuildCollectGiftBox::InitUIRefs() {
    // Init runs again after a click on the open button; the guard keeps the click handlers from
    // being bound a second time.
    if (m_IsInit) {
        return;
    }
    m_IsInit = true;
    NumText = GetUIRef<platform::ui::Text>("NumText");
    IconLoader = GetUIRef<ui::SpriteLoader>("IconLoader");
    OpenButton = ui::RefObject(*this, "OpenButton");
    IconButton = ui::RefObject(*this, "IconButton");
    BindButton("OpenButton", [this] { OnOpenButtonClick(); });
    BindButton("IconButton", [this] { OnIconButtonClick(); });
}

// Puts the box into one of three states: not reached (points shown, no button), reached (open
// button) or taken (neither). For a box at 100 points, a total of 99 still shows the number and
// 100 shows the button. Without a controller the total counts as 0.
void UIGuildCollectGiftBox::Init(const cfg::PBEVGuildCollectReward& rewardConfig) {
    InitUIRefs();
    // The copy serves later clicks. OnOpenButtonClick passes this very member back in, which is a
    // harmless self-assignment for a protobuf message.
    m_RewardConfig = rewardConfig;
    const GuildCollectController* collect = Controller();
    const int32_t total = collect != nullptr ? collect->GuildScore() : 0;
    const bool taken = collect != nullptr && collect->IsGetGiftBox(rewardConfig.stage());
    if (total >= rewardConfig.point()) {
        SetActive(NumText, false);
        SetActive(OpenButton, !taken);
        if (ui::SpriteLoader* icon = IconLoader.Get()) {
            icon->Load(table::GuildCollectBoxSprite(rewardConfig, taken));
        }
        return;
    }
    SetActive(OpenButton, false);
    SetActive(NumText, true);
    SetText(NumText, std::to_string(rewardConfig.point()));
    if (ui::SpriteLoader* icon = IconLoader.Get()) {
        icon->Load(table::GuildCollectBoxSprite(rewardConfig, false));
    }
}

void UIGuildCollectGiftBox::OnOpenButtonClick() {
    GuildCollectController* collect = Controller();
    if (collect == nullptr) {
        return;
    }
    // A reached box opens only for a member with donuts of his own. ClaimGiftBox keeps the same
    // rule; asking here first allows a tip that tells the player why.
    if (collect->GetMyScore() == 0) {
        if (liveops::activity::IActivityScreens* screens = collect->Screens()) {
            screens->ShowTip("UI_teamcollect_onedonuttip");
        }
        return;
    }
    // The items are already recorded when this returns, so the reward panel only displays them and
    // must not grant them again. Without screens the claim still counts. An empty list means
    // nothing was granted.
    std::vector<std::pair<int32_t, int32_t>> granted = collect->ClaimGiftBox(m_RewardConfig.stage());
    if (!granted.empty()) {
        if (liveops::activity::IActivityScreens* screens = collect->Screens()) {
            ui::CommonRewardPopPanel::OpenParam param;
            param.Rewards.assign(granted.begin(), granted.end());
            param.TitleKey = "UI_guildCollectReward1";
            screens->Open(ui::CommonRewardPopPanel::kClassName, param);
        }
    }
    // Redraws after an empty claim too, so the box always follows the controller's present state
    // and the button goes once the box is taken.
    Init(m_RewardConfig);
}

void UIGuildCollectGiftBox::OnIconButtonClick() {
    const GuildCollectController* collect = Controller();
    const int32_t total = collect != nullptr ? collect->GuildScore() : 0;
    // The points the guild still lacks, for the tooltip's text: 500 needed and 320 collected give
    // 180. A reached box gives 0 instead of a negative number.
    const int32_t missing = std::max(m_RewardConfig.point() - total, 0);
    Tooltip(m_RewardConfig.itemtype(), m_RewardConfig.itemnum(), IconButton.Get(), 10, 40,
            ui::Match3TextOf("UI_Activity_teamCollect_rewardtips1", missing));
}

// ===== one ranking row =====

void UIGuildCollectRankItem::RegisterType() {
    platform::ui::ComponentRegistry::Register<UIGuildCollectRankItem>("UIGuildCollectRankItem", "UIWidget");
}

void UIGuildCollectRankItem::InitUIRefs() {
    if (m_IsInit) {
        return;
    }
    m_IsInit = true;
    IndexText = GetUIRef<platform::ui::Text>("IndexText");
    NameText = GetUIRef<platform::ui::Text>("NameText");
    NumText = GetUIRef<platform::ui::Text>("NumText");
    Avatar = GetUIRef<ui::AvatarLoader>("Avatar");
    GiftBoxLoader = GetUIRef<ui::SpriteLoader>("GiftBoxIcon");
    HeadTrigger = GetUIRef<profile::widgets::UIUserCardBtnTrigger>("HeadIcon");
    // GiftBoxIcon and HeadIcon are fetched twice: above as components, here as objects to show,
    // hide or put a frame on.
    for (auto [name, ref] : {std::pair{"Bg", &Bg},
                             {"SelfBg", &SelfBg},
                             {"GiftBoxIcon", &GiftBoxIcon},
                             {"GiftBoxButton", &GiftBoxButton},
                             {"EndLevel", &EndLevel},
                             {"HeadIcon", &HeadIcon}}) {
        *ref = ui::RefObject(*this, name);
    }
    BindButton("GiftBoxButton", [this] { OnGiftBoxButtonClick(); });
}

// Fills a list row as well as the pinned copy of the player's own row. The index is a 1-based
// place or kNoPlace, which is drawn as "--". The count is the number of ranked players and is kept
// only for the reward tooltip.
void UIGuildCollectRankItem::Init(int32_t index, int32_t count, const ::pb::PackRankData& rankData) {
    InitUIRefs();
    m_RankCount = count;
    m_RankIndex = index;
    SetText(IndexText, index == kNoPlace ? "--" : std::to_string(index));
    SetPlainName(NameText, rankData.base().name());
    SetText(NumText, std::to_string(rankData.base().score()));
    player::PlayerData* player = ui::UIServices::Player();
    // Without a player state no row counts as the player's own, so the pointer used below for the
    // own avatar is not null.
    const bool self = player != nullptr && rankData.base().userid() == player->UserId();
    if (ui::AvatarLoader* avatar = Avatar.Get()) {
        if (self) {
            avatar->Load(*player);
        } else {
            avatar->Load(rankData.base().userid(), rankData.otherdata());
        }
    }
    if (profile::widgets::UIUserCardBtnTrigger* trigger = HeadTrigger.Get()) {
        trigger->UserID = rankData.base().userid();
    }
    InitGiftBox(index);
    profile::widgets::AvatarFrame::LoadRankChallengeAvatarFrame(rankData.base().pvestagescores(), HeadIcon.Get());
    SetActive(Bg, !self);
    SetActive(SelfBg, self);
    SetActive(EndLevel, rankData.endlevel());
}

// Starts by hiding the box and clearing the stored reward, so a refilled row cannot keep the box
// of its former place. kNoPlace is looked up like any other number: an unranked row shows a box
// only if the table has a row for it.
void UIGuildCollectRankItem::InitGiftBox(int32_t index) {
    SetActive(GiftBoxIcon, false);
    SetActive(GiftBoxButton, false);
    m_RewardConfig.reset();
    const GuildCollectController* collect = Controller();
    const cfg::PBEVGuildCollectLBReward* row = collect != nullptr ? collect->RankRowOf(index) : nullptr;
    if (row == nullptr) {
        return;
    }
    m_RewardConfig = *row;
    SetActive(GiftBoxIcon, true);
    SetActive(GiftBoxButton, true);
    // The sprite depends on whether the event is in its reward state. The controller needs no
    // further null check, because the row came from it.
    if (ui::SpriteLoader* icon = GiftBoxLoader.Get()) {
        icon->Load(table::GuildCollectRankSprite(
            *row, collect->ActivityState() == ::pb::GetActivityStateReply::ActivityRwd));
    }
}

void UIGuildCollectRankItem::OnGiftBoxButtonClick() {
    if (!m_RewardConfig) {
        return;
    }
    // A row without a place has no number to name, so the text uses the count of ranked players:
    // with 12 ranked, a "--" row says 12.
    const int32_t place = m_RankIndex == kNoPlace ? m_RankCount : m_RankIndex;
    Tooltip(m_RewardConfig->itemtype(), m_RewardConfig->itemnum(), GiftBoxButton.Get(), 8, 400,
            ui::Match3TextOf("UI_Activity_teamCollect_rewardtips2", place));
}

// ===== the info panel =====

void UIGuildCollectInfo::RegisterType() {
    platform::ui::ComponentRegistry::Register<UIGuildCollectInfo>(std::string(kClassName), "UIBase");
}

void UIGuildCollectInfo::InitUIRefs() {
    if (m_IsInit) {
        return;
    }
    m_IsInit = true;
    PlayButton = ui::RefObject(*this, "PlayButton");
    PlayRoot = ui::RefObject(*this, "PlayRoot");
    JoinRoot = ui::RefObject(*this, "JoinRoot");
    BindButton("CloseButton", [this] { OnCloseButtonClick(); });
    BindButton("PlayButton", [this] { OnPlayButtonClick(); });
    BindButton("JoinButton", [this] { OnJoinBtnClick(); });
}

void UIGuildCollectInfo::OnOpen() {
    UIBase::OnOpen();
    InitUIRefs();
    const int32_t guildId = GuildId();
    // Exactly one of the two roots shows: play for a guild id above 0, join for 0 or less.
    SetActive(PlayRoot, guildId > 0);
    SetActive(JoinRoot, guildId < 1);
    WithdrawInfoPopUp();
}

void UIGuildCollectInfo::OnPlayButtonClick() {
    // Membership is asked again at the click, since it can change while the panel is open. Without
    // a guild the click leads to the guild entry and the button is disabled, so it cannot be
    // pressed again.
    if (GuildId() < 1) {
        guild::GuildControler::Instance().EnterGuild();
        if (GameObject* play = PlayButton.Get()) {
            if (auto* button = play->GetComponent<platform::ui::Button>()) {
                button->SetInteractable(false);
            }
        }
        return;
    }
    if (ui::UIManager* panels = Manager()) {
        // The order matters: opened first, the start panel would be closed along with the rest.
        // CloseAll can take this panel with it, so nothing after it uses a member.
        panels->CloseAll();
    }
    ui::level::UIMatch3StartPanel::Enter();
}

void UIGuildCollectInfo::OnCloseButtonClick() {
    Close();
}

void UIGuildCollectInfo::OnJoinBtnClick() {
    if (GuildId() == 0) {
        guild::GuildControler::Instance().EnterGuild();
    }
}

// ===== the main panel =====

void UIGuildCollectMain::RegisterType() {
    platform::ui::ComponentRegistry::Register<UIGuildCollectMain>(std::string(kClassName), "UIBase");
}

void UIGuildCollectMain::InitUIRefs() {
    if (m_IsInit) {
        return;
    }
    m_IsInit = true;
    GuildIcon = GetUIRef<ui::SpriteLoader>("GuildIcon");
    GuildName = GetUIRef<platform::ui::Text>("GuildName");
    DonutNumText = GetUIRef<platform::ui::Text>("DonutNumText");
    GiftBox = GetUIRef<UIGuildCollectGiftBox>("GiftBox");
    ProgressBar = GetUIRef<platform::ui::Image>("ProgressBar");
    TopRankItem = GetUIRef<UIGuildCollectRankItem>("TopRankItem");
    ScrollViewRect = GetUIRef<platform::ui::ScrollRect>("ScrollViewRect");
    DividerItem = ui::RefObject(*this, "DividerItem");
    BindButton("CloseButton", [this] { OnCloseButtonClick(); });
    BindButton("InfoButton", [this] { OnInfoButtonClick(); });
}

void UIGuildCollectMain::OnDestroy() {
    // Replies still under way now find their watch expired and return without using the panel. The
    // scroll listener also captures this panel and has to go with it.
    m_lifetime.Reset();
    m_scrollListener.Reset();
    UIBase::OnDestroy();
}

void UIGuildCollectMain::OnOpen() {
    UIBase::OnOpen();
    InitUIRefs();
    // TopRankItem is both the template for the list rows and the pinned copy of the player's own
    // row, so it stays hidden until FillRank has given it data.
    SetActive(TopRankItem, false);
    SetActive(DividerItem, false);
    // The panel can be opened more than once; an active subscription is kept, or each opening
    // would add another listener.
    if (platform::ui::ScrollRect* scroll = ScrollViewRect.Get(); scroll != nullptr && !m_scrollListener.Active()) {
        m_scrollListener =
            scroll->OnValueChanged().Subscribe([this](platform::ui::Vector2) { OnScrollValueChanged(); });
    }
    GuildCollectController* collect = Controller();
    if (collect != nullptr) {
        collect->CancleOpeningRed();
    }
    guild::GuildControler& guilds = guild::GuildControler::Instance();
    // Without guild data the name and icon stay as they are, and a badge id with no icon row
    // leaves just the icon unchanged.
    if (const pb::GuildElem* guild = guilds.guildData()) {
        if (const cfg::PBKxGuildIconItem* icon = guilds.GetGuildIconConfig(guild->guildbase().badgeid())) {
            if (ui::SpriteLoader* loader = GuildIcon.Get()) {
                loader->Load("Guild/" + icon->iconres());
            }
        }
        SetPlainName(GuildName, guild::GuildServices::Filter(guild->guildbase().name()));
    }
    // The boxes appear at once from the total in memory, while the ranking may have to wait for
    // the server.
    InitGiftBoxs();
    InitRankItems();
    WithdrawInfoPopUp();
}

// Runs on opening and again once the ranking is fresh, so it starts clean: the former copies are
// destroyed and the list is emptied before new ones are made.
void UIGuildCollectMain::InitGiftBoxs() {
    const GuildCollectController* collect = Controller();
    const int32_t total = collect != nullptr ? collect->GuildScore() : 0;
    SetText(DonutNumText, std::to_string(total));
    // The bar stays empty if there is no controller, no template or no box in the table.
    if (platform::ui::Image* bar = ProgressBar.Get()) {
        bar->SetFillAmount(0.0f);
    }
    for (UIGuildCollectGiftBox* box : m_GiftBoxs) {
        platform::Destroy(box->GetGameObject());
    }
    m_GiftBoxs.clear();
    UIGuildCollectGiftBox* templ = GiftBox.Get();
    if (collect == nullptr || templ == nullptr) {
        return;
    }
    const cfg::PBEVGuildCollectRewards& boxes = collect->GiftBoxes();
    GameObject* parent = templ->GetGameObject()->GetParent();
    for (const cfg::PBEVGuildCollectReward& row : boxes.rewards()) {
        GameObject* copy = parent != nullptr ? platform::ui::Instantiate(*templ->GetGameObject(), parent) : nullptr;
        auto* box = copy != nullptr ? copy->GetComponent<UIGuildCollectGiftBox>() : nullptr;
        if (box == nullptr) {
            platform::log::Error("[GuildCollect] the gift-box template has no UIGuildCollectGiftBox");
            // Leaves only the loop, so the bar is still filled and the template still hidden
            // below.
            break;
        }
        copy->SetName("GiftBox_" + std::to_string(row.stage()));
        // The template is inactive from the end of the first run on, so a copy made later has to
        // be switched on itself.
        copy->SetActive(true);
        if (auto* rect = copy->GetComponent<platform::ui::RectTransform>()) {
            rect->SetAnchoredPosition({table::GuildCollectBoxPosition(boxes, row), 0.0f});
        }
        box->Init(row);
        m_GiftBoxs.push_back(box);
    }
    if (platform::ui::Image* bar = ProgressBar.Get(); bar != nullptr && boxes.rewards_size() > 0) {
        bar->SetFillAmount(table::GuildCollectBarFill(boxes, total));
    }
    templ->GetGameObject()->SetActive(false);
}

float UIGuildCollectMain::BarFill() const {
    const platform::ui::Image* bar = ProgressBar.Get();
    return bar != nullptr ? bar->GetFillAmount() : 0.0f;
}

// Used when there is no controller or the ranking is not fresh: the panel closes instead of
// showing old places.
void UIGuildCollectMain::NetworkFailed() {
    if (ui::UIManager* panels = Manager()) {
        panels->ShowTip(panels->Localize("UI_network failed"));
    }
    Close();
}

void UIGuildCollectMain::InitRankItems() {
    GuildCollectController* collect = Controller();
    if (collect == nullptr) {
        NetworkFailed();
        return;
    }
    // The answer can come after the panel was destroyed, and capturing this does not keep it
    // alive. The watch is therefore captured too and checked before any member is used. The
    // controller is looked up again in the callback for the same reason.
    std::weak_ptr<const void> alive = m_lifetime.Watch();
    collect->RefreshRank(false, [this, alive](bool fresh) {
        if (alive.expired()) {
            return;
        }
        GuildCollectController* collect = Controller();
        if (!fresh || collect == nullptr) {
            NetworkFailed();
            return;
        }
        InitGiftBoxs();
        IGuildCollectServer* server = collect->Server();
        // Outside a guild there are no members to ask for.
        if (server == nullptr || collect->GetGuildId() <= 0) {
            FillRank(*collect, nullptr);
            return;
        }
        // Sent only once the ranking is fresh, because FillRank merges both lists. A reply with an
        // error code still fills the list, only without the unranked members. A transport error is
        // logged and leaves the rows as they were.
        server->GetGuildMembers(
            collect->GetGuildId(),
            [this, alive](const ::pb::GetGuildMemberListReply& reply) {
                GuildCollectController* collect = Controller();
                if (!alive.expired() && collect != nullptr) {
                    FillRank(*collect, &reply);
                }
            },
            [](std::string_view error) { platform::log::Info("GuildCollect RefreshRank Error: {}", error); });
    });
}

void UIGuildCollectMain::FillRank(GuildCollectController& collect, const ::pb::GetGuildMemberListReply* members) {
    UIGuildCollectRankItem* templ = TopRankItem.Get();
    platform::ui::ScrollRect* scroll = ScrollViewRect.Get();
    platform::ui::RectTransform* contentRect = scroll != nullptr ? scroll->GetContent() : nullptr;
    GameObject* content = contentRect != nullptr ? contentRect->GetGameObject() : nullptr;
    if (templ == nullptr || content == nullptr) {
        return;
    }
    // The rows of an earlier filling go first, or a reopened panel would list everyone twice.
    for (UIGuildCollectRankItem* row : m_RankItems) {
        platform::Destroy(row->GetGameObject());
    }
    m_RankItems.clear();
    player::PlayerData* player = ui::UIServices::Player();
    // Matters only when the player is not on the ranking, because a ranked entry brings its own
    // end-level flag.
    const bool endLevel = player != nullptr && player->GetLevelType() == match3::ELevelType::Infinity;
    const GuildCollectRankLayout layout =
        LayoutGuildCollectRank(collect.Rank(), player != nullptr ? player->UserId() : std::string(),
                               player != nullptr ? player->UserName() : std::string(), endLevel, members);
    // Counts ranked entries, not rows: 10 ranked players and 5 added members give 10.
    const auto count = static_cast<int32_t>(collect.Rank().size());
    for (size_t i = 0; i < layout.rows.size(); ++i) {
        // Rows are added one after another, so making the divider the last child just before row i
        // is created places it between rows i - 1 and i.
        if (layout.divider && *layout.divider == i) {
            if (GameObject* divider = DividerItem.Get()) {
                divider->SetActive(true);
                divider->SetAsLastSibling();
            }
        }
        GameObject* copy = platform::ui::Instantiate(*templ->GetGameObject(), content);
        auto* row = copy != nullptr ? copy->GetComponent<UIGuildCollectRankItem>() : nullptr;
        if (row == nullptr) {
            platform::log::Error("[GuildCollect] the rank row template has no UIGuildCollectRankItem");
            return;
        }
        copy->SetName("Rank_" + std::to_string(i + 1));
        // The template is hidden when the panel opens, so each copy is switched on here.
        copy->SetActive(true);
        row->Init(layout.rows[i].place, count, layout.rows[i].data);
        m_RankItems.push_back(row);
        if (i == layout.self) {
            m_SelfRankItem = copy;
        }
    }
    // The loop ends before this index, so a divider behind the last row is placed here. Scores 5
    // and 0, with the player ranked and no other members, give two rows and divider 2.
    if (layout.divider && *layout.divider == layout.rows.size()) {
        if (GameObject* divider = DividerItem.Get()) {
            divider->SetActive(true);
            divider->SetAsLastSibling();
        }
    }
    // Needs no range check, because the layout always contains the self row. The pinned copy gets
    // the same data, and the call below decides at once whether it shows, without waiting for a
    // scroll.
    const GuildCollectRankRow& self = layout.rows[layout.self];
    templ->Init(self.place, count, self.data);
    OnScrollValueChanged();
}

void UIGuildCollectMain::OnScrollValueChanged() {
    GameObject* self = m_SelfRankItem.Get();
    UIGuildCollectRankItem* pinned = TopRankItem.Get();
    // Before the first filling there is no own row to compare with, and the pinned copy stays
    // hidden.
    if (self == nullptr || pinned == nullptr) {
        return;
    }
    const auto* selfRect = self->GetComponent<platform::ui::RectTransform>();
    const auto* pinnedRect = pinned->GetGameObject()->GetComponent<platform::ui::RectTransform>();
    if (selfRect == nullptr || pinnedRect == nullptr) {
        return;
    }
    // The lowest corner of each: the own row is pinned while it stands at or below the pinned copy.
    const float selfY = selfRect->GetWorldCorners()[0].y;
    const float pinnedY = pinnedRect->GetWorldCorners()[0].y;
    // Heights grow upwards. An own row at 80 against a pinned copy at 120 is still below it, so
    // the copy shows; scrolled up to 300, the row itself is in place and the copy hides.
    pinned->GetGameObject()->SetActive(selfY <= pinnedY);
}

bool UIGuildCollectMain::PinnedRowShown() const {
    const UIGuildCollectRankItem* pinned = TopRankItem.Get();
    return pinned != nullptr && pinned->GetGameObject()->IsActiveSelf();
}

void UIGuildCollectMain::OnInfoButtonClick() {
    if (ui::UIManager* panels = Manager()) {
        panels->Push(UIGuildCollectInfo::kUIName);
    }
}

void UIGuildCollectMain::OnCloseButtonClick() {
    Close();
}

} // namespace orvel::social::guild_collect
