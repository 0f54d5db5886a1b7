/*
 * Maps each message kind to the factory and name of its handler in two arrays with the kind as
 * index. Instance fills the table once, on first use, and hands it out as const, so registration
 * ends there.
 */
#include "match3/view/core/ViewActionRegistry.h"

#include "platform/core/Log.h"

namespace orvel::match3::view {

void ViewActionTable::Register(EActionType kind, Factory factory, const char* name) {
    const auto index = static_cast<size_t>(kind);
    if (index >= ActionTypeCount) {
        platform::log::Error("[Match3View] handler {} names no message kind ({})", name, static_cast<int>(kind));
        return;
    }
    if (m_Factories[index] != nullptr) {
        platform::log::Error("[Match3View] message kind {} has two handlers: {} replaces {}", static_cast<int>(kind),
                             name, m_Names[index]);
    }
    // The later registration wins after the error above. Only the name's pointer is stored, so the
    // string must outlive the table, as the macro's literal does.
    m_Factories[index] = factory;
    m_Names[index] = name;
}

ViewActionTable::Factory ViewActionTable::Get(EActionType kind) const {
    const auto index = static_cast<size_t>(kind);
    return index < ActionTypeCount ? m_Factories[index] : nullptr;
}

const char* ViewActionTable::Name(EActionType kind) const {
    const auto index = static_cast<size_t>(kind);
    return index < ActionTypeCount && m_Names[index] != nullptr ? m_Names[index] : "";
}

const ViewActionTable& ViewActionTable::Instance() {
    static const ViewActionTable table = [] {
        ViewActionTable built;
        RegisterViewActions(built);
        return built;
    }();
    return table;
}

} // namespace orvel::match3::view
