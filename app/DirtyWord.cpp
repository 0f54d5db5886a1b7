/*
 * Fetches the word table through a replaceable source on each non-empty call and leaves the
 * masking to MaskDirtyWords, which writes into the reused m_Builder.
 */
#include "app/DirtyWord.h"

#include "app/ConfigManager.h"
#include "platform/core/Log.h"
#include "schema/config/DirtyWordTable.h"

namespace orvel::app {

namespace cfg = ::Orvel::Match3::Config;

void DirtyWord::SetConfigManager(ConfigManager* configs) {
    if (configs == nullptr) {
        m_tableSource = nullptr;
        return;
    }
    // Keeps the raw pointer, so the config manager must outlive this source.
    m_tableSource = [configs] { return static_cast<const cfg::PBDirtyWord*>(configs->Get<cfg::PBDirtyWord>()); };
}

std::string_view DirtyWord::Filter(std::string_view text) {
    if (text.empty()) {
        return text;
    }
    const cfg::PBDirtyWord* root = m_tableSource ? m_tableSource() : nullptr;
    if (root == nullptr) {
        // The flag is never reset, so later calls without a table stay silent.
        if (!m_reportedNoTable) {
            platform::log::Warning("[DirtyWord] no word table: texts are shown unfiltered");
            m_reportedNoTable = true;
        }
        return text;
    }
    if (!schema::config::MaskDirtyWords(*root, text, m_Builder)) {
        return text;
    }
    return m_Builder;
}

} // namespace orvel::app
