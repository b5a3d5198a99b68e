/*
 * Turns one cash-advance JSON record into an AdvanceRow, and that row into a map of named roles
 * for a QML list. readAdvanceRow first checks the two amounts through RecordReader. If either is
 * faulty, it returns the reader's fault and no row. Otherwise it reads the texts and asks the
 * rules for the label, tone, shown amounts, subtitle and allowed actions. listRow then writes each
 * field under the role name that advanceRowRoles lists.
 */
#include "features/cash-advances/advance_row.h"

#include "features/cash-advances/cash_advance_queries.h"

#include "ui/common/dates.h"

namespace lumora::cash_advances {

namespace {

// An empty optional becomes an invalid QVariant, so a role such as remainingShown carries no
// number rather than zero.
QVariant amountValue(std::optional<Amount> amount)
{
    return amount ? QVariant(double(*amount)) : QVariant();
}

} // namespace

// Each name here is a key that listRow fills, so a new field must be added in both places.
QByteArrayList advanceRowRoles()
{
    return {"id",          "employeeId",      "employeeDisplayName", "reason",      "status",
            "address",     "dateText",        "own",                 "statusLabel", "statusTone",
            "requestedAmount", "remainingAmount", "amountShown",     "remainingShown", "subtitle",
            "confirmText", "canApprove",      "canReject",           "canDisburse"};
}

// The first member is the row's id and the second is its role map; the optional amounts go through
// amountValue.
RowListModel::Row AdvanceRow::listRow() const
{
    // Amounts go to QML as numbers: every safe integer is exact in a double.
    return {id,
            {{QStringLiteral("id"), id},
             {QStringLiteral("employeeId"), employeeId},
             {QStringLiteral("employeeDisplayName"), employeeDisplayName},
             {QStringLiteral("reason"), reason},
             {QStringLiteral("status"), status},
             {QStringLiteral("address"), address},
             {QStringLiteral("dateText"), dateText},
             {QStringLiteral("own"), own},
             {QStringLiteral("statusLabel"), statusLabel},
             {QStringLiteral("statusTone"), statusTone},
             {QStringLiteral("requestedAmount"), amountValue(requestedAmount)},
             {QStringLiteral("remainingAmount"), amountValue(remainingAmount)},
             {QStringLiteral("amountShown"), amountValue(amountShown)},
             {QStringLiteral("remainingShown"), amountValue(remainingShown)},
             {QStringLiteral("subtitle"), subtitle},
             {QStringLiteral("confirmText"), confirmText},
             {QStringLiteral("canApprove"), allowed.approve},
             {QStringLiteral("canReject"), allowed.reject},
             {QStringLiteral("canDisburse"), allowed.disburse}}};
}

AdvanceRowRead readAdvanceRow(const QJsonObject& advance, const CurrentUser& user, bool staffView)
{
    RecordReader reader(advance);
    AdvanceRow row;
    row.requestedAmount = reader.amount("requestedAmount");
    row.remainingAmount = reader.amount("remainingAmount");
    // The amounts are checked before anything else is read, because the rules below re-read them
    // without checking.
    if (!reader.ok())
        return {std::nullopt, reader.fault()};

    row.id = reader.text("id");
    row.employeeId = reader.text("employeeId");
    row.employeeDisplayName = reader.text("employeeDisplayName");
    row.reason = reader.text("reason");
    row.status = reader.text("status");
    row.address = advanceAddress(row.id);
    row.dateText = dates::formatDayMonth(reader.text("localDate"));
    // This is true only when the viewer has an employee id that equals the record's employeeId.
    row.own = isOwnAdvance(advance, user);
    row.statusLabel = statusLabel(row.status);
    // Own tones apply to the viewer's own advance, or to any advance outside the staff view. For
    // example, a requested advance shows "neutral" to its borrower and "warning" to staff.
    row.statusTone = statusTone(row.status, row.own || !staffView);
    // The rules below read the same two amounts, now known to be whole.
    row.amountShown = staffRowAmount(advance);
    row.remainingShown = remainingShown(advance);
    row.subtitle = ownRowSubtitle(advance);
    row.confirmText = confirmText(advance);
    row.allowed = allowedActions(advance, user);
    return {row, std::nullopt};
}

} // namespace lumora::cash_advances
