#pragma once
// Whether a stream is a person's terminal, and whether it may carry colours.
//
//   if (ColoursOn(stderr)) ...   // a terminal, and the NO_COLOR variable is unset or empty
//
// Colours are for a person at a terminal: a pipe, a file or a log reader gets plain text.

#include <cstdio>

namespace orvel::platform {

bool IsTerminal(std::FILE* stream);

// A terminal, and no NO_COLOR in the environment (any non-empty value turns colours off).
bool ColoursOn(std::FILE* stream);

} // namespace orvel::platform
