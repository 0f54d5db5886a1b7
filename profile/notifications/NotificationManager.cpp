/*
 * Holds notifications in a pending list while the app is in front and hands them to the platform
 * service when it goes to the background. Losing focus schedules the waiting entries and then
 * saves those worth restoring; gaining focus drops the list and rebuilds it from the saved file.
 * In between, Update removes entries whose time has passed and OnReceived removes delivered ones,
 * each telling its callback. Initialize must come first: scheduling, cancelling and dismissing
 * throw without it, whereas focus changes and Update are ignored.
 */
#include "profile/notifications/NotificationManager.h"

#include "platform/core/AtomicFile.h"
#include "platform/core/Clock.h"
#include "platform/core/Fnv1a.h"
#include "platform/core/Log.h"

#include <fmt/format.h>

#include <algorithm>
#include <cstring>
#include <limits>
#include <stdexcept>

namespace orvel::profile::notifications {

namespace {

using platform::DateTime;
using platform::DateTimeKind;

// The first byte of the file. Decode uses it to tell which fields a record has, so a change of the
// record layout needs a new number.
constexpr uint8_t kStoreVersion = 1;

// ----- the store's binary form -----

void PutBool(std::string& out, bool value) {
    out.push_back(value ? '\1' : '\0');
}

// Lowest byte first, built with shifts so the file doesn't depend on the machine's byte order: 258
// as 32 bits becomes 02 01 00 00. Negative values keep their bit pattern and read back unchanged.
template <class T> void PutLittle(std::string& out, T value) {
    for (size_t i = 0; i < sizeof(T); ++i) {
        out.push_back(static_cast<char>((static_cast<uint64_t>(value) >> (8 * i)) & 0xFF));
    }
}

// The length goes first, seven bits to a byte, with the high bit set while more follow: 300
// becomes AC 02. Reader::String undoes this.
void PutString(std::string& out, std::string_view text) {
    auto length = static_cast<uint32_t>(text.size());
    while (length >= 0x80) {
        out.push_back(static_cast<char>((length & 0x7F) | 0x80));
        length >>= 7;
    }
    out.push_back(static_cast<char>(length));
    out.append(text);
}

// Walks through the bytes in the order Encode wrote them. A read that would pass the end returns
// false instead. It holds only a view, so the buffer must outlive it.
class Reader {
public:
    explicit Reader(std::string_view bytes) : m_bytes(bytes) {}

