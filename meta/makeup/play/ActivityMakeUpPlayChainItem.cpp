/*
 * Shows one phase row and derives its state by comparing the row's id with the current phase id.
 * SetData stores the row and passes on to RefreshStatus, which picks the state, and RefreshUI
 * applies it to the parts that are set. Finish bypasses the comparison.
 */
#include "meta/makeup/play/ActivityMakeUpPlayChainItem.h"

#include "platform/core/GameObject.h"
#include "platform/ui/animation/Animation.h"
#include "platform/ui/prefab/ComponentRegistry.h"
#include "platform/ui/widgets/Image.h"
#include "platform/ui/widgets/Text.h"
#include "ui/framework/loaders/SpriteLoader.h"

#include <string>

namespace orvel::meta::makeup::play {

namespace pui = platform::ui;

void ActivityMakeUpPlayChainItem::RegisterType() {
    // The strings are the field names prefabs refer to, so renaming a member must leave its string
    // alone.
    pui::ComponentRegistry::Register<ActivityMakeUpPlayChainItem>("ActivityMakeUpPlayChainItem")
        .Field("loader", &ActivityMakeUpPlayChainItem::loader)
        .Field("img", &ActivityMakeUpPlayChainItem::img)
        .Field("itemName", &ActivityMakeUpPlayChainItem::itemName)
        .Field("bgobj", &ActivityMakeUpPlayChainItem::bgobj)
        .Field("finishObj", &ActivityMakeUpPlayChainItem::finishObj)
        .Field("anima", &ActivityMakeUpPlayChainItem::anima);
}

void ActivityMakeUpPlayChainItem::SetData(const cfg::PBKxMakeUpPhase& phase, int32_t current) {
    if (ui::SpriteLoader* picture = loader.Get()) {
        picture->Load(std::string(kIconFolder) + phase.phaseicon());
    }
    if (pui::Text* name = itemName.Get()) {
        name->SetText(phase.name());
    }
    // Must be stored before RefreshStatus, which compares against config.id().
    config = phase;
    stage = current;
    RefreshStatus(current);
}

void ActivityMakeUpPlayChainItem::RefreshStatus(int32_t current) {
    stage = current;
    // Relies on phase ids rising along the chain. For a row with id 3, current 2 gives unFinish, 3
    // gives runing and 5 gives finish.
    if (current < config.id()) {
        RefreshUI(StageStatus::unFinish);
    } else if (current == config.id()) {
        RefreshUI(StageStatus::runing);
    } else {
        RefreshUI(StageStatus::finish);
    }
}

void ActivityMakeUpPlayChainItem::RefreshUI(StageStatus status) {
    // Without an object m_status keeps its earlier value as well.
    if (GetGameObject() == nullptr) {
        return;
    }
    m_status = status;
    if (platform::GameObject* mark = finishObj.Get()) {
        mark->SetActive(status == StageStatus::finish);
    }
    pui::Color color = pui::Color::White();
    // The picture is tinted with the same colour as the name; white stands in if the text cannot
    // be parsed.
    if (!pui::Color::TryParseHex(status == StageStatus::runing ? kRunningColor : kOtherColor, color)) {
        color = pui::Color::White();
    }
    if (pui::Text* name = itemName.Get()) {
        name->SetColor(color);
    }
    if (pui::Image* picture = img.Get()) {
        picture->SetColor(color);
    }
    if (platform::GameObject* highlight = bgobj.Get()) {
        highlight->SetActive(status == StageStatus::runing);
    }
}

void ActivityMakeUpPlayChainItem::Finish() {
    // Leaves `stage` and `config` untouched, so a later RefreshStatus works the state out from the
    // ids again and can undo the finished look.
    RefreshUI(StageStatus::finish);
    if (pui::Animation* animation = anima.Get()) {
        animation->Play(kFinishAnimation);
    }
}

} // namespace orvel::meta::makeup::play
