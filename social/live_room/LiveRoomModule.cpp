// The live room as a module of the social list: its composition, the live room screen's own requests, the
// look pictures decoded ahead, and the theme of the day asked for as the game is entered.
#include "social/live_room/LiveRoomComposition.h"
#include "social/live_room/panel/LivePanelServices.h"
#include "social/modules/SocialModule.h"
#include "ui/framework/loaders/LoaderServices.h"

#include <memory>

namespace orvel::social::live_room {

namespace {

class LiveRoomModule final : public modules::SocialModule {
public:
    explicit LiveRoomModule(const modules::SocialContext& context)
        : m_live({.network = context.network,
                  .configs = context.configs,
                  .player = context.player,
                  .panels = context.panels,
                  .frameSeconds = context.frameSeconds}) {
        // The live room screen sends its own requests over the live room's operations.
        LivePanelServices::Install({.server = m_live.Services().server});
        if (platform::ui::AssetLoader* loader = ui::LoaderServices::Current().loader) {
            m_live.AddPicturesAhead(*loader);
        }
    }
    ~LiveRoomModule() override { LivePanelServices::Install({}); }

    void AddFactories(player::FeatureFactories& factories) override {
        LiveRoomComposition::AddFactories(factories, m_live.Services());
    }
    void EnterGame() override { m_live.RequestThemeData(); }

private:
    LiveRoomComposition m_live;
};

} // namespace

modules::SocialModuleMaker Module() {
    return {.registerTypes = &RegisterLiveRoomTypes,
            .make = [](const modules::SocialContext& context) -> std::unique_ptr<modules::SocialModule> {
                return std::make_unique<LiveRoomModule>(context);
            }};
}

} // namespace orvel::social::live_room
