#pragma once
// The feature controllers the player state owns: one slot per controller, in the order they are created.
// A subsystem fills its slots with factories when it lands; the player state creates the first stage's
// controllers at construction and the second stage's ones at every InitAfterLoadPlayerData (replacing the
// previous ones). A slot without a factory is skipped.
//
//   FeatureFactories factories;
//   factories.Set(FeatureSlot::PinataControler, [](PlayerData& p) { return std::make_unique<PinataControler>(p); });
//   PlayerData player({..., .factories = factories});
//   auto* pinata = player.Controllers().Get<PinataControler>(FeatureSlot::PinataControler);
//
// Init: a controller whose slot is marked below gets its Init right after creation; the second stage runs
// Init of the first-stage controllers it names (gift packs, achievements, seven days, game data).

#include <array>
#include <cstddef>
#include <functional>
#include <memory>
#include <string_view>

namespace orvel::player {

class PlayerData;

class IFeatureController {
public:
    virtual ~IFeatureController() = default;
    virtual void Init() {}
};

// Creation order within each stage.
enum class FeatureSlot : int {
    // First stage, at construction.
    MakeupReturnGiftPackController,
    PlayerMail,
    GiftPackController,
    BirthdayGiftController,
    MakeUpGiftController,
    CollectController,
    PersonalSkillsController,
    EndlessGiftController,
    PinataControler, // Init at creation
    SevenDaysController,
    GameDataController,
    GuildCollectController,
    PraiseBackController,
    GachaCtrl,
    LimitMakeUpCtrl,
    BigExchangeCtrl,
    LuckyDrawController,
    InfiniteLevelController,
    LightningRushController,
    AchievementController,
    LimitedThemePackManager,
    AccumulateChargeControler,
    RankPvpCtrl,
    NewPVPCtrl,
    // Second stage, at every InitAfterLoadPlayerData.
    ZoridGift,
    LevelWinningStreakReward,
    BettingData,
    WeekGiftPackControler,
    StageGiftPackController,
    PveActController,
    PuzzleActivityCtrl,
    TotalPassCtrl, // Init at creation
    Match3GitPackCtrl,
    PlayerLiveCtrl,
    SuitgamesCtrl,
    LimitedRoomCtrl,
    GvgController,
    PRankCtrl,
    FlipCardCtrl,
    Count,
};

inline constexpr size_t kFeatureSlotCount = static_cast<size_t>(FeatureSlot::Count);
inline constexpr FeatureSlot kFirstSecondStageSlot = FeatureSlot::ZoridGift;

std::string_view ToString(FeatureSlot slot);
bool IsSecondStage(FeatureSlot slot);
// Init right after creation.
bool InitsAtCreation(FeatureSlot slot);

using FeatureFactory = std::function<std::unique_ptr<IFeatureController>(PlayerData&)>;

class FeatureFactories {
public:
    void Set(FeatureSlot slot, FeatureFactory factory) { m_factories[Index(slot)] = std::move(factory); }
    const FeatureFactory& Get(FeatureSlot slot) const { return m_factories[Index(slot)]; }

private:
    static size_t Index(FeatureSlot slot) { return static_cast<size_t>(slot); }
    std::array<FeatureFactory, kFeatureSlotCount> m_factories;
};

class FeatureControllers {
public:
    explicit FeatureControllers(FeatureFactories factories) : m_factories(std::move(factories)) {}

    // Creates the controllers of one stage in slot order (replacing that stage's earlier ones), each
    // followed by its Init where its slot says so.
    void CreateStage(bool secondStage, PlayerData& player);
    // Init of the controller in the slot, when there is one.
    void Init(FeatureSlot slot);

    IFeatureController* Get(FeatureSlot slot) const { return m_controllers[static_cast<size_t>(slot)].get(); }
    template <class T> T* Get(FeatureSlot slot) const { return dynamic_cast<T*>(Get(slot)); }

private:
    FeatureFactories m_factories;
    std::array<std::unique_ptr<IFeatureController>, kFeatureSlotCount> m_controllers;
};

} // namespace orvel::player
