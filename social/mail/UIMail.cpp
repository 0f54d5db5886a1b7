/*
 * Paints the mailbox panel, its rows and the detail view from the mails MailData holds, and turns
 * presses into requests to it. Opening shows the held mails at once, and a list that arrives later
 * paints them again. A row opens the detail view through the panel; the view takes one mail, the
 * panel takes or deletes in bulk. Rows and view work on copies of a mail, so replies are matched
 * by mail id. Callbacks run after a wait and hold weak references, so they look their widget or
 * panel up again; Awake makes the panel's handle for this.
 */
#include "social/mail/UIMail.h"

#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/ui/input/WindowPosition.h"
#include "platform/ui/prefab/ComponentRegistry.h"
#include "platform/ui/scene/Transform.h"
#include "platform/ui/widgets/Button.h"
#include "platform/ui/widgets/RichText.h"
#include "platform/ui/widgets/ScrollRect.h"
#include "platform/ui/widgets/Text.h"
#include "platform/ui/widgets/PlainText.h"
#include "player/PlayerData.h"
#include "schema/protocol/MailRules.h"
#include "shell/config/ConfigManager.h"
#include "shell/text/OpenHyperlink.h"
#include "shop/packs/UIKxGetPanel.h"
#include "social/mail/MailData.h"
#include "social/mail/UIMailCountdown.h"
#include "ui/framework/PanelText.h"
#include "ui/framework/UIManager.h"
#include "ui/framework/fly/FlyManager.h"
#include "ui/framework/loaders/SpriteLoader.h"
#include "ui/framework/seams/UIServices.h"
#include "ui/framework/widgets/UIHelper.h"
#include "ui/level/start/UIMatch3StartPropWidget.h"

#include <fmt/format.h>

