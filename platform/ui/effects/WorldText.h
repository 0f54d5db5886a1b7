#pragma once
// Text in world units, drawn by a world camera among the sprites (a score popping up over the board, a
// label on a placeholder view).
//
//   auto* text = object->AddComponent<WorldText>();   // the object needs a Transform
//   text->SetText("+30");
//   text->SetFontSize(0.4f);                          // world units
//   text->SetSize({2.0f, 0.6f});                      // the box the text is aligned in, centred on the object

#include "platform/render/DrawList.h"
#include "platform/ui/scene/WorldRenderer.h"

#include <string>

namespace orvel::platform::ui {

class WorldText : public WorldRenderer {
public:
    const std::string& GetText() const { return m_text; }
    void SetText(std::string text) { m_text = std::move(text); }
    float GetFontSize() const { return m_fontSize; }
    void SetFontSize(float size) { m_fontSize = size; }
    Color GetColor() const { return m_color; }
    void SetColor(Color color) { m_color = color; }
    Vector2 GetSize() const { return m_size; }
    void SetSize(Vector2 size) { m_size = size; }
    render::HAlign GetHAlign() const { return m_hAlign; }
    void SetHAlign(render::HAlign align) { m_hAlign = align; }
    render::VAlign GetVAlign() const { return m_vAlign; }
    void SetVAlign(render::VAlign align) { m_vAlign = align; }
    bool GetWrap() const { return m_wrap; }
    void SetWrap(bool wrap) { m_wrap = wrap; }
    bool GetBold() const { return m_bold; }
    void SetBold(bool bold) { m_bold = bold; }

    void Draw(DrawContext& context) const override;
    Rect GetLocalBounds() const override { return {-m_size.x * 0.5f, -m_size.y * 0.5f, m_size.x, m_size.y}; }

private:
    std::string m_text;
    float m_fontSize = 0.3f;
    Color m_color = Color::White();
    Vector2 m_size{2.0f, 0.5f};
    render::HAlign m_hAlign = render::HAlign::Center;
    render::VAlign m_vAlign = render::VAlign::Middle;
    bool m_wrap = false;
    bool m_bold = false;
};

} // namespace orvel::platform::ui
