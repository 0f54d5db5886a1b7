/*
 * Fills the component registry through a chain of calls. Each one ties a name used in prefabs to a
 * C++ type, may name a base, and then lists the members a prefab can set. The strings are the
 * contract with prefab data, so a renamed C++ member must keep its string. Members are bound by
 * pointer, except forceFix, whose setter also has to refresh the text.
 */
#include "shell/ShellComponents.h"

#include "platform/ui/prefab/ComponentRegistry.h"
#include "platform/ui/scene/Camera.h"
#include "shell/sound/SoundTrigger.h"
#include "shell/text/ArabicSupport.h"
#include "shell/text/EnhanceRTLTMP.h"
#include "shell/text/ForceUpdateRTL.h"
#include "shell/text/OpenHyperlink.h"
#include "shell/text/RTLText.h"
#include "shell/time/FPSManager.h"

namespace orvel::shell {

void RegisterShellComponents() {
    using platform::ui::ComponentRegistry;
    // The text a right-to-left text was given is set first (as "text" of its Text base), then its switch,
    // which fixes that text again.
    ComponentRegistry::Register<RTLText>("RTLText", "Text")
        .Property<bool>("forceFix", &RTLText::GetForceFix, [](RTLText& text, bool forceFix) {
            text.SetForceFix(forceFix);
            text.UpdateText();
        });
    // Builds on "Text" as RTLText does, but adds no settings; the registrations below name no
    // base.
    ComponentRegistry::Register<EnhanceRTLTMP>("EnhanceRTLTMP", "Text");
    ComponentRegistry::Register<ArabicSupport>("ArabicSupport");
    ComponentRegistry::Register<ForceUpdateRTL>("ForceUpdateRTL");
    ComponentRegistry::Register<OpenHyperlink>("OpenHyperlink")
        .Field("UseDefaultCanvasCamera", &OpenHyperlink::UseDefaultCanvasCamera)
        .Field("RayCastCamera", &OpenHyperlink::RayCastCamera);
    ComponentRegistry::Register<SoundTrigger>("SoundTrigger")
        .Field("soundName", &SoundTrigger::soundName)
        .Field("delay", &SoundTrigger::delay);
    ComponentRegistry::Register<FPSManager>("FPSManager").Field("refresh", &FPSManager::refresh);
}

} // namespace orvel::shell
