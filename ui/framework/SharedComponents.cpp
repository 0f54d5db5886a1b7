/*
 * Ties component types to the text names under which prefabs refer to them, field by field.
 * RegisterSharedComponents is the one entry point: some types register themselves through their
 * own RegisterType or a group function, the others are described here with the registry's builder.
 * Simple members go through Field, icon members through EnumField with the kMainIcons table, and
 * vectors through ListField, which pairs ReadList with WriteList. The three types with list fields
 * described here also set a Copy function that assigns those vectors one by one.
 */
#include "ui/framework/SharedComponents.h"

#include "platform/ui/animation/Animation.h"
#include "platform/ui/layout/LayoutGroup.h"
#include "platform/ui/layout/RectTransform.h"
#include "platform/ui/prefab/ComponentRegistry.h"
#include "platform/ui/widgets/Button.h"
#include "platform/ui/widgets/Image.h"
#include "platform/ui/widgets/Text.h"
#include "ui/framework/anim/HapticTrigger.h"
#include "ui/framework/anim/UIAnimationBase.h"
#include "ui/framework/anim/UIAnimationEvent.h"
#include "ui/framework/anim/UIButtonSound.h"
#include "ui/framework/anim/UICountDownWidget.h"
#include "ui/framework/anim/UIFantastic.h"
#include "ui/framework/anim/UIFlyAnimation.h"
#include "ui/framework/anim/UIFlySpineAnimation.h"
#include "ui/framework/anim/UnlockViewWidget.h"
#include "ui/framework/counters/AnimateNumberTextWidget.h"
#include "ui/framework/counters/UIHUDWidget.h"
#include "ui/framework/fly/FlyEffects.h"
#include "ui/framework/fly/FlyManager.h"
#include "ui/framework/fly/FlyTarget.h"
#include "ui/framework/loaders/SpriteLoader.h"
#include "ui/framework/reddot/RedDot.h"
#include "ui/framework/reddot/RedDotItem.h"
#include "ui/framework/tooltip/Tooltip.h"
#include "ui/framework/tooltip/TooltipManager.h"
#include "ui/framework/tooltip/TooltipTrigger.h"
#include "ui/framework/widgets/DetailImage.h"
#include "ui/framework/widgets/EditorAids.h"
#include "ui/framework/widgets/ExpandableUIController.h"
#include "ui/framework/widgets/ItemSimpleView.h"
#include "ui/framework/widgets/PressScale.h"
#include "ui/framework/widgets/SmallWidgets.h"
#include "ui/framework/widgets/ThemeIconWidget.h"
#include "ui/framework/widgets/UIButtonTool.h"
#include "ui/framework/widgets/UIPropWidet.h"
#include "ui/framework/widgets/UISpriteList.h"
#include "ui/framework/widgets/UITaskIndicator.h"
#include "ui/framework/widgets/UITransition.h"

#include <string>
#include <vector>

