/*
 * Checks at the end of each frame whether the named panel can be opened, opens it once and then
 * removes its own hook. With the login road, a listed panel waits for the main screen and is
 * either pushed over it or shown by playing the plot that opens it.
 */
#include "app/debug/OpenPanelEntry.h"

#include "meta/main_screen/main/UIKxMain.h"
#include "meta/story/plot/PlotPresenter.h"
#include "meta/story/tasks/PlotManager.h"
#include "platform/assets/AssetCatalog.h"
#include "platform/core/Engine.h"
#include "platform/core/Log.h"
#include "shell/config/ConfigManager.h"
#include "ui/framework/PanelNameTable.h"
#include "ui/framework/UIManager.h"

#include "PBKxPlot.pb.h"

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
    // A panel class (UIKxGameSetting) opens under its name-table name (ui_Setting).
    const ui::PanelNames* names = ui::PanelNameTable::Find(m_options.name);
    // A table entry with an empty Name falls back to the name as given.
    const std::string name = names != nullptr && !names->Name.empty() ? names->Name : m_options.name;
    const bool listed = m_options.catalog.Find(std::string(ui::UIManager::kAssetFolder) + name) != nullptr;
    if (listed && m_options.withLogin) {
        const meta::main_screen::UIKxMain* main = meta::main_screen::UIKxMain::Instance();
        if (main == nullptr || !main->HasShown()) {
            // The hook stays in place, so the next frame checks again.
            return;
        }
        if (const int32_t plot = PlotShowing(name); plot != 0) {
            platform::log::Info("orvel: --open {} plays plot {}", name, plot);
            m_options.plots()->PlayPlot(plot, true);
        } else {
            platform::log::Info("orvel: --open {} over the main screen", name);
            m_options.panels.Push(name);
        }
    } else {
        platform::log::Info("orvel: --open {}", name);
        m_options.panels.Open(name);
    }
    // Every opening path ends here; the zeroed id keeps the destructor from removing the hook a
    // second time.
    m_options.engine.RemoveFrameHook(m_hook);
    m_hook = 0;
}

int32_t OpenPanelEntry::PlotShowing(const std::string& name) const {
    const auto* table = m_options.configs.Get<::Orvel::Match3::Config::PBKxPlots>();
    // Calling an empty std::function would throw, so it is tested before its result. A nonzero
    // return therefore also tells OnFrame that plots() gave a manager it can use, while 0 makes it
    // push the panel itself.
    if (table == nullptr || !m_options.plots || m_options.plots() == nullptr) {
        return 0;
    }
    return meta::story::plot::PlotPresenter::FirstPlotOpening(*table, name);
}

} // namespace orvel::app
