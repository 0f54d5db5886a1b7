#pragma once
// The clips and layers of a draw list open at a command, counted as the renderer takes them: a close
// without its open is ignored.
//
//   DrawBrackets open;
//   for (const DrawCommand& command : list.Commands()) {
//       open.Step(command);
//       if (open.None()) { /* a command outside every clip and layer */ }
//   }

#include "platform/render/DrawList.h"

namespace orvel::platform::render {

struct DrawBrackets {
    int clips = 0;
    int layers = 0;

    void Step(const DrawCommand& command) {
        switch (command.type) {
        case DrawCommandType::PushClip:
            ++clips;
            break;
        case DrawCommandType::PopClip:
            clips -= clips > 0 ? 1 : 0;
            break;
        case DrawCommandType::BeginLayer:
        case DrawCommandType::BeginMask:
            ++layers;
            break;
        case DrawCommandType::EndLayer:
            layers -= layers > 0 ? 1 : 0;
            break;
        default:
            break;
        }
    }
    bool None() const { return clips == 0 && layers == 0; }
};

} // namespace orvel::platform::render
