#pragma once
// "UI_DataSelect": asks which save to keep when this device's save and the server's save of the same account
// differ. Both are shown side by side (level, diamonds, stars, name; a differing pair in the warning colour),
// the player picks one, types the confirmation word ("OK", any case) and confirms.
//
//   UIDataSelect::SetSource(&source);                         // the composition root: where saves come from
//   manager.Open<UIDataSelect>(UIDataSelect::OpenParam{.UserID = userId});
//   bool keepLocal = co_await panel->UseClientTask();         // true: keep the local save; false: the cloud's
//
// The panel only answers; the opener keeps or replaces the save. The answer completes once per opening, on
// the first valid confirmation, and the panel closes; it has no close button of its own. Opened without an
// OpenParam (the `orvel --open UI_DataSelect` entry) it shows a sample pair and asks nobody. A failure while
// loading the saves is logged; the texts keep what the prefab shows. Main thread only.

#include "platform/core/ObjectRef.h"
#include "platform/core/Subscription.h"
#include "platform/core/Task.h"
#include "platform/ui/widgets/Graphic.h"
#include "platform/ui/widgets/Sprite.h"
#include "ui/framework/UIBase.h"

#include "PBHttp.pb.h"
#include "PBKxPlayer.pb.h"

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace orvel::platform::ui {
class Button;
class Image;
class InputField;
class Text;
} // namespace orvel::platform::ui

namespace orvel::ui::save_choice {

// Where the two saves come from: the account channel and the local store (SaveChoiceSource implements it).
class IDataSelectSource {
public:
    virtual ~IDataSelectSource() = default;
    // The server's user id of a platform account (`account`: Google 1, Facebook 2, Apple 3). Throws on failure.
    virtual platform::Task<Orvel::PBRRespUserId> GetUserId(int32_t account, std::string userAccount) = 0;
    // The server's save of a user. Throws on failure.
    virtual platform::Task<::Orvel::Match3::Config::PBKxPlayer> GetCloudPlayer(std::string userId) = 0;
    // The save on this device: the live one, else the stored one; none when there is neither.
    virtual std::optional<::Orvel::Match3::Config::PBKxPlayer> GetLocalPlayer() = 0;
};

class UIDataSelect : public ui::UIBase {
public:
    static constexpr std::string_view kClassName = "UIDataSelect";
    static constexpr std::string_view kPanelName = "UI_DataSelect";
    static constexpr std::string_view kConfirmWord = "OK";

    enum class DataSource : int32_t { Cloud = 0, Local = 1 };

    struct OpenParam {
        int32_t Account = 0; // Network.EAccount
        std::string UserAccount{};
        // The server user id; empty: looked up from Account and UserAccount.
        std::string UserID{};
    };

    // Registers "UIDataSelect" (base "UIBase").
    static void RegisterType();
    // Null: an opening with an OpenParam loads nothing (logged).
    static void SetSource(IDataSelectSource* source);

    // --- what the prefab sets ---
    platform::ui::Color normalColor{1, 1, 1, 1};
    platform::ui::Color diffColor{1, 0, 0, 1};
    platform::ui::SpritePtr activeSprite;
    platform::ui::SpritePtr inactiveSprite;

    // --- the answer ---
    // Completes when the player has confirmed: true keeps the local save, false takes the cloud save.
    platform::Task<bool> UseClientTask();

    void OnOpen() override;
    // Switches the blurred background among the panel's children on or off, when it has one.
    void ActiveBlurBg(bool active);

    // --- the handlers (connected to the prefab's buttons and input) ---
    void OnInput(const std::string& content);
    void OnCloudSelectClick();
    void OnLocalSelectClick();
    void OnCancelButtonClick();
    void OnConfirmButtonClick();

    DataSource dataSource() const { return _dataSource; }
    const std::optional<OpenParam>& param() const { return _param; }
    // True when `content` is the confirmation word, ignoring case.
    static bool IsConfirmWord(std::string_view content);

protected:
    void InitUIRefs() override;
    // Once the panel is open, logs where the shown page's buttons are (the window tests click there):
    // "[UI] save choice shown, cloud at x y, local at x y" and "[UI] save choice confirm page, input at x y,
    // confirm at x y".
    void LateUpdate() override;

private:
    // Loads and shows both saves; not awaited by OnOpen. Ends quietly when the panel goes meanwhile.
    static platform::Task<void> FetchData(platform::ObjectRef<UIDataSelect> self, OpenParam param);
    void Show(const ::Orvel::Match3::Config::PBKxPlayer& cloud, const ::Orvel::Match3::Config::PBKxPlayer& local);
    void ShowPage(bool select);

    std::optional<platform::TaskCompletionSource<bool>> m_UseClientSource;
    std::optional<Orvel::PBRRespUserId> _respUserId;
    DataSource _dataSource = DataSource::Cloud;
    std::optional<OpenParam> _param;
    platform::ObjectRef<platform::GameObject> SelectPanel;
    platform::ObjectRef<platform::GameObject> ConfirmPanel;
    platform::ObjectRef<platform::ui::Text> CloudDataName;
    platform::ObjectRef<platform::ui::Text> LocalDataName;
    platform::ObjectRef<platform::ui::Button> CloudSelect;
    platform::ObjectRef<platform::ui::Button> LocalSelect;
    platform::ObjectRef<platform::ui::InputField> Input;
    platform::ObjectRef<platform::ui::Button> CancelButton;
    platform::ObjectRef<platform::ui::Button> ConfirmButton;
    platform::ObjectRef<platform::ui::Text> cloudLevel;
    platform::ObjectRef<platform::ui::Text> cloudDiamond;
    platform::ObjectRef<platform::ui::Text> cloudMoney;
    platform::ObjectRef<platform::ui::Text> localLevel;
    platform::ObjectRef<platform::ui::Text> localDiamond;
    platform::ObjectRef<platform::ui::Text> localMoney;
    bool m_IsInit = false;
    platform::Subscription m_inputSubscription;
    // The page whose positions were logged: 0 none, 1 the pick, 2 the confirmation.
    int m_reportedPage = 0;
};

} // namespace orvel::ui::save_choice
