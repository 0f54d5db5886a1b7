/*
 * Swaps the level screen's background for another prefab and switches whether the board reacts to
 * input. A reload runs in two halves: the call drops the old background, turns the board camera
 * and board input off and starts the loader; the completion listener then stores the new instance,
 * puts it on the background layer and hands it to the caller. Between the two halves
 * `Background()` is null.
 */
#include "match3/view/core/ViewController.h"
#include "platform/core/Log.h"
#include "ui/framework/loaders/PrefabLoader.h"
#include "ui/level/screen/UIMatch3.h"
#include "ui/level/screen/UIMatch3Impl.h"

namespace orvel::ui::level {

void UIMatch3::ReloadBackground(std::string_view address, std::function<void(platform::GameObject*)> loaded) {
    UIMatch3Impl& s = *m_Impl;
    // Without a loader nothing changes: the camera and input stay as they were, and `loaded` is
    // not called.
    if (s.m_BGLoader == nullptr) {
        platform::log::Error("[Match3] no background loader: {} is not shown", address);
        return;
    }
    platform::log::Info("[Match3] background switches to {}", address);
    s.m_BGLoader->ResetCallback();
    s.m_BGLoader->OnCompleted().AddListener([&s, loaded = std::move(loaded)](platform::GameObject* instance) {
        s.m_Background = instance;
        s.PutBackgroundOnItsLayer();
        if (loaded) {
            loaded(instance);
        }
        // Ends this listener's life, so a later load does not run `loaded` again. It has to stay
        // the last statement, because the captures belong to the listener being dropped.
        s.m_BGLoader->ResetCallback();
    });
    // The loader destroys the old background now; the new one is known once it has loaded.
    s.m_Background = nullptr;
    s.m_BGLoader->Load(address);
    // Nothing in this method turns the camera or the input back on; a caller that wants them after
    // the swap has to do so itself, for instance in `loaded`.
    s.SetActive(s.m_GameCamera, false);
    SetBoardInput(false);
}

void UIMatch3Impl::PutBackgroundOnItsLayer() const {
    struct Walk {
        static void Visit(platform::GameObject& object) {
            object.SetLayer(kBackgroundLayer);
            for (size_t i = 0; i < object.GetChildCount(); ++i) {
                Visit(*object.GetChild(i));
            }
        }
    };
    // Walks from the canvas and not from the loaded instance, so whatever else hangs under the
    // canvas gets the layer too. Running it again on the same tree does no harm.
    if (m_BGCanvas != nullptr) {
        Walk::Visit(*m_BGCanvas);
    }
}

void UIMatch3::SetBoardInput(bool enabled) {
    if (match3::view::ViewController* view = m_Impl->View()) {
        view->UpdateInput = enabled;
    }
}

bool UIMatch3::BoardInput() const {
    const match3::view::ViewController* view = m_Impl->View();
    return view != nullptr && view->UpdateInput;
}

platform::GameObject* UIMatch3::Background() const {
    return m_Impl->m_Background;
}

} // namespace orvel::ui::level
