/*
 * Opens a library on construction and looks up names in it; a failure of either kind is logged and
 * leaves the object incomplete.
 */
#include "platform/core/SharedLibrary.h"

#include "platform/core/Log.h"

#include <dlfcn.h>

#include <utility>

namespace orvel::platform {

SharedLibrary::SharedLibrary(std::string soname) : m_soname(std::move(soname)) {
    // RTLD_NOW makes unresolved functions fail here, not at their first call.
    m_handle = dlopen(m_soname.c_str(), RTLD_NOW | RTLD_LOCAL);
    if (m_handle == nullptr) {
        const char* why = dlerror();
        log::Error("[SharedLibrary] cannot open {}: {}", m_soname, why != nullptr ? why : "unknown error");
        return;
    }
    m_complete = true;
}

void* SharedLibrary::FindAddress(const char* name) {
    if (m_handle == nullptr) {
        return nullptr;
    }
    // Clears any older error, so the one read below belongs to this lookup.
    dlerror();
    void* address = dlsym(m_handle, name);
    if (address == nullptr) {
        const char* why = dlerror();
        log::Error("[SharedLibrary] {} has no {}: {}", m_soname, name, why != nullptr ? why : "null address");
        m_complete = false;
    }
    return address;
}

} // namespace orvel::platform
