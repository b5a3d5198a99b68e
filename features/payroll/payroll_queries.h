#pragma once

#include "core/query_key.h"

// The cache keys of pay, what each fetches, the service paths of every
// change and the addresses of the screens. Screens, prefetches and tests all
// read through these, so they always name the same entry.
namespace lumora::payroll {

inline const QString kPeriodsRoot = QStringLiteral("payroll-periods");
inline const QString kMeRoot = QStringLiteral("payroll-me");
inline const QString kPeriodRoot = QStringLiteral("payroll");
inline const QString kBonusRoot = QStringLiteral("payroll-bonus");

// "/payroll", "/payroll/<id>", "/payroll/<id>?employee=<employeeId>".
inline const QString kListAddress = QStringLiteral("/payroll");
inline const QString kBonusAddress = QStringLiteral("/payroll/bonus");
inline const QString kSettingsAddress = QStringLiteral("/settings/payroll");
QString periodAddress(const QString& periodId, const QString& employeeId = {});

// ["payroll-periods"]: every period of the organization.
QuerySpec periodsQuery();
// ["payroll-me"]: the viewer's own lines, newest period first.
QuerySpec meQuery();
// ["payroll", id]: a period with its lines (include=items).
QuerySpec periodQuery(const QString& periodId);
// ["payroll", id, "employee", employeeId]: one full line with its days,
// jobs, attendance and deductions.
QuerySpec lineQuery(const QString& periodId, const QString& employeeId);
// ["payroll-bonus"]: the attendance-bonus rule and the per-employee amounts.
QuerySpec bonusQuery();

// Changes. Ids are single encoded path segments.
QString markPaidPath(const QString& periodId);
QString cancelPath(const QString& periodId);
QString daysPath();
QString monthBonusPath(const QString& periodId, const QString& employeeId);
QString transactionBonusPath(const QString& periodId, const QString& employeeId);
QString bonusRulePath();
QString employeeBonusPath(const QString& employeeId);

// After any change on a period screen: the period first, then everything
// pay touches, then the advances (deductions are booked when it is paid).
QList<QueryKey> keysAfterPeriodChange(const QString& periodId);
// After the bonus rule or a per-employee bonus: the rule, then every figure
// of the open periods.
QList<QueryKey> keysAfterBonusChange();

} // namespace lumora::payroll
