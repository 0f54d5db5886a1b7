#pragma once
// The story runner's bubble views made from their asset ("UI/UIBubble" or a task's own bubble) under a
// root, through the catalog: each view is the UIBubble of the made object, held weakly, so a view whose
// object went with its screen does nothing.
//
//   BubbleViews views(catalog);
//   BubbleTask task(layout, {.views = &views});
//   co_await task.Play(root, cost, 0, text, 0, "");
//
// An address the catalog does not list, or an asset without a UIBubble, makes no view (one log line; the
// bubble task then passes the bubble over). Main thread only.

#include "meta/story/runner/BubbleTask.h"

namespace orvel::platform::assets {
class AssetCatalog;
}

namespace orvel::meta::makeup::bubble {

class UIBubble;

class BubbleViews final : public story::runner::IBubbleViews {
public:
    // Null: the installed services' catalog at each creation.
    explicit BubbleViews(platform::assets::AssetCatalog* catalog = nullptr) : m_catalog(catalog) {}

    platform::Task<std::shared_ptr<story::runner::IBubbleView>> Create(std::string_view address,
                                                                       platform::GameObject* root) override;

    // The bubble behind a view made here; null for any other view or a bubble that is gone.
    static UIBubble* BubbleOf(const story::runner::IBubbleView* view);

private:
    platform::Task<std::shared_ptr<story::runner::IBubbleView>> Make(std::string address, platform::GameObject* root);

    platform::assets::AssetCatalog* m_catalog;
};

} // namespace orvel::meta::makeup::bubble
