#pragma once

#include "ui/common/row_list_model.h"

#include <QJsonObject>

// The rows of the supervisors' lists (the review page and the review desk),
// read once from the service's records.
namespace lumora::attendance {

struct ReviewRowContext
{
    QString zone;  // the organization's
    QString today; // today in that zone
};
ReviewRowContext reviewRowContext(const QString& organizationZone);

// Roles of every row: id, name, label, tone, time, caption, address.
QByteArrayList reviewRowRoles();

// A record waiting for review: its review label (warning), the clock-in and
// beneath it the day ("Hari ini", "Kemarin", "5 Nov"). address opens it with
// the review list as the way back.
RowListModel::Row reviewRow(const QJsonObject& record, const ReviewRowContext& context);
// One of today's records: its status, the clock-in and "Masuk" beneath.
RowListModel::Row todayRow(const QJsonObject& record, const ReviewRowContext& context);

} // namespace lumora::attendance
