#pragma once
// Finds how many leading commands of a frame's draw list repeat the previous frame's, so that the picture
// they make can be kept from one frame to the next instead of drawn again:
//
//   StablePrefix prefix;
//   const size_t same = prefix.Compare(list, inputsChanged);  // leading commands equal to last frame's
//   ... draw ...
//   prefix.Remember(list);                                    // the next Compare's previous frame
//
// Commands are equal when every field but their buffer ranges is, and the strings, vertices and indices
// they name are too. The count only ends where no clip or layer is open, so the commands after it draw
// from a clean state. Remember copies the list into buffers that keep their capacity: no allocation per
// frame once warmed.

#include "platform/render/DrawList.h"

#include <cstddef>

namespace orvel::platform::render {

class StablePrefix {
public:
    // Leading commands of `list` equal to the remembered list's; 0 when nothing is remembered or when
    // `inputsChanged` (something they draw from, such as an image, changed since).
    size_t Compare(const DrawList& list, bool inputsChanged) const;
    void Remember(const DrawList& list);
    void Forget();

    // Whether two commands, each read from its own list, draw the same.
    static bool SameCommand(const DrawList& a, const DrawCommand& ca, const DrawList& b, const DrawCommand& cb);

private:
    DrawList m_previous;
    bool m_remembered = false;
};

} // namespace orvel::platform::render
