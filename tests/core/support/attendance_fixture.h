#pragma once

#include <QJsonObject>

// A branch attendance rule that takes a clock-in at any hour of any day, so
// flows that clock in do not depend on when they run; the working day ends
// at 23:59, which keeps a clock-out reminder ahead.
QJsonObject allDayAttendanceRule();
