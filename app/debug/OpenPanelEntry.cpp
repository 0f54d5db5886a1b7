#include "app/debug/OpenPanelEntry.h"

#include "meta/story/main/UIKxMain.h"
#include "platform/assets/AssetCatalog.h"
#include "platform/core/Engine.h"
#include "platform/core/Log.h"
#include "ui/framework/UIManager.h"

namespace orvel::app {

OpenPanelEntry::OpenPanelEntry(OpenPanelOptions options) : m_options(std::move(options)) {
    if (!m_options.name.empty()) {
        m_hook = m_options.engine.AddFrameHook(platform::FramePhase::EndOfFrame, [this] { OnFrame(); });
    }
}

OpenPanelEntry::~OpenPanelEntry() {
    if (m_hook != 0) {
        m_options.engine.RemoveFrameHook(m_hook);
    }
}

void OpenPanelEntry::OnFrame() {
    if (m_options.engine.GetTime().FrameCount() < 2 || m_hook == 0) {
        return;
    }
    const std::string& name = m_options.name;
    const bool listed = m_options.catalog.Find(std::string(ui::UIManager::kAssetFolder) + name) != nullptr;
    if (listed && m_options.withLogin) {
        const meta::story::UIKxMain* main = meta::story::UIKxMain::Instance();
        if (main == nullptr || !main->HasShown()) {
            return;
        }
        platform::log::Info("orvel: --open {} over the main screen", name);
        m_options.panels.Push(name);
    } else {
        platform::log::Info("orvel: --open {}", name);
        m_options.panels.Open(name);
    }
    m_options.engine.RemoveFrameHook(m_hook);
    m_hook = 0;
}

} // namespace orvel::app
