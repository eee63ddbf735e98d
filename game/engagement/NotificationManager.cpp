// The delay handed to the service is the difference of two instants, the fire time resolved in the zone (a
// skipped hour taking the first time after it, a repeated one its first occurrence) minus now: a difference of
// local clock readings would be an hour off across a daylight-saving change.
#include "game/engagement/NotificationManager.h"

#include <stdexcept>
#include <string>

#include "engine/core/Log.h"
#include "engine/core/World.h"
#include "engine/store/WallTime.h"
#include "game/engagement/NotificationConfig.h"
#include "game/engagement/NotificationHelper.h"

namespace game {

void NotificationManager::Start() {
    if (NotificationHelper* helper = NotificationHelper::Instance()) helper->Initialize(true);
    else engine::Log::Error("NotificationManager: no NotificationHelper; the reminders are not scheduled");
    ScheduleNotification();
}

int NotificationManager::HourOffset(int day) {
    switch (day % 4) {
        case 1:
            return 1;
        case 2:
            return -1;
        case 3:
            return 2;
        default:
            return -2;
    }
}

engine::LocalDateTime NotificationManager::GetFireTime(const engine::LocalDateTime& dateTarget, int hourTarget,
                                                       bool /*isNextMonth*/) {
    return engine::WallTime::AtHour(dateTarget, hourTarget);
}

void NotificationManager::ScheduleNotification() {
    const engine::LocalDateTime today = engine::LocalDateTime::Now(world().wallClock());
    for (int i = 1; i <= kDays; ++i) {
        const engine::LocalDateTime target = engine::WallTime::AddDays(today, i);
        SendNotification(GetFireTime(target, target.hour + HourOffset(i), target.day <= today.day));
    }
}

void NotificationManager::SendNotification(const engine::LocalDateTime& fireTime) {
    try {
        const NotificationConfig* config = _data.get();
        if (!config || config->NotiContents().empty()) throw std::runtime_error("there are no notification texts");
        const auto& texts = config->NotiContents();
        const NotiContent& content = texts[world().random().Range(0, static_cast<int>(texts.size()))];
        const int64_t delay = engine::WallTime::ToUtc(fireTime) - world().wallClock().UtcMilliseconds();
        NotificationHelper* helper = NotificationHelper::Instance();
        if (!helper) throw std::runtime_error("there is no NotificationHelper");
        helper->SendNotification(content.Tittle, content.Des, delay, "", "", "");
    } catch (const std::exception& e) {
        engine::Log::Error("NotificationManager: the reminder for " + fireTime.ToIso() + " is not sent: " + e.what());
    }
}

}  // namespace game
