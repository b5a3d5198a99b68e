/*
 * Turns the service's record objects into RowListModel rows for the supervisors' lists, all with
 * the same seven roles. A context built once per list holds the organization's zone and today's
 * date in it, so today is worked out once per list and not once per row.
 */
#include "features/attendance/attendance_rows.h"

#include "features/attendance/attendance_queries.h"
#include "features/attendance/attendance_rules.h"
#include "ui/common/dates.h"

namespace lumora::attendance {

namespace {

QString field(const QJsonObject& object, const char* name)
{
    return object.value(QLatin1String(name)).toString();
}

RowListModel::Row row(const QJsonObject& record, const QString& label, const QString& tone,
                      const QString& time, const QString& caption)
{
    const QString id = field(record, "id");
    // The record id is both the row key and the id role. Every row's address, today's rows
    // included, opens the record with from=review.
    return {id,
            {{QStringLiteral("id"), id},
             {QStringLiteral("name"), field(record, "employeeDisplayName")},
             {QStringLiteral("label"), label},
             {QStringLiteral("tone"), tone},
             {QStringLiteral("time"), time},
             {QStringLiteral("caption"), caption},
             {QStringLiteral("address"), recordAddress(id) + QStringLiteral("?from=review")}}};
}

} // namespace

ReviewRowContext reviewRowContext(const QString& organizationZone)
{
    return {organizationZone, dates::todayInZone(organizationZone)};
}

QByteArrayList reviewRowRoles()
{
    return {"id", "name", "label", "tone", "time", "caption", "address"};
}

RowListModel::Row reviewRow(const QJsonObject& record, const ReviewRowContext& context)
{
    // The time is "–" for an absence or a missing clock-in, and the caption compares the record's
    // local date with the context's today.
    return row(record, reviewLabel(record), QStringLiteral("warning"),
               listClockIn(record, context.zone),
               dates::relativeDayRowLabel(field(record, "localDate"), context.today));
}

RowListModel::Row todayRow(const QJsonObject& record, const ReviewRowContext& context)
{
    const QString status = field(record, "status");
    return row(record, statusLabel(status), statusTone(status), listClockIn(record, context.zone),
               QStringLiteral("Masuk"));
}

} // namespace lumora::attendance
