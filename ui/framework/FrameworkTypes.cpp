/*
 * Registers the framework's components, loaders, prompts, loading overlays and effects in one
 * pass. The pass is the initializer of a function-local static, so the language itself keeps it to
 * one run and no separate flag has to be checked. A further type joins by adding its call to the
 * list.
 */
#include "ui/framework/FrameworkTypes.h"

#include "ui/framework/UIBase.h"
#include "ui/framework/UIReference.h"
#include "ui/framework/UIStateMachineBehaviour.h"
#include "ui/framework/UIWidget.h"
#include "ui/framework/ViewComponents.h"
#include "ui/framework/blur/BlurTypes.h"
#include "ui/framework/canvas/UICanvasData.h"
#include "ui/framework/effects/EffectTypes.h"
#include "ui/framework/loaders/AvatarLoader.h"
#include "ui/framework/loaders/PrefabLoader.h"
#include "ui/framework/loaders/SpineLoader.h"
#include "ui/framework/loaders/SpriteLoader.h"
#include "ui/framework/loaders/Texture2DLoader.h"
#include "ui/framework/loading/NetworkLoading.h"
#include "ui/framework/loading/NetworkLoadingHiddenUI.h"
#include "ui/framework/loading/UIKxLoading.h"
#include "ui/framework/prompts/CommonPromptPanel.h"
#include "ui/framework/prompts/CommonPromptWithScrollPanel.h"
#include "ui/framework/prompts/UIKxMakeSurePanel.h"
#include "ui/framework/prompts/UIOfflinePanel.h"
#include "ui/framework/prompts/UIShowTip.h"

namespace orvel::ui {

void RegisterFrameworkTypes() {
    // The lambda's returned true exists just to give the static a value. If a registration throws,
    // the static stays uninitialized and the next call starts the whole list again from the top,
    // repeating those that had succeeded.
    static const bool registered = [] {
        UIWidget::RegisterType();
        UIBase::RegisterType();
        UIStateMachineBehaviour::RegisterType();
        RegisterViewComponents();
        UIReference::RegisterType();
        UICanvasData::RegisterType();
        PrefabLoader::RegisterType();
        SpriteLoader::RegisterType();
        Texture2DLoader::RegisterType();
        SpineLoader::RegisterType();
        AvatarLoader::RegisterType();
        UIKxMakeSurePanel::RegisterType();
        UIOfflinePanel::RegisterType();
        UIShowTip::RegisterType();
        NetworkLoading::RegisterType();
        NetworkLoadingHiddenUI::RegisterType();
        UIKxLoading::RegisterType();
        CommonPromptPanel::RegisterType();
        CommonPromptWithScrollPanel::RegisterType();
        RegisterBlurTypes();
        RegisterEffectTypes();
        return true;
    }();
    (void)registered;
}

} // namespace orvel::ui
