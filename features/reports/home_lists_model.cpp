/*
 * Backs one home-screen list with a QueryObserver and a RowListModel. The list, date and user
 * choose the query in watch(), and every answer runs rebuild(), which turns the JSON into the
 * view's rows. Changing the list or the date re-watches. Changing rail only rebuilds, because it
 * only reorders jobs that are already loaded. The list name also picks the failure text given to
 * setLoadQuery.
 */
#include "features/reports/home_lists_model.h"

#include "core/client_core.h"
#include "features/attendance/attendance_queries.h"
#include "features/attendance/attendance_rules.h"
#include "features/jobs/jobs_queries.h"
#include "features/jobs/jobs_rules.h"
#include "features/reports/home_rules.h"
#include "ui/common/dates.h"
#include "ui/common/money.h"

#include <QJsonArray>

namespace lumora::home {

namespace {
// The largest number of attendance records shown. Later records in the answer are ignored.
constexpr int kHistoryRows = 7;
}

HomeListsModel::HomeListsModel(QObject* parent)
    : ScreenModel(parent),
      m_rows({"key", "day", "clockIn", "clockOut", "title", "subtitle", "amount", "status", "tone", "address"}, this)
{
    // The observer is the context: setLoadQuery (once the list is known)
    // drops every connection from it to this model.
    connect(&m_query, &QueryObserver::changed, &m_query, [this] { rebuild(); });
    setCore(ClientCore::instance());
}

void HomeListsModel::onUserChanged()
{
    // The history query depends on the user's own employee id, so a new user needs a new query.
    watch();
}

void HomeListsModel::setList(const QString& list)
{
    if (list == m_list)
        return;
    m_list = list;
    // Runs on every real change of list, so the failure text always matches the list shown.
    setLoadQuery(&m_query, m_list == QLatin1String("jobs") ? jobsFailedText() : viewFailedText());
    emit inputsChanged();
    watch();
}

void HomeListsModel::setDate(const QString& date)
{
    if (date == m_date)
        return;
    m_date = date;
    emit inputsChanged();
    watch();
}

void HomeListsModel::setRail(bool rail)
{
    if (rail == m_rail)
        return;
    m_rail = rail;
    emit inputsChanged();
    // The query does not depend on rail, so the loaded answer is only reordered.
    rebuild();
}

bool HomeListsModel::canRecordJob() const
{
    return permissions::hasPermission(user(), QStringLiteral("job.create_own"));
}

void HomeListsModel::watch()
{
    QuerySpec query;
    // In several cases query stays a default QuerySpec, and that is what gets observed: no core,
    // an unknown list, a user without an employee id, or jobs without a date.
    if (core() && m_list == QLatin1String("history")) {
        const QString employeeId = attendance::ownEmployeeId(user());
        if (!employeeId.isEmpty())
            query = attendance::historyQuery(employeeId);
    } else if (core() && m_list == QLatin1String("jobs") && !m_date.isEmpty()) {
        query = jobs::todayQuery(m_date);
    }
    observe(m_query, query);
    // Rebuilt right away so rows from the previous list or query are replaced at once instead of
    // waiting for an answer.
    rebuild();
}

void HomeListsModel::rebuild()
{
    QList<RowListModel::Row> rows;
    // Until the answer is real data rather than a placeholder, both branches are skipped and the
    // list is set to empty.
    if (ready() && m_list == QLatin1String("history")) {
        const QJsonArray records = m_query.json().toObject().value(QStringLiteral("records")).toArray();
        // Records are taken in the order the answer gives, at most kHistoryRows of them.
        for (qsizetype i = 0; i < records.size() && i < kHistoryRows; ++i) {
            const QJsonObject record = records.at(i).toObject();
            const QString id = record.value(QStringLiteral("id")).toString();
            const QString status = record.value(QStringLiteral("status")).toString();
            const QString out = record.value(QStringLiteral("clockOutAt")).toString();
            rows << RowListModel::Row{
                id,
                {{QStringLiteral("day"), dates::formatWeekdayShort(record.value(QStringLiteral("localDate")).toString())},
                 {QStringLiteral("clockIn"), dates::formatClock(record.value(QStringLiteral("clockInAt")).toString(),
                                                                organizationZone())},
                 {QStringLiteral("clockOut"), out.isEmpty() ? QString() : dates::formatClock(out, organizationZone())},
                 {QStringLiteral("status"), attendance::statusLabel(status)},
                 {QStringLiteral("tone"), attendance::statusTone(status)},
                 {QStringLiteral("address"), attendance::recordAddress(id)}}};
        }
    } else if (ready() && m_list == QLatin1String("jobs")) {
        // todayJobsOrder caps the jobs at five. With rail it also puts draft and in-progress jobs
        // first.
        const QJsonArray jobs = todayJobsOrder(m_query.json().toObject().value(QStringLiteral("jobs")).toArray(), m_rail);
        for (const QJsonValue& value : jobs) {
            const QJsonObject job = value.toObject();
            const QString id = job.value(QStringLiteral("id")).toString();
            const QString status = job.value(QStringLiteral("status")).toString();
            QString amount;
            // An amount that normalizeAmount or formatRupiah rejects shows as "—" instead of
            // failing the whole list.
            try {
                amount = money::formatRupiah(money::normalizeAmount(job.value(QStringLiteral("grossLaborAmount"))));
            } catch (const money::MoneyError&) {
                amount = QStringLiteral("—");
            }
            rows << RowListModel::Row{id,
                                      {{QStringLiteral("title"), job.value(QStringLiteral("description")).toString()},
                                       {QStringLiteral("subtitle"), jobSubtitle(job, organizationZone())},
                                       {QStringLiteral("amount"), amount},
                                       {QStringLiteral("status"), jobs::statusLabel(status)},
                                       {QStringLiteral("tone"), jobs::statusTone(status)},
                                       {QStringLiteral("address"), jobs::jobAddress(id)}}};
        }
    }
    // Runs on every rebuild, an empty one too, so the rows and the ready property are re-read
    // together.
    m_rows.setRows(rows);
    emit changed();
}

} // namespace lumora::home
