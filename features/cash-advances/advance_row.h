#pragma once

#include "core/current_user.h"
#include "core/record_reader.h"
#include "features/cash-advances/cash_advance_rules.h"
#include "ui/common/row_list_model.h"

#include <QJsonObject>

#include <optional>

namespace lumora::cash_advances {

// One advance as the "/kasbon" lists show it: the service's record read once,
// its amounts checked, with its texts, tones and allowed table actions.
struct AdvanceRow
{
    QString id;
    QString employeeId;
    QString employeeDisplayName;
    QString reason;
    QString status;
    QString address; // "/kasbon/<id>"
    QString dateText;
    bool own = false;
    QString statusLabel;
    QString statusTone;
    Amount requestedAmount = 0;
    Amount remainingAmount = 0;
    Amount amountShown = 0;              // what the staff list shows
    std::optional<Amount> remainingShown; // the "Sisa" column; none shows "–"
    QString subtitle;                    // the own list's second line
    QString confirmText;
    AllowedActions allowed;

    RowListModel::Row listRow() const;
};

// The roles of a list of AdvanceRow, as QML reads them.
QByteArrayList advanceRowRoles();

struct AdvanceRowRead
{
    std::optional<AdvanceRow> row;
    std::optional<RecordFault> fault; // set when row is not
};
// staffView: the viewer sees the staff list (tones differ for the own view).
AdvanceRowRead readAdvanceRow(const QJsonObject& advance, const CurrentUser& user, bool staffView);

} // namespace lumora::cash_advances
