/*
 * Turns pay data from the service into the plain maps the QML pay screens bind to.
 * breakdownVariant flattens the rows that breakdownRows builds, periodHead gathers a period's
 * title, status label, tone and screen address, and paidText builds the paid line. Year and month
 * are read as plain JSON numbers, so a missing one reads as 0.
 */
#include "features/payroll/pay_rows.h"

#include "features/payroll/payroll_queries.h"
#include "ui/common/dates.h"
#include "ui/common/money.h"

namespace lumora::payroll {

QVariantList breakdownVariant(const QJsonObject& line, Form form)
{
    QVariantList rows;
    for (const BreakdownRow& row : breakdownRows(line, form)) {
        // deduction is true only for a positive deducted amount, so a zero kasbon row is drawn
        // like an ordinary one; amountText already carries any minus sign, because deductionText
        // adds it only for positive values.
        rows << QVariantMap{
            {QStringLiteral("key"), row.key},
            {QStringLiteral("label"), row.label},
            {QStringLiteral("amount"), double(row.amount)},
            {QStringLiteral("amountText"),
             row.deduction ? deductionText(row.amount) : money::formatRupiah(row.amount)},
            {QStringLiteral("note"), row.note},
            {QStringLiteral("deduction"), row.deduction && row.amount > 0},
            {QStringLiteral("strong"), row.strong},
        };
    }
    return rows;
}

int yearOf(const QJsonObject& period)
{
    return period.value(QLatin1String("year")).toInt();
}

int monthOf(const QJsonObject& period)
{
    return period.value(QLatin1String("month")).toInt();
}

QVariantMap periodHead(const QJsonObject& period)
{
    const QString id = period.value(QLatin1String("id")).toString();
    const QString status = period.value(QLatin1String("status")).toString();
    return {
        {QStringLiteral("id"), id},
        {QStringLiteral("title"), monthLabel(yearOf(period), monthOf(period))},
        {QStringLiteral("statusLabel"), statusLabel(status)},
        {QStringLiteral("statusTone"), statusTone(status)},
        {QStringLiteral("address"), periodAddress(id)},
    };
}

QString paidText(const QJsonObject& period, const QString& zone)
{
    // Any status other than "paid" gives an empty string, whatever paidAt holds.
    if (period.value(QLatin1String("status")).toString() != u"paid")
        return {};
    const QString paidAt = period.value(QLatin1String("paidAt")).toString();
    const std::optional<QString> day
        = dates::localDateOf(paidAt, zone.isEmpty() ? dates::kDefaultZone : zone);
    // An unreadable timestamp, or one that yields an empty day, still gives the bare paid word
    // rather than nothing.
    if (!day || day->isEmpty())
        return QStringLiteral("Dibayar");
    return QStringLiteral("Dibayar ") + dates::formatLongDate(*day);
}

} // namespace lumora::payroll
