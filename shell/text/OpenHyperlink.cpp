/*
 * Carries a click on a text to the URL behind it. OnPointerClick takes the pointer position,
 * FindIntersectingLink lays the text out again to find the link there, and OpenURL checks the
 * scheme before handing the URL to the set opener or to SystemOpen. Links are passed as indexes
 * into the result of FindLinks, so both sides must parse the same text. The allowed schemes and
 * the opener live in one shared slot, not in the component.
 */
#include "shell/text/OpenHyperlink.h"

#include "platform/core/Context.h"
#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/core/Utf8.h"
#include "platform/render/FontLibrary.h"
#include "platform/ui/layout/RectTransform.h"
#include "platform/ui/layout/RectTransformUtility.h"
#include "platform/ui/scene/Camera.h"
#include "platform/ui/scene/Canvas.h"
#include "platform/ui/scene/UISystem.h"
#include "platform/ui/widgets/Text.h"
#include "shell/text/AsciiLower.h"

#include <spawn.h>
#include <sys/wait.h>

#include <algorithm>
#include <cctype>
#include <cmath>
#include <cstdlib>

extern char** environ;

namespace orvel::shell {

namespace log = platform::log;
using platform::ui::Vector2;

namespace {

// The listed schemes hold until SetAllowedSchemes replaces them; an empty opener selects
// SystemOpen.
struct HyperlinkSeam {
    std::vector<std::string> allowedSchemes = {"https", "mailto"};
    OpenHyperlink::UrlOpener opener;
};
HyperlinkSeam& HyperlinkState() {
    return platform::ContextSlot<HyperlinkSeam>();
}

// The result is a view into the caller's text. The casts are needed because isspace is undefined
// for negative char values.
std::string_view Trim(std::string_view s) {
    while (!s.empty() && std::isspace(static_cast<unsigned char>(s.front()))) {
        s.remove_prefix(1);
    }
    while (!s.empty() && std::isspace(static_cast<unsigned char>(s.back()))) {
        s.remove_suffix(1);
    }
    return s;
}

// The URL's scheme (RFC 3986: a letter, then letters, digits, '+', '-', '.'), or empty.
std::string_view SchemeOf(std::string_view url) {
    const size_t colon = url.find(':');
    if (colon == std::string_view::npos || colon == 0 || !std::isalpha(static_cast<unsigned char>(url[0]))) {
        return {};
    }
    // A character outside the scheme set before the colon means there is no scheme: "docs/a:b"
    // gives an empty result because of the slash.
    for (size_t i = 1; i < colon; ++i) {
        const auto c = static_cast<unsigned char>(url[i]);
        if (!std::isalnum(c) && c != '+' && c != '-' && c != '.') {
            return {};
        }
    }
    return url.substr(0, colon);
}

// Openers started and not yet reaped.
std::vector<pid_t> s_openers;

// Hands the URL to the desktop's opener as one argument (no shell in between), without waiting for it: the
// main thread does not block on the browser. Openers that ended are reaped on the next call.
void SystemOpen(std::string_view url) {
    // With WNOHANG, waitpid returns 0 while the child still runs. Its pid (ended) or -1 (nothing
    // to wait for) drops the entry, so ended children do not pile up as zombies.
    std::erase_if(s_openers, [](pid_t pid) {
        int status = 0;
        return waitpid(pid, &status, WNOHANG) != 0;
    });
    if (std::getenv("DISPLAY") == nullptr && std::getenv("WAYLAND_DISPLAY") == nullptr) {
        log::Info("[Hyperlink] no desktop to open {}", url);
        return;
    }
    // The argument list needs writable, null-terminated strings, which a string_view does not
    // promise, hence the copy.
    std::string argument(url);
    char program[] = "xdg-open";
    char* argv[] = {program, argument.data(), nullptr};
    pid_t pid = 0;
    if (posix_spawnp(&pid, program, nullptr, nullptr, argv, environ) != 0) {
        log::Warning("[Hyperlink] xdg-open could not be started for {}", url);
        return;
    }
    s_openers.push_back(pid);
}

} // namespace

void OpenHyperlink::SetAllowedSchemes(std::string_view schemes) {
    std::vector<std::string>& allowed = HyperlinkState().allowedSchemes;
    // The new list replaces the old one: " HTTPS, mailto," gives "https" and "mailto", and an
    // empty string leaves no scheme allowed.
    allowed.clear();
    while (!schemes.empty()) {
        const size_t comma = schemes.find(',');
        const std::string_view entry = Trim(schemes.substr(0, comma));
        if (!entry.empty()) {
            allowed.push_back(AsciiLower(entry));
        }
        schemes = comma == std::string_view::npos ? std::string_view() : schemes.substr(comma + 1);
    }
}

bool OpenHyperlink::IsAllowed(std::string_view url) {
    // Both sides are in lower case, so "HTTPS:" matches "https"; a URL without a scheme, such as
    // "example.com", is refused.
    const std::string scheme = AsciiLower(SchemeOf(Trim(url)));
    return !scheme.empty() &&
           std::ranges::find(HyperlinkState().allowedSchemes, scheme) != HyperlinkState().allowedSchemes.end();
}

void OpenHyperlink::SetUrlOpener(UrlOpener opener) {
    HyperlinkState().opener = std::move(opener);
}

std::vector<OpenHyperlink::Link> OpenHyperlink::FindLinks(std::string_view text) {
    std::vector<Link> links;
    constexpr std::string_view kOpen = "<link";
    constexpr std::string_view kClose = "</link>";
    size_t at = 0;
    while ((at = text.find(kOpen, at)) != std::string_view::npos) {
        const size_t after = at + kOpen.size();
        const size_t close = text.find('>', after);
        // Without a ">" no further tag can be complete, so the scan ends. Finding one also proves
        // that text[after] exists for the check below.
        if (close == std::string_view::npos) {
            break;
        }
        if (text[after] != '=' && text[after] != '>' && text[after] != ' ') {
            at = after; // "<linked>" and the like
            continue;
        }
        std::string_view id = text[after] == '=' ? Trim(text.substr(after + 1, close - after - 1)) : std::string_view();
        // Quotes are removed as a matching pair; the size check keeps a single quote character
        // from counting as both ends.
        if (id.size() >= 2 && (id.front() == '"' || id.front() == '\'') && id.back() == id.front()) {
            id = id.substr(1, id.size() - 2);
        }
        const size_t begin = close + 1;
        // For <link="a">Hi</link> the ">" is at 9, so the label runs from 10 up to 12. The scan
        // resumes at the label's end, so a link tag inside a label is not listed separately.
        const size_t end = std::min(text.find(kClose, begin), text.size());
        links.push_back({std::string(id), begin, end});
        at = end;
    }
    return links;
}

// Narrows the point down from rectangle to line to character, then compares that character's byte
// offset with the label ranges. The offsets agree because the links and the layout come from the
// same string.
int OpenHyperlink::FindIntersectingLink(const platform::ui::Text& text, Vector2 screenPoint,
                                        const platform::ui::Camera* camera) {
    const platform::ui::RectTransform* rt = text.GetRectTransform();
    const std::string& shown = text.GetText();
    const std::vector<Link> links = FindLinks(shown);
    Vector2 local;
    if (rt == nullptr || links.empty() ||
        !platform::ui::RectTransformUtility::ScreenPointToLocalPointInRectangle(*rt, screenPoint, camera, local)) {
        return -1;
    }
    const platform::ui::Rect rect = rt->GetRect();
    if (!rect.Contains(local)) {
        return -1;
    }

    // The lines as the renderer breaks them.
    const auto fontSize = static_cast<float>(text.GetFontSize());
    const bool bold = text.GetFontStyle() == platform::ui::Text::FontStyle::Bold;
    const bool wrap = text.GetHorizontalOverflow() == platform::ui::Text::HorizontalWrapMode::Wrap;
    platform::render::FontLibrary& fonts = platform::render::FontLibrary::Default();
    platform::render::TextLayout layout;
    fonts.Layout(shown, fontSize, wrap ? rect.width : 0.0f, bold, layout);
    if (layout.lines.empty() || layout.lineHeight <= 0.0f) {
        return -1;
    }
    const int alignment = static_cast<int>(text.GetEffectiveAlignment());
    const float blockHeight = layout.lineHeight * static_cast<float>(layout.lines.size());
    const int row = alignment / 3;
    // Here y grows upwards. In a rectangle from 0 to 100 with three lines of height 20, the
    // block's top is at 100, 80 or 60 for top, middle and bottom alignment.
    const float top = row == 0 ? rect.YMax() : row == 1 ? rect.Center().y + blockHeight * 0.5f : rect.y + blockHeight;
    const float lineIndex = std::floor((top - local.y) / layout.lineHeight);
    if (lineIndex < 0.0f || lineIndex >= static_cast<float>(layout.lines.size())) {
        return -1;
    }
    const platform::render::TextLine& line = layout.lines[static_cast<size_t>(lineIndex)];
    const int column = alignment % 3;
    // Each line is aligned by its own width: in a rectangle starting at 0 and 200 wide, a line of
    // 80 begins at 0, 60 or 120.
    const float left = column == 0   ? rect.x
                       : column == 1 ? rect.x + (rect.width - line.width) * 0.5f
                                     : rect.XMax() - line.width;
    const float dx = local.x - left;
    if (dx < 0.0f || dx > line.width) {
        return -1;
    }

    // The character under the point: the first whose right edge lies past it.
    const std::string_view lineText = std::string_view(shown).substr(line.begin, line.length);
    size_t hit = std::string_view::npos;
    for (size_t i = 0; i < lineText.size();) {
        const size_t next = platform::utf8::NextBoundary(lineText, i);
        // The whole prefix up to the character is measured, stepping on UTF-8 boundaries so that
        // no multi-byte character is split.
        if (fonts.MeasureText(lineText.substr(0, next), fontSize, 0.0f, bold).w >= dx) {
            // Adding line.begin turns the offset within the line into one within the text, as the
            // link ranges use.
            hit = line.begin + i;
            break;
        }
        i = next;
    }
    if (hit == std::string_view::npos) {
        return -1;
    }
    for (size_t i = 0; i < links.size(); ++i) {
        // The end is exclusive, so the first byte of the closing tag no longer belongs to the
        // link.
        if (hit >= links[i].begin && hit < links[i].end) {
            return static_cast<int>(i);
        }
    }
    return -1;
}

void OpenHyperlink::Start() {
    m_text = GetComponent<platform::ui::Text>();
    if (UseDefaultCanvasCamera) {
        auto* canvas = GetGameObject()->GetComponentInParent<platform::ui::Canvas>();
        platform::ui::Canvas* root = canvas != nullptr ? canvas->GetRootCanvas() : nullptr;
        // This replaces a camera set earlier, even with null when no canvas is found above.
        RayCastCamera = root != nullptr ? root->GetWorldCamera() : nullptr;
    }
}

void OpenHyperlink::OnPointerClick(platform::ui::PointerEventData&) {
    const platform::ui::Text* text = m_text.Get();
    const platform::ui::UISystem* ui = platform::ui::UISystem::Current();
    if (text == nullptr || ui == nullptr) {
        return;
    }
    const platform::ui::InputState& input = ui->GetInput();
    const Vector2 position = input.GetTouchCount() > 0 ? input.GetTouch(0).position : input.GetMousePosition();
    const int index = FindIntersectingLink(*text, position, RayCastCamera.Get());
    if (index < 0) {
        return;
    }
    // The same text is parsed again, so the index fits; the temporary list lives until OpenURL
    // returns, which keeps the id valid during the call.
    OpenURL(FindLinks(text->GetText())[static_cast<size_t>(index)].id);
}

bool OpenHyperlink::OpenURL(std::string_view url) {
    if (!IsAllowed(url)) {
        log::Warning("[Hyperlink] \"{}\" not opened: its scheme is not allowed", url);
        return false;
    }
    if (const OpenHyperlink::UrlOpener& opener = HyperlinkState().opener) {
        opener(url);
    } else {
        SystemOpen(url);
    }
    // True means that the URL was handed on, not that it opened: SystemOpen reports its failures
    // in the log alone.
    return true;
}

} // namespace orvel::shell
