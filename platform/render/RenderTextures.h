#pragma once
// Pictures drawn at run time, kept by name: a camera's target texture, a blurred screen, a frozen copy. The
// name is also the renderer's name for the picture, so a RawImage (or a sprite) of that name shows it as
// last applied.
//
//   std::shared_ptr<Texture2D> picture = RenderTextures::Acquire("UIBlurSource", 540, 960);
//   ... write picture->EditPixels() ...
//   picture->Apply();                                  // shown from this frame's draw on
//   rawImage->SetTexture("UIBlurSource");
//   RenderTextures::Release("UIBlurSource");           // when its owner goes
//
// A released picture lives on while someone still holds it (a RawImage given the pointer), but the name
// no longer finds it. Main thread only.

#include "platform/render/Texture2D.h"

#include <cstddef>
#include <memory>
#include <string_view>

namespace orvel::platform::render {

class RenderTextures {
public:
    // The picture of that name, or null.
    static std::shared_ptr<Texture2D> Get(std::string_view name);
    // The picture of that name at width x height (sizes below 1 count as 1): the existing one when it has
    // that size (its pixels kept), else the existing one resized to transparent black, else a new one
    // (bilinear, no mip chain). Null for an empty name.
    static std::shared_ptr<Texture2D> Acquire(std::string_view name, int width, int height);
    // Forgets the name; unknown names are ignored.
    static void Release(std::string_view name);
    static size_t Count();
};

} // namespace orvel::platform::render
