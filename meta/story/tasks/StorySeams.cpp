/*
 * Makes a set of seams callable without null checks by putting do-nothing objects in the empty
 * places, while installed seams are kept.
 */
#include "meta/story/tasks/StorySeams.h"

#include "platform/core/Log.h"

namespace orvel::meta::story::tasks {

namespace {

// One stand-in for every seam: it logs once that the story has no such layer.
template <class Seam> Seam* StandIn(Seam* seam, const char* name) {
    if (seam != nullptr) {
        return seam;
    }
    // Both statics exist once per Seam type, so later calls share the object and stay silent after
    // the first log.
    static Seam empty;
    static bool logged = false;
    if (!logged) {
        logged = true;
        platform::log::Info("[Story] no {} installed: its calls do nothing", name);
    }
    return &empty;
}

} // namespace

StorySeams StorySeams::Filled() const {
    StorySeams filled = *this;
    filled.analytics = StandIn(analytics, "story analytics");
    filled.rooms = StandIn(rooms, "room layer");
    filled.metaPlay = StandIn(metaPlay, "meta play screen");
    filled.makeUp = StandIn(makeUp, "make-up play panel");
    filled.limitedRoom = StandIn(limitedRoom, "limited room screen");
    filled.screens = StandIn(screens, "story screens");
    filled.plots = StandIn(plots, "plot presenter");
    // A caller can still assign an empty function, and calling that would throw
    // std::bad_function_call.
    if (!filled.limitMakeUpRunning) {
        filled.limitMakeUpRunning = [] { return false; };
    }
    return filled;
}

} // namespace orvel::meta::story::tasks
