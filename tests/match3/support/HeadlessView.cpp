#include "match3/support/HeadlessView.h"

#include "match3/engine/core/runtime/GameRunner.h"

namespace orvel::match3::test {

StepTask HeadlessViewConfig::InitAsync() {
    ++InitCount;
    // IsInit stays false while the task waits here.
    co_await NextStep{};
    m_IsInit = true;
}

void HeadlessBoardView::ExecuteActions(const std::vector<IActionParam*>& actions) {
    for (IActionParam* param : actions) {
        if (Record) {
            Received received;
            received.Frame = Frame;
            received.Type = param->ActionType();
            if (received.Type == EActionType::MatchAction) {
                received.MatchActionType = static_cast<int32_t>(static_cast<MatchActionParam*>(param)->MatchActionType);
            }
            Messages.push_back(received);
        }
        if (Forward != nullptr && param->ActionType() == EActionType::MatchAction) {
            Forward->Execute(*param);
        }
    }
    // Advances for an empty list too, so Frame counts calls and not messages.
    ++Frame;
}

std::unique_ptr<IViewConfig> HeadlessViewModule::CreateConfig(IConfigProvider&) {
    auto config = std::make_unique<HeadlessViewConfig>();
    LastConfig = config.get();
    ++ConfigsCreated;
    return config;
}

std::unique_ptr<IBoardView> HeadlessViewModule::CreateView() {
    auto view = std::make_unique<HeadlessBoardView>();
    view->Started = StartAtOnce;
    view->PreloadPolls = PreloadPolls;
    LastView = view.get();
    return view;
}

Match3Slots::Match3Slots() : Config(FakeConfigProvider::FromContent()), Assets(FakeAssetSource::FromContent()) {
    // Clearing has to come first, as a reset after the assignments would empty the new slots.
    GameRunner::ResetSharedConfigs();
    Match3::Reset();
    Match3::ConfigProvider = Config.get();
    Match3::BIProvider = &BI;
    Match3::LevelRateProvider = &LevelRate;
    Match3::PlayerProvider = &Player;
    Match3::AssetSource = Assets.get();
    Match3::HostRandom = &HostRandom;
    Match3::ViewModule = &ViewModule;
}

Match3Slots::~Match3Slots() {
    // Runs before the members are destroyed, so no slot outlives its fake.
    GameRunner::ResetSharedConfigs();
    Match3::Reset();
}

} // namespace orvel::match3::test
