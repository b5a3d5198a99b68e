/*
 * Turns one job record into a JobRow, then into the role map that the row list models show.
 * readJobRow checks every amount before it builds any text and returns only a fault when one
 * fails, so no partial row is ever built. jobRowRoles must name the same keys that listRow fills.
 */
#include "features/jobs/job_row.h"

#include "features/jobs/jobs_queries.h"
#include "ui/common/dates.h"

#include <QJsonArray>

namespace lumora::jobs {

QByteArrayList jobRowRoles()
{
    // Each name must be a key of the map built by listRow, or that role reads empty in QML.
    return {"id",          "address",    "description", "subtitle",   "dateCell",
            "receiptCell", "assignees",  "statusLabel", "statusTone", "acceptText",
            "amount",      "open",       "groupLabel",  "groupStart"};
}

RowListModel::Row JobRow::listRow() const
{
    // The amount goes to QML as a number: every safe integer is exact in a double.
    return {id,
            {{QStringLiteral("id"), id},
             {QStringLiteral("address"), address},
             {QStringLiteral("description"), description},
             {QStringLiteral("subtitle"), subtitle},
             {QStringLiteral("dateCell"), dateCell},
             {QStringLiteral("receiptCell"), receiptCell},
             {QStringLiteral("assignees"), assignees},
             {QStringLiteral("statusLabel"), statusLabel},
             {QStringLiteral("statusTone"), statusTone},
             {QStringLiteral("acceptText"), acceptText},
             {QStringLiteral("amount"), double(amount)},
             {QStringLiteral("open"), open},
             {QStringLiteral("groupLabel"), groupLabel},
             {QStringLiteral("groupStart"), groupStart}}};
}

JobRowRead readJobRow(const QJsonObject& job, const CurrentUser& user, ViewKind kind,
                      const QString& today, const QString& zone)
{
    RecordReader reader(job);
    JobRow row;
    // The gross amount is read first, but its fault is checked after the assignments, so a faulty
    // assignment is reported ahead of it.
    row.amount = reader.amount("grossLaborAmount");
    for (const QJsonValue& value : job.value(QLatin1String("assignments")).toArray()) {
        RecordReader assignment(value.toObject());
        assignment.amount("allocatedAmount");
        assignment.amount("employeeShareAmount");
        // The first assignment that fails stops the read and returns its fault.
        if (!assignment.ok())
            return {std::nullopt, assignment.fault()};
    }
    if (!reader.ok())
        return {std::nullopt, reader.fault()};

    row.id = reader.text("id");
    row.address = jobAddress(row.id);
    row.description = reader.text("description");
    // Only the own view's subtitle depends on the user.
    row.subtitle = kind == ViewKind::Own ? ownRowSubtitle(job, user, today, zone)
                                         : staffRowSubtitle(job, today, zone);
    row.dateCell = dates::formatDayMonth(reader.text("localDate"));
    row.receiptCell = receiptText(job, true);
    const QString names = assigneeNames(job);
    row.assignees = names.isEmpty() ? QStringLiteral("—") : names;
    const QString status = reader.text("status");
    row.statusLabel = statusLabel(status);
    row.statusTone = statusTone(status);
    row.acceptText = acceptQuestionText(job);
    row.open = isOpen(status);
    // groupLabel and groupStart keep their defaults here; the caller sets them from the day
    // groups.
    return {row, std::nullopt};
}

} // namespace lumora::jobs
