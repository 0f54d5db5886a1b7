#pragma once
// Renders the game at 70 % of the device's screen size, re-applied whenever the platform may have reset the
// display (start-up, back from the background, around rewarded videos).
//
//   DynamicResolutionManager::Instance().SetScreen(&screen);   // the composition root: the renderer's screen
//   DynamicResolutionManager::Instance().Init();               // start-up step 1: records the screen size
//   DynamicResolutionManager::Instance().SetResolution();      // start-up step 3 and after each reset
//
// It logs "current resolution: ..." when what the screen reports differs from the last line it logged.
//
// The base is the size Init recorded, so applying it again never shrinks the picture further: a 1080 x 1920
// screen renders at 756 x 1344 every time. On a desktop the window keeps its size (the screen decides).

#include "shell/common/Singleton.h"

#include <string>

namespace orvel::shell {

// The display as the resolution manager changes it; the renderer's adapter implements it.
class IScreen {
public:
    enum class Orientation : int { Portrait = 1, PortraitUpsideDown = 2, LandscapeLeft = 3, LandscapeRight = 4 };
    enum class FullScreenMode : int {
        ExclusiveFullScreen = 0,
        FullScreenWindow = 1,
        MaximizedWindow = 2,
        Windowed = 3
    };

    virtual ~IScreen() = default;
    virtual int Width() const = 0;
    virtual int Height() const = 0;
    virtual void SetResolution(int width, int height, bool fullScreen) = 0;
    virtual void SetOrientation(Orientation orientation) = 0;
    virtual void SetFullScreenMode(FullScreenMode mode) = 0;
    // What the screen reports now ("756 x 1344").
    virtual std::string CurrentResolution() const = 0;
};

class DynamicResolutionManager : public Singleton<DynamicResolutionManager> {
public:
    struct Resolution {
        float width = 0;
        float height = 0;
    };

    // None: Init records 0 x 0 and SetResolution only logs.
    void SetScreen(IScreen* screen) {
        m_screen = screen;
        m_loggedResolution.clear();
    }
    void Init();
    void SetResolution();

    const Resolution& resolution() const { return m_resolution; }
    float scale() const { return m_scale; }
    // `size` x scale in single precision, rounded half to even.
    static int Scaled(float size, float scale);

private:
    friend class Singleton<DynamicResolutionManager>;
    DynamicResolutionManager() = default;

    IScreen* m_screen = nullptr;
    Resolution m_resolution;
    float m_scale = 0.7f;
    // The last "current resolution" logged: SetResolution logs only a change.
    std::string m_loggedResolution;
};

} // namespace orvel::shell
