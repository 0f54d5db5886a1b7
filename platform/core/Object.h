#pragma once
// Base of everything that lives in the scene (GameObject, Component). It gives each object an identity that
// ObjectRef can test after the object is gone, and the deferred Destroy.
//
// Objects are owned by the scene tree (a GameObject owns its components and children; the Scene owns the
// roots). Everyone else holds raw pointers for the current call only, or ObjectRef across frames.
// Main thread only.

#include <cstdint>

namespace orvel::platform {

class Scene;
template <class T> class ObjectRef;

class Object {
public:
    Object(const Object&) = delete;
    Object& operator=(const Object&) = delete;
    virtual ~Object();

    // True from the Destroy call until the object is gone (it still works in between).
    bool IsDestroyPending() const { return m_destroyPending; }

protected:
    Object();
    virtual Scene& OwningScene() const = 0;

private:
    // From here on ObjectRefs to this object read null (the scene calls it before freeing a subtree).
    void ReleaseIdentity();

    friend void Destroy(Object* object, double delaySeconds);
    friend class Scene;
    template <class T> friend class ObjectRef;

    uint32_t m_slot = 0;
    uint32_t m_generation = 0;
    bool m_destroyPending = false;
};

// Destroys a GameObject (with its children and components) or a single Component at the end of the current
// frame, after LateUpdate; with a delay, at the end of the first frame at which that many seconds of scaled
// time have passed. OnDisable and OnDestroy run then, not now. Null and repeated calls are ignored.
void Destroy(Object* object, double delaySeconds = 0.0);

namespace detail {
// Identity table behind ObjectRef: slot -> (object, generation). A slot's generation changes when its object
// dies, so stale references read null even after the slot is reused.
Object* LookUpObject(uint32_t slot, uint32_t generation);
} // namespace detail

} // namespace orvel::platform
