#pragma once
// The attribution wrapper over the attribution recorder. Once-only events are kept in a store the game
// hands in (the local save's list of sent tokens); a token is recorded after it was tracked, so a track
// that throws is tried again next time.
//
//   AdjustSDK& adjust = SDK::Register<AdjustSDK>(recorder, AdjustEventStore{.has = ..., .save = ...});
//   SDK::SendAdjustEvent(token, /*onlyFirst=*/true);

#include "platform/services/AttributionRecorder.h"
#include "sdk/core/SDKInterfaces.h"

#include <functional>

namespace orvel::sdk {

struct AdjustEventStore {
    // Whether the token (or, for a cumulative-spend token, its event name) was already sent once.
    std::function<bool(std::string_view token)> has;
    std::function<void(std::string_view token)> save;
};

class AdjustSDK : public ISDKWrapper, public IAdjust {
public:
    AdjustSDK(platform::services::AttributionRecorder& recorder, AdjustEventStore store)
        : m_recorder(recorder), m_store(std::move(store)) {}

    ESDKType Type() const override { return ESDKType::Adjust; }

    std::optional<std::string> adjust_id() const override { return m_recorder.DeviceId("adjust_id"); }
    std::optional<std::string> idfa() const override { return m_recorder.DeviceId("idfa"); }
    std::optional<std::string> idfv() const override { return m_recorder.DeviceId("idfv"); }
    std::optional<std::string> oaid() const override { return m_recorder.DeviceId("oaid"); }
    std::optional<std::string> msa_oaid() const override { return m_recorder.DeviceId("msa_oaid"); }
    std::optional<std::string> android_id() const override { return m_recorder.DeviceId("android_id"); }
    std::optional<std::string> advertising_id() const override { return m_recorder.DeviceId("advertising_id"); }
    std::optional<std::string> imei() const override { return m_recorder.DeviceId("imei"); }
    std::optional<std::string> sdk_version() const override { return m_recorder.DeviceId("sdk_version"); }
    std::optional<std::string> GetOAID() const { return oaid(); }
    std::optional<std::string> GetMSAOAID() const { return msa_oaid(); }

    bool SendEvent(std::string_view token, bool onlyFirst) override;
    bool SendRevenueEvent(std::string_view token, float amount, std::string_view currency,
                          std::string_view orderId) override;

private:
    platform::services::AttributionRecorder& m_recorder;
    AdjustEventStore m_store;
};

} // namespace orvel::sdk
