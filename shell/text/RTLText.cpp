/*
 * Decides which strings go through RTLSupport::FixRTL before they are drawn and hands the others
 * on unchanged. Localized strings pass a filter installed on the UI system, which also asks for
 * the Arabic locale; RTLText decides for its own text in FilterText, whatever the locale.
 */
#include "shell/text/RTLText.h"

#include "platform/ui/scene/UISystem.h"
#include "shell/config/GameUtility.h"

#include <memory>
#include <string_view>

namespace orvel::shell {

namespace {

// The filter is copied around as a std::function; copies share one fixer and its buffers.
class LocalizedTextRTLFilter {
public:
    explicit LocalizedTextRTLFilter(const platform::ui::UISystem& ui) : m_ui(ui), m_state(std::make_shared<State>()) {}

    std::string operator()(std::string_view text) const {
        const platform::l10n::Localization* localization = m_ui.GetLocalization();
        if (localization == nullptr || !GameUtility::IsSelectedLocaleArabic(*localization) ||
            !RTLSupport::ContainsRTL(text)) {
            return std::string(text);
        }
        // FixRTL replaces what `fixed` held, so the buffer serves call after call and the caller
        // gets its own copy.
        m_state->rtl.FixRTL(text, m_state->fixed);
        return m_state->fixed;
    }

private:
    struct State {
        RTLSupport rtl;
        std::string fixed;
    };
    const platform::ui::UISystem& m_ui;
    std::shared_ptr<State> m_state;
};

} // namespace

void InstallLocalizedTextRTL(platform::ui::UISystem& ui) {
    ui.SetLocalizedTextFilter(LocalizedTextRTLFilter(ui));
}

void RTLText::SetForceFix(bool forceFix) {
    m_forceFix = forceFix;
}

std::string RTLText::FilterText(std::string text, bool) {
    if (m_forceFix || RTLSupport::ContainsRTL(text)) {
        m_rtl.FixRTL(text, m_fixed);
        return m_fixed;
    }
    return text;
}

} // namespace orvel::shell
