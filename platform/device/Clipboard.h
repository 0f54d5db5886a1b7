#pragma once
// The system clipboard, write only.
//
//   device::Clipboard::SetText("12345678");   // what the copy buttons put there
//
// With a window open (SDL's video subsystem running) the text goes to SDL's clipboard; headless it is kept
// in a recording in place of the system's, which tests read. Main thread only.

#include <string>
#include <string_view>
#include <vector>

namespace orvel::platform::device {

class Clipboard {
public:
    // False when the system refused the text (logged); the recording always takes it.
    static bool SetText(std::string_view text);

    // --- headless ---
    // The texts written while no window ran, oldest first.
    static const std::vector<std::string>& Recorded();
    static void ClearRecorded();
};

} // namespace orvel::platform::device
