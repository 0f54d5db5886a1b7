/*
 * Turns a type's runtime name into readable text, from which the singletons name the objects they
 * create.
 */
#include "shell/common/MonoSingleton.h"

#include <cxxabi.h>

#include <cstdlib>
#include <memory>

namespace orvel::shell::detail {

std::string QualifiedTypeName(const std::type_info& type) {
    int status = 0;
    // The demangler allocates its result with malloc, so it must be released with free, not
    // delete.
    std::unique_ptr<char, decltype(&std::free)> demangled(abi::__cxa_demangle(type.name(), nullptr, nullptr, &status),
                                                          &std::free);
    // Falls back to the raw type name when demangling fails.
    return status == 0 && demangled ? std::string(demangled.get()) : std::string(type.name());
}

std::string BareTypeName(const std::type_info& type) {
    const std::string full = QualifiedTypeName(type);
    // The last "::" at template depth 0: "ns::Box<ns::Item>" is "Box<ns::Item>".
    size_t start = 0;
    int depth = 0;
    for (size_t i = 0; i + 1 < full.size(); ++i) {
        if (full[i] == '<') {
            ++depth;
        } else if (full[i] == '>') {
            --depth;
        } else if (depth == 0 && full[i] == ':' && full[i + 1] == ':') {
            // Overwritten at each match, so the last one wins; with none, the whole name is
            // returned.
            start = i + 2;
        }
    }
    return full.substr(start);
}

} // namespace orvel::shell::detail
