#pragma once
// Registers the component types of the make-up play panels and their phase items.
//
//   steps::RegisterStepsTypes();         // the face rig's steps, once
//   RegisterPlayTypes();                 // before "UI_KxMetaMakeUpPlayPanel" loads (the bubbles with it)

namespace orvel::meta::makeup::play {

void RegisterPlayTypes();

} // namespace orvel::meta::makeup::play
