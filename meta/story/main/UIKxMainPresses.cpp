// The presses of the main screen's feature entries.
#include "meta/story/main/UIKxMain.h"

namespace orvel::meta::story {

void UIKxMain::WireEntryPresses() {}

} // namespace orvel::meta::story
