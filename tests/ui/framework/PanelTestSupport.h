#pragma once
// Panels built from small prefabs through the asset catalog, with sounds recorded by the null audio backend.
//
// Prefabs: "UI/UI_Plain" (no animator), "UI/UI_OpenAnim" (open animation only), "UI/UI_BothAnim" (open and
// close animations, 0.1 s each), plain "UI/UI_Second", "UI/UI_Third", "UI/UI_Match3", "UI/UI_Transitions_001",
// "UI/UI_ActivityBigExchangePanel8", "UI/UI_KxMain", "UI/UI_TaskMap", "UI/UI_Match3StartPanel"; the game's
// "UI/UIScreenAdaptiveWidget", "UI/UI_MakeSurePanel", "UI/UI_Offline", "UI/UI_ShowTip", "UI/CommonPromptPanel" and
// "UI/CommonPromptWithScrollPanel"; a plain "UI/UI_Reward"; "UI/UI_NoPanel" (no UIBase) and
// "UI/UI_Broken" (not a prefab). Each panel is a TestPanel that counts its hooks.

#include "platform/assets/AssetCatalog.h"
#include "platform/audio/AudioEngine.h"
#include "platform/audio/NullAudioBackend.h"
#include "platform/ui/UITestSupport.h"

#include <any>
#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

#include "support/TempDir.h"
#include "ui/framework/UIBase.h"

namespace orvel::test {

class TestPanel : public ui::UIBase {
public:
    // A panel's view state: what it shows, snapshotted when it is covered.
    struct View {
        int page = 0;
    };

    void OnOpen() override {
        ++opens;
        if (throwOnOpen) {
            throw std::runtime_error("broken panel");
        }
        UIBase::OnOpen();
        if (closeOnOpen) {
            Close();
            return;
        }
        if (const View* view = std::any_cast<View>(&restored)) {
            shown = *view;
        }
    }
    void Init(CloseEnd onCloseEnd, std::string uiName, platform::assets::InstantiateHandle handle, std::any param,
              std::any state) override {
        restored = state;
        UIBase::Init(std::move(onCloseEnd), std::move(uiName), std::move(handle), std::move(param), std::move(state));
    }
    std::any State() const override { return shown; }
    void OnOpenCompleted() override { ++openCompleted; }
    void OnClose() override {
        ++closes;
        ++closesTotal;
        UIBase::OnClose();
    }
    void OnCloseCompleted() override {
        ++closeCompleted;
        ++closeCompletedTotal;
    }
    void OnActive() override { ++actives; }

    static inline bool throwOnOpen = false;
    // Closes itself while it opens (a panel with nothing to show).
    static inline bool closeOnOpen = false;
    // Over every instance since the fixture started (a panel closed while it opens is gone a frame later).
    static inline int closesTotal = 0;
    static inline int closeCompletedTotal = 0;
    int closes = 0;
    int opens = 0;
    int openCompleted = 0;
    int closeCompleted = 0;
    int actives = 0;
    View shown;
    std::any restored;
};

class PanelTest : public UITest {
protected:
    PanelTest();
    ~PanelTest() override;

    // Names of the events posted so far, in order.
    std::vector<std::string> PostedSounds() const;
    // Instances of that prefab under either root (destroyed ones are gone after a frame).
    int Instances(std::string_view name) const;
    // Runs frames until no load is pending and animations have had time to end.
    void Settle(int frames = 20) { m_engine.RunFrames(frames); }

    TempDir m_dir;
    std::unique_ptr<platform::assets::AssetCatalog> m_catalog;
    platform::audio::NullAudioBackend* m_audioCalls = nullptr;
    std::unique_ptr<platform::audio::AudioEngine> m_audio;
    platform::GameObject* m_canvas = nullptr;
    platform::GameObject* m_root = nullptr;
};

} // namespace orvel::test
