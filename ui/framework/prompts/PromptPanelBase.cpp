/*
 * Holds the texts and the callback of a one-button prompt and runs the press. Show and the public
 * UpdateText both store the callback, write the message through SetContent and activate the
 * object; OnClick later runs the stored callback and closes. Both need the references that
 * InitUIRefs looks up, and skip a text whose reference is gone.
 */
#include "ui/framework/prompts/PromptPanelBase.h"

#include "platform/core/CompilerWarnings.h"
#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/ui/widgets/Text.h"

#include <exception>

namespace orvel::ui {

namespace {

// A backslash followed by "n" (two characters, as the string tables carry it) becomes a line break.
std::string WithLineBreaks(std::string text) {
    // The search resumes after the inserted break: in "a\nb" the pair at index 1 becomes one
    // character and the next search starts at 2.
    for (size_t at = text.find("\\n"); at != std::string::npos; at = text.find("\\n", at + 1)) {
        ORVEL_GCC12_STRING_COPY_BEGIN
        text.replace(at, 2, "\n");
        ORVEL_WARNINGS_END
    }
    return text;
}

} // namespace

void PromptPanelBase::InitUIRefs() {
    if (m_IsInit) {
        return;
    }
    m_IsInit = true;
    m_Title = GetUIRef<platform::ui::Text>("Title");
    m_Content = GetUIRef<platform::ui::Text>("Content");
    m_Button = GetUIRef<platform::ui::Text>("Button");
    BindButton("btn", [this] { OnClick(); });
}

void PromptPanelBase::Show(const std::string& title, const std::string& content, const std::string& buttonText,
                           std::function<void()> callback) {
    // Replaced even by an empty callback, so a press never runs the one of an earlier showing.
    m_callback = std::move(callback);
    SetContent(content);
    // Pairs of pointers, so the loop works on the members and arguments themselves; the message is
    // left out because an empty one must still be written.
    for (auto [text, value] : {std::pair{&m_Title, &title}, std::pair{&m_Button, &buttonText}}) {
        if (platform::ui::Text* target = text->Get(); target != nullptr && !value->empty()) {
            target->SetText(*value);
        }
    }
    GetGameObject()->SetActive(true);
}

void PromptPanelBase::UpdateText(const std::string& text, std::function<void()> onClick) {
    m_callback = std::move(onClick);
    SetContent(text);
    GetGameObject()->SetActive(true);
}

void PromptPanelBase::SetContent(const std::string& text) {
    if (platform::ui::Text* content = m_Content.Get()) {
        content->SetText(m_LineBreaks ? WithLineBreaks(text) : text);
    }
}

std::string PromptPanelBase::ContentText() const {
    const platform::ui::Text* content = m_Content.Get();
    return content != nullptr ? content->GetText() : std::string();
}

void PromptPanelBase::OnClick() {
    // A prompt placed in another screen may have no manager and never reach Opened, so the state
    // only blocks the press when there is a manager.
    if (GetUIState() != EUIState::Opened && Manager() != nullptr) {
        return;
    }
    if (m_callback) {
        // Its own copy: the callback may reopen this prompt with another one.
        const std::function<void()> run = m_callback;
        try {
            run();
        } catch (const std::exception& e) {
            platform::log::Error("[Prompt] the button's callback failed: {}", e.what());
        }
    }
    Close();
}

} // namespace orvel::ui
