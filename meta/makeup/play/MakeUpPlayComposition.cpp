/*
 * Registers the panel types at once, then tries at each end of frame to install the panels'
 * services until the story can supply its chapter manager. The frame hook, the installed flag and
 * the destructor work together: the flag stops further installs and tells the destructor whether
 * there is anything to take back.
 */
#include "meta/makeup/play/MakeUpPlayComposition.h"

#include "meta/makeup/play/ChainPlayServices.h"
#include "meta/makeup/play/PlayTypes.h"
#include "platform/core/Log.h"
#include "platform/l10n/Localization.h"
#include "platform/ui/scene/UISystem.h"
#include "shell/config/ConfigManager.h"

#include "PBKxTask.pb.h"
#include "PBKxTaskGroupMap.pb.h"

namespace orvel::meta::makeup::play {

namespace cfg = ::Orvel::Match3::Config;

namespace {

std::string MetaText(std::string_view table, std::string_view key) {
    const platform::ui::UISystem* ui = platform::ui::UISystem::Current();
    const platform::l10n::Localization* localization = ui != nullptr ? ui->GetLocalization() : nullptr;
    // The entry is looked up first, so that a missing text shows its key, as does a missing UI
    // system or localization.
    if (localization != nullptr && localization->FindEntry(table, key) != nullptr) {
        return localization->GetString(table, key);
    }
    return std::string(key);
}

} // namespace

std::unique_ptr<MakeUpPlayComposition>
MakeUpPlayComposition::Start(platform::Engine& engine, shell::ConfigManager& configs,
                             std::function<meta::story::tasks::ChapterManager*()> chapters) {
    play::RegisterPlayTypes();
    std::unique_ptr<MakeUpPlayComposition> composition(new MakeUpPlayComposition(engine, configs, std::move(chapters)));
    MakeUpPlayComposition* self = composition.get();
    // The hook captures a raw pointer, so the subscription lives in the object itself and ends
    // with it.
    composition->m_hook =
        engine.SubscribeFrameHook(platform::FramePhase::EndOfFrame, [self] { self->InstallWhenReady(); });
    return composition;
}

MakeUpPlayComposition::MakeUpPlayComposition(platform::Engine& engine, shell::ConfigManager& configs,
                                             std::function<meta::story::tasks::ChapterManager*()> chapters)
    : m_engine(engine), m_configs(configs), m_chapters(std::move(chapters)) {}

MakeUpPlayComposition::~MakeUpPlayComposition() {
    // Dropped first, so that no frame can call into an object being destroyed.
    m_hook.Reset();
    if (m_installed) {
        play::ChainPlayServices::Install({});
    }
}

bool MakeUpPlayComposition::InstallWhenReady() {
    // The hook stays subscribed after the install, so later frames end here.
    if (m_installed) {
        return true;
    }
    meta::story::tasks::ChapterManager* chapters = m_chapters ? m_chapters() : nullptr;
    // Not an error: the next end of frame asks again.
    if (chapters == nullptr) {
        return false;
    }
    m_installed = true;
    play::ChainPlayServices::Install({.chapters = chapters,
                                      .episodes = m_configs.Get<cfg::PBKxMakeUpEpisode>(),
                                      .gifts = m_configs.Get<cfg::PBKxTaskGifts>(),
                                      .localize = MetaText});
    platform::log::Info("[MakeUp] make-up play panels: installed over the story's chapters");
    return true;
}

} // namespace orvel::meta::makeup::play
