#pragma once
// The mail panel ("UI_Mail"): the held mails as rows, untaken ones first (each group in the server's
// order), a detail view of one mail, take one, take all and delete the taken ones. Everything it shows
// comes from `MailData`; every opening rebuilds the rows.
//
//   panels.Open("UI_Mail");                        // what the main screen's mail entry does
//
// Rows: "SenderNameText", "TitleText", "Countdown" (UIMailCountdown; its end hides the row), "CheckButton"
// and "DetailButton" (both open the detail view), "ReceivedMask" (the taken marker).
// Detail view: "FromText", "TitleText", "ContentText" (rich text: only its link tags are kept),
// "ReceivedMask", "ExpiringCountdown", "RewardProto", "ReceiveButton", "JumpButton", "RewardsScroll",
// "CloseButton". A mail whose text has a link shows the jump button until the link was opened (an allowed
// scheme through OpenHyperlink, at most kMaxLinkLength characters); then the receive button. A reward whose
// item the catalogue does not know gets no icon; the others still show.
// The take-all and receive buttons send one request at a time. Main thread only.

#include "platform/core/ObjectRef.h"
#include "platform/core/Subscription.h"
#include "player/Event.h"
#include "ui/framework/UIBase.h"
#include "ui/framework/UIWidget.h"

#include "PBMail.pb.h"

#include <cstdint>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace orvel::platform {
class GameObject;
}
namespace orvel::platform::ui {
class Text;
class ScrollRect;
} // namespace orvel::platform::ui

namespace orvel::social::mail {

class MailData;
class UIMail;
class UIMailCountdown;

// The text of a mail as rich text: every character shows as it is, except the link tags
// (`<link="...">`, `</link>`), which stay tags.
std::string MailContentText(std::string_view content);
// The address the jump button opens: the first link tag's target, when it is no longer than the cap and its
// scheme is one OpenHyperlink opens; nothing otherwise (the mail then has no link to open first).
std::optional<std::string> MailJumpUrl(std::string_view content);
inline constexpr size_t kMaxLinkLength = 512;

class UIMailItemWidget : public ui::UIWidget {
public:
    void RefreshUnuseUI(const pb::Mail& cfg, UIMail& root);
    void RefreshUsedUI(const pb::Mail& cfg, UIMail& root);
    int64_t MailId() const { return Cfg.mailid(); }
    bool Unused() const { return IsUnuse; }

    static void RegisterType();

protected:
    void InitUIRefs() override;

private:
    void Fill(const pb::Mail& cfg, UIMail& root);
    void OnOpenDetail();

    pb::Mail Cfg;
    UIMail* Root = nullptr;
    bool IsUnuse = false;
    bool m_IsInit = false;
};

class UIMailDetailWidget : public ui::UIWidget {
public:
    void OnOpen(const pb::Mail& mail, UIMail& root, bool isUnuse);
    void OnClose();
    void RefreshUI();
    void OnJumpButtonClick();
    void OnReceiveButtonClick();

    // --- what tests read ---
    int64_t MailId() const { return Cfg.mailid(); }
    const std::string& JumpURL() const { return m_JumpURL; }
    // The reward icons on show, in order.
    std::vector<platform::GameObject*> ShownRewards() const;

    static void RegisterType();

protected:
    void InitUIRefs() override;

private:
    void BuildRewards();

    pb::Mail Cfg;
    UIMail* Root = nullptr;
    bool IsUnuse = false;
    bool IsPressed = false;
    bool hasJump = false;
    std::string m_JumpURL;
    std::vector<platform::ObjectRef<platform::GameObject>> pool;
    bool m_IsInit = false;
};

class UIMail : public ui::UIBase {
public:
    static constexpr std::string_view kClassName = "UIMail";
    static constexpr std::string_view kUIName = "UI_Mail";

    void Awake() override;
    void OnOpen() override;
    void OnOpenCompleted() override;
    void OnClose() override;

    void OpenMailDetail(const pb::Mail& mail, bool isUnuse);
    void HideMailDetail();
    // After a single take: the list again and the reward pop-up with what the mail granted.
    void OnGetMailRewardSuccess(const pb::Mail& mail);
    void RefreshWithOutMailStatus();
    void EasyUpdateMailItemStatus();
    void OnDeleteReadButtonClick();
    void OnGetAllRewardButtonClick();
    // Offline: the offline prompt, and true (the press then sends nothing).
    bool PromptIfOffline();

    // --- what tests read ---
    // The rows on show, top first.
    std::vector<UIMailItemWidget*> Rows() const;
    UIMailDetailWidget* Detail() const { return m_Detail.Get(); }
    bool IsGetAllPressed() const { return m_IsGetAllPressed; }

    static void RegisterType();

protected:
    void InitUIRefs() override;

private:
    MailData* Mail() const;
    // The rows, the count and the notice again, from the held list.
    void ShowHeldMails();
    // "[UI] <what> <n> mails, take all at <x> <y>".
    void LogShown(std::string_view what);
    void StopListening();
    void RefreshCount();
    void RebuildList();
    void HideRows();
    UIMailItemWidget* MakeRow();

    std::map<int64_t, platform::ObjectRef<UIMailItemWidget>> MailItemMaps;
    platform::ObjectRef<UIMailItemWidget> m_Proto;
    platform::ObjectRef<UIMailDetailWidget> m_Detail;
    platform::ObjectRef<platform::ui::Text> m_MailCount;
    platform::ObjectRef<platform::GameObject> m_WithOutMail;
    bool m_IsGetAllPressed = false;
    bool m_IsInit = false;
    std::shared_ptr<UIMail*> m_Alive;
    // The mailbox whose list arrivals rebuild the open panel.
    MailData* m_Listened = nullptr;
    platform::Subscription m_ListArrival;
};

} // namespace orvel::social::mail
