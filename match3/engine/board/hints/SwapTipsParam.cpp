// The hint builders of the swap-tips message: they ask the board's hint searches, which live with the board.
#include "match3/engine/board/chessboard/Chessboard.h"
#include "match3/engine/board/hints/PropTipsData.h"
#include "match3/engine/board/hints/SwapTipsData.h"
#include "match3/engine/core/interface/ActionParams.h"
#include "match3/engine/core/runtime/Context.h"

namespace orvel::match3 {

SwapTipsParam& SwapTipsParam::UpdateSwapTips(Context& context) {
    SwapTipsParam& param = GetUpdate(context);
    if (context.HasChessboard() && !context.GetChessboard().HasTutorial()) {
        context.GetChessboard().GetSwapTipsData().UpdateSwapTips(param.SwapTipPosesList);
    }
    return param;
}

SwapTipsParam& SwapTipsParam::UpdatePropTips(Context& context, const NeedPropTipsDataParam& request) {
    SwapTipsParam& param = GetUpdate(context);
    if (context.HasChessboard() && !context.GetChessboard().HasTutorial()) {
        context.GetChessboard().GetPropTipsData().UpdatePropTips(param.PropTips, request);
    }
    return param;
}

} // namespace orvel::match3
