/*
 * Lists the records needing review, filtered by the search text on the client. Query changes and
 * search changes both run update(), which rebuilds the rows from matching records and refreshes
 * the empty text and the showing line.
 */
#include "features/attendance/review_model.h"

#include "core/client_core.h"
#include "features/attendance/attendance_queries.h"
#include "features/attendance/attendance_rows.h"
#include "features/attendance/attendance_rules.h"

namespace lumora::attendance {

AttendanceReviewModel::AttendanceReviewModel(QObject* parent)
    : shell::ScreenModel(parent), m_rows(new RowListModel(reviewRowRoles(), this))
{
    connect(&m_query, &QueryObserver::changed, this, &AttendanceReviewModel::update);
    setLoadQuery(&m_query, reviewLoadFailedText());
    setCore(ClientCore::instance());
}

void AttendanceReviewModel::setSearch(const QString& search)
{
    if (search == m_search)
        return;
    m_search = search;
    emit searchChanged();
    update();
}

void AttendanceReviewModel::onUserChanged()
{
    observe(m_query, core() ? reviewQuery() : QuerySpec());
    update();
}

bool AttendanceReviewModel::empty() const
{
    // Empty only after data has arrived, never while loading.
    return m_query.hasData() && m_rows->count() == 0;
}

void AttendanceReviewModel::update()
{
    const QJsonObject answer = m_query.json().toObject();
    const QJsonArray records = answer.value(QLatin1String("records")).toArray();
    const ReviewRowContext context = reviewRowContext(organizationZone());
    QList<RowListModel::Row> rows;
    for (const QJsonValue& value : records) {
        const QJsonObject record = value.toObject();
        // The search filters only the records already received.
        if (searchMatches(record, m_search))
            rows << reviewRow(record, context);
    }
    m_rows->setRows(rows);
    // Whether any records came back lets the empty text tell a search with no matches apart from
    // no records at all.
    m_emptyText = reviewEmptyText(m_search, !records.isEmpty());
    const int total =
        answer.value(QLatin1String("counts")).toObject().value(QLatin1String("total")).toInt();
    // Counts the records received, not the search matches, against the service's total.
    m_showingLine = attendance::showingLine(m_search, int(records.size()), total);
    emit changed();
}

} // namespace lumora::attendance
