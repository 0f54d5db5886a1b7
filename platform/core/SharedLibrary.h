#pragma once
// A shared library opened when a road first needs it: for the libraries only some runs use (the audio
// device, the network), so that starting the program loads neither them nor everything they depend on.
//
//   SharedLibrary lib("libz.so.1");
//   auto crc = lib.Find<decltype(&::crc32)>("crc32");   // decltype only: naming ::crc32 would link it
//   if (!lib.Complete()) { /* one error line was logged per missing library or name */ }
//
// A library once opened stays loaded for the rest of the process (its code may still run on other
// threads, and the functions found in it stay valid). Any thread.

#include <string>

namespace orvel::platform {

class SharedLibrary {
public:
    // Opens `soname` (a file name the dynamic loader searches for, "libcurl.so.4").
    explicit SharedLibrary(std::string soname);

    bool IsOpen() const { return m_handle != nullptr; }
    // Opened, and every name asked for so far was found.
    bool Complete() const { return m_complete; }
    const std::string& Name() const { return m_soname; }

    // The function `name` of the library; null, with one error line, when it or the library is missing.
    template <class Function> Function Find(const char* name) {
        return reinterpret_cast<Function>(FindAddress(name));
    }

private:
    void* FindAddress(const char* name);

    std::string m_soname;
    void* m_handle = nullptr;
    bool m_complete = false;
};

} // namespace orvel::platform