namespace orvel::social::mail {

namespace log = platform::log;
using platform::GameObject;
using platform::ui::SetPlainName;
using platform::ui::SetPlainText;
using ui::SetActive;

namespace {

constexpr std::string_view kLinkOpen = "<link=\"";
constexpr std::string_view kLinkClose = "</link>";

// A UI reference may name a game object or one of its components; both lead to the game object
// here. Null, or an object of another kind, gives null.
GameObject* ObjectOf(platform::Object* object) {
    if (auto* go = dynamic_cast<GameObject*>(object)) {
        return go;
    }
    if (auto* component = dynamic_cast<platform::Component*>(object)) {
        return component->GetGameObject();
    }
    return nullptr;
}

// The reward pop-up over the mailbox, titled as the mailbox: what a take granted.
void ShowTakenRewards(ui::UIManager* panels, const std::vector<MailReward>& rewards) {
    // Without a manager there is nowhere to push, and with no rewards the pop-up would be empty,
    // so callers may pass either without a test of their own.
    if (panels == nullptr || rewards.empty()) {
        return;
    }
    std::vector<shop::packs::UIKxGetPanel::RecordCurrentPacks> packs;
    for (const MailReward& reward : rewards) {
        packs.push_back({.Id = reward.Id, .Num = reward.Num});
    }
    panels->Push(shop::packs::UIKxGetPanel::kUIName,
                 shop::packs::UIKxGetPanel::OpenParam{.Result = shop::packs::UIKxGetPanel::EResult::Success,
                                                      .Packs = std::move(packs),
                                                      .TitleKey = "UI_Mail_Title"});
}

} // namespace

// Lets link tags through and escapes the rest one character at a time, so other markup in a mail
// shows as text. `<link="a">` is copied whole: the quote after the target is found at 8, the
// target is the one character at 7, and the scan moves on by 10.
std::string MailContentText(std::string_view content) {
    std::string out;
    out.reserve(content.size());
    size_t at = 0;
    while (at < content.size()) {
        const std::string_view rest = content.substr(at);
        if (rest.starts_with(kLinkOpen)) {
            const size_t close = rest.find("\">", kLinkOpen.size());
            const std::string_view target =
                close == std::string_view::npos ? std::string_view{} : rest.substr(kLinkOpen.size(), close - kLinkOpen.size());
            // A tag needs a closing `">` and a target that is not empty and holds no angle bracket
            // or quote. A tag that fails, such as `<link="">`, falls through to the escape below
            // with its first character only; the scan then goes on from the next one.
            if (close != std::string_view::npos && !target.empty() && target.find_first_of("<>\"") == std::string_view::npos) {
                out.append(rest.substr(0, close + 2));
                at += close + 2;
                continue;
            }
        } else if (rest.starts_with(kLinkClose)) {
            out.append(kLinkClose);
            at += kLinkClose.size();
            continue;
        }
        out.append(platform::ui::EscapeRichText(rest.substr(0, 1)));
        ++at;
    }
    return out;
}

// Gives the link the detail view may offer, or nothing when the mail has none or its link is
// refused. A refused link leaves the mail without a jump step, so its rewards can be taken
// directly.
std::optional<std::string> MailJumpUrl(std::string_view content) {
    std::optional<std::string> target = schema::protocol::MailLinkTarget(content);
    // The length is tested first and logged as a number, so the warning further down, which prints
    // the link itself, gets at most kMaxLinkLength characters. A link of exactly that length
    // passes.
    if (target && target->size() > kMaxLinkLength) {
        log::Warning("[Mail] the mail's link is {} characters long (at most {}); it is not offered", target->size(),
                     kMaxLinkLength);
        return std::nullopt;
    }
    if (target && !shell::OpenHyperlink::IsAllowed(*target)) {
        log::Warning("[Mail] the mail's link \"{}\" has a scheme that is not allowed; it is not offered", *target);
        return std::nullopt;
    }
    return target;
}

// --- row ---

void UIMailItemWidget::RegisterType() {
    platform::ui::ComponentRegistry::Register<UIMailItemWidget>("UIMailItemWidget", "UIWidget");
}

void UIMailItemWidget::InitUIRefs() {
    // Fill comes through here on each repaint, so the flag keeps the buttons from being bound
    // again.
    if (m_IsInit) {
        return;
    }
    m_IsInit = true;
    BindButton("CheckButton", [this] { OnOpenDetail(); });
    BindButton("DetailButton", [this] { OnOpenDetail(); });
}

// Shared by both looks of a row. It stores a copy of the mail, because the mailbox may replace its
// list while the row stands, and the panel that OnOpenDetail calls back.
void UIMailItemWidget::Fill(const pb::Mail& cfg, UIMail& root) {
    InitUIRefs();
    Cfg = cfg;
    Root = &root;
    SetPlainName(GetUIRef<platform::ui::Text>("TitleText"), cfg.title());
    SetPlainName(GetUIRef<platform::ui::Text>("SenderNameText"),
                 ui::Match3TextOf("UI_Mail_From", cfg.sendername()));
}

void UIMailItemWidget::RefreshUnuseUI(const pb::Mail& cfg, UIMail& root) {
    Fill(cfg, root);
    SetActive(ObjectOf(GetUIRef<platform::Object>("ReceivedMask")), false);
    IsUnuse = true;
    if (auto* countdown = GetUIRef<UIMailCountdown>("Countdown")) {
        SetActive(countdown->GetGameObject(), true);
        // The tick may end after the row is gone, so it holds a reference that can come back null.
        // An expired mail's row is only hidden: it stays in MailItemMaps until the list is
        // rebuilt, and Rows skips it as inactive.
        platform::ObjectRef<GameObject> self(GetGameObject());
        countdown->StartTick(cfg.expiredtime(), [self] {
            if (GameObject* row = self.Get()) {
                row->SetActive(false);
            }
        });
    }
}

// Also repaints a row that was shown as unused, so it undoes what RefreshUnuseUI set: the mask
// goes on, the countdown goes off, and the detail view opened from here is told the mail is used.
void UIMailItemWidget::RefreshUsedUI(const pb::Mail& cfg, UIMail& root) {
    Fill(cfg, root);
    SetActive(ObjectOf(GetUIRef<platform::Object>("ReceivedMask")), true);
    if (auto* countdown = GetUIRef<UIMailCountdown>("Countdown")) {
        SetActive(countdown->GetGameObject(), false);
    }
    IsUnuse = false;
}

void UIMailItemWidget::OnOpenDetail() {
    if (Root != nullptr) {
        Root->OpenMailDetail(Cfg, IsUnuse);
    }
}

// --- detail view ---

void UIMailDetailWidget::RegisterType() {
    platform::ui::ComponentRegistry::Register<UIMailDetailWidget>("UIMailDetailWidget", "UIWidget");
}

void UIMailDetailWidget::InitUIRefs() {
    if (m_IsInit) {
        return;
    }
    m_IsInit = true;
    BindButton("JumpButton", [this] { OnJumpButtonClick(); });
    BindButton("ReceiveButton", [this] { OnReceiveButtonClick(); });
    BindButton("CloseButton", [this] {
        if (Root != nullptr) {
            Root->HideMailDetail();
        }
    });
}

// The view is one object reused for mail after mail, so the state of the last one is overwritten
// before RefreshUI reads it. Clearing hasJump means a link has to be followed again each time the
// mail is opened.
void UIMailDetailWidget::OnOpen(const pb::Mail& mail, UIMail& root, bool isUnuse) {
    InitUIRefs();
    GetGameObject()->SetActive(true);
    Cfg = mail;
    Root = &root;
    IsUnuse = isUnuse;
    hasJump = false;
    RefreshUI();
}

void UIMailDetailWidget::RefreshUI() {
    SetPlainName(GetUIRef<platform::ui::Text>("FromText"), ui::Match3TextOf("UI_Mail_From", Cfg.sendername()));
    SetPlainName(GetUIRef<platform::ui::Text>("TitleText"), Cfg.title());
    if (auto* content = GetUIRef<platform::ui::Text>("ContentText")) {
        // Rich text has to be on for the link tags to work, which is why the content goes through
        // MailContentText first. Title and sender go through the plain setter instead.
        content->SetRichText(true);
        content->SetText(MailContentText(Cfg.content()));
    }
    GameObject* jump = ObjectOf(GetUIRef<platform::Object>("JumpButton"));
    GameObject* receive = ObjectOf(GetUIRef<platform::Object>("ReceiveButton"));
    GameObject* received = ObjectOf(GetUIRef<platform::Object>("ReceivedMask"));
    if (IsUnuse) {
        const std::optional<std::string> url = MailJumpUrl(Cfg.content());
        // An unused mail with an accepted link shows the jump button alone until it is pressed,
        // then the receive button; one without a link shows the receive button from the start. A
        // used mail shows neither, only the mask.
        const bool mustJump = url.has_value() && !hasJump;
        if (mustJump) {
            m_JumpURL = *url;
        }
        SetActive(jump, mustJump);
        SetActive(receive, !mustJump);
        SetActive(received, false);
    } else {
        SetActive(received, true);
        SetActive(jump, false);
        SetActive(receive, false);
    }
    // BuildRewards switches on just the icons it fills. If the last mail had four rewards and this
    // one has two, the third and fourth icons would otherwise stay on screen.
    for (const auto& icon : pool) {
        SetActive(icon.Get(), false);
    }
    if (auto* countdown = GetUIRef<UIMailCountdown>("ExpiringCountdown")) {
        // When the mail expires the view closes itself, provided it still exists by then.
        platform::ObjectRef<UIMailDetailWidget> self(this);
        countdown->StartTick(Cfg.expiredtime(), [self] {
            if (UIMailDetailWidget* view = self.Get()) {
                view->OnClose();
            }
        });
    }
    BuildRewards();
}

// Fills one icon per reward the catalogue knows, reusing the icons of earlier mails and copying
// the prototype when the pool runs short. The prototype itself stays hidden.
void UIMailDetailWidget::BuildRewards() {
    GameObject* proto = ObjectOf(GetUIRef<platform::Object>("RewardProto"));
    shell::ConfigManager* configs = ui::UIServices::Configs();
    if (proto == nullptr) {
        return;
    }
    proto->SetActive(false);
    size_t slot = 0;
    for (const pb::Reward& reward : Cfg.rewards()) {
        const auto* item = configs != nullptr ? configs->GetItem(reward.id()) : nullptr;
        if (item == nullptr) {
            log::Warning("[Mail] mail {} rewards item {} which the catalogue does not have; it gets no icon",
                         Cfg.mailid(), reward.id());
            // The slot does not advance for a skipped reward, so the icons have no gap: with the
            // second of three rewards unknown, the first and third use slots 0 and 1. Without a
            // catalogue, all rewards are skipped.
            continue;
        }
        GameObject* icon = slot < pool.size() ? pool[slot].Get() : nullptr;
        if (icon == nullptr) {
            icon = ui::UIHelper::ElemGenerator(*proto);
            // A slot whose object has since been destroyed gets its replacement in place, which
            // keeps the pool's order; a new slot is added only past the end.
            if (slot < pool.size()) {
                pool[slot] = platform::ObjectRef<GameObject>(icon);
            } else {
                pool.emplace_back(icon);
            }
        }
        ++slot;
        icon->SetActive(true);
        // The prototype's layout matters here: its first child carries the sprite loader, and that
        // child's first child is the label. An icon without a picture stays shown but empty.
        GameObject* picture = icon->GetChildCount() > 0 ? icon->GetChild(0) : nullptr;
        if (picture == nullptr) {
            continue;
        }
        if (auto* loader = picture->GetComponent<ui::SpriteLoader>()) {
            loader->Load(reward.id());
        }
        GameObject* label = picture->GetChildCount() > 0 ? picture->GetChild(0) : nullptr;
        if (auto* text = label != nullptr ? label->GetComponent<platform::ui::Text>() : nullptr) {
            // An item with a valid time of 1 or more is labelled with that time in place of its
            // count; otherwise a reward of 3 reads "x3".
            text->SetText(item->validtime() < 1
                              ? fmt::format("x{}", reward.num())
                              : ui::level::UIMatch3StartPropWidget::ConvertTimeFormat(item->validtime(), false));
        }
    }
    if (auto* scroll = GetUIRef<platform::ui::ScrollRect>("RewardsScroll")) {
        scroll->SetHorizontalNormalizedPosition(0);
    }
}

std::vector<GameObject*> UIMailDetailWidget::ShownRewards() const {
    std::vector<GameObject*> shown;
    for (const auto& icon : pool) {
        if (GameObject* object = icon.Get(); object != nullptr && object->IsActiveSelf()) {
            shown.push_back(object);
        }
    }
    return shown;
}

// Opens the address RefreshUI accepted, then paints again so that the receive button takes the
// place of the jump button. Whether the page really opened is not looked at.
void UIMailDetailWidget::OnJumpButtonClick() {
    if (m_JumpURL.empty()) {
        return;
    }
    shell::OpenHyperlink::OpenURL(m_JumpURL);
    hasJump = true;
    RefreshUI();
}

// Sends the take for the mail on view; IsPressed blocks further presses until the reply's callback
// clears it.
void UIMailDetailWidget::OnReceiveButtonClick() {
    player::PlayerData* player = ui::UIServices::Player();
    MailData* mail = player != nullptr ? MailData::Of(*player) : nullptr;
    // The offline test comes last because it puts up a prompt; a press that is ignored anyway
    // should not do that.
    if (IsPressed || mail == nullptr || (Root != nullptr && Root->PromptIfOffline())) {
        return;
    }
    IsPressed = true;
    platform::ObjectRef<UIMailDetailWidget> self(this);
    // The view may be showing another mail when the reply comes, so the callback keeps its own
    // copy of the one that was sent.
    const pb::Mail shown = Cfg;
    mail->TakeMailRewards(shown, [self, shown](bool taken) {
        UIMailDetailWidget* view = self.Get();
        if (view == nullptr) {
            return;
        }
        // Cleared before the result is looked at, so that after a failed take the player can press
        // again.
        view->IsPressed = false;
        if (!taken) {
            return;
        }
        if (view->Root != nullptr) {
            // The panel is updated even if the view has moved on to another mail, since the
            // rewards were granted all the same. Only the view's own buttons and icons below
            // depend on the mail still being shown.
            view->Root->OnGetMailRewardSuccess(shown);
        }
        if (view->Cfg.mailid() != shown.mailid()) {
            return;
        }
        view->IsUnuse = false;
        SetActive(ObjectOf(view->GetUIRef<platform::Object>("ReceivedMask")), true);
        SetActive(ObjectOf(view->GetUIRef<platform::Object>("ReceiveButton")), false);
        ui::FlyManager* flies = ui::FlyManager::Instance();
        // ShownRewards returns a list of its own, so switching icons off inside the loop does not
        // disturb it. Each icon's position is read first: the flight ends 0.5 above it.
        for (GameObject* icon : view->ShownRewards()) {
            if (flies != nullptr) {
                if (const auto* from = platform::ui::Transform::Of(icon)) {
                    platform::ui::Vector3 end = from->GetPosition();
                    end.y += 0.5f;
                    flies->PlayJumpAround(*icon, end, 0.6f, 1, 1.0f);
                }
            }
            icon->SetActive(false);
        }
    });
}

// Hides the icons along with everything else under the prototype's parent. The mail and the link
// stay stored; OnOpen and RefreshUI set them anew.
void UIMailDetailWidget::OnClose() {
    GetGameObject()->SetActive(false);
    if (GameObject* proto = ObjectOf(GetUIRef<platform::Object>("RewardProto")); proto != nullptr && proto->GetParent() != nullptr) {
        ui::UIHelper::HideAllChild(*proto->GetParent());
    }
}

// --- panel ---

void UIMail::RegisterType() {
    platform::ui::ComponentRegistry::Register<UIMail>(std::string(kClassName), "UIBase");
}

void UIMail::InitUIRefs() {
    if (m_IsInit) {
        return;
    }
    m_IsInit = true;
    m_Proto = GetUIRef<UIMailItemWidget>("MailItemProto");
    m_Detail = GetUIRef<UIMailDetailWidget>("MailDetail");
    m_MailCount = GetUIRef<platform::ui::Text>("MailCount");
    m_WithOutMail = ObjectOf(GetUIRef<platform::Object>("WithOutMail"));
    BindButton("DeleteReadButton", [this] { OnDeleteReadButtonClick(); });
    BindButton("GetAllRewardButton", [this] { OnGetAllRewardButtonClick(); });
    BindButton("CloseButton", [this] { Close(); });
}

void UIMail::Awake() {
    UIBase::Awake();
    InitUIRefs();
    // Callbacks keep a weak pointer to this handle. Once the panel is destroyed the handle goes
    // with it, the lock fails and a late reply does nothing.
    m_Alive = std::make_shared<UIMail*>(this);
    // Switched on once so that the view binds its children before its first use.
    if (UIMailDetailWidget* detail = m_Detail.Get()) {
        detail->GetGameObject()->SetActive(true);
        detail->GetGameObject()->SetActive(false);
    }
}

MailData* UIMail::Mail() const {
    player::PlayerData* player = ui::UIServices::Player();
    return player != nullptr ? MailData::Of(*player) : nullptr;
}

void UIMail::OnOpen() {
    UIBase::OnOpen();
    InitUIRefs();
    if (UIMailItemWidget* proto = m_Proto.Get()) {
        proto->GetGameObject()->SetActive(false);
    }
    // The panel can be opened more than once, so the earlier subscription is dropped before a new
    // one is made.
    StopListening();
    MailData* mail = Mail();
    if (mail != nullptr) {
        std::weak_ptr<UIMail*> alive = m_Alive;
        m_ListArrival = mail->OnMailListArrived.Subscribe([alive] {
            if (const auto self = alive.lock(); self && *self != nullptr) {
                (*self)->ShowHeldMails();
                (*self)->LogShown("mail panel lists");
            }
        });
        m_Listened = mail;
    }
    ShowHeldMails();
    if (PromptIfOffline()) {
        return;
    }
    // Nothing held (the game started offline, say): the list is asked for now, not at the entry's next poll.
    if (mail != nullptr && mail->AllMailsCache().empty()) {
        // Forced, because an unchanged unused count would otherwise fetch nothing. No callbacks
        // are needed: OnMailListArrived repaints the panel when the list comes.
        mail->RequestMails(true, {}, {});
    }
}

// All three steps read the mailbox afresh. Without a mailbox they give "0/50", the empty notice
// and no rows.
void UIMail::ShowHeldMails() {
    RefreshCount();
    RefreshWithOutMailStatus();
    RebuildList();
}

// Returns true when the caller has to stop, even if there is no manager to show the prompt. A
// missing mailbox gives false, so callers that need one test for it themselves.
bool UIMail::PromptIfOffline() {
    MailData* mail = Mail();
    if (mail == nullptr || !mail->IsOffline()) {
        return false;
    }
    platform::log::Info("[UI] mail panel: offline");
    if (ui::UIManager* panels = Manager()) {
        panels->PromptOffline(true, true);
    }
    return true;
}

void UIMail::StopListening() {
    m_ListArrival.Reset();
    m_Listened = nullptr;
}

void UIMail::OnOpenCompleted() {
    UIBase::OnOpenCompleted();
    LogShown("mail panel shown:");
}

void UIMail::LogShown(std::string_view what) {
    // For the scripts that click by the log.
    auto* takeAll = GetUIRef<platform::ui::Button>("GetAllRewardButton");
    // Counts the entries of MailItemMaps, which still include rows hidden because their mail
    // expired.
    platform::log::Info("[UI] {} {} mails, take all {}", what, MailItemMaps.size(),
                        takeAll != nullptr ? platform::ui::WindowPosition(*takeAll->GetGameObject())
                                           : std::string("off screen"));
}

void UIMail::OnClose() {
    UIBase::OnClose();
    StopListening();
    HideRows();
}

void UIMail::RefreshCount() {
    MailData* mail = Mail();
    ui::SetText(m_MailCount, mail != nullptr ? mail->MailCountGetter() : fmt::format("0/{}", MailData::kMailboxSize));
}

void UIMail::RefreshWithOutMailStatus() {
    MailData* mail = Mail();
    // Offline an empty list says nothing of the mailbox: the offline prompt stands in for the notice.
    SetActive(m_WithOutMail.Get(), mail == nullptr || (mail->AllMailsCache().empty() && !mail->IsOffline()));
}

// Switches the rows off and forgets them without destroying them. References to rows that are
// already gone come back null and are passed over.
void UIMail::HideRows() {
    for (auto& [id, row] : MailItemMaps) {
        if (UIMailItemWidget* widget = row.Get()) {
            widget->GetGameObject()->SetActive(false);
        }
    }
    MailItemMaps.clear();
}

UIMailItemWidget* UIMail::MakeRow() {
    UIMailItemWidget* proto = m_Proto.Get();
    GameObject* row = proto != nullptr ? ui::UIHelper::ElemGenerator(*proto->GetGameObject()) : nullptr;
    return row != nullptr ? row->GetComponent<UIMailItemWidget>() : nullptr;
}

// Paints unused mails first and used ones after, each group in the mailbox's own order: with A
// used, B unused and C used, the rows come out as B, A, C.
void UIMail::RebuildList() {
    HideRows();
    MailData* mail = Mail();
    if (mail == nullptr) {
        return;
    }
    for (const bool unused : {true, false}) {
        for (const pb::Mail& held : mail->AllMailsCache()) {
            // In the first pass `unused` is true and used mails are skipped; in the second it is
            // false and unused ones are.
            if (mail->IsUsed(held) == unused) {
                continue;
            }
            UIMailItemWidget* row = MakeRow();
            if (row == nullptr) {
                // Each row is copied from the same prototype, so if one cannot be made the rest
                // are not tried.
                return;
            }
            // Named after its mail, so that a row is found by path.
            row->GetGameObject()->SetName(fmt::format("MailItem_{}", held.mailid()));
            if (unused) {
                row->RefreshUnuseUI(held, *this);
            } else {
                row->RefreshUsedUI(held, *this);
            }
            MailItemMaps[held.mailid()] = platform::ObjectRef<UIMailItemWidget>(row);
        }
    }
}

// The map is keyed by mail id, not by place on screen, so the visible rows are sorted by sibling
// index to give them from first to last.
std::vector<UIMailItemWidget*> UIMail::Rows() const {
    std::vector<std::pair<size_t, UIMailItemWidget*>> rows;
    for (const auto& [id, row] : MailItemMaps) {
        if (UIMailItemWidget* widget = row.Get(); widget != nullptr && widget->GetGameObject()->IsActiveSelf()) {
            rows.emplace_back(widget->GetGameObject()->GetSiblingIndex(), widget);
        }
    }
    std::sort(rows.begin(), rows.end());
    std::vector<UIMailItemWidget*> ordered;
    for (const auto& [index, widget] : rows) {
        ordered.push_back(widget);
    }
    return ordered;
}

void UIMail::OpenMailDetail(const pb::Mail& mail, bool isUnuse) {
    if (UIMailDetailWidget* detail = m_Detail.Get()) {
        detail->OnOpen(mail, *this, isUnuse);
    }
}

void UIMail::HideMailDetail() {
    if (UIMailDetailWidget* detail = m_Detail.Get()) {
        detail->OnClose();
    }
}

// The list is rebuilt, not just repainted, so the taken mail moves down among the used ones.
// `taken` must not refer into the mailbox or a row; the detail view passes a copy of its own.
void UIMail::OnGetMailRewardSuccess(const pb::Mail& taken) {
    RefreshCount();
    RebuildList();
    std::vector<MailReward> granted;
    shell::ConfigManager* configs = ui::UIServices::Configs();
    for (const pb::Reward& reward : taken.rewards()) {
        // The pop-up lists only rewards the catalogue knows, as the detail view does. If none is
        // left, it is not shown at all.
        if (configs != nullptr && configs->GetItem(reward.id()) != nullptr) {
            granted.push_back({.Id = reward.id(), .Num = reward.num()});
        }
    }
    ShowTakenRewards(Manager(), granted);
}

// Repaints in place the rows that still look unused although their mail has been used. It adds,
// removes and moves no row, and leaves alone those whose mail is no longer held.
void UIMail::EasyUpdateMailItemStatus() {
    MailData* mail = Mail();
    if (mail == nullptr) {
        return;
    }
    for (auto& [id, row] : MailItemMaps) {
        UIMailItemWidget* widget = row.Get();
        const pb::Mail* held = mail->Find(id);
        if (widget != nullptr && held != nullptr && widget->Unused() && mail->IsUsed(*held)) {
            widget->RefreshUsedUI(*held, *this);
        }
    }
}

void UIMail::OnDeleteReadButtonClick() {
    MailData* mail = Mail();
    // Offline is tested before the used mails, so an offline player gets the prompt even with
    // nothing to delete.
    if (mail == nullptr || PromptIfOffline() || !mail->HasUsedMails()) {
        return;
    }
    std::weak_ptr<UIMail*> alive = m_Alive;
    mail->DeleteAllUsedMails([alive](const pb::DeleteMailUsedReply* reply) {
        const auto self = alive.lock();
        UIMail* panel = self ? *self : nullptr;
        // A null reply means the exchange failed, and the rows stay as they are.
        if (panel == nullptr || reply == nullptr) {
            return;
        }
        panel->RefreshCount();
        // Removes just the rows the reply names, so the others keep their place. The loop runs
        // over the reply's ids, which makes erasing from the map harmless to it. The notice is
        // refreshed afterwards, in case the last mail went.
        for (int64_t id : reply->mails()) {
            if (auto it = panel->MailItemMaps.find(id); it != panel->MailItemMaps.end()) {
                if (UIMailItemWidget* widget = it->second.Get()) {
                    widget->GetGameObject()->SetActive(false);
                }
                panel->MailItemMaps.erase(it);
            }
        }
        panel->RefreshWithOutMailStatus();
    });
}

void UIMail::OnGetAllRewardButtonClick() {
    MailData* mail = Mail();
    if (m_IsGetAllPressed || mail == nullptr || PromptIfOffline() || mail->localMailCount() == 0) {
        return;
    }
    // Set before the request and cleared at the end of its callback, so a second press in between
    // sends nothing.
    m_IsGetAllPressed = true;
    std::weak_ptr<UIMail*> alive = m_Alive;
    mail->TakeAllMailRewards([alive](std::vector<MailReward> rewards, std::vector<int64_t> untaken) {
        const auto self = alive.lock();
        UIMail* panel = self ? *self : nullptr;
        if (panel == nullptr) {
            return;
        }
        panel->RefreshCount();
        MailData* data = panel->Mail();
        // These mails' rows are repainted as received where they stand, without the reordering a
        // rebuild would bring. The mail is looked up again by id, since the held list may have
        // changed during the wait; an id with no row or no held mail is skipped.
        for (int64_t id : untaken) {
            auto it = panel->MailItemMaps.find(id);
            const pb::Mail* held = data != nullptr ? data->Find(id) : nullptr;
            if (it != panel->MailItemMaps.end() && held != nullptr) {
                if (UIMailItemWidget* widget = it->second.Get()) {
                    widget->RefreshUsedUI(*held, *panel);
                }
            }
        }
        ShowTakenRewards(panel->Manager(), rewards);
        panel->m_IsGetAllPressed = false;
    });
}

} // namespace orvel::social::mail