namespace orvel::ui {

namespace {

using platform::ui::ComponentRegistry;
using platform::ui::Json;
using platform::ui::PropertyContext;

// Icon names as prefabs spell them, with their bit values. Each single icon has its own bit, so
// values can be combined: Diamond and Star together are 1 + 16 = 17. "All" is 65535, the sum of
// the sixteen bits from Diamond (1) to Pegeant (32768); LuckyCharm, PurpleMoney and StarCoin start
// at 65536 and so lie outside it. The texts are lookup keys, so "Pegeant" has to stay spelled as
// the data has it.
const std::vector<std::pair<std::string, int64_t>> kMainIcons = {{"None", 0},
                                                                 {"Diamond", 1},
                                                                 {"Life", 2},
                                                                 {"Setting", 4},
                                                                 {"Play", 8},
                                                                 {"Star", 16},
                                                                 {"Task", 32},
                                                                 {"Chapter", 64},
                                                                 {"Mail", 128},
                                                                 {"Collect", 256},
                                                                 {"LimitedRoomMoney", 512},
                                                                 {"Player", 1024},
                                                                 {"Live", 2048},
                                                                 {"MakeUpMoney", 4096},
                                                                 {"TopLeft", 8192},
                                                                 {"Glamroom", 16384},
                                                                 {"Pegeant", 32768},
                                                                 {"All", 65535},
                                                                 {"LuckyCharm", 65536},
                                                                 {"PurpleMoney", 131072},
                                                                 {"StarCoin", 262144}};

// A JSON list of T (numbers or texts) into `out`.
template <class T> bool ReadList(std::vector<T>& out, const Json& json, PropertyContext& ctx) {
    // A single value is not taken as a list of one: anything but an array is reported through ctx
    // and leaves `out` as it was.
    if (!json.is_array()) {
        ctx.Error("expected a list");
        return false;
    }
    // Collected in a local first, so that a bad item halfway leaves the component's list
    // untouched. With [1, 2, "x"] for a number list the function fails at the third item and `out`
    // still holds its former content, not 1 and 2.
    std::vector<T> values;
    for (const Json& item : json) {
        // Chosen at compile time, because the cast in the number branch would not compile for
        // std::string.
        if constexpr (std::is_same_v<T, std::string>) {
            if (!item.is_string()) {
                ctx.Error("expected a list of texts");
                return false;
            }
            values.push_back(item.get<std::string>());
        } else {
            // This branch serves both integer and enum element types. The number is read as 64
            // bits and cast to T, the reverse of what WriteList does for enums.
            if (!item.is_number_integer()) {
                ctx.Error("expected a list of whole numbers");
                return false;
            }
            values.push_back(static_cast<T>(item.get<int64_t>()));
        }
    }
    // Replaces the old list rather than adding to it, so an empty JSON list clears the field.
    out = std::move(values);
    return true;
}

// The counterpart of ReadList: what it writes has the form that ReadList accepts. An empty vector
// gives an empty array rather than null, which ReadList would refuse.
template <class T> Json WriteList(const std::vector<T>& values) {
    Json out = Json::array();
    for (const T& v : values) {
        // A scoped enum has no implicit conversion to a number, so enums are written as their
        // numeric value; ReadList expects whole numbers for them, not names.
        if constexpr (std::is_enum_v<T>) {
            out.push_back(static_cast<int64_t>(v));
        } else {
            out.push_back(v);
        }
    }
    return out;
}

// A list field of a component, read from and written to prefabs and copied with it.
template <class C, class T>
void ListField(platform::ui::ComponentTypeBuilder<C>& builder, std::string name, std::vector<T> C::*member) {
    // The member pointer is captured by value because the builder may run these functions after
    // ListField has returned. The reader passes ReadList's result on, so a malformed list counts
    // as a failed field.
    builder.Custom(
        std::move(name),
        [member](C& c, const Json& json, PropertyContext& ctx) { return ReadList(c.*member, json, ctx); },
        [member](const C& c) { return WriteList(c.*member); });
}

} // namespace

// The quoted names are the keys that prefab data is matched against, so renaming a C++ member is
// harmless to the data while changing its quoted name is not. A second text given to Register
// names the base type, whose fields then apply as well.
void RegisterSharedComponents() {
    using R = ComponentRegistry;

    // --- animation components ---
    UIButtonSound::RegisterType();
    HapticTrigger::RegisterType();
    UIAnimationEvent::RegisterType();
    UnlockViewWidget::RegisterType();
    UIFantastic::RegisterType();

    // --- reusable widgets ---
    RegisterSmallWidgets();
    RegisterEditorAids();
    RegisterExpandableUI();
    DetailImage::RegisterType();
    // The types from here on that have no RegisterType of their own are described in place, so a
    // new prefab field on one of them needs a line here too.
    R::Register<ThemeIconWidget>("ThemeIconWidget").Field("suitId", &ThemeIconWidget::suitId);

    // --- fly effects ---
    R::Register<FlyManager>("FlyManager")
        .Field("flyDiamondEffect", &FlyManager::flyDiamondEffect)
        .Field("hitEffect", &FlyManager::hitEffect);
    R::Register<FlyTarget>("FlyTarget").Field("id", &FlyTarget::id);
    R::Register<FlyDiamondEffect>("FlyDiamondEffect").Field("anim", &FlyDiamondEffect::anim);
    // Has no prefab fields; it is registered so that the type can be found by its name.
    R::Register<FlyItem>("FlyItem");
    // The key "m_EndTransfrom" repeats the member's spelling; both the key and the prefabs have to
    // agree on it.
    R::Register<UIFlyAnimation>("UIFlyAnimation")
        .Field("m_Percent", &UIFlyAnimation::m_Percent)
        .Field("m_TargetPosition", &UIFlyAnimation::m_TargetPosition)
        .Field("TargetIsRelative", &UIFlyAnimation::TargetIsRelative)
        .Field("m_ControlPoint1", &UIFlyAnimation::m_ControlPoint1)
        .Field("m_ControlPoint2", &UIFlyAnimation::m_ControlPoint2)
        .Field("m_EndTransfrom", &UIFlyAnimation::m_EndTransfrom)
        .EnumField("m_MainIcon", &UIFlyAnimation::m_MainIcon, kMainIcons);

    // --- timed animations ---
    R::Register<UIAnimationBase>("UIAnimationBase").Field("m_Duration", &UIAnimationBase::m_Duration);
    // Adds no field of its own. It names UIAnimationBase as its base, which is registered just
    // before it, and takes m_Duration from there.
    R::Register<UITextNumberAnimation>("UITextNumberAnimation", "UIAnimationBase");
    // Uses the same icon table as UIFlyAnimation and UIHUDWidget, so an entry added to kMainIcons
    // becomes valid in all three.
    R::Register<UIDirtyNumberAnimation>("UIDirtyNumberAnimation", "UIAnimationBase")
        .EnumField("m_DirtyType", &UIDirtyNumberAnimation::m_DirtyType, kMainIcons);
    // Held in a variable because ListField is a free function that takes the builder by reference
    // and cannot stand in a chain of Field calls.
    auto scrub = R::Register<UIFlySpineAnimation>("UIFlySpineAnimation");
    scrub.Field("m_Percent", &UIFlySpineAnimation::m_Percent);
    ListField(scrub, "m_Animations", &UIFlySpineAnimation::m_Animations);
    // Names the one list field of this type; m_Percent is a plain Field and is not repeated here.
    scrub.Copy([](const UIFlySpineAnimation& from, UIFlySpineAnimation& to) { to.m_Animations = from.m_Animations; });
    R::Register<UICountDownWidget>("UICountDownWidget").Field("m_Text", &UICountDownWidget::m_Text);

    // --- counters ---
    R::Register<UIHUDWidget>("UIHUDWidget")
        .Field("autoHide", &UIHUDWidget::autoHide)
        .Field("Text", &UIHUDWidget::Text)
        .EnumField("Icon", &UIHUDWidget::Icon, kMainIcons)
        .Field("itemID", &UIHUDWidget::itemID)
        .Field("animText", &UIHUDWidget::animText)
        .Field("button", &UIHUDWidget::button)
        .Field("plus", &UIHUDWidget::plus);

    // --- red dots ---
    R::Register<RedDotSystem::RedDot>("RedDot")
        .Field("activity", &RedDotSystem::RedDot::activity)
        .Field("OpenReminder", &RedDotSystem::RedDot::OpenReminder)
        .Field("EndReminder", &RedDotSystem::RedDot::EndReminder)
        .Field("RewardReminder", &RedDotSystem::RedDot::RewardReminder)
        .Field("RewardReminderCount", &RedDotSystem::RedDot::RewardReminderCount)
        .Field("commonReward", &RedDotSystem::RedDot::commonReward);
    auto item = R::Register<RedDot::RedDotItem>("RedDotItem");
    item.Field("Go_RedDot", &RedDot::RedDotItem::Go_RedDot);
    ListField(item, "redDotTypes", &RedDot::RedDotItem::redDotTypes);
    ListField(item, "redDotId", &RedDot::RedDotItem::redDotId);
    // Both lists are assigned together. A list field added above with ListField needs its line
    // here as well.
    item.Copy([](const RedDot::RedDotItem& from, RedDot::RedDotItem& to) {
        to.redDotTypes = from.redDotTypes;
        to.redDotId = from.redDotId;
    });

    // --- tooltips ---
    R::Register<Tooltip>("Tooltip")
        .Field("titleText", &Tooltip::titleText)
        .Field("scRect", &Tooltip::scRect)
        .Field("detailRoot", &Tooltip::detailRoot)
        .Field("showRoot", &Tooltip::showRoot)
        .Field("rewardItem", &Tooltip::rewardItem)
        .Field("rewardRoot", &Tooltip::rewardRoot)
        .Field("closeBtn", &Tooltip::closeBtn)
        .Field("layout", &Tooltip::layout)
        .Field("tipOffset", &Tooltip::tipOffset);
    R::Register<TooltipManager>("TooltipManager").Field("defaultTooltip", &TooltipManager::defaultTooltip);
    auto trigger = R::Register<TooltipTrigger>("TooltipTrigger");
    // The plain fields can be chained on the stored builder; the two lists follow as separate
    // calls.
    trigger.Field("tooltip", &TooltipTrigger::tooltip)
        .Field("Root", &TooltipTrigger::Root)
        .Field("LimitW", &TooltipTrigger::LimitW)
        .Field("OffsetW", &TooltipTrigger::OffsetW)
        .Field("OffsetH", &TooltipTrigger::OffsetH)
        .Field("Scale", &TooltipTrigger::Scale)
        .Field("ConstraintCount", &TooltipTrigger::ConstraintCount)
        .Field("Title", &TooltipTrigger::Title)
        .Field("Width", &TooltipTrigger::Width)
        .Field("Height", &TooltipTrigger::Height);
    ListField(trigger, "Rewards", &TooltipTrigger::Rewards);
    ListField(trigger, "Nums", &TooltipTrigger::Nums);
    // Assigning replaces the target's lists completely, so entries the target held before do not
    // survive next to the copied ones.
    trigger.Copy([](const TooltipTrigger& from, TooltipTrigger& to) {
        to.Rewards = from.Rewards;
        to.Nums = from.Nums;
    });

    // --- item views and small components ---
    R::Register<UIPropWidet>("UIPropWidet", "UIWidget");
    R::Register<ItemSimpleView>("ItemSimpleView")
        .Field("icon", &ItemSimpleView::icon)
        .Field("text", &ItemSimpleView::text);
    R::Register<UIButtonTool>("UIButtonTool").Field("delayTime", &UIButtonTool::delayTime);
    R::Register<PressScale>("PressScale")
        .Field("scaleDown", &PressScale::scaleDown)
        .Field("duration", &PressScale::duration);
    // Its base is "UIBase", so the sound and canvas fields described by UIBase::RegisterType
    // belong to it too.
    R::Register<UITransition>("UITransition", "UIBase");
    UISpriteList::RegisterType();
    UITaskIndicator::RegisterType();
    UITaskRedpointListener::RegisterType();
}

} // namespace orvel::ui
