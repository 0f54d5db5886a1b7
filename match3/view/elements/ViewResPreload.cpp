/*
 * Registers the preload component with the prefab system, so that its two text lists can be read
 * from JSON and copied between instances.
 */
#include "match3/view/elements/ViewResPreload.h"

#include "match3/view/views/ViewJson.h"
#include "platform/ui/prefab/ComponentRegistry.h"

namespace orvel::match3::view {

using platform::ui::Json;
using platform::ui::PropertyContext;

void RegisterViewResPreloadType() {
    // Each list is a custom property with a reader and a copy step of its own; a list added to the
    // component needs both.
    platform::ui::ComponentRegistry::Register<ViewResPreload>("ViewResPreload")
        .Custom("m_Views",
                [](ViewResPreload& c, const Json& j, PropertyContext& ctx) { return ReadTextList(j, c.m_Views, ctx); })
        .Copy([](const ViewResPreload& from, ViewResPreload& to) { to.m_Views = from.m_Views; })
        .Custom("m_Effects", [](ViewResPreload& c, const Json& j,
                                PropertyContext& ctx) { return ReadTextList(j, c.m_Effects, ctx); })
        .Copy([](const ViewResPreload& from, ViewResPreload& to) { to.m_Effects = from.m_Effects; });
}

} // namespace orvel::match3::view
