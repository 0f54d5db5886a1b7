#include "platform/render/WindowInput.h"

#include <SDL.h>
#include <gtest/gtest.h>

#include <vector>

namespace orvel::platform::render {
namespace {

// A window of SDL's dummy video driver (no display needed) and its software renderer; events are pushed
// into SDL's queue as a window system would send them.
class WindowInputTest : public ::testing::Test {
protected:
    void SetUp() override {
        SDL_SetHint(SDL_HINT_VIDEODRIVER, "dummy");
        ASSERT_EQ(SDL_InitSubSystem(SDL_INIT_VIDEO), 0) << SDL_GetError();
        m_window = SDL_CreateWindow("input", 0, 0, 200, 100, SDL_WINDOW_HIDDEN);
        ASSERT_NE(m_window, nullptr) << SDL_GetError();
        m_renderer = SDL_CreateRenderer(m_window, -1, SDL_RENDERER_SOFTWARE);
        ASSERT_NE(m_renderer, nullptr) << SDL_GetError();
        SDL_PumpEvents();
        SDL_FlushEvents(SDL_FIRSTEVENT, SDL_LASTEVENT); // the window's own events at creation
    }
    void TearDown() override {
        if (m_renderer != nullptr) {
            SDL_DestroyRenderer(m_renderer);
        }
        if (m_window != nullptr) {
            SDL_DestroyWindow(m_window);
        }
        SDL_QuitSubSystem(SDL_INIT_VIDEO);
        SDL_ResetHint(SDL_HINT_VIDEODRIVER);
    }

    static void PushFinger(Uint32 type, SDL_FingerID finger, float x, float y) {
        SDL_Event e{};
        e.type = type;
        e.tfinger.fingerId = finger;
        e.tfinger.x = x;
        e.tfinger.y = y;
        SDL_PushEvent(&e);
    }
    static void PushWindow(SDL_WindowEventID event) {
        SDL_Event e{};
        e.type = SDL_WINDOWEVENT;
        e.window.event = event;
        SDL_PushEvent(&e);
    }
    static void PushMouseDown(Uint32 which, int x, int y) {
        SDL_Event e{};
        e.type = SDL_MOUSEBUTTONDOWN;
        e.button.which = which;
        e.button.button = SDL_BUTTON_LEFT;
        e.button.x = x;
        e.button.y = y;
        SDL_PushEvent(&e);
    }

