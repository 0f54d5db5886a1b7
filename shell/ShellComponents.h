#pragma once
// Registers the shell's scene components for prefabs (RTLText, EnhanceRTLTMP, ArabicSupport, ForceUpdateRTL,
// OpenHyperlink, SoundTrigger, FPSManager), so a prefab can name them with their settings and a cloned
// template keeps them. Call once at start-up, before prefabs are built; calling again changes nothing.

namespace orvel::shell {

void RegisterShellComponents();

} // namespace orvel::shell