    bool Bool(bool& value) {
        uint8_t byte = 0;
        if (!Byte(byte)) {
            return false;
        }
        value = byte != 0;
        return true;
    }
    bool Byte(uint8_t& value) {
        if (m_at + 1 > m_bytes.size()) {
            return false;
        }
        value = static_cast<uint8_t>(m_bytes[m_at++]);
        return true;
    }
    template <class T> bool Little(T& value) {
        if (m_at + sizeof(T) > m_bytes.size()) {
            return false;
        }
        uint64_t bits = 0;
        for (size_t i = 0; i < sizeof(T); ++i) {
            // The cast to uint8_t comes first because char may be signed; a byte of 0x80 or more
            // would otherwise spread ones over the higher bits.
            bits |= static_cast<uint64_t>(static_cast<uint8_t>(m_bytes[m_at + i])) << (8 * i);
        }
        m_at += sizeof(T);
        value = static_cast<T>(bits);
        return true;
    }
    bool String(std::string& value) {
        uint32_t length = 0;
        for (int shift = 0;; shift += 7) {
            uint8_t byte = 0;
            // Five bytes, with shifts 0 to 28, are enough for a 32-bit length; a sixth means
            // damaged data.
            if (shift > 28 || !Byte(byte)) {
                return false;
            }
            length |= static_cast<uint32_t>(byte & 0x7F) << shift;
            if ((byte & 0x80) == 0) {
                break;
            }
        }
        // Checked here because substr would quietly return a shorter text.
        if (m_at + length > m_bytes.size()) {
            return false;
        }
        value.assign(m_bytes.substr(m_at, length));
        m_at += length;
        return true;
    }

private:
    std::string_view m_bytes;
    size_t m_at = 0;
};

// A non-negative 32-bit hash of the text (FNV-1a).
int32_t TimeHash(std::string_view text) {
    // Clearing the top bit is what keeps the signed result from being negative.
    return static_cast<int32_t>(platform::Fnv1a32(text) & 0x7FFFFFFFu);
}

} // namespace

// ===== the stand-in adapter =====

void StandInNotificationPlatform::ScheduleNotification(GameNotification& notification) {
    // The id is written back through the reference, so the manager's own entry learns it and can
    // be cancelled by it later.
    if (!notification.Id) {
        notification.Id = static_cast<int32_t>(m_standIn.Pending().size() + 1);
    }
    // The service takes Unix seconds, which count in UTC, so a local 20:00 two hours ahead of UTC
    // goes out as 18:00. Without a delivery time it gets 0.
    const DateTime at = notification.DeliveryTime ? notification.DeliveryTime->ToUniversalTime() : DateTime();
    m_standIn.Schedule({.id = *notification.Id,
                        .title = notification.Title,
                        .text = notification.Body,
                        .fireUnix = notification.DeliveryTime ? at.ToUnixSeconds() : 0,
                        .badge = notification.BadgeNumber,
                        .channel = notification.Group});
    // Tells OnBackgrounding that the service has this entry, so it isn't handed over again and
    // qualifies for saving.
    notification.Scheduled = true;
}

std::optional<GameNotification> StandInNotificationPlatform::GetLastNotification() {
    const std::optional<int32_t> id = m_standIn.LastNotification();
    if (!id) {
        return std::nullopt;
    }
    // The service reports no more than the id; title, body and time stay at their defaults.
    GameNotification opened;
    opened.Id = id;
    return opened;
}

// ===== the store =====

std::string NotificationStore::Encode(std::span<const PendingNotification> entries) {
    std::string out;
    out.push_back(static_cast<char>(kStoreVersion));
    // Must count just the entries the loop below writes. If those without a time were included,
    // Decode would look for records that aren't there and refuse the file.
    const auto count = static_cast<int32_t>(
        std::count_if(entries.begin(), entries.end(), [](const auto& e) { return e.Notification.DeliveryTime; }));
    PutLittle<int32_t>(out, count);
    for (const PendingNotification& entry : entries) {
        const GameNotification& n = entry.Notification;
        if (!n.DeliveryTime) {
            continue;
        }
        // Optional fields are preceded by a byte saying whether they follow.
        PutBool(out, n.Id.has_value());
        if (n.Id) {
            PutLittle<int32_t>(out, *n.Id);
        }
        PutString(out, n.Title);
        PutString(out, n.Body);
        PutString(out, n.Subtitle);
        PutString(out, n.Group);
        PutString(out, n.Data);
        PutBool(out, n.BadgeNumber.has_value());
        if (n.BadgeNumber) {
            PutLittle<int32_t>(out, *n.BadgeNumber);
        }
        // Only the ticks are kept, not whether they are local or UTC. Decode marks them as local,
        // so the times handed to Save have to be local ones.
        PutLittle<int64_t>(out, n.DeliveryTime->Ticks());
    }
    return out;
}

// All or nothing: one unreadable record refuses the whole file instead of restoring part of a
// schedule.
std::optional<std::vector<GameNotification>> NotificationStore::Decode(std::string_view bytes) {
    Reader in(bytes);
    uint8_t version = 0;
    int32_t count = 0;
    if (!in.Byte(version) || !in.Little(count) || count < 0) {
        return std::nullopt;
    }
    // No space is reserved from the count, so a damaged, huge count just fails at the first
    // missing record.
    std::vector<GameNotification> loaded;
    for (int32_t i = 0; i < count; ++i) {
        GameNotification n;
        bool hasId = false;
        if (!in.Bool(hasId)) {
            return std::nullopt;
        }
        if (hasId) {
            int32_t id = 0;
            if (!in.Little(id)) {
                return std::nullopt;
            }
            n.Id = id;
        }
        if (!in.String(n.Title) || !in.String(n.Body) || !in.String(n.Subtitle) || !in.String(n.Group)) {
            return std::nullopt;
        }
        // Records of version 0 have no Data field; reading one there would shift every field after
        // it.
        if (version != 0 && !in.String(n.Data)) {
            return std::nullopt;
        }
        bool hasBadge = false;
        if (!in.Bool(hasBadge)) {
            return std::nullopt;
        }
        if (hasBadge) {
            int32_t badge = 0;
            if (!in.Little(badge)) {
                return std::nullopt;
            }
            n.BadgeNumber = badge;
        }
        int64_t ticks = 0;
        // Ticks outside the valid range are refused before a DateTime is built from them.
        if (!in.Little(ticks) || ticks < 0 || ticks > DateTime::MaxTicks) {
            return std::nullopt;
        }
        n.DeliveryTime = DateTime(ticks, DateTimeKind::Local);
        loaded.push_back(std::move(n));
    }
    return loaded;
}

bool NotificationStore::Save(std::span<const PendingNotification> entries) {
    std::error_code ec;
    // A failure here isn't checked, since the write below then fails too and is logged.
    std::filesystem::create_directories(m_file.parent_path(), ec);
    if (!platform::WriteFileAtomic(m_file, Encode(entries))) {
        platform::log::Error("[Notifications] {} could not be written; the previous schedule stays", m_file.string());
        return false;
    }
    return true;
}

std::vector<GameNotification> NotificationStore::Load() {
    const std::optional<std::string> bytes = platform::ReadWholeFile(m_file);
    // No file is the normal state before the first save, so it isn't logged, unlike a file that
    // does not decode.
    if (!bytes) {
        return {};
    }
    std::optional<std::vector<GameNotification>> loaded = Decode(*bytes);
    if (!loaded) {
        platform::log::Error("[Notifications] {} does not read; nothing is restored", m_file.string());
        return {};
    }
    return std::move(*loaded);
}

// ===== the manager =====

NotificationManager::NotificationManager(NotificationManagerOptions options)
    : m_platform(options.platform), m_store(options.store), m_mode(options.mode),
      m_autoBadging(options.autoBadging), m_localNow(std::move(options.localNow)) {}

NotificationManager::~NotificationManager() {
    // The platform is only borrowed and may live on, and its callback captures this manager.
    if (m_platform != nullptr) {
        m_platform->NotificationReceived = nullptr;
    }
    m_inForeground = false;
}

bool NotificationManager::Has(OperatingMode flag) const {
    // The mode is a set of bits, so one mode can combine several flags.
    return (static_cast<int32_t>(m_mode) & static_cast<int32_t>(flag)) != 0;
}

void NotificationManager::RequireInitialized() const {
    if (!m_initialized) {
        throw std::logic_error("Must call Initialize() first.");
    }
}

DateTime NotificationManager::Now() const {
    return m_localNow ? m_localNow() : platform::RealClock().Now();
}

void NotificationManager::Initialize(std::span<const NotificationChannel> channels) {
    if (m_initialized) {
        throw std::logic_error("NotificationsManager already initialized.");
    }
    // Set before the permission request: if that answers at once, OnForegrounding queues the saved
    // entries through ScheduleNotification, which throws while this is false.
    m_initialized = true;
    m_pending.clear();
    if (m_platform == nullptr) {
        return;
    }
    for (const NotificationChannel& channel : channels) {
        m_platform->RegisterChannel(channel);
    }
    m_platform->NotificationReceived = [this](const GameNotification& delivered) { OnReceived(delivered); };
    // The answer itself is ignored; the saved schedule is restored either way.
    m_platform->RequestPermission([this](bool) { OnForegrounding(); });
}

GameNotification NotificationManager::CreateNotification() {
    RequireInitialized();
    return m_platform != nullptr ? m_platform->CreateNotification() : GameNotification{};
}

// The returned pointer goes straight into the pending vector and holds only until the next change
// of it. Null means there is no platform and nothing was queued.
PendingNotification* NotificationManager::ScheduleNotification(GameNotification notification) {
    RequireInitialized();
    if (m_platform == nullptr) {
        return nullptr;
    }
    // Without queueing, or without a time to wait for, the service gets it right away. That call
    // comes before the move, so the stored entry includes the id and flag the platform filled in.
    if (!Has(OperatingMode::Queue) || !notification.DeliveryTime) {
        m_platform->ScheduleNotification(notification);
        m_pending.push_back({std::move(notification), false});
        return &m_pending.back();
    }
    if (!notification.Id) {
        const DateTime now = Now();
        // The clock text down to microseconds is hashed into an id: a tick is 100 ns, so 1234567
        // ticks into the second give "123456".
        int32_t id = TimeHash(fmt::format("{}{:06}", now.ToString("yyMMddHHmmss"),
                                          (now.Ticks() % platform::TimeSpan::TicksPerSecond) / 10));
        // Several scheduled within one clock step would share the id (and replace one another at the service).
        while (std::any_of(m_pending.begin(), m_pending.end(),
                           [id](const PendingNotification& p) { return p.Notification.Id == id; })) {
            // Steps to the next number until no pending entry has it, going from the maximum to 0
            // because signed overflow is undefined.
            id = id == std::numeric_limits<int32_t>::max() ? 0 : id + 1;
        }
        notification.Id = id;
    }
    m_pending.push_back({std::move(notification), false});
    return &m_pending.back();
}

void NotificationManager::CancelNotification(int32_t id) {
    RequireInitialized();
    // The service is told even when the list has no such id, as the two don't always hold the same
    // entries.
    if (m_platform != nullptr) {
        m_platform->CancelNotification(id);
    }
    const auto it = std::find_if(m_pending.begin(), m_pending.end(),
                                 [id](const PendingNotification& p) { return p.Notification.Id == id; });
    if (it != m_pending.end()) {
        m_pending.erase(it);
    }
}

void NotificationManager::CancelAllNotifications() {
    RequireInitialized();
    if (m_platform != nullptr) {
        m_platform->CancelAllScheduledNotifications();
    }
    // The saved file isn't touched here; the next OnBackgrounding overwrites it.
    m_pending.clear();
}

// Concerns notifications already on display, so the pending list stays as it is.
void NotificationManager::DismissNotification(int32_t id) {
    RequireInitialized();
    if (m_platform != nullptr) {
        m_platform->DismissNotification(id);
    }
}

void NotificationManager::DismissAllNotifications() {
    RequireInitialized();
    if (m_platform != nullptr) {
        m_platform->DismissAllDisplayedNotifications();
    }
}

std::optional<GameNotification> NotificationManager::GetLastNotification() {
    RequireInitialized();
    return m_platform != nullptr ? m_platform->GetLastNotification() : std::nullopt;
}

void NotificationManager::OnFocusChanged(bool focused) {
    // Focus events may arrive before Initialize, so this returns instead of throwing.
    if (m_platform == nullptr || !m_initialized) {
        return;
    }
    if (focused) {
        OnForegrounding();
    } else {
        OnBackgrounding();
    }
}

// The steps depend on each other: drop what is too close, number the badges, hand over, take the
// numbers off again, then save.
void NotificationManager::OnBackgrounding() {
    m_inForeground = false;
    m_platform->OnBackground();
    if (Has(OperatingMode::Queue)) {
        const DateTime now = Now();
        // Too close (or past): they would arrive before the app is gone.
        std::erase_if(m_pending, [&](const PendingNotification& p) {
            const GameNotification& n = p.Notification;
            // Entries the service already has are kept however close they are; the limit is for
            // those still to be handed over.
            return !n.Scheduled && n.DeliveryTime &&
                   (*n.DeliveryTime - now).TotalSeconds() < kMinimumNotificationSeconds;
        });
        const bool anyBadge = std::any_of(m_pending.begin(), m_pending.end(),
                                          [](const PendingNotification& p) { return p.Notification.BadgeNumber; });
        // A single badge set by a caller turns automatic numbering off for the whole list.
        const bool badging = !anyBadge && m_autoBadging;
        if (badging) {
            // Earliest first, so the badge grows as notifications arrive: those for 9:00 and 12:00
            // get 1 and 2. Entries without a time go last, and equal ones keep their order.
            std::stable_sort(m_pending.begin(), m_pending.end(),
                             [](const PendingNotification& a, const PendingNotification& b) {
                                 const auto& x = a.Notification.DeliveryTime;
                                 const auto& y = b.Notification.DeliveryTime;
                                 if (x && y) {
                                     return *x < *y;
                                 }
                                 return x.has_value() && !y.has_value();
                             });
            int32_t badge = 1;
            for (PendingNotification& p : m_pending) {
                if (p.Notification.DeliveryTime && !p.Notification.Scheduled) {
                    p.Notification.BadgeNumber = badge++;
                }
            }
        }
        for (auto it = m_pending.rbegin(); it != m_pending.rend(); ++it) {
            if (!it->Notification.Scheduled) {
                m_platform->ScheduleNotification(it->Notification);
            }
        }
        // The numbers were for the service only. Left in place, they would be saved and later pass
        // for badges set by a caller, which would stop the numbering next time.
        if (badging) {
            for (PendingNotification& p : m_pending) {
                if (p.Notification.DeliveryTime) {
                    p.Notification.BadgeNumber.reset();
                }
            }
        }
    }
    // Collected after the handover, because only entries marked Scheduled by then qualify.
    std::vector<PendingNotification> toSave;
    for (const PendingNotification& p : m_pending) {
        const GameNotification& n = p.Notification;
        if (Has(OperatingMode::ClearOnForegrounding)) {
            // If the service is going to be cleared on return, only entries flagged for
            // rescheduling are worth keeping.
            if (Has(OperatingMode::RescheduleAfterClearing) && p.Reschedule && n.Scheduled && n.DeliveryTime) {
                toSave.push_back(p);
            }
        } else if (n.Scheduled && n.DeliveryTime) {
            toSave.push_back(p);
        }
    }
    // An empty list is saved as well, so an old schedule can't come back.
    if (m_store != nullptr) {
        m_store->Save(toSave);
    }
}

void NotificationManager::OnForegrounding() {
    m_inForeground = true;
    // The saved file replaces the list on return, so entries that weren't saved end here.
    m_pending.clear();
    m_platform->OnForeground();
    std::vector<GameNotification> loaded = m_store != nullptr ? m_store->Load() : std::vector<GameNotification>{};
    const DateTime now = Now();
    if (Has(OperatingMode::ClearOnForegrounding)) {
        m_platform->CancelAllScheduledNotifications();
        if (!loaded.empty() && Has(OperatingMode::RescheduleAfterClearing)) {
            for (GameNotification& n : loaded) {
                // Anything due by now has had its moment while the app was away.
                if (n.DeliveryTime && *n.DeliveryTime > now) {
                    // The service's copy was cancelled above; if this stayed true, the next
                    // OnBackgrounding would skip the entry.
                    n.Scheduled = false;
                    if (PendingNotification* entry = ScheduleNotification(std::move(n))) {
                        // The flag isn't part of the file, and without it the entry would be
                        // missing from the next save.
                        entry->Reschedule = true;
                    }
                }
            }
        }
        return;
    }
    for (GameNotification& n : loaded) {
        if (n.DeliveryTime && *n.DeliveryTime > now) {
            // Added directly, because outside Queue mode ScheduleNotification would pass it to the
            // service a second time.
            m_pending.push_back({std::move(n), false});
        }
    }
}

void NotificationManager::Update(double realtimeSinceStartup) {
    // Limits the sweep to one per kExpirySweepSeconds, however often the frame calls.
    if (!m_initialized || realtimeSinceStartup - m_timestamp < kExpirySweepSeconds) {
        return;
    }
    m_timestamp = realtimeSinceStartup;
    if (!Has(OperatingMode::Queue) || m_pending.empty()) {
        return;
    }
    const DateTime now = Now();
    // Runs from the back, so erasing an entry doesn't shift those still to be checked.
    for (size_t i = m_pending.size(); i-- > 0;) {
        if (m_pending[i].Notification.DeliveryTime && *m_pending[i].Notification.DeliveryTime < now) {
            // Copied because the erase destroys the element the callback is to receive.
            const PendingNotification expired = m_pending[i];
            m_pending.erase(m_pending.begin() + static_cast<std::ptrdiff_t>(i));
            if (LocalNotificationExpired) {
                LocalNotificationExpired(expired);
            }
        }
    }
}

void NotificationManager::OnReceived(const GameNotification& delivered) {
    // In the background the list is left alone; OnForegrounding rebuilds it anyway.
    if (!m_inForeground) {
        return;
    }
    const auto it = std::find_if(m_pending.begin(), m_pending.end(), [&](const PendingNotification& p) {
        return p.Notification.Id == delivered.Id;
    });
    if (it == m_pending.end()) {
        return;
    }
    const PendingNotification found = *it;
    // Removed before the callback, so the handler sees a list without this entry and can schedule
    // new ones, as the iterator is no longer used.
    m_pending.erase(it);
    if (LocalNotificationDelivered) {
        LocalNotificationDelivered(found);
    }
}

} // namespace orvel::profile::notifications
