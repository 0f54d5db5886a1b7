#pragma once
// The small state machine shared by the board's flow and every cell's fall cycle. States are plain ints (the
// values of the owner's EState) that the container maps to state objects; a value without an object is a
// state that runs nothing on entry or exit.

#include <cstdint>

namespace orvel::match3 {

class IState {
public:
    virtual void OnEnter() = 0;
    virtual void OnExit() = 0;

protected:
    ~IState() = default;
};

class IStateContainer {
public:
    // The object of a state value, or null when the value has none.
    virtual IState* GetState(int32_t state) = 0;

protected:
    ~IStateContainer() = default;
};

class StateMachine {
public:
    explicit StateMachine(IStateContainer& container) : m_Container(container) {}

    int32_t GetState() const { return m_CurrentState; }

    // Leaves the current state (when it is above 0) and enters the new one; entering the current state again
    // runs both its exit and its entry.
    void EnterState(int32_t state) {
        if (m_CurrentState > 0) {
            if (IState* current = m_Container.GetState(m_CurrentState)) {
                current->OnExit();
            }
        }
        m_CurrentState = state;
        if (IState* next = m_Container.GetState(state)) {
            next->OnEnter();
        }
    }

    // The same with the owner's own calls in place of the container's lookups: exit(current) and enter(state),
    // where the container would find an object for the value (for an owner that knows its states' types).
    template <class Exit, class Enter> void EnterState(int32_t state, Exit exit, Enter enter) {
        if (m_CurrentState > 0) {
            exit(m_CurrentState);
        }
        m_CurrentState = state;
        enter(state);
    }

private:
    IStateContainer& m_Container;
    int32_t m_CurrentState = 0;
};

} // namespace orvel::match3
