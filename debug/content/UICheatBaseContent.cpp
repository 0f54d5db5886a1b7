/*
 * Builds the rows and controls of a page, turns typed text into numbers, and manages the lifetime
 * of the bound view models. Init stores the content rectangle and runs the page's OnInit, which
 * calls Field for each row. The header's templates fill the rows through the Make helpers here and
 * append each model they bind to m_ViewModels. An edit runs from the input's listener through
 * ParseInt or ParseFloat to the model's Set, and Resync then shows what Get returns. Refresh tears
 * down both rows and models before it runs OnInit again.
 */
#include "debug/content/UICheatBaseContent.h"

#include "debug/toolkit/UICheatTextFit.h"
#include "debug/toolkit/UICheatWidgets.h"
#include "platform/core/Object.h"
#include "platform/core/Text.h"
#include "platform/ui/widgets/Button.h"
#include "platform/ui/widgets/InputField.h"
#include "platform/ui/widgets/Text.h"

#include <cerrno>
#include <charconv>
#include <cstdlib>

namespace orvel::debug {

using platform::ui::InputField;
using TextWidget = platform::ui::Text;
using platform::ui::TextAnchor;

namespace {

void SetSize(platform::ui::RectTransform* rect, platform::ui::Vector2 size) {
    if (rect != nullptr) {
        rect->SetSizeDelta(size);
    }
}

} // namespace

// Returns 0 for text that is not wholly an int: "12a", an empty field and the out-of-range
// "99999999999" all reach the model's Set as 0, just like a typed "0".
int UICheatBaseContent::ParseInt(const std::string& text) {
    std::string_view digits = platform::Trim(text, " \t");
    // from_chars accepts a leading minus but no plus, so " +7" is trimmed and stripped to "7"
    // first.
    if (!digits.empty() && digits.front() == '+') {
        digits.remove_prefix(1);
    }
    int value = 0;
    const auto [end, error] = std::from_chars(digits.data(), digits.data() + digits.size(), value);
    return error == std::errc{} && end == digits.data() + digits.size() ? value : 0;
}

float UICheatBaseContent::ParseFloat(const std::string& text) {
    // strtof needs a terminated string, hence the copy.
    const std::string trimmed(platform::Trim(text, " \t"));
    if (trimmed.empty()) {
        return 0.0f;
    }
    char* end = nullptr;
    // strtof sets errno on a range error but does not clear it on success, so a stale value would
    // reject good input.
    errno = 0;
    const float value = std::strtof(trimmed.c_str(), &end);
    // "1.5x" stops before the end and "1e99" overflows; both give 0.
    return errno == 0 && end == trimmed.c_str() + trimmed.size() ? value : 0.0f;
}

void UICheatBaseContent::Init(RectTransform* content) {
    // Must come before OnInit, because Field parents its rows to m_Content.
    m_Content = content;
    OnInit();
}

void UICheatBaseContent::Refresh() {
    RectTransform* content = m_Content.Get();
    if (content == nullptr) {
        return;
    }
    UICheatWidgets::RemoveChildren(content->GetGameObject());
    // Empties m_ViewModels, so the models of the removed rows don't pile up beside those OnInit
    // binds next.
    OnDestroy();
    OnInit();
}

void UICheatBaseContent::OnDestroy() {
    std::vector<std::shared_ptr<IViewModel>> models;
    // The member list is empty before any Destroy callback runs, so a callback that reaches the
    // page can't disturb this loop, and a second call does nothing. A model bound to two controls
    // is listed twice and gets OnDestroy twice.
    models.swap(m_ViewModels);
    for (const std::shared_ptr<IViewModel>& model : models) {
        model->OnDestroy();
    }
}

std::shared_ptr<UICheatBaseContent::ViewModel<std::string>> UICheatBaseContent::Fixed(std::string text) {
    auto model = std::make_shared<ViewModel<std::string>>();
    model->Get = [text = std::move(text)] { return text; };
    return model;
}

platform::GameObject* UICheatBaseContent::Field(const std::string& title,
                                                const std::function<void(GameObject*)>& action,
                                                TextAnchor childAlignment) {
    GameObject* row = UICheatWidgets::CreateGameObject("Field", m_Content.Get()->GetGameObject());
    auto* rect = row->GetComponent<RectTransform>();
    rect->SetSizeDelta({0.0f, kFieldHeight});
    auto* layout = row->AddComponent<platform::ui::HorizontalLayoutGroup>();
    // The group only places the children; each keeps the size its Make helper gave it.
    layout->SetChildControlWidth(false);
    layout->SetChildControlHeight(false);
    layout->SetChildForceExpandWidth(false);
    layout->SetChildForceExpandHeight(false);
    // With this gap an int input, 60 + 20 + 200 + 20 + 60, spans the same 360 as a float or string
    // input.
    layout->SetSpacing(20.0f);
    layout->SetChildAlignment(childAlignment);
    auto* element = row->AddComponent<platform::ui::LayoutElement>();
    element->SetPreferredHeight(kFieldHeight);
    if (!title.empty()) {
        // The title is bound like any other text, so it adds one to ViewModelCount.
        TextWidget* text = this->Text(row, {kTitleWidth, kFieldHeight}, Fixed(title));
        text->SetAlignment(TextAnchor::MiddleRight);
        text->GetGameObject()->AddComponent<UICheatTextFit>();
    }
    if (action) {
        // Runs before Field returns, so the callback may capture the caller's locals by reference.
        action(row);
    }
    return row;
}

platform::GameObject* UICheatBaseContent::Space(GameObject* parent, float width) {
    GameObject* space = UICheatWidgets::CreateGameObject("space", parent);
    space->GetComponent<RectTransform>()->SetSizeDelta({width, kFieldHeight});
    return space;
}

platform::ui::Text* UICheatBaseContent::MakeText(GameObject* parent, Vector2 size, const std::string& value) {
    RectTransform* rect = UICheatWidgets::CreateText(value, kDefaultFontSize, parent);
    SetSize(rect, size);
    return rect->GetGameObject()->GetComponent<TextWidget>();
}

// Not static, unlike the other Make helpers: it reads the page's own DefaultFontSize, so a change
// there affects only inputs created afterwards.
InputField* UICheatBaseContent::MakeInput(GameObject* parent, Vector2 size, const std::string& value) const {
    RectTransform* rect = UICheatWidgets::CreateInput(value, DefaultFontSize, parent);
    SetSize(rect, size);
    return rect->GetGameObject()->GetComponent<InputField>();
}

platform::ui::RectTransform* UICheatBaseContent::MakeButton(GameObject* parent, Vector2 size, const std::string& value,
                                                            std::function<void()> onClick) {
    RectTransform* rect = UICheatWidgets::CreateButton(value, parent, std::move(onClick));
    SetSize(rect, size);
    return rect;
}

platform::ui::RectTransform* UICheatBaseContent::MakeToggle(GameObject* parent, Vector2 size, const std::string& value,
                                                            std::function<void(bool)> onClick, bool isOn) {
    RectTransform* rect = UICheatWidgets::CreateToggle(value, parent, std::move(onClick), isOn);
    SetSize(rect, size);
    return rect;
}

void UICheatBaseContent::AddStepButton(GameObject* parent, const std::string& value, std::function<void()> onClick) {
    SetSize(UICheatWidgets::CreateButton(value, parent, std::move(onClick)), {kStepButtonSize, kFieldHeight});
}

void UICheatBaseContent::OnTextChanged(InputField* input, std::function<void(const std::string&)> handler) {
    input->OnValueChanged().AddListener(std::move(handler));
}

void UICheatBaseContent::SetLabel(TextWidget* text, const std::string& value) {
    text->SetText(value);
}

void UICheatBaseContent::RelabelControl(GameObject* control, const std::string& value) {
    if (TextWidget* label = UICheatWidgets::LabelOf(control)) {
        label->SetText(value);
    }
}

// Runs inside the input's own change handler, so a notifying write would call Set again. If Set
// refuses "abc", parsed as 0, while Get still returns 5, the field goes back to "5"; an accepted
// "007" becomes "7".
void UICheatBaseContent::Resync(InputField* input, const std::string& shown) {
    if (input->GetText() != shown) {
        input->SetTextWithoutNotify(shown);
    }
}

} // namespace orvel::debug
