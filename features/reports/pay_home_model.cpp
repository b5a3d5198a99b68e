/*
 * Gathers the pay figures of the home screen: the current month's payroll period from the
 * managers' period list, the viewer's own line for that month, the newest slip he may keep, and
 * his outstanding cash advance. Three observers are subscribed on each user change from module and
 * permission checks, and any change among them reruns rebuild(), which clears and refills the
 * cached period, line and slip objects before emitting changed(). The getters read those cached
 * objects, so an empty object gives fallback texts such as "—" or "0 hari"; the shown and loading
 * flags come straight from the observers.
 */
#include "features/reports/pay_home_model.h"

#include "core/client_core.h"
#include "features/cash-advances/cash_advance_queries.h"
#include "features/payroll/payroll_queries.h"
#include "features/payroll/payroll_rules.h"
#include "features/reports/home_rules.h"
#include "ui/common/dates.h"
#include "ui/common/money.h"

#include <QJsonArray>

namespace lumora::home {

namespace {

// A value that normalizeAmount rejects shows as "—" instead of failing the card.
QString amountText(const QJsonObject& record, const char* field)
{
    try {
        return money::formatRupiah(money::normalizeAmount(record.value(QLatin1String(field))));
    } catch (const money::MoneyError&) {
        return QStringLiteral("—");
    }
}

// A missing month field reads as 0 and is passed to monthName as such.
QString monthNameOf(const QJsonObject& period)
{
    return dates::monthName(period.value(QStringLiteral("month")).toInt());
}

} // namespace

PayHomeModel::PayHomeModel(QObject* parent) : ScreenModel(parent)
{
    for (QueryObserver* query : {&m_periods, &m_me, &m_kasbon})
        connect(query, &QueryObserver::changed, this, &PayHomeModel::rebuild);
    setCore(ClientCore::instance());
}

bool PayHomeModel::ownPay() const
{
    return core() && permissions::hasModule(user(), QStringLiteral("payroll")) &&
           permissions::hasPermission(user(), QStringLiteral("payroll.view_own"));
}

bool PayHomeModel::ownKasbon() const
{
    return core() && permissions::hasModule(user(), QStringLiteral("cash_advance")) &&
           permissions::hasPermission(user(), QStringLiteral("cash_advance.view_own"));
}

// Only payroll managers with the payroll module get the period list; ownPay and ownKasbon decide
// the other two queries.
void PayHomeModel::onUserChanged()
{
    const bool manager = core() && permissions::hasModule(user(), QStringLiteral("payroll")) &&
                         permissions::isPayrollManager(user());
    observe(m_periods, manager ? payroll::periodsQuery() : QuerySpec());
    observe(m_me, ownPay() ? payroll::meQuery() : QuerySpec());
    // The same pending cash-advance query as the need-action panel serves here for the outstanding
    // total.
    observe(m_kasbon, ownKasbon() ? cash_advances::pendingQuery() : QuerySpec());
    // Rebuilding at once clears objects cached for the previous user.
    rebuild();
}

void PayHomeModel::rebuild()
{
    // The period is matched to today's month in the organization's zone; a negative index from
    // currentPeriodIndex leaves m_period empty.
    const QString month = dates::monthOfToday(organizationZone());
    m_period = {};
    if (m_periods.hasData()) {
        const QJsonArray periods = m_periods.json().toObject().value(QStringLiteral("periods")).toArray();
        if (const int index = payroll::currentPeriodIndex(periods, month); index >= 0)
            m_period = periods.at(index).toObject();
    }
    // These are cleared before reading, so a period that left the answer does not keep its old
    // line or slip.
    m_line = {};
    m_slipPeriod = {};
    m_slipLine = {};
    if (m_me.hasData()) {
        const QJsonArray periods = m_me.json().toObject().value(QStringLiteral("periods")).toArray();
        if (const int index = payroll::currentPeriodIndex(periods, month); index >= 0) {
            if (const std::optional<QJsonObject> line = firstLine(periods.at(index).toObject()))
                m_line = *line;
        }
        // The newest period whose slip may be kept, even an older month's.
        for (const QJsonValue& value : periods) {
            const QJsonObject period = value.toObject();
            const std::optional<QJsonObject> line = firstLine(period);
            // Periods without a line of the viewer are passed over even when their status allows a
            // slip.
            if (line && payroll::slipAllowed(period.value(QStringLiteral("status")).toString())) {
                m_slipPeriod = period;
                m_slipLine = *line;
                break;
            }
        }
    }
    emit changed();
}

QString PayHomeModel::periodHeading() const
{
    return QStringLiteral("Gaji ") + monthNameOf(m_period);
}

QString PayHomeModel::periodStatus() const
{
    return payroll::statusLabel(m_period.value(QStringLiteral("status")).toString());
}

QString PayHomeModel::periodTone() const
{
    return payrollCardTone(m_period.value(QStringLiteral("status")).toString());
}

QString PayHomeModel::periodAddress() const
{
    return QStringLiteral("/payroll/") + m_period.value(QStringLiteral("id")).toString();
}

bool PayHomeModel::payShown() const
{
    // The pay tiles hide only once the own-pay query failed with nothing cached; while loading
    // they still count as shown, and payLoading tells the two apart.
    return ownPay() && !(m_me.failed() && !m_me.hasData());
}

bool PayHomeModel::payLoading() const
{
    return ownPay() && !m_me.hasData() && !m_me.failed();
}

bool PayHomeModel::jobsShown() const
{
    // Unlike ownPay, this checks only the module, with no core() check.
    return permissions::hasModule(user(), QStringLiteral("jobs"));
}

QString PayHomeModel::daysLabel() const
{
    // The month comes from the same characters five and six of today's month string as elsewhere
    // on the home screen.
    return QStringLiteral("Hadir ") + dates::monthName(dates::monthOfToday(organizationZone()).mid(5, 2).toInt());
}

QString PayHomeModel::daysText() const
{
    // effectiveDaysText runs only for a found line; with no line the text is "0 hari".
    return (m_line.isEmpty() ? QStringLiteral("0") : payroll::effectiveDaysText(m_line)) + QStringLiteral(" hari");
}

QString PayHomeModel::jobCountText() const
{
    // A missing jobCount reads as 0.
    return QString::number(m_line.value(QStringLiteral("jobCount")).toInt());
}

QString PayHomeModel::netText() const
{
    return m_line.isEmpty() ? QStringLiteral("—") : amountText(m_line, "net");
}

bool PayHomeModel::kasbonShown() const
{
    return ownKasbon() && !(m_kasbon.failed() && !m_kasbon.hasData());
}

bool PayHomeModel::kasbonLoading() const
{
    return ownKasbon() && !m_kasbon.hasData() && !m_kasbon.failed();
}

QString PayHomeModel::kasbonText() const
{
    // Reads the kasbon answer without a hasData check, so an empty answer also goes through
    // normalizeAmount and its "—" fallback.
    return amountText(m_kasbon.json().toObject(), "outstandingTotal");
}

QString PayHomeModel::slipTitle() const
{
    return QStringLiteral("Slip ") + monthNameOf(m_slipPeriod);
}

// Unlike netText there is no empty check here; an empty slip line goes through amountText as it
// is.
QString PayHomeModel::slipNet() const
{
    return amountText(m_slipLine, "net");
}

QString PayHomeModel::slipAddress() const
{
    return QStringLiteral("/payroll/") + m_slipPeriod.value(QStringLiteral("id")).toString();
}

QString PayHomeModel::slipStatusLabel() const
{
    return payroll::statusLabel(m_slipPeriod.value(QStringLiteral("status")).toString());
}

QString PayHomeModel::slipCompensationLabel() const
{
    return payroll::compensationTypeLabel(m_slipLine.value(QStringLiteral("compensationType")).toString());
}

} // namespace lumora::home
