#pragma once

#include "core/current_user.h"
#include "core/record_reader.h"
#include "features/jobs/jobs_rules.h"
#include "ui/common/row_list_model.h"

#include <QJsonObject>

#include <optional>

namespace lumora::jobs {

// One job as the lists show it: the service's record read once, its amounts
// checked, with the texts of the rows and of the staff table's cells.
struct JobRow
{
    QString id;
    QString address; // "/jobs/<id>"
    QString description;
    QString subtitle; // the own or the staff subtitle, by view
    QString dateCell; // "16 Des"
    QString receiptCell; // "#A-17" or empty
    QString assignees;   // names, or "—"
    QString statusLabel;
    QString statusTone;
    QString acceptText; // "Terima pekerjaan?": description · amount
    Amount amount = 0;
    bool open = false;
    QString groupLabel;
    bool groupStart = false;

    RowListModel::Row listRow() const;
};

QByteArrayList jobRowRoles();

struct JobRowRead
{
    std::optional<JobRow> row;
    std::optional<RecordFault> fault; // set when row is not
};
// today: the list answer's day; zone: the organization's.
JobRowRead readJobRow(const QJsonObject& job, const CurrentUser& user, ViewKind kind,
                      const QString& today, const QString& zone);

} // namespace lumora::jobs
