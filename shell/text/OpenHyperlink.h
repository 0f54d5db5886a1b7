#pragma once
// Opens the link under the player's finger in a text element of the same object:
//
//   "Read our <link=\"https://example.com/privacy\">privacy policy</link>."
//
// On a click on the object, the position of the primary touch (the mouse's without a touch screen; not the
// click event's position) is looked up in the text as RayCastCamera sees it; a link whose label lies there
// has its id opened as a URL by the system. A tap on plain text opens nothing.
//
// Only URLs whose scheme is allowed are opened: the list comes from the settings ("hyperlink_schemes",
// https and mailto unless set); anything else is logged and ignored, so a text cannot make the system run
// an arbitrary handler.
//
// The text is laid out as the renderer lays out what the element draws (the same font library and line
// breaks), so the link's label is found where it shows.

#include "platform/core/Component.h"
#include "platform/core/ObjectRef.h"
#include "platform/ui/input/EventHandlers.h"
#include "platform/ui/layout/UIMath.h"

#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace orvel::platform::ui {
class Camera;
class Text;
} // namespace orvel::platform::ui

namespace orvel::shell {

class OpenHyperlink : public platform::Component, public platform::ui::IPointerClickHandler {
public:
    using UrlOpener = std::function<void(std::string_view url)>;

    // A link of a text: its id and the byte range of its label in the text.
    struct Link {
        std::string id;
        size_t begin = 0;
        size_t end = 0;
    };

    // Set in the layout: on start RayCastCamera becomes the world camera of the root canvas above.
    bool UseDefaultCanvasCamera = false;
    // The camera the text is seen through; none for an overlay canvas.
    platform::ObjectRef<platform::ui::Camera> RayCastCamera;

    // --- process-wide ---
    // Comma-separated schemes ("https,mailto"), from Settings::hyperlinkSchemes.
    static void SetAllowedSchemes(std::string_view schemes);
    static bool IsAllowed(std::string_view url);
    // How a URL is handed to the system; none: "xdg-open" on a desktop, else a log line.
    static void SetUrlOpener(UrlOpener opener);
    // Opens the URL when its scheme is allowed (else logs); what links in texts and the store links use.
    static bool OpenURL(std::string_view url);

    // --- links ---
    // Links written <link="id">label</link> (quotes optional); a link without its closing tag runs to the
    // end of the text.
    static std::vector<Link> FindLinks(std::string_view text);
    // The index (into FindLinks of its text) of the link under the screen point, or -1.
    static int FindIntersectingLink(const platform::ui::Text& text, platform::ui::Vector2 screenPoint,
                                    const platform::ui::Camera* camera);

    void OnPointerClick(platform::ui::PointerEventData& data) override;

protected:
    void Start() override;

private:
    platform::ObjectRef<platform::ui::Text> m_text;
};

} // namespace orvel::shell
