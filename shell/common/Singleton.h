#pragma once
// Base of the program's plain single instances (the version check, the rewarded-ad manager, haptics, ...):
//
//   class HapticsManager : public Singleton<HapticsManager> { ... };
//   HapticsManager::Instance().Play(...);
//
// The instance is made with T's parameterless constructor on the first call and lives until the process ends.
// Main thread only by convention; the first construction itself is safe from any thread.

namespace orvel::shell {

template <class T> class Singleton {
public:
    static T& Instance() {
        static T instance;
        return instance;
    }

protected:
    Singleton() = default;
    ~Singleton() = default;
    Singleton(const Singleton&) = delete;
    Singleton& operator=(const Singleton&) = delete;
};

} // namespace orvel::shell
