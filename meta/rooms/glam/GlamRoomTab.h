#pragma once
// The glam room's tabs: a catalogue tab (one make-up phase) or a sub-type tab (one section of the item list).
// A plain tab of the glam room's own with the operations the activity catalogue's tabs offer.
//
//   tab->SetData(phase, [this](GlamRoomTab& t) { OnSelectCatalog(t); }, i);   // a catalogue tab
//   tab->SetDataInGlamroom(subType, [this](GlamRoomTab& t) { OnSelectSubType(t); }, i);
//   tab->SetHeight(812.0f / count);
//
// A tap reports the tab to its callback; OnSelect shows the selected mark. Registered in prefabs as
// "GlamRoomTab" (label, selectMark, button). Main thread only.

#include "meta/rooms/glam/ISelectable.h"
#include "platform/core/Component.h"
#include "platform/core/ObjectRef.h"

#include "PBKxTask.pb.h"

#include <cstdint>
#include <functional>
#include <string_view>

namespace orvel::platform::ui {
class Button;
class Text;
} // namespace orvel::platform::ui

namespace orvel::meta::rooms::glam {

class GlamRoomTab : public platform::Component, public ISelectable {
public:
    enum class Style { Normal = 0, First = 1, Last = 2 };
    using SelectCallback = std::function<void(GlamRoomTab& tab)>;
    static constexpr std::string_view kClassName = "GlamRoomTab";
    static constexpr int32_t kSuitCatalogId = 9;

    static void RegisterType();

    void SetData(const ::Orvel::Match3::Config::PBKxMakeUpPhase& phase, SelectCallback onSelect, int index);
    void SetDataInGlamroom(int32_t subType, SelectCallback onSelect, int index);
    void SetFirstView() { m_style = Style::First; }
    void SetNormalView() { m_style = Style::Normal; }
    void SetLastView() { m_style = Style::Last; }
    void SetHeight(float height);
    void OnSelect(bool selected) override;
    bool IsSuitCatalog() const { return MakeUpType.id() == kSuitCatalogId; }

    Style GetStyle() const { return m_style; }
    bool Selected() const { return m_selected; }
    int Index() const { return m_index; }
    int32_t SubType() const { return m_subType; }

    ::Orvel::Match3::Config::PBKxMakeUpPhase MakeUpType;

    platform::ObjectRef<platform::ui::Text> label;
    platform::ObjectRef<platform::GameObject> selectMark;
    platform::ObjectRef<platform::ui::Button> button;

protected:
    void Awake() override;

private:
    SelectCallback m_onSelect;
    Style m_style = Style::Normal;
    bool m_selected = false;
    int m_index = 0;
    int32_t m_subType = 0;
};

} // namespace orvel::meta::rooms::glam
