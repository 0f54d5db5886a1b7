/*
 * Turns a bubble asset into a view that the story runner can drive. Create hands over to a
 * coroutine that finds the asset in the catalog, instantiates it, checks the result and wraps its
 * UIBubble in a BubbleView. The view forwards each call to that bubble through a weak reference
 * and destroys the bubble's object when the view itself ends.
 */
#include "meta/makeup/bubble/BubbleViews.h"

#include "meta/makeup/bubble/BubbleServices.h"
#include "meta/makeup/bubble/UIBubble.h"
#include "meta/makeup/bubble/UIBubbleDragItem.h"
#include "platform/assets/AssetCatalog.h"
#include "platform/core/GameObject.h"
#include "platform/core/Log.h"

namespace orvel::meta::makeup::bubble {

namespace log = platform::log;
namespace runner = story::runner;

namespace {

class BubbleView final : public runner::IBubbleView {
public:
    explicit BubbleView(UIBubble& bubble) : m_bubble(&bubble) {}
    // The bubble's object goes with its view: a screen that plays its next task drops the old bubbles.
    ~BubbleView() override {
        if (UIBubble* bubble = m_bubble.Get()) {
            platform::Destroy(bubble->GetGameObject());
        }
    }
    // A copy would destroy the shared object at the end of its own life, so a view cannot be
    // copied.
    BubbleView(const BubbleView&) = delete;
    BubbleView& operator=(const BubbleView&) = delete;

    void Init(const runner::BubbleTaskData& data, int32_t cost, int32_t itemId, std::string_view desc,
              int32_t makeUpKind) override {
        UIBubble* bubble = m_bubble.Get();
        if (bubble == nullptr) {
            return;
        }
        bubble->Init(data, cost, itemId, desc);
        // A make-up bubble opens ready for its drag.
        if (makeUpKind != 0) {
            // This has to follow Init, which sets the task, the price and the completion flag that
            // the opening tests.
            bubble->OnClickBubble();
        }
    }
    void SetConfirmHandler(std::function<void(int32_t price)> onConfirm) override {
        if (UIBubble* bubble = m_bubble.Get()) {
            bubble->onConfirm.AddListener(std::move(onConfirm));
        }
    }
    void SetVisible(bool visible) override {
        if (UIBubble* bubble = m_bubble.Get()) {
            bubble->GetGameObject()->SetActive(visible);
        }
    }
    void SetSounds(const runner::BubbleSounds& sounds) override {
        UIBubble* bubble = m_bubble.Get();
        if (bubble == nullptr) {
            return;
        }
        bubble->onClickSound = sounds.click;
        bubble->confirmSfx = sounds.confirm;
        if (UIBubbleDragItem* drag = bubble->DragItem()) {
            drag->_onDragStartSfx = sounds.dragStart;
            drag->_onDragEndSfx = sounds.dragEnd;
            drag->_onCompleteSfx = sounds.complete;
        }
    }
    void SetStartPlayHandler(std::function<void()> onStartPlay) override {
        if (UIBubble* bubble = m_bubble.Get()) {
            // The event passes the bubble, which the runner's handler does not take, so the lambda
            // drops it. The handler must not be empty, as calling an empty std::function throws.
            bubble->onStartPlay.AddListener([onStartPlay = std::move(onStartPlay)](UIBubble*) { onStartPlay(); });
        }
    }

    UIBubble* Bubble() const { return m_bubble.Get(); }

private:
    platform::ObjectRef<UIBubble> m_bubble;
};

} // namespace

platform::Task<std::shared_ptr<runner::IBubbleView>> BubbleViews::Create(std::string_view address,
                                                                         platform::GameObject* root) {
    // The address is copied into the coroutine's own parameter, because the caller's string_view
    // may be dangling by the time the coroutine resumes.
    return Make(std::string(address), root);
}

platform::Task<std::shared_ptr<runner::IBubbleView>> BubbleViews::Make(std::string address,
                                                                       platform::GameObject* root) {
    // A catalog given to the constructor wins; otherwise the services are asked at each call, so a
    // later installation is picked up.
    platform::assets::AssetCatalog* catalog = m_catalog != nullptr ? m_catalog : BubbleServices::Current().catalog;
    if (catalog == nullptr || catalog->Find(address) == nullptr) {
        log::Warning("[Bubble] no bubble asset {}", address);
        co_return nullptr;
    }
    // The root can be destroyed during the wait below, so it is watched weakly and tested again
    // afterwards.
    const platform::ObjectRef<platform::GameObject> parent(root);
    platform::assets::InstantiateHandle handle = catalog->InstantiateAsync(address, root);
    co_await handle;
    platform::GameObject* made = handle.Result().Get();
    if (made == nullptr) {
        log::Warning("[Bubble] the bubble {} could not be made", address);
        co_return nullptr;
    }
    auto* bubble = made->GetComponent<UIBubble>();
    // A null root means that no parent was asked for; only a root that was given and has since
    // gone counts as lost.
    if (bubble == nullptr || (root != nullptr && parent.Get() == nullptr)) {
        log::Warning("[Bubble] {} is not a bubble, or its screen went", address);
        platform::Destroy(made);
        co_return nullptr;
    }
    co_return std::make_shared<BubbleView>(*bubble);
}

// The cast gives null for a null view as well as for another implementation of the interface.
UIBubble* BubbleViews::BubbleOf(const runner::IBubbleView* view) {
    const auto* made = dynamic_cast<const BubbleView*>(view);
    return made != nullptr ? made->Bubble() : nullptr;
}

} // namespace orvel::meta::makeup::bubble
