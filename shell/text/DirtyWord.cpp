#include "shell/text/DirtyWord.h"

#include "platform/core/Log.h"
#include "schema/config/DirtyWordTable.h"
#include "shell/config/ConfigManager.h"

namespace orvel::shell {

namespace cfg = ::Orvel::Match3::Config;

void DirtyWord::SetConfigManager(ConfigManager* configs) {
    if (configs == nullptr) {
        m_tableSource = nullptr;
        return;
    }
    // The pointer is captured, so the manager must outlive this filter or be replaced first. The
    // lookup runs again for each text that is not empty.
    m_tableSource = [configs] { return static_cast<const cfg::PBDirtyWord*>(configs->Get<cfg::PBDirtyWord>()); };
}

bool DirtyWord::Filter(std::string& text) {
    if (text.empty()) {
        return false;
    }
    const cfg::PBDirtyWord* root = m_tableSource ? m_tableSource() : nullptr;
    if (root == nullptr) {
        if (!m_reportedNoTable) {
            platform::log::Warning("[DirtyWord] no word table: texts are shown unfiltered");
            m_reportedNoTable = true;
        }
        return false;
    }
    if (!schema::config::MaskDirtyWords(*root, text, m_Builder)) {
        return false;
    }
    // The caller receives the masked text, and its old buffer stays in m_Builder for the next call
    // to reuse.
    text.swap(m_Builder);
    return true;
}

} // namespace orvel::shell
