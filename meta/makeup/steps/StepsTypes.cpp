/*
 * Hands the registration to each step class's own RegisterType, so this list holds no prefab names
 * and only decides which classes take part and in what order.
 */
#include "meta/makeup/steps/StepsTypes.h"

#include "meta/makeup/steps/MakeUpBase.h"
#include "meta/makeup/steps/MakeUpDiy.h"
#include "meta/makeup/steps/MakeUpTouchBoard.h"
#include "meta/makeup/steps/ScratchCard.h"
#include "meta/makeup/steps/TaskMakeUpTool.h"

namespace orvel::meta::makeup::steps {

void RegisterStepsTypes() {
    MakeUpBase::RegisterType();
    MakeUpDiy::RegisterType();
    ScratchCard::RegisterType();
    MakeUpTouchBoard::RegisterType();
    TaskMakeUpTool::RegisterType();
}

} // namespace orvel::meta::makeup::steps
