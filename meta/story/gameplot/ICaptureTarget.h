#pragma once
// Something that can be photographed by the plot photo rig: it places a copy of what it wants in the
// picture under the rig's mountRoot (UIKxGamePlotCameraScreenshot::GenerateScreenshot).
//
//   struct ShareCard : ICaptureTarget {
//       void SetupCapture(UIKxGamePlotCameraScreenshot& rig) override { Instantiate(card, rig.mountRoot.Get()); }
//   };

namespace orvel::meta::story::gameplot {

class UIKxGamePlotCameraScreenshot;

class ICaptureTarget {
public:
    virtual ~ICaptureTarget() = default;
    virtual void SetupCapture(UIKxGamePlotCameraScreenshot& captureTool) = 0;
};

} // namespace orvel::meta::story::gameplot
