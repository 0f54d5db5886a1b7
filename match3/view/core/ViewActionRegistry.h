#pragma once
// The board view's message handlers by message kind. Each handler lives in its own source file and
// registers itself there; the controller builds one instance of every registered handler per level.
//
//   // match3/view/actions/ViewChipBirthAction.cpp, inside namespace orvel::match3::view:
//   ORVEL_VIEW_ACTION(EActionType::ChipBirth, ViewChipBirthAction)
//
// The line must start at the beginning of a line of a .cpp file of this library (the build collects the
// registrations from those lines), and the class must be constructible from a `ViewController&`. One
// handler per kind: a second registration of a kind replaces the first, with an error line. A kind
// without a handler is logged once per level and its messages are skipped; match actions without a
// registered handler go straight to the level screen.

#include "match3/engine/core/interface/ActionParam.h"

#include <array>
#include <functional>
#include <memory>

namespace orvel::match3 {
class IViewAction;
}

namespace orvel::match3::view {

class ViewController;

// Every kind of EActionType has a slot, None and SpawnDiamondEffect included.
inline constexpr size_t ActionTypeCount = static_cast<size_t>(EActionType::SpawnDiamondEffect) + 1;

class ViewActionTable {
public:
    using Factory = std::unique_ptr<IViewAction> (*)(ViewController& controller);

    void Register(EActionType kind, Factory factory, const char* name);
    Factory Get(EActionType kind) const;
    const char* Name(EActionType kind) const;

    // The table of every handler this library registers, built on first use.
    static const ViewActionTable& Instance();

private:
    std::array<Factory, ActionTypeCount> m_Factories{};
    std::array<const char*, ActionTypeCount> m_Names{};
};

// Generated: calls every registration of the library's sources.
void RegisterViewActions(ViewActionTable& table);

} // namespace orvel::match3::view

#define ORVEL_VIEW_ACTION(kind, Class)                                                                                 \
    void OrvelRegisterViewAction_##Class(ViewActionTable& table) {                                                     \
        table.Register(                                                                                                \
            kind,                                                                                                      \
            [](ViewController& controller) -> std::unique_ptr<IViewAction> {                                           \
                return std::make_unique<Class>(controller);                                                            \
            },                                                                                                         \
            #Class);                                                                                                   \
    }
