/*
 * Registers the task map's component types in one pass and holds the small view helpers its
 * widgets use to fill labels, pictures and visibility. The helpers accept null, so a widget can
 * pass on a reference its asset does not list without checking it first.
 */
#include "meta/story/taskmap/TaskMapTypes.h"

#include "meta/story/pages/UITaskMapIcon.h"
#include "meta/story/taskmap/ChapterFinishPanels.h"
#include "meta/story/taskmap/ChapterScrollView.h"
#include "meta/story/taskmap/UIChapterCompletePlot.h"
#include "meta/story/taskmap/UIKxChapter.h"
#include "meta/story/taskmap/UIKxChapterCard.h"
#include "meta/story/taskmap/UIKxChapterItemWidget.h"
#include "meta/story/taskmap/UIReviewBuildResults.h"
#include "meta/story/taskmap/UITaskMap.h"
#include "meta/story/taskmap/UITaskMapCard.h"
#include "meta/story/tutorial/TutorialTypes.h"
#include "platform/core/GameObject.h"
#include "platform/l10n/LocalizedString.h"
#include "platform/ui/scene/UISystem.h"
#include "platform/ui/widgets/Image.h"
#include "platform/ui/widgets/Sprite.h"
#include "platform/ui/widgets/Text.h"
#include "ui/framework/PanelText.h"
#include "ui/framework/UIWidget.h"

namespace orvel::meta::story::taskmap {

void RegisterTaskMapTypes() {
    // The static's initializer runs on the first call only, so calling this again registers
    // nothing twice.
    static const bool registered = [] {
        UITaskMapIcon::RegisterType();     // the task map icon
        tutorial::RegisterTutorialTypes(); // the cards' tutorial buttons
        ChapterScrollView::RegisterType();
        UIKxChapterItemWidget::RegisterType();
        UIKxChapterCard::RegisterType();
        UIKxChapter::RegisterType();
        UITaskMapCard::RegisterType();
        UITaskMap::RegisterType();
        UIReviewBuildResults::RegisterType();
        UIChapterCompletePlot::RegisterType();
        UIChapterFinishPanel::RegisterType();
        UIChapterFinishToFaceBookPanel::RegisterType();
        return true;
    }();
    (void)registered;
}

namespace view {

// Tries the name as an object first, then as a component whose owning object is returned, so an
// asset may list either kind.
platform::GameObject* RefObject(ui::UIWidget& widget, std::string_view name) {
    if (auto* object = widget.GetUIRef<platform::GameObject>(name)) {
        return object;
    }
    auto* component = widget.GetUIRef<platform::Component>(name);
    return component != nullptr ? component->GetGameObject() : nullptr;
}

void SetKey(platform::ui::Text* label, std::string_view key) {
    if (label != nullptr) {
        label->SetLocalizedString(platform::l10n::LocalizedString("Match3", std::string(key)));
    }
}

void SetPicture(platform::ui::Image* image, std::string_view key) {
    if (image == nullptr) {
        return;
    }
    // Visibility follows the key on each call: an empty key hides the object but leaves its
    // sprite, and a later non-empty key shows it again.
    image->GetGameObject()->SetActive(!key.empty());
    if (!key.empty()) {
        // Through the game's sprite table, as a prefab's sprites resolve.
        platform::ui::UISystem* system = platform::ui::UISystem::Current();
        // Without a running UI system there is no table to resolve through, so the sprite is
        // created from the key itself.
        image->SetSprite(system != nullptr ? system->ResolveSprite(key)
                                           : platform::ui::Sprite::Create(std::string(key)));
    }
}

void SetActive(platform::GameObject* object, bool active) {
    ui::SetActive(object, active);
}

void SetActive(platform::Component* component, bool active) {
    if (component != nullptr) {
        ui::SetActive(component->GetGameObject(), active);
    }
}

void DestroyChildren(platform::GameObject* root) {
    // Counting upwards relies on Destroy leaving the child list intact until the frame's end. If
    // children left at once, three of them A, B, C would lose A, then C at index 1, and B would
    // remain.
    for (size_t i = 0; root != nullptr && i < root->GetChildCount(); ++i) {
        platform::Destroy(root->GetChild(i));
    }
}

} // namespace view

} // namespace orvel::meta::story::taskmap
