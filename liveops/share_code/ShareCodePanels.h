/*
 * Declares the share-code screens and the row widget that the share panel repeats for each stage.
 * A row takes its stage, the count and a claim callback through SetData, so a claim travels back
 * by stage id without the row naming its panel. The panels are UIBase types with a kUIName of
 * their own, and they keep their scene parts in ObjectRef fields next to small flags for work in
 * progress. A code has two steps: the draw yields a candidate, and only an accepted confirmation
 * puts it in the player's record.
 */
#pragma once
// The share codes' screens: the entry ("UI_ShareFriendsEnter": share one's code or enter a friend's), the
// share panel ("UI_ShareFriendsActivity": the own code with copy, or a button to draw one, the activations
// and the stage rows on a progress bar), the code roll ("UI_ShareFriendsRoll") and the friend's code entry
// ("UI_ShareFriendsExchange"). Requests go through the installed ShareCodeState.
//
//   ui.Push("UI_ShareFriendsEnter");     // the activity board's share-code entry
//
// Main thread only.

#include "platform/core/ObjectRef.h"
#include "platform/core/Routine.h"
#include "platform/core/Task.h"
#include "player/Event.h"
#include "ui/framework/UIBase.h"

#include "PBKxActivity.pb.h"

#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace orvel::platform::ui {
// Forward declarations are enough here, for Texture2D and SpriteLoader too, because the classes
// below hold these types only through ObjectRef or shared_ptr. Code that calls their members has
// to include their headers.
class Button;
class InputField;
class Slider;
class Text;
} // namespace orvel::platform::ui
namespace orvel::platform::render {
class Texture2D;
}
namespace orvel::ui {
class SpriteLoader;
}

namespace orvel::liveops::share_code {

void RegisterShareCodePanelTypes();

// The zero value is recved, so a status that is merely zero-initialised reads as a reward already
// taken.
enum class ShareFriendRewardStatus { recved = 0, canRecv = 1, cantRecv = 2 };

// One stage row of the share panel.
class UIShareFriendActivityWidget : public platform::Component {
public:
    static constexpr std::string_view kClassName = "UIShareFriendActivityWidget";

    // The callback is taken by value, so the row can keep it after the caller's own function
    // object is gone.
    void SetData(const ::Orvel::Match3::Config::PBShareFriendConfigStage& stage, int32_t curNum, uint32_t rewardStatus,
                 std::function<void(int32_t stageId)> onClaim);
    void RefreshRecvStatus();
    ShareFriendRewardStatus Status() const { return status; }

    platform::ObjectRef<ui::SpriteLoader> icon;
    platform::ObjectRef<platform::ui::Text> desc;
    platform::ObjectRef<platform::ui::Text> count;
    platform::ObjectRef<platform::GameObject> countRoot;
    platform::ObjectRef<platform::GameObject> alreadyGeted;
    platform::ObjectRef<platform::GameObject> canRecv;
    platform::ObjectRef<platform::ui::Button> clickBtn;

protected:
    void Awake() override;

private:
    void ShowStatus();
    ::Orvel::Match3::Config::PBShareFriendConfigStage stageConfig;
    // Set explicitly because a zeroed status would mean recved.
    ShareFriendRewardStatus status = ShareFriendRewardStatus::cantRecv;
    // Empty until assigned, and calling an empty std::function throws std::bad_function_call.
    std::function<void(int32_t)> ReqRewardCallBack;
};

class UIShareFriendActivityEnterPanel : public ui::UIBase {
public:
    static constexpr std::string_view kClassName = "UIShareFriendActivityEnterPanel";
    static constexpr std::string_view kUIName = "UI_ShareFriendsEnter";

    void OnOpen() override;
    void OnClose() override;

protected:
    void InitUIRefs() override;

private:
    platform::Routine OpenEnterTypePanel(bool exchange);
    void OnUpdateShareFriendActivity();

