#pragma once
// The make-up play panels in the running program: their component types, and their services (the
// chapter settlement, the phase and gift tables, the "Meta" texts) installed once the story's managers
// exist; removed again when it goes.
//
//   auto makeUpPlay = MakeUpPlayComposition::Start(engine, configs, [&] { return story->Chapters(); });
//   ...
//   makeUpPlay.reset();                    // before the story's managers go
//
// The panels then play the make-up tasks the story's task road opens them for ("UI_KxMetaMakeUpPlayPanel").
// Main thread only.

#include "platform/core/Engine.h"
#include "platform/core/Subscription.h"

#include <functional>
#include <memory>

namespace orvel::meta::story::tasks {
class ChapterManager;
}

namespace orvel::shell {
class ConfigManager;
}
namespace orvel::meta::makeup::play {

class MakeUpPlayComposition {
public:
    static std::unique_ptr<MakeUpPlayComposition> Start(platform::Engine& engine, shell::ConfigManager& configs,
                                                        std::function<meta::story::tasks::ChapterManager*()> chapters);
    ~MakeUpPlayComposition();
    MakeUpPlayComposition(const MakeUpPlayComposition&) = delete;
    MakeUpPlayComposition& operator=(const MakeUpPlayComposition&) = delete;

    // Installs the services once the chapters exist; true from then on.
    bool InstallWhenReady();

private:
    MakeUpPlayComposition(platform::Engine& engine, shell::ConfigManager& configs,
                          std::function<meta::story::tasks::ChapterManager*()> chapters);

    platform::Engine& m_engine;
    shell::ConfigManager& m_configs;
    std::function<meta::story::tasks::ChapterManager*()> m_chapters;
    platform::Subscription m_hook;
    bool m_installed = false;
};

} // namespace orvel::meta::makeup::play
