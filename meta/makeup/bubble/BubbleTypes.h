#pragma once
// Registers the component types of the task bubbles and the bubble-task screen.
//
//   RegisterBubbleTypes();                 // once, before "UI/UIBubble" or "UI_KxMetaPlayPanel" loads

namespace orvel::meta::makeup::bubble {

void RegisterBubbleTypes();

} // namespace orvel::meta::makeup::bubble
