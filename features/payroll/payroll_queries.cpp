/*
 * Builds the cache keys, fetch paths and mutation paths for pay from one base path, passing each
 * id through pathSegment so it becomes a single path segment. Screen addresses are built here too,
 * with the employee filter added as a percent-encoded query parameter.
 */
#include "features/payroll/payroll_queries.h"

#include "core/api_url.h"
#include "core/shared_queries.h"

#include <QUrl>

namespace lumora::payroll {

namespace {

const QString kPeriodsPath = QStringLiteral("/api/payroll/periods");

QString periodPath(const QString& periodId)
{
    return kPeriodsPath + u'/' + pathSegment(periodId);
}

} // namespace

QString periodAddress(const QString& periodId, const QString& employeeId)
{
    // The period id goes into the address as given; only the employee id is percent-encoded.
    QString address = kListAddress + u'/' + periodId;
    if (!employeeId.isEmpty())
        address += QStringLiteral("?employee=") + QString::fromUtf8(QUrl::toPercentEncoding(employeeId));
    return address;
}

QuerySpec periodsQuery()
{
    return QuerySpec::get({kPeriodsRoot}, kPeriodsPath);
}

QuerySpec meQuery()
{
    return queries::payrollMe();
}

QuerySpec periodQuery(const QString& periodId)
{
    // The period query asks for include=items so that the period's lines come with it.
    return QuerySpec::get({kPeriodRoot, periodId}, periodPath(periodId),
                          {{QStringLiteral("include"), QStringLiteral("items")}});
}

QuerySpec lineQuery(const QString& periodId, const QString& employeeId)
{
    // The key extends the period's key with "employee" and the id, and the path nests under the
    // period path.
    return QuerySpec::get({kPeriodRoot, periodId, QStringLiteral("employee"), employeeId},
                          periodPath(periodId) + QStringLiteral("/employees/") + pathSegment(employeeId));
}

QuerySpec bonusQuery()
{
    return QuerySpec::get({kBonusRoot}, QStringLiteral("/api/payroll/bonus"));
}

QString markPaidPath(const QString& periodId)
{
    // Mark-paid and cancel are sub-paths of the encoded period path.
    return periodPath(periodId) + QStringLiteral("/paid");
}

QString cancelPath(const QString& periodId)
{
    return periodPath(periodId) + QStringLiteral("/cancel");
}

QString daysPath()
{
    return QStringLiteral("/api/payroll/days");
}

QString monthBonusPath(const QString& periodId, const QString& employeeId)
{
    return periodPath(periodId) + QStringLiteral("/bonus/") + pathSegment(employeeId);
}

QString transactionBonusPath(const QString& periodId, const QString& employeeId)
{
    return periodPath(periodId) + QStringLiteral("/transaction-bonus/") + pathSegment(employeeId);
}

QString bonusRulePath()
{
    return QStringLiteral("/api/payroll/bonus/rule");
}

QString employeeBonusPath(const QString& employeeId)
{
    return QStringLiteral("/api/payroll/bonus/employees/") + pathSegment(employeeId);
}

QList<QueryKey> keysAfterPeriodChange(const QString& periodId)
{
    return QList<QueryKey>{{kPeriodRoot, periodId}} + queries::payrollFamily()
           + QList<QueryKey>{{QStringLiteral("cash-advances")}};
}

QList<QueryKey> keysAfterBonusChange()
{
    return QList<QueryKey>{{kBonusRoot}} + queries::payrollFamily();
}

} // namespace lumora::payroll
