/*
 * Builds the upload form as a column of rows and runs one upload at a time from it. The
 * description input writes straight into m_Describe, OK hands the name, the JSON and that text to
 * GitlabWebRequest, and the result comes back through OnError or OnSuccess. m_IsPost is set
 * between the click and that result and blocks further clicks.
 */
#include "debug/replay/UICheatReplayContent.h"

#include "debug/replay/GitlabWebRequest.h"
#include "debug/toolkit/UICheatTextFit.h"
#include "debug/toolkit/UICheatWidgets.h"
#include "platform/core/Log.h"
#include "platform/ui/widgets/Text.h"

namespace orvel::debug {

using platform::ui::TextAnchor;
using platform::ui::Vector2;

namespace {

constexpr Vector2 kNameSize{300, 60};
constexpr Vector2 kReplayButtonSize{200, 60};
constexpr Vector2 kErrorSize{800, 60};
constexpr float kButtonIndent = 180.0f;

} // namespace

// The getter captures this model's own address, so a copied model would go on reading the
// original's text; the page shares it by pointer instead.
UICheatReplayContent::ErrorModel::ErrorModel() {
    Get = [this] { return m_Error; };
}

// The text is stored before the notification, so a bound view that reads it back at once gets the
// new one.
void UICheatReplayContent::ErrorModel::SetError(std::string error) {
    m_Error = std::move(error);
    OnValueChanged();
}

UICheatReplayContent::UICheatReplayContent(std::string name, std::string json)
    : m_Name(std::move(name)), m_Json(std::move(json)) {}

void UICheatReplayContent::OnInit() {
    Field(
        "",
        [this](GameObject* row) {
            // Fitted before its first draw, as the page opens.
            Text(row, kNameSize, Fixed(m_Name))->GetGameObject()->AddComponent<UICheatTextFit>()->Fit();
        },
        TextAnchor::MiddleCenter);
    Field(
        "描述",
        [this](GameObject* row) {
            // The model has no storage of its own: both directions go to m_Describe, so OnOkClick
            // sees the current input. The lambdas hold a bare this, so the content must outlive
            // its rows.
            auto describe = std::make_shared<ViewModel<std::string>>();
            describe->Get = [this] { return m_Describe; };
            describe->Set = [this](std::string text) { m_Describe = std::move(text); };
            Input(row, describe);
        },
        TextAnchor::MiddleCenter);
    Field("", nullptr, TextAnchor::MiddleCenter);
    Field(
        "",
        [this](GameObject* row) {
            Space(row, kButtonIndent);
            Button(
                row, kReplayButtonSize, [this] { OnOkClick(); }, Fixed("确定"));
            Button(
                row, kReplayButtonSize, [this] { OnCancelClick(); }, Fixed("取消"));
        },
        TextAnchor::MiddleCenter);
    Field(
        "",
        [this](GameObject* row) {
            platform::ui::Text* error = Text<std::string>(row, kErrorSize, m_ErrorModel);
            error->SetColor(platform::ui::Color::Red());
            error->GetGameObject()->AddComponent<UICheatTextFit>();
        },
        TextAnchor::MiddleCenter);
}

void UICheatReplayContent::OnOkClick() {
    RectTransform* page = m_Content.Get();
    if (m_Describe.empty() || m_IsPost || page == nullptr) {
        return;
    }
    // Set before the routine starts. Should an upload be refused at once, OnError clears the flag
    // inside the start; setting it afterwards would leave OK blocked.
    m_IsPost = true;
    platform::log::Info("[Cheat] uploading the replay of {}", m_Name);
    // Hosted on the page object, so the routine, whose callbacks hold a bare this, ends together
    // with the page.
    page->GetGameObject()->StartRoutine(GitlabWebRequest::UploadReplay(
        m_Name, m_Json, m_Describe, [this](const std::string& error) { OnError(error); }, [this] { OnSuccess(); }));
}

void UICheatReplayContent::OnCancelClick() {
    if (RectTransform* page = m_Content.Get()) {
        UICheatWidgets::Remove(page->GetGameObject());
    }
}

void UICheatReplayContent::OnError(const std::string& error) {
    m_IsPost = false;
    m_ErrorModel->SetError(error);
}

void UICheatReplayContent::OnSuccess() {
    m_IsPost = false;
    OnCancelClick();
}

} // namespace orvel::debug
