#pragma once

#include "core/current_user.h"
#include "core/record_reader.h"
#include "features/transactions/transaction_rules.h"
#include "ui/common/row_list_model.h"

#include <QJsonObject>

#include <optional>

namespace lumora::transactions {

// One transaction as the lists show it: the service's record read once, its
// amount checked, with the texts of every layout's row and cell.
struct TransactionRow
{
    QString id;
    QString address; // "/transaksi/<id>"
    QString number;
    QString localDate;
    QString timeText;
    QString cashier;
    QString paymentLabel;
    QString noteCell;
    QString statusLabel;
    QString statusTone;
    QString subtitle; // the rail row's second line
    Amount amount = 0;
    bool voided = false;
    // Date groups of the rail lists: the label of the row's day, and whether
    // the row opens its group.
    QString groupLabel;
    bool groupStart = false;

    RowListModel::Row listRow() const;
};

QByteArrayList transactionRowRoles();

struct TransactionRowRead
{
    std::optional<TransactionRow> row;
    std::optional<RecordFault> fault; // set when row is not
};
// zone: the organization's, for the clock time.
TransactionRowRead readTransactionRow(const QJsonObject& transaction, const CurrentUser& user,
                                      Layout layout, const QString& zone);

} // namespace lumora::transactions
