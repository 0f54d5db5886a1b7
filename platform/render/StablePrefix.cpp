#include "platform/render/StablePrefix.h"

#include <algorithm>
#include <span>

namespace orvel::platform::render {

namespace {

// The command without the places of its data in its list's buffers.
DrawCommand WithoutRanges(const DrawCommand& command) {
    DrawCommand bare = command;
    bare.name = {};
    bare.label = {};
    bare.effectMask = {};
    bare.vertices = {};
    bare.indices = {};
    return bare;
}

template <typename T> bool SameSpan(std::span<const T> a, std::span<const T> b) {
    return std::equal(a.begin(), a.end(), b.begin(), b.end());
}

// How a command changes the nesting of clips and layers. A new command type that opens or closes a bracket
// belongs here too: a kept picture must end outside every bracket.
int DepthChange(DrawCommandType type) {
    switch (type) {
    case DrawCommandType::FillRect:
    case DrawCommandType::Sprite:
    case DrawCommandType::Text:
    case DrawCommandType::Mesh:
        return 0;
    case DrawCommandType::PushClip:
    case DrawCommandType::BeginLayer:
    case DrawCommandType::BeginMask:
        return 1;
    case DrawCommandType::PopClip:
    case DrawCommandType::EndLayer:
        return -1;
    }
    return 0;
}

} // namespace

bool StablePrefix::SameCommand(const DrawList& a, const DrawCommand& ca, const DrawList& b, const DrawCommand& cb) {
    // A mask's shapes are not compared: a kept picture ends before the first mask.
    if (ca.type == DrawCommandType::BeginMask || cb.type == DrawCommandType::BeginMask) {
        return false;
    }
    return WithoutRanges(ca) == WithoutRanges(cb) && a.Chars(ca.name) == b.Chars(cb.name) &&
           a.Chars(ca.label) == b.Chars(cb.label) && a.Chars(ca.effectMask) == b.Chars(cb.effectMask) &&
           SameSpan(a.Vertices(ca.vertices), b.Vertices(cb.vertices)) &&
           SameSpan(a.Indices(ca.indices), b.Indices(cb.indices));
}

size_t StablePrefix::Compare(const DrawList& list, bool inputsChanged) const {
    if (!m_remembered || inputsChanged) {
        return 0;
    }
    const std::span<const DrawCommand> now = list.Commands();
    const std::span<const DrawCommand> before = m_previous.Commands();
    const size_t common = std::min(now.size(), before.size());
    size_t stable = 0;
    int depth = 0;
    for (size_t i = 0; i < common && SameCommand(list, now[i], m_previous, before[i]); ++i) {
        depth += DepthChange(now[i].type);
        if (depth < 0) {
            break; // a stray pop: the renderer's own clean-up, not something to keep
        }
        if (depth == 0) {
            stable = i + 1;
        }
    }
    return stable;
}

void StablePrefix::Remember(const DrawList& list) {
    m_previous = list;
    m_remembered = true;
}

void StablePrefix::Forget() {
    m_previous.Clear();
    m_remembered = false;
}

} // namespace orvel::platform::render
