/*
 * Backs the payroll list screen from one query: the organization's periods for a manager, the
 * viewer's own lines for anyone else. Each answer, and each user change, runs rebuild, which
 * clears every derived field and refills either the manager view or the own view before a single
 * changed signal. Past periods go into m_pastRows as rows keyed by period id. The own view also
 * keeps the latest period and line as they were sent.
 */
#include "features/payroll/payroll_model.h"

#include "core/client_core.h"
#include "features/payroll/pay_rows.h"
#include "features/payroll/payroll_queries.h"
#include "features/payroll/payroll_rules.h"

#include <algorithm>

namespace lumora::payroll {

namespace {

QByteArrayList pastRoles()
{
    // "monthTitle", not "title": a delegate's required property of that name
    // would hide the list row's own title.
    return {"id", "monthTitle", "statusLabel", "statusTone", "address", "net", "hasNet"};
}

RowListModel::Row pastRow(const QVariantMap& head)
{
    RowListModel::Row row;
    // All of periodHead's keys are copied, then title is repeated as monthTitle and hasNet starts
    // false; the own view may overwrite both.
    row.key = head.value(QStringLiteral("id")).toString();
    for (auto it = head.begin(); it != head.end(); ++it)
        row.values.insert(it.key(), it.value());
    row.values.insert(QStringLiteral("monthTitle"), head.value(QStringLiteral("title")));
    row.values.insert(QStringLiteral("hasNet"), false);
    return row;
}

QJsonObject firstLine(const QJsonObject& period)
{
    // An empty employee id makes lineFor take the period's first line.
    return lineFor(period.value(QLatin1String("payrolls")).toArray(), {});
}

} // namespace

PayrollModel::PayrollModel(QObject* parent) : ScreenModel(parent), m_pastRows(pastRoles(), this)
{
    connect(&m_query, &QueryObserver::changed, this, &PayrollModel::rebuild);
    // The observer's load state becomes the screen's, with the shared failure text.
    setLoadQuery(&m_query, loadFailedText());
    setCore(ClientCore::instance());
}

bool PayrollModel::managerView() const
{
    return isManager(user());
}

void PayrollModel::onUserChanged()
{
    // Without a core, no query is observed; the role decides which of the two lists is fetched.
    observe(m_query, !core() ? QuerySpec() : managerView() ? periodsQuery() : meQuery());
    rebuild();
}

QString PayrollModel::compensationLabel() const
{
    return compensationTypeLabel(m_latestLine.value(QLatin1String("compensationType")).toString());
}

void PayrollModel::rebuild()
{
    const QJsonArray periods = m_query.json().toObject().value(QLatin1String("periods")).toArray();
    m_current.clear();
    m_latest.clear();
    m_latestBreakdown.clear();
    m_latestPeriod = {};
    m_latestLine = {};
    if (managerView())
        rebuildManager(periods);
    else
        rebuildOwn(periods);
    emit changed();
}

void PayrollModel::rebuildManager(const QJsonArray& periods)
{
    // Manager data is shown as it was sent, so the data fault is always cleared here.
    setDataFault(false);
    const int current = currentPeriodIndex(periods, currentMonth(organizationZone()));
    if (current >= 0)
        m_current = periodHead(periods.at(current).toObject());
    QList<RowListModel::Row> rows;
    for (qsizetype i = 0; i < periods.size(); ++i) {
        if (i != current)
            rows << pastRow(periodHead(periods.at(i).toObject()));
    }
    m_pastRows.setRows(rows);
    // Empty only once data has arrived and it holds no periods, so a screen that is still loading
    // is never empty.
    m_empty = m_query.hasData() && current < 0 && periods.isEmpty();
}

void PayrollModel::rebuildOwn(const QJsonArray& periods)
{
    // A line whose amounts break the money rules fails the screen rather
    // than showing a figure the service never sent.
    const bool readable = std::all_of(periods.begin(), periods.end(), [](const QJsonValue& period) {
        const QJsonObject line = firstLine(period.toObject());
        return line.isEmpty() || lineReadable(line);
    });
    setDataFault(!readable);
    // On a fault the past rows are cleared and the screen is not marked empty; the latest fields
    // stay as rebuild cleared them.
    if (!readable) {
        m_pastRows.setRows({});
        m_empty = false;
        return;
    }

    const QJsonObject latestPeriod = periods.isEmpty() ? QJsonObject() : periods.first().toObject();
    const QJsonObject line = firstLine(latestPeriod);
    // Empty when data has arrived but the newest period carries no line, or when there are no
    // periods at all.
    m_empty = m_query.hasData() && line.isEmpty();
    const QString zone = organizationZone();
    // The current year is the first four characters of currentMonth; it drops the year from labels
    // of this year's months.
    const int thisYear = currentMonth(zone).left(4).toInt();
    if (!line.isEmpty()) {
        const QString status = latestPeriod.value(QLatin1String("status")).toString();
        m_latest = periodHead(latestPeriod);
        m_latest.insert(QStringLiteral("title"),
                        shortMonthLabel(yearOf(latestPeriod), monthOf(latestPeriod), thisYear));
        m_latest.insert(QStringLiteral("net"), line.value(QLatin1String("net")).toDouble());
        m_latest.insert(QStringLiteral("paidText"), paidText(latestPeriod, zone));
        m_latest.insert(QStringLiteral("slipAllowed"), slipAllowed(status));
        m_latestBreakdown = breakdownVariant(line, Form::Short);
        m_latestPeriod = latestPeriod;
        m_latestLine = line;
    }

    QList<RowListModel::Row> rows;
    // Index 0 belongs to the card, so past rows start at 1 even when the newest period had no line
    // and no card was filled.
    for (qsizetype i = 1; i < periods.size(); ++i) {
        const QJsonObject period = periods.at(i).toObject();
        RowListModel::Row row = pastRow(periodHead(period));
        row.values.insert(QStringLiteral("monthTitle"),
                          shortMonthLabel(yearOf(period), monthOf(period), thisYear));
        const QJsonObject own = firstLine(period);
        if (!own.isEmpty()) {
            row.values.insert(QStringLiteral("net"), own.value(QLatin1String("net")).toDouble());
            row.values.insert(QStringLiteral("hasNet"), true);
        }
        rows << row;
    }
    m_pastRows.setRows(rows);
}

} // namespace lumora::payroll
