/*
 * Binds component names to C++ classes and their settable fields in the platform's
 * ComponentRegistry, where they can be looked up by string. RegisterShellComponents keeps no state
 * of its own and has to run before the first lookup of one of these names.
 */
#include "app/common/ShellComponents.h"

#include "app/sound/SoundTrigger.h"
#include "app/text/ArabicSupport.h"
#include "app/text/EnhanceRTLTMP.h"
#include "app/text/ForceUpdateRTL.h"
#include "app/text/OpenHyperlink.h"
#include "app/text/RTLText.h"
#include "app/time/FPSManager.h"
#include "platform/ui/prefab/ComponentRegistry.h"
#include "platform/ui/scene/Camera.h"

namespace orvel::app {

void RegisterShellComponents() {
    using platform::ui::ComponentRegistry;
    // The text a right-to-left text was given is set first (as "text" of its Text base), then its switch,
    // which fixes that text again.
    ComponentRegistry::Register<RTLText>("RTLText", "Text")
        .Property<bool>("forceFix", &RTLText::GetForceFix, [](RTLText& text, bool forceFix) {
            // Both calls run on each set, with no check for an unchanged value, so even setting
            // forceFix to the value it already has processes the text again.
            text.SetForceFix(forceFix);
            text.UpdateText();
        });
    ComponentRegistry::Register<EnhanceRTLTMP>("EnhanceRTLTMP", "Text");
    ComponentRegistry::Register<ArabicSupport>("ArabicSupport");
    ComponentRegistry::Register<ForceUpdateRTL>("ForceUpdateRTL");
    // The quoted field names are independent of the member names, so renaming a member must leave
    // the string as it is.
    ComponentRegistry::Register<OpenHyperlink>("OpenHyperlink")
        .Field("UseDefaultCanvasCamera", &OpenHyperlink::UseDefaultCanvasCamera)
        .Field("RayCastCamera", &OpenHyperlink::RayCastCamera);
    ComponentRegistry::Register<SoundTrigger>("SoundTrigger")
        .Field("soundName", &SoundTrigger::soundName)
        .Field("delay", &SoundTrigger::delay);
    ComponentRegistry::Register<FPSManager>("FPSManager").Field("refresh", &FPSManager::refresh);
}

} // namespace orvel::app
