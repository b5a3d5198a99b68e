#pragma once

#include "core/amount.h"

#include <QDateTime>
#include <QJsonObject>
#include <QString>

#include <optional>

namespace lumora::payslip {

// The figures of one pay line a slip prints. Missing figures read as 0, so a
// slip never shows a blank or a broken number.
struct SlipLine
{
    QString displayName;
    Amount baseSalary = 0;
    Amount fixedSalary = 0;
    double paidAttendanceDays = 0;
    double halfAttendanceDays = 0;
    int customDays = 0;
    bool anyCustomDay = false;
    int jobCount = 0;
    Amount jobEmployeeShare = 0;
    Amount jobCompanyShare = 0;
    Amount transactionBonus = 0;
    Amount bonus = 0;
    Amount mealAllowance = 0;
    int mealEligibleDays = 0;
    Amount mealAllowanceRate = 0;
    Amount gross = 0;
    Amount kasbonDeduction = 0;
    Amount otherDeduction = 0;
    Amount attendanceDeduction = 0;
    Amount net = 0;

    static SlipLine fromJson(const QJsonObject& line);
};

// Everything on a slip, its texts already in the viewer's words: the screen
// offering the slip knows the labels and the organization's zone.
struct SlipInput
{
    QString periodKey;
    QString organizationName;
    QString periodSpan;
    QString periodLabel;
    std::optional<QString> paidDate;
    std::optional<QString> generatedAt;
    std::optional<QString> roleName;
    QString statusLabel;
    QString compensationLabel;
    SlipLine line;
};

// What the slip needs beyond the period and the line: who looks at it and
// where. An empty organization name prints "Lumora"; an empty zone is
// Asia/Jakarta.
struct SlipContext
{
    QString organizationName;
    QString zone;
    std::optional<QString> roleName; // absent on a manager's slip of someone else
    QString statusLabel;
    QString compensationLabel;
    QDateTime now;
};

// The slip of `line` in `period` (both as the service sends them).
SlipInput slipInputFrom(const QJsonObject& period, const QJsonObject& line, const SlipContext& context);

} // namespace lumora::payslip
