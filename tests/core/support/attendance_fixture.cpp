/*
 * Builds the body of a branch attendance-rule PUT: all seven weekdays (0 to 6), one window from
 * 00:00 to 23:59 counted present with score 100 and meal eligibility, a selfie required and a
 * clock-out required.
 */
#include "tests/core/support/attendance_fixture.h"

#include <QJsonArray>

QJsonObject allDayAttendanceRule()
{
    return {{"workingDays", QJsonArray{0, 1, 2, 3, 4, 5, 6}},
            {"windows", QJsonArray{QJsonObject{{"start", "00:00"},
                                               {"end", "23:59"},
                                               {"status", "present"},
                                               {"score", 100},
                                               {"mealEligible", true}}}},
            {"mealAllowanceAmount", 15000},
            {"selfieRequired", true},
            {"workEndTime", "23:59"},
            {"clockOutRequired", true}};
}