    SDL_Window* m_window = nullptr;
    SDL_Renderer* m_renderer = nullptr;
    std::vector<InputEvent> m_events;
};

TEST_F(WindowInputTest, FingersTakeTheLowestFreePointerIdAndArePlacedOnTheDrawable) {
    WindowInput input(m_window, m_renderer);
    PushFinger(SDL_FINGERDOWN, 7, 0.5f, 0.25f);
    PushFinger(SDL_FINGERDOWN, 9, 0.1f, 0.1f);
    PushFinger(SDL_FINGERUP, 7, 0.5f, 0.25f);
    PushFinger(SDL_FINGERDOWN, 11, 1.0f, 1.0f);  // the lifted finger's id is free again
    PushFinger(SDL_FINGERMOTION, 5, 0.5f, 0.5f); // a touch that began before: dropped
    input.Poll(m_events, {400, 200});
    ASSERT_EQ(m_events.size(), 4u);
    EXPECT_EQ(m_events[0].type, InputEventType::PointerDown);
    EXPECT_EQ(m_events[0].pointerId, 0);
    EXPECT_FLOAT_EQ(m_events[0].x, 200.0f);
    EXPECT_FLOAT_EQ(m_events[0].y, 50.0f);
    EXPECT_EQ(m_events[1].pointerId, 1);
    EXPECT_EQ(m_events[2].type, InputEventType::PointerUp);
    EXPECT_EQ(m_events[2].pointerId, 0);
    EXPECT_EQ(m_events[3].pointerId, 0);
    EXPECT_FLOAT_EQ(m_events[3].x, 400.0f);

    // A second poll starts from an empty list; the fingers still down keep their ids.
    PushFinger(SDL_FINGERMOTION, 9, 0.2f, 0.2f);
    input.Poll(m_events, {400, 200});
    ASSERT_EQ(m_events.size(), 1u);
    EXPECT_EQ(m_events[0].type, InputEventType::PointerMove);
    EXPECT_EQ(m_events[0].pointerId, 1);
}

TEST_F(WindowInputTest, TouchesAfterAResizeArePlacedOnTheNewSize) {
    WindowInput input(m_window, m_renderer);
    PushFinger(SDL_FINGERDOWN, 1, 0.5f, 0.5f);
    input.Poll(m_events, {200, 100});
    SDL_SetWindowSize(m_window, 300, 150); // SDL queues the size change
    PushFinger(SDL_FINGERMOTION, 1, 0.5f, 0.5f);
    const WindowInput::Changes changes = input.Poll(m_events, {200, 100});
    EXPECT_TRUE(changes.resized);
    EXPECT_TRUE(changes.presentDue);
    ASSERT_EQ(m_events.size(), 1u);
    EXPECT_FLOAT_EQ(m_events[0].x, 150.0f);
    EXPECT_FLOAT_EQ(m_events[0].y, 75.0f);
}

TEST_F(WindowInputTest, AHiddenOrUnfocusedWindowDrawsAgainWhenShownFocusedOrPressed) {
    WindowInput input(m_window, m_renderer);
    EXPECT_TRUE(input.Draws());
    PushWindow(SDL_WINDOWEVENT_FOCUS_LOST);
    WindowInput::Changes changes = input.Poll(m_events, {200, 100});
    ASSERT_EQ(m_events.size(), 1u);
    EXPECT_EQ(m_events[0].type, InputEventType::Focus);
    EXPECT_FALSE(m_events[0].active);
    EXPECT_FALSE(input.Draws());
    EXPECT_FALSE(changes.drawsAgain);

    // A press in the unfocused window is the player using it.
    PushMouseDown(0, 10, 20);
    changes = input.Poll(m_events, {200, 100});
    ASSERT_EQ(m_events.size(), 1u);
    EXPECT_EQ(m_events[0].type, InputEventType::PointerDown);
    EXPECT_FLOAT_EQ(m_events[0].x, 10.0f);
    EXPECT_TRUE(input.Draws());
    EXPECT_TRUE(changes.drawsAgain);
    EXPECT_TRUE(changes.presentDue);

    // Hidden and shown again: the shown window presents anew; window events are not input.
    PushWindow(SDL_WINDOWEVENT_HIDDEN);
    changes = input.Poll(m_events, {200, 100});
    EXPECT_FALSE(input.Draws());
    PushWindow(SDL_WINDOWEVENT_SHOWN);
    changes = input.Poll(m_events, {200, 100});
    EXPECT_TRUE(m_events.empty());
    EXPECT_TRUE(input.Draws());
    EXPECT_TRUE(changes.drawsAgain);
}

TEST_F(WindowInputTest, MouseEventsMadeOfTouchesAreDroppedAndNoWindowPollsNothing) {
    WindowInput input(m_window, m_renderer);
    PushMouseDown(SDL_TOUCH_MOUSEID, 5, 5);
    PushWindow(SDL_WINDOWEVENT_EXPOSED);
    const WindowInput::Changes changes = input.Poll(m_events, {200, 100});
    EXPECT_TRUE(m_events.empty());
    EXPECT_TRUE(changes.presentDue);
    EXPECT_FALSE(changes.drawsAgain);

    // Without a window the events stay queued for whoever owns them.
    PushMouseDown(0, 5, 5);
    m_events.resize(3);
    WindowInput headless(nullptr, nullptr);
    headless.Poll(m_events, {200, 100});
    EXPECT_TRUE(m_events.empty());
    input.Poll(m_events, {200, 100});
    EXPECT_EQ(m_events.size(), 1u);
}

} // namespace
} // namespace orvel::platform::render
