/*
 * Turns one service transaction record into the flat row that list models show. readTransactionRow
 * checks the amount first and returns the reader's fault if it fails. Otherwise it fills each text
 * through the shared rules, leaving the group fields at their defaults. listRow maps the fields
 * onto role names that match transactionRowRoles one for one.
 */
#include "features/transactions/transaction_row.h"

#include "features/transactions/transaction_queries.h"
#include "ui/common/dates.h"

namespace lumora::transactions {

QByteArrayList transactionRowRoles()
{
    // Each name here must match a key in listRow, or that role reads as empty.
    return {"id",         "address",    "number",    "localDate",  "timeText",
            "cashier",    "paymentLabel", "noteCell", "statusLabel", "statusTone",
            "subtitle",   "amount",     "voided",    "groupLabel", "groupStart"};
}

RowListModel::Row TransactionRow::listRow() const
{
    // The amount goes to QML as a number: every safe integer is exact in a double.
    return {id,
            {{QStringLiteral("id"), id},
             {QStringLiteral("address"), address},
             {QStringLiteral("number"), number},
             {QStringLiteral("localDate"), localDate},
             {QStringLiteral("timeText"), timeText},
             {QStringLiteral("cashier"), cashier},
             {QStringLiteral("paymentLabel"), paymentLabel},
             {QStringLiteral("noteCell"), noteCell},
             {QStringLiteral("statusLabel"), statusLabel},
             {QStringLiteral("statusTone"), statusTone},
             {QStringLiteral("subtitle"), subtitle},
             {QStringLiteral("amount"), double(amount)},
             {QStringLiteral("voided"), voided},
             {QStringLiteral("groupLabel"), groupLabel},
             {QStringLiteral("groupStart"), groupStart}}};
}

TransactionRowRead readTransactionRow(const QJsonObject& transaction, const CurrentUser& user,
                                      Layout layout, const QString& zone)
{
    RecordReader reader(transaction);
    TransactionRow row;
    // The amount is read before anything else, so a bad amount gives no row at all, only the
    // fault.
    row.amount = reader.amount("amount");
    if (!reader.ok())
        return {std::nullopt, reader.fault()};

    row.id = reader.text("id");
    // The address comes from the id read just above. An id that is missing still produces the list
    // address followed by a slash.
    row.address = transactionAddress(row.id);
    row.number = reader.text("number");
    row.localDate = reader.text("localDate");
    // The clock time is shown in the organization's zone, passed in as zone.
    row.timeText = dates::formatClock(reader.text("createdAt"), zone);
    row.cashier = reader.text("employeeDisplayName");
    row.paymentLabel = transactions::paymentLabel(reader.text("paymentType"));
    // In the cashier layout a voided row shows its void reason in the note cell.
    row.noteCell = transactions::noteCell(transaction, layout);
    const QString status = reader.text("status");
    row.statusLabel = transactions::statusLabel(status);
    row.statusTone = transactions::statusTone(status, layout);
    row.voided = isVoided(transaction);
    // The cashier subtitle leads with the number and drops the cashier's own name. The team
    // subtitle leads with the payment type.
    row.subtitle = layout == Layout::Kasir ? kasirRowSubtitle(transaction, user, zone)
                                           : teamRowSubtitle(transaction, zone);
    return {row, std::nullopt};
}

} // namespace lumora::transactions
