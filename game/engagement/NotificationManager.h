// Thirty daily reminders, replaced whole at every start: day i fires on the calendar day i days ahead at the
// hour of the launch shifted by +1, -1, +2, -2 hours in turn (i modulo 4 = 1, 2, 3, 0), on the hour. Fire
// times are wall-clock times in the player's zone: across a daylight-saving change a reminder set for 11:00
// still fires at 11:00 local time. Each reminder's words are drawn at random from the authored texts.
#pragma once
#include <memory>

#include "engine/core/Component.h"
#include "engine/store/LocalDateTime.h"

namespace game {

class NotificationConfig;

class NotificationManager : public engine::Component {
  public:
    static constexpr int kDays = 30;

    std::shared_ptr<const NotificationConfig> _data;   // set on the layout

    void Start() override;

    void ScheduleNotification();
    // `hourTarget` o'clock on `dateTarget`'s calendar day (an hour outside 0-23 rolls into the next or previous
    // day). `isNextMonth` is implied by the date and changes nothing.
    static engine::LocalDateTime GetFireTime(const engine::LocalDateTime& dateTarget, int hourTarget,
                                             bool isNextMonth);
    static int HourOffset(int day);   // +1, -1, +2, -2 for day modulo 4 = 1, 2, 3, 0
    void SendNotification(const engine::LocalDateTime& fireTime);
};

}  // namespace game
