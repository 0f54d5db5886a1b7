#include "platform/ui/widgets/Text.h"

#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/l10n/Localization.h"
#include "platform/l10n/LocalizedString.h"
#include "platform/ui/layout/RectTransform.h"
#include "platform/ui/scene/DrawContext.h"
#include "platform/ui/scene/UISystem.h"
#include "platform/ui/widgets/MeshGraphic.h"
#include "platform/ui/widgets/RichText.h"
#include "platform/ui/widgets/Sprite.h"

namespace orvel::platform::ui {

namespace {

// What a text last was when checked against its box.
struct FitMemo {
    std::string text;
    Vector2 box{-1.0f, -1.0f};
    int fontSize = 0;
};

} // namespace

// The parsed and laid-out rich text of the current text, kept while the text, its style and its rectangle
// stay the same (drawing a frame then allocates nothing); and what was last checked against its box.
struct Text::RichCache {
    std::string text;
    Color color;
    int fontSize = 0;
    bool bold = false;
    int alignment = 0;
    bool wrap = false;
    Rect rect;
    RichTextDocument document;
    RichTextLayout layout;
    std::vector<SpritePtr> sprites; // per run; null for text runs
    FitMemo fit;
};

Text::Text() {
    SetColor(Color{0.196f, 0.196f, 0.196f, 1.0f});
}

Text::~Text() {
    Unsubscribe();
}

void Text::SetText(std::string text) {
    ClearLocalizedString();
    ApplyText(std::move(text), false);
}

void Text::SetFallbackText(std::string text) {
    if (!m_localized) {
        SetText(std::move(text));
    } else if (!m_sourceLocalized) {
        ApplyText(std::move(text), false);
    }
}

void Text::RefreshText() {
    m_text = FilterText(m_sourceText, m_sourceLocalized);
}

void Text::SetCharArray(std::string_view characters) {
    ClearLocalizedString();
    m_sourceText.assign(characters);
    m_sourceLocalized = false;
    if (PassesPlainText()) {
        m_text.assign(characters);
    } else {
        RefreshText();
    }
}

void Text::ReserveText(size_t size) {
    m_sourceText.reserve(size);
    m_text.reserve(size);
}

void Text::ApplyText(std::string text, bool localized) {
    m_sourceText = std::move(text);
    m_sourceLocalized = localized;
    RefreshText();
}

std::string Text::FilterText(std::string text, bool localized) {
    if (!localized) {
        return text;
    }
    const UISystem* ui = UISystem::Current();
    const LocalizedTextFilter* filter = ui != nullptr ? &ui->GetLocalizedTextFilter() : nullptr;
    return filter != nullptr && *filter ? (*filter)(text) : text;
}

TextAnchor Text::GetEffectiveAlignment() const {
    if (!m_rightToLeft) {
        return m_alignment;
    }
    const int a = static_cast<int>(m_alignment);
    const int column = a % 3;
    return static_cast<TextAnchor>(a - column + (2 - column));
}

void Text::SetLocalizedString(const l10n::LocalizedString& reference) {
    Unsubscribe();
    m_localized = std::make_unique<l10n::LocalizedString>(reference);
    if (IsActiveAndEnabled()) {
        Subscribe();
        RefreshLocalized();
    }
}

void Text::ClearLocalizedString() {
    Unsubscribe();
    m_localized.reset();
}

void Text::RefreshLocalized() {
    if (!m_localized) {
        return;
    }
    const UISystem* ui = UISystem::Current();
    l10n::Localization* localization = ui != nullptr ? ui->GetLocalization() : nullptr;
    if (localization == nullptr || m_localized->IsEmpty()) {
        return;
    }
    ApplyText(m_localized->GetLocalizedString(*localization), true);
}

void Text::Subscribe() {
    if (!m_localized || m_stringSubscription != 0) {
        return;
    }
    ObjectRef<Text> self(this);
    m_stringSubscription = m_localized->SubscribeChanged([self] {
        if (Text* text = self.Get()) {
            text->RefreshLocalized();
        }
    });
    const UISystem* ui = UISystem::Current();
    m_subscribedLocalization = ui != nullptr ? ui->GetLocalization() : nullptr;
    if (m_subscribedLocalization != nullptr) {
        m_localeSubscription = m_subscribedLocalization->SubscribeLocaleChanged([self](const l10n::Locale&) {
            if (Text* text = self.Get()) {
                text->RefreshLocalized();
            }
        });
    }
}

void Text::Unsubscribe() {
    if (m_localized && m_stringSubscription != 0) {
        m_localized->UnsubscribeChanged(m_stringSubscription);
    }
    m_stringSubscription = 0;
    // The localization may have been replaced meanwhile; only the one we subscribed to is told.
    const UISystem* ui = UISystem::Current();
    if (m_subscribedLocalization != nullptr && m_localeSubscription != 0 && ui != nullptr &&
        ui->GetLocalization() == m_subscribedLocalization) {
        m_subscribedLocalization->UnsubscribeLocaleChanged(m_localeSubscription);
    }
    m_localeSubscription = 0;
    m_subscribedLocalization = nullptr;
}

void Text::OnEnable() {
    if (m_localized) {
        Subscribe();
        RefreshLocalized();
    }
}

void Text::OnDisable() {
    Unsubscribe();
}

void Text::OnDestroy() {
    Unsubscribe();
}

namespace {

// Where a text sits, for the log: its object's names from the root.
std::string PathOf(const GameObject* object) {
    std::string path;
    for (; object != nullptr; object = object->GetParent()) {
        path = path.empty() ? object->GetName() : object->GetName() + "/" + path;
    }
    return path;
}

// A text whose own object or parent masks it is meant to be cut at the mask.
bool MeantToClip(const GameObject* object) {
    return object != nullptr && (object->GetComponent<RectMask2D>() != nullptr ||
                                 (object->GetParent() != nullptr && object->GetParent()->GetComponent<RectMask2D>()));
}

// The measure rounds; a text this much over its box still reads whole.
constexpr float kFitSlack = 1.0f;

// Logs a text its box cannot hold (its rich layout's size when it has one), once for each text, box and
// font size it is drawn at.
void CheckFits(const Text& text, const Rect& rect, const Vector2* richSize, FitMemo& memo) {
    const Vector2 box{rect.width, rect.height};
    if (memo.text == text.GetText() && memo.box == box && memo.fontSize == text.GetFontSize()) {
        return;
    }
    memo.text = text.GetText();
    memo.box = box;
    memo.fontSize = text.GetFontSize();
    const UISystem* ui = UISystem::Current();
    if (ui == nullptr || MeantToClip(text.GetGameObject())) {
        return;
    }
    const bool wrap = text.GetHorizontalOverflow() == Text::HorizontalWrapMode::Wrap;
    const Vector2 size = richSize != nullptr
                             ? *richSize
                             : ui->MeasureText(text.GetText(), static_cast<float>(text.GetFontSize()),
                                               wrap ? rect.width : 0.0f, text.GetFontStyle() == Text::FontStyle::Bold);
    // A single line is as high as its line spacing; it reads whole in a box at least as high as its font.
    const float line = ui->MeasureText("A", static_cast<float>(text.GetFontSize()), 0.0f, false).y;
    const bool tooHigh = size.y > rect.height + kFitSlack &&
                         (size.y > line + kFitSlack || static_cast<float>(text.GetFontSize()) > rect.height + kFitSlack);
    if (size.x <= rect.width + kFitSlack && !tooHigh) {
        return;
    }
    log::Warning("[UI] text does not fit its box: '{}' at {} needs {:.0f} x {:.0f} in {:.0f} x {:.0f}", text.GetText(),
                 PathOf(text.GetGameObject()), size.x, size.y, rect.width, rect.height);
}

} // namespace

void Text::Draw(DrawContext& context) const {
    const RectTransform* rt = GetRectTransform();
    if (rt == nullptr || m_text.empty()) {
        return;
    }
    const Rect rect = rt->GetRect();
    const int a = static_cast<int>(GetEffectiveAlignment());
    static constexpr render::HAlign kH[3] = {render::HAlign::Left, render::HAlign::Center, render::HAlign::Right};
    static constexpr render::VAlign kV[3] = {render::VAlign::Top, render::VAlign::Middle, render::VAlign::Bottom};
    const bool clip = m_verticalOverflow == VerticalWrapMode::Truncate;
    if (clip) {
        context.PushClip(rect);
    }
    const RichCache* rich = m_richText ? Rich(rect) : nullptr;
    if (m_rich == nullptr) {
        m_rich = std::make_unique<RichCache>();
    }
    CheckFits(*this, rect, rich != nullptr ? &rich->layout.size : nullptr, m_rich->fit);
    if (rich == nullptr) {
        context.Text(rect, m_text, static_cast<float>(m_fontSize), GetDrawColor(), kH[a % 3], kV[a / 3],
                     m_horizontalOverflow == HorizontalWrapMode::Wrap, m_fontStyle == FontStyle::Bold);
    } else {
        for (const RichTextPiece& piece : rich->layout.pieces) {
            const RichTextRun& run = rich->document.runs[piece.run];
            if (const SpritePtr& sprite = rich->sprites[piece.run]) {
                context.Sprite(piece.rect, sprite->texture, sprite->rect, Color{1, 1, 1, run.color.a}, sprite->name);
            } else {
                context.Text(piece.rect, piece.text, run.fontSize, run.color, render::HAlign::Left, render::VAlign::Top,
                             false, run.bold);
            }
        }
    }
    if (clip) {
        context.PopClip();
    }
}

const Text::RichCache* Text::Rich(const Rect& rect) const {
    if (m_text.find_first_of("<&") == std::string::npos) {
        return nullptr;
    }
    const Color color = GetDrawColor();
    const bool bold = m_fontStyle == FontStyle::Bold;
    const bool wrap = m_horizontalOverflow == HorizontalWrapMode::Wrap;
    const int alignment = static_cast<int>(GetEffectiveAlignment());
    RichCache* cache = m_rich.get();
    const bool same = cache != nullptr && cache->text == m_text && cache->color == color &&
                      cache->fontSize == m_fontSize && cache->bold == bold && cache->wrap == wrap &&
                      cache->alignment == alignment;
    if (!same) {
        if (cache == nullptr) {
            m_rich = std::make_unique<RichCache>();
            cache = m_rich.get();
        }
        cache->text = m_text;
        cache->color = color;
        cache->fontSize = m_fontSize;
        cache->bold = bold;
        cache->wrap = wrap;
        cache->alignment = alignment;
        cache->document = ParseRichText(m_text, color, static_cast<float>(m_fontSize), bold);
        cache->sprites.assign(cache->document.runs.size(), nullptr);
        const UISystem* ui = UISystem::Current();
        for (size_t i = 0; i < cache->document.runs.size(); ++i) {
            if (!cache->document.runs[i].sprite.empty() && ui != nullptr) {
                cache->sprites[i] = ui->ResolveSprite(cache->document.runs[i].sprite);
            }
        }
        cache->rect = Rect{rect.x, rect.y, -1, -1};
    }
    if (!cache->document.rich) {
        return nullptr;
    }
    if (cache->rect != rect) {
        cache->rect = rect;
        cache->layout = LayoutRichText(cache->document, rect, wrap, alignment % 3, alignment / 3);
    }
    return cache;
}

std::string Text::GetLinkAt(Vector2 localPoint) const {
    const RectTransform* rt = GetRectTransform();
    const RichCache* rich = m_richText && rt != nullptr ? Rich(rt->GetRect()) : nullptr;
    if (rich == nullptr) {
        return {};
    }
    for (const RichTextPiece& piece : rich->layout.pieces) {
        const std::string& link = rich->document.runs[piece.run].link;
        if (!link.empty() && piece.rect.Contains(localPoint)) {
            return link;
        }
    }
    return {};
}

bool Text::ClickLinkAt(Vector2 localPoint) {
    const std::string link = GetLinkAt(localPoint);
    if (link.empty()) {
        return false;
    }
    m_linkClicked.Invoke(link);
    return true;
}

float Text::GetPreferredWidth() const {
    const UISystem* ui = UISystem::Current();
    return ui != nullptr
               ? ui->MeasureText(m_text, static_cast<float>(m_fontSize), 0.0f, m_fontStyle == FontStyle::Bold).x
               : 0.0f;
}

float Text::GetPreferredHeight() const {
    const UISystem* ui = UISystem::Current();
    if (ui == nullptr) {
        return 0.0f;
    }
    const RectTransform* rt = GetRectTransform();
    const float width = m_horizontalOverflow == HorizontalWrapMode::Wrap && rt != nullptr ? rt->GetRect().width : 0.0f;
    return ui->MeasureText(m_text, static_cast<float>(m_fontSize), width, m_fontStyle == FontStyle::Bold).y;
}

} // namespace orvel::platform::ui