    bool m_IsInit = false;
    bool opening = false;
    platform::Subscription m_listener;
    platform::ObjectRef<platform::GameObject> m_redPoint;
};

class UIShareFriendActivityPanel : public ui::UIBase {
public:
    static constexpr std::string_view kClassName = "UIShareFriendActivityPanel";
    static constexpr std::string_view kUIName = "UI_ShareFriendsActivity";

    void OnOpen() override;
    void OnClose() override;
    float SliderValue() const;
    // The status of a stage's row; cantRecv for a stage without one.
    ShareFriendRewardStatus StageStatus(int32_t stageId) const;

protected:
    void InitUIRefs() override;

private:
    // Has the shape of the row's onClaim: the stage id is all that a claim carries.
    void OnGetRewardReq(int32_t stageId);
    // The code's picture through the Facebook share; a refused share shows "ui_share_Fail_msg".
    platform::Task<void> SharePicToFacebook(std::string code);
    // Static, so it uses no panel state. The view is only borrowed, so the text behind it must
    // live for the whole call.
    static std::shared_ptr<platform::render::Texture2D> CaptureTexture(std::string_view code);

    bool m_IsInit = false;
    int32_t curActiveTimes = 0;
    std::string activityToken;
    // Keyed by stage id rather than by row position; iteration runs in ascending id order.
    std::map<int32_t, platform::ObjectRef<UIShareFriendActivityWidget>> activityWidgets;
    platform::ObjectRef<UIShareFriendActivityWidget> m_item;
    platform::ObjectRef<platform::ui::Text> m_current;
    platform::ObjectRef<platform::ui::Text> m_code;
    platform::ObjectRef<platform::ui::Slider> m_slider;
    platform::ObjectRef<platform::ui::Button> m_shareBtn;
    platform::ObjectRef<platform::ui::Button> m_generateBtn;
    platform::ObjectRef<platform::GameObject> m_tipsRoot;
};

class UIShareFriendActivityRollPanel : public ui::UIBase {
public:
    static constexpr std::string_view kClassName = "UIShareFriendActivityRollPanel";
    static constexpr std::string_view kUIName = "UI_ShareFriendsRoll";

    void OnOpen() override;
    // Refers to the member itself, so a caller that needs the code beyond the panel's life or the
    // next draw has to copy it.
    const std::string& ResultCode() const { return resultCode; }
    bool Rolling() const { return rolling; }

protected:
    void InitUIRefs() override;

private:
    void OnagainClick();
    // The words may be empty: ShareCodeState::GenerateCode passes an empty string when the words
    // table is missing, and ConfirmCode does not send such a candidate.
    void OnCodeGenerate(std::string words);
    // The words come by value so that the routine has its own copy while it runs on after the
    // caller has returned.
    platform::Routine OnRollRandomCode(std::string words);
    void OnsureBtnClick();

    bool m_IsInit = false;
    // GenerateCode calls back only for an accepted reply; a refusal, an offline press or a
    // transport failure brings no callback.
    bool rolling = false;
    bool hasResult = false;
    std::string resultCode;
    platform::ObjectRef<platform::ui::Text> m_codeContent;
    platform::ObjectRef<platform::ui::Button> m_sureBtn;
    platform::ObjectRef<platform::GameObject> m_tipsRoot;
};

class UIShareFriendActivityInputCodePanel : public ui::UIBase {
public:
    static constexpr std::string_view kClassName = "UIShareFriendActivityInputCodePanel";
    static constexpr std::string_view kUIName = "UI_ShareFriendsExchange";

    void OnOpen() override;

protected:
    void InitUIRefs() override;

private:
    // For an empty or repeated code, ShareCodeState::ActivateFriendCode shows its tip and returns
    // without calling `done`.
    void OnconfirmBtnClick();
    void ShowTimes();

    bool m_IsInit = false;
    platform::ObjectRef<platform::ui::Text> m_times;
    platform::ObjectRef<platform::ui::InputField> m_inputContent;
    platform::ObjectRef<platform::GameObject> m_infoRoot;
};

} // namespace orvel::liveops::share_code
