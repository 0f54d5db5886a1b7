/*
 * Tells the component registry how to create the framework's view components and which prefab
 * properties fill them. Simple members are bound straight to a property name, while animation
 * sequences and touch effect schemas need their own JSON readers and copy steps. Those readers
 * report bad data through the property context and return failure. One entry point registers the
 * types here and then calls the other groups' registration functions.
 */
#include "ui/framework/ViewComponents.h"

#include "platform/core/Log.h"
#include "platform/ui/animation/Skeleton.h"
#include "platform/ui/prefab/ComponentRegistry.h"
#include "platform/ui/scene/Camera.h"
#include "platform/ui/widgets/Text.h"
#include "ui/framework/SharedComponents.h"
#include "ui/framework/counters/AnimateNumberTextWidget.h"
#include "ui/framework/counters/AnimatedNumber.h"
#include "ui/framework/demo/UITestViews.h"
#include "ui/framework/demo/UITestWidgets.h"
#include "ui/framework/reward/CommonRewardPopPanel.h"
#include "ui/framework/skeleton/ManualUpdateSkeletonAnimation.h"
#include "ui/framework/skeleton/SequenceAnimation.h"
#include "ui/framework/skeleton/SpineSmartAnimation.h"
#include "ui/framework/touch/InputEffectController.h"
#include "ui/framework/touch/InputEffectProfile.h"
#include "ui/framework/views/GiftPackPageView.h"
#include "ui/framework/views/PageScrollview.h"
#include "ui/framework/views/PageView.h"
#include "ui/framework/views/UICircleScrollView.h"

