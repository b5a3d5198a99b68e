/*
 * Turns the service's period and line JSON, plus the viewer's context, into a SlipInput whose
 * texts are ready to print. Figures pass through amountOf and counts through countOf, so an absent
 * or malformed field becomes 0 instead of failing the slip. The optional texts (period label, paid
 * date, generation time, role) stay unset when their source is missing or does not parse, and the
 * layout then leaves those lines out.
 */
#include "features/payslip/slip_input.h"

#include "ui/common/dates.h"

#include <QJsonArray>

#include <cmath>

namespace lumora::payslip {

namespace {

// A figure the service left out, or sent as something other than a whole
// number, prints as 0 rather than failing the whole slip.
Amount amountOf(const QJsonObject& line, const char* field)
{
    // normalizeAmount can throw MoneyError on a number it rejects; that case also falls back to 0.
    try {
        const QJsonValue value = line.value(QLatin1String(field));
        // A string, null or absent field is not a double and gives 0 without calling
        // normalizeAmount.
        return value.isDouble() ? money::normalizeAmount(value) : 0;
    } catch (const money::MoneyError&) {
        return 0;
    }
}

double countOf(const QJsonObject& line, const char* field)
{
    const double value = line.value(QLatin1String(field)).toDouble(0);
    return std::isfinite(value) ? value : 0;
}

} // namespace

SlipLine SlipLine::fromJson(const QJsonObject& line)
{
    SlipLine out;
    out.displayName = line.value(QLatin1String("employeeDisplayName")).toString();
    out.baseSalary = amountOf(line, "baseSalary");
    out.fixedSalary = amountOf(line, "fixedSalary");
    out.paidAttendanceDays = countOf(line, "paidAttendanceDays");
    out.halfAttendanceDays = countOf(line, "halfAttendanceDays");
    // The int conversion truncates, so 2.7 custom days would count as 2.
    out.customDays = int(countOf(line, "customDays"));
    // Stays false when "days" is absent or empty; one entry with a true "custom" makes it true.
    for (const QJsonValue& day : line.value(QLatin1String("days")).toArray())
        out.anyCustomDay = out.anyCustomDay || day.toObject().value(QLatin1String("custom")).toBool();
    out.jobCount = int(countOf(line, "jobCount"));
    out.jobEmployeeShare = amountOf(line, "jobEmployeeShare");
    out.jobCompanyShare = amountOf(line, "jobCompanyShare");
    out.transactionBonus = amountOf(line, "transactionBonus");
    out.bonus = amountOf(line, "bonus");
    out.mealAllowance = amountOf(line, "mealAllowance");
    out.mealEligibleDays = int(countOf(line, "mealEligibleDays"));
    out.mealAllowanceRate = amountOf(line, "mealAllowanceRate");
    out.gross = amountOf(line, "gross");
    out.kasbonDeduction = amountOf(line, "kasbonDeduction");
    out.otherDeduction = amountOf(line, "otherDeduction");
    out.attendanceDeduction = amountOf(line, "attendanceDeduction");
    out.net = amountOf(line, "net");
    return out;
}

SlipInput slipInputFrom(const QJsonObject& period, const QJsonObject& line, const SlipContext& context)
{
    // An empty zone falls back to Asia/Jakarta for both the paid date and the generation time.
    const QString zone = context.zone.isEmpty() ? QStringLiteral("Asia/Jakarta") : context.zone;
    const QString from = period.value(QLatin1String("from")).toString();
    const QString to = period.value(QLatin1String("to")).toString();

    SlipInput input;
    input.periodKey = period.value(QLatin1String("period")).toString();
    input.organizationName =
        context.organizationName.trimmed().isEmpty() ? QStringLiteral("Lumora") : context.organizationName;
    input.periodSpan = dates::formatDateRange(from, to);
    // The month label is set only when from parses as a date, and formatMonth is given its first
    // seven characters.
    if (dates::parseDate(from))
        input.periodLabel = dates::formatMonth(from.left(7));
    // An absent or unparsable paidAt leaves paidDate unset, so the slip prints no paid-date row.
    if (const auto paidDay = dates::localDateOf(period.value(QLatin1String("paidAt")).toString(), zone))
        input.paidDate = dates::formatDate(*paidDay);
    if (context.now.isValid())
        input.generatedAt = dates::formatTimestamp(dates::instantText(context.now), zone);
    // A blank role counts as absent, so no empty role row is printed.
    if (context.roleName && !context.roleName->trimmed().isEmpty())
        input.roleName = context.roleName;
    input.statusLabel = context.statusLabel;
    input.compensationLabel = context.compensationLabel;
    input.line = SlipLine::fromJson(line);
    return input;
}

} // namespace lumora::payslip