namespace orvel::ui {

namespace {

using platform::ui::ComponentRegistry;
using platform::ui::Json;
using platform::ui::PropertyContext;

// Reads into a local list and hands it over only when every entry has passed, so a bad third entry
// leaves `out` as it was, without the first two.
bool ReadSequence(std::vector<SequenceAnimationData>& out, const Json& json, PropertyContext& ctx) {
    if (!json.is_array()) {
        ctx.Error("expected a list of { \"animation\", \"loop\", \"duration\" }");
        return false;
    }
    std::vector<SequenceAnimationData> entries;
    for (const Json& item : json) {
        if (!item.is_object() || !item.contains("animation") || !item["animation"].is_string()) {
            ctx.Error("an entry needs an \"animation\" name");
            return false;
        }
        SequenceAnimationData entry;
        entry.animation = item["animation"].get<std::string>();
        // Only the animation name is required. An entry with nothing else plays without looping
        // and has a duration of 0.
        entry.loop = item.value("loop", false);
        entry.duration = item.value("duration", 0.0f);
        entries.push_back(std::move(entry));
    }
    out = std::move(entries);
    return true;
}

// The counterpart of ReadSequence: it writes the same three keys, so its output can be read back.
// Loop and duration are written even at their defaults.
Json WriteSequence(const std::vector<SequenceAnimationData>& entries) {
    Json out = Json::array();
    for (const SequenceAnimationData& entry : entries) {
        out.push_back({{"animation", entry.animation}, {"loop", entry.loop}, {"duration", entry.duration}});
    }
    return out;
}

// Returns null after reporting the parser's message. The loader lambda holds the context by
// reference, which is valid because it is passed for this one FromJson call.
std::shared_ptr<InputEffectSchema> ReadSchema(const Json& json, PropertyContext& ctx) {
    std::string error;
    auto schema = InputEffectSchema::FromJson(
        json, [&ctx](std::string_view address) { return ctx.LoadAsset(address); }, error);
    if (!schema) {
        ctx.Error(error);
    }
    return schema;
}

// A schema is shared data: a copied component names the same one.
template <class T> void RegisterSchemaHolder(platform::ui::ComponentTypeBuilder<T> builder) {
    builder
        .Custom("schema",
                [](T& holder, const Json& json, PropertyContext& ctx) {
                    // The old schema is replaced even when reading fails, leaving the holder with
                    // null; the return value reports that as a failed property.
                    holder.schema = ReadSchema(json, ctx);
                    return holder.schema != nullptr;
                })
        .Copy([](const T& from, T& to) { to.schema = from.schema; });
}

} // namespace

// The quoted names are the keys prefabs are written with, so they must keep their spelling, odd or
// not, even if the C++ member is renamed.
void RegisterViewComponents() {
    using R = ComponentRegistry;

    // --- recycling and paged views ---
    R::Register<CircleRollItemBase>("CircleRollItem");
    R::Register<UICircleScrollViewBase>("UICircleScrollView")
        .Field("ItemWidth", &UICircleScrollViewBase::ItemWidth)
        .Field("ItemHeight", &UICircleScrollViewBase::ItemHeight)
        .Field("SpaceX", &UICircleScrollViewBase::SpaceX)
        .Field("SpaceY", &UICircleScrollViewBase::SpaceY)
        .Field("ItemPrefab", &UICircleScrollViewBase::ItemPrefab);
    R::Register<PageView>("PageView").Field("m_Speed", &PageView::m_Speed);
    // Adds no fields of its own here; the second name ties it to the PageView entry registered
    // just before, so keep the two in this order.
    R::Register<GiftPackPageView>("GiftPackPageView", "PageView");
    R::Register<PageScrollview>("PageScrollview")
        .Field("movetime", &PageScrollview::movetime)
        .Field("isAutoScrol", &PageScrollview::isAutoScrol)
        .Field("AutoTime", &PageScrollview::AutoTime)
        .EnumField("scroltype", &PageScrollview::scroltype, {{"HorizontalType", 0}, {"VerticalType", 1}})
        .UIRefs("Pages", &PageScrollview::Pages);

    // --- skeleton players ---
    R::Register<SequenceAnimation>("SequenceAnimation")
        .Custom(
            "SequenceAnimationDatas",
            [](SequenceAnimation& s, const Json& json, PropertyContext& ctx) {
                // The custom property needs three parts: this reader, a writer, and a copy step
                // for duplicated components.
                return ReadSequence(s.SequenceAnimationDatas, json, ctx);
            },
            [](const SequenceAnimation& s) { return WriteSequence(s.SequenceAnimationDatas); })
        .Copy([](const SequenceAnimation& from, SequenceAnimation& to) {
            // Copies the list by value, so the two components can change their sequences
            // separately, unlike the schema holders, which share one object.
            to.SequenceAnimationDatas = from.SequenceAnimationDatas;
        });
    R::Register<SpineSmartAnimation>("SpineSmartAnimation");
    R::Register<ManualUpdateSkeletonAnimation>("ManualUpdateSkeletonAnimation")
        .Field("skeletonAnimation", &ManualUpdateSkeletonAnimation::skeletonAnimation)
        .Field("timeInterval", &ManualUpdateSkeletonAnimation::timeInterval);

    // --- touch effects ---
    auto controller = R::Register<InputEffectController>("InputEffectController");
    // The builder is kept in a variable because the camera field belongs to the controller alone,
    // while the schema property is added by the helper shared with InputEffectProfile.
    controller.Field("uiCamera", &InputEffectController::uiCamera);
    RegisterSchemaHolder(controller);
    RegisterSchemaHolder(R::Register<InputEffectProfile>("InputEffectProfile"));

    // --- number counters ---
    R::Register<AnimateNumberTextWidget>("AnimateNumberTextWidget")
        .Field("lable", &AnimateNumberTextWidget::lable)
        .Field("duration", &AnimateNumberTextWidget::duration)
        .Field("start", &AnimateNumberTextWidget::start)
        .Field("end", &AnimateNumberTextWidget::end);
    R::Register<AnimatedNumber>("AnimatedNumber")
        .Field("numberText", &AnimatedNumber::numberText)
        .Field("animationTime", &AnimatedNumber::animationTime);

    // --- fly effects, red dots, animation components, tooltips, item cells and small components ---
    RegisterSharedComponents();

    // --- the reward pop-up, its item view and collect effects ---
    CommonRewardPopPanel::RegisterType();

    // --- the views demo ---
    UITestViews::RegisterTypes();
    UITestWidgets::RegisterTypes();
}

} // namespace orvel::ui
