/*
 * Maps report kinds and figure keys to keys, labels and formats through two static tables, and
 * turns the service's report JSON into screen rows, employee cards, week bars, payment shares,
 * cashier rows, month choices and export file names. Lookups walk the tables in order. A kind
 * missing from the kind table falls back to its first entry, while an unknown figure key keeps its
 * own text as label. Missing or null figures are skipped in layouts and count as 0 in sums.
 */
#include "features/reports/report_rules.h"

#include "core/api_url.h"
#include "ui/common/dates.h"
#include "ui/common/money.h"

#include <QDate>
#include <QRegularExpression>

#include <cmath>

namespace lumora::reports {

namespace {

// One row of the kind table: the enum value, the key used in API paths and cache keys, and the
// label shown.
struct KindInfo
{
    Kind kind;
    const char* key;
    const char* label;
};

// This order is the order kinds() and kindChoices() return.
constexpr KindInfo kKinds[] = {
    {Kind::Operational, "operational", "Operasional"},
    {Kind::Attendance, "attendance", "Absensi"},
    {Kind::Jobs, "jobs", "Pekerjaan"},
    {Kind::Kasbon, "kasbon", "Kasbon"},
    {Kind::Payroll, "payroll", "Gaji"},
    {Kind::Transactions, "transactions", "Transaksi"},
};

// Linear search; a kind not in the table yields the first entry rather than failing.
const KindInfo& infoOf(Kind kind)
{
    for (const KindInfo& info : kKinds) {
        if (info.kind == kind)
            return info;
    }
    return kKinds[0];
}

// money marks a figure formatted as rupiah instead of as a plain number.
struct FieldInfo
{
    const char* key;
    const char* label;
    bool money;
};

// Some labels repeat under different keys: "Uang makan" names both mealEligible, a count, and
// mealAllowance, money. The key, not the label, decides the formatting.
constexpr FieldInfo kFields[] = {
    {"present", "Hadir", false},
    {"late", "Telat", false},
    {"halfDay", "Setengah hari", false},
    {"absent", "Alpa", false},
    {"other", "Lainnya", false},
    {"total", "Jumlah", false},
    {"scoreSum", "Skor", false},
    {"mealEligible", "Uang makan", false},
    {"workingMinutes", "Menit kerja", false},
    {"missingCheckouts", "Belum pulang", false},
    {"presentPercent", "Hadir %", false},
    {"jobCount", "Jumlah pekerjaan", false},
    {"jobRevenue", "Omzet pekerjaan", true},
    {"employeeShare", "Bagian karyawan", true},
    {"companyShare", "Bagian perusahaan", true},
    {"allocatedAmount", "Alokasi", true},
    {"outstanding", "Sisa utang", true},
    {"disbursements", "Pencairan", true},
    {"manualPayments", "Pelunasan manual", true},
    {"payrollDeductions", "Potong gaji", true},
    {"periodCount", "Periode", false},
    {"gross", "Gaji kotor", true},
    {"net", "Gaji netto", true},
    {"commission", "Komisi", true},
    {"mealAllowance", "Uang makan", true},
    {"bonus", "Bonus", true},
    {"kasbonDeduction", "Potongan kasbon", true},
    {"otherDeductions", "Potongan lain", true},
    {"count", "Jumlah", false},
    {"cashTotal", "Tunai", true},
    {"nonCashTotal", "Non-tunai", true},
    {"depositTotal", "Panjar", true},
    {"storeSales", "Pendapatan", true},
    {"outstandingKasbon", "Sisa kasbon", true},
    {"netSalaryPaid", "Gaji netto dibayar", true},
    {"manualKasbonPayments", "Pelunasan kasbon manual", true},
    {"expenses", "Beban", true},
    {"result", "Hasil", true},
};

// Returns a pointer into the static table, or nullptr for an unlisted key; callers then show the
// key itself and treat the value as a non-money figure.
const FieldInfo* fieldOf(const QString& key)
{
    for (const FieldInfo& field : kFields) {
        if (key == QLatin1String(field.key))
            return &field;
    }
    return nullptr;
}

QStringList keys(std::initializer_list<const char*> names)
{
    QStringList out;
    for (const char* name : names)
        out << QString::fromLatin1(name);
    return out;
}

// A figure counts as present only when its key exists and holds neither null nor undefined, so an
// explicit 0 is still present and shown.
bool present(const QJsonObject& figures, const QString& key)
{
    return figures.contains(key) && !figures.value(key).isNull() && !figures.value(key).isUndefined();
}

// A missing or null part counts as 0.
Amount amountOr0(const QJsonObject& figures, const char* key)
{
    const QJsonValue value = figures.value(QLatin1String(key));
    if (value.isUndefined() || value.isNull())
        return 0;
    return money::normalizeAmount(value);
}

} // namespace

// ---- kinds ---------------------------------------------------------------------

QList<Kind> kinds()
{
    QList<Kind> out;
    for (const KindInfo& info : kKinds)
        out << info.kind;
    return out;
}

QString kindKey(Kind kind)
{
    return QString::fromLatin1(infoOf(kind).key);
}

// Exact, case-sensitive match on the key: "jobs" gives Kind::Jobs, while "Jobs" gives nullopt.
std::optional<Kind> kindFromKey(const QString& key)
{
    for (const KindInfo& info : kKinds) {
        if (key == QLatin1String(info.key))
            return info.kind;
    }
    return std::nullopt;
}

QString kindLabel(Kind kind)
{
    return QString::fromUtf8(infoOf(kind).label);
}

// Kind::Payroll gives "laporan-" + "gaji" + ".pdf" = "laporan-gaji.pdf".
QString fallbackFileName(Kind kind)
{
    return QStringLiteral("laporan-") + kindLabel(kind).toLower() + QStringLiteral(".pdf");
}

// value is the kind key that kindFromKey reads back; label is the text shown.
QVariantList kindChoices()
{
    QVariantList out;
    for (const KindInfo& info : kKinds)
        out << QVariantMap{{QStringLiteral("value"), QString::fromLatin1(info.key)},
                           {QStringLiteral("label"), QString::fromUtf8(info.label)}};
    return out;
}

Kind initialKind(bool phoneLayout)
{
    return phoneLayout ? Kind::Operational : Kind::Transactions;
}

// ---- fields --------------------------------------------------------------------

QString fieldLabel(const QString& key)
{
    const FieldInfo* field = fieldOf(key);
    return field ? QString::fromUtf8(field->label) : key;
}

bool isMoneyField(const QString& key)
{
    const FieldInfo* field = fieldOf(key);
    return field && field->money;
}

QString plainNumberText(double value)
{
    // NaN and infinities go straight to QString::number.
    if (!std::isfinite(value))
        return QString::number(value);
    // Whole numbers below 1e15 in magnitude print with no decimal point; the bound keeps the
    // qint64 cast far inside its range.
    if (value == std::trunc(value) && std::fabs(value) < 1e15)
        return QString::number(qint64(value));
    // Other values get six decimals, then trailing zeros and a bare point are stripped: 87.5
    // becomes "87.500000", then "87.5"; 0.1234567 rounds to "0.123457".
    QString text = QString::number(value, 'f', 6);
    while (text.endsWith(u'0'))
        text.chop(1);
    if (text.endsWith(u'.'))
        text.chop(1);
    return text;
}

QString fieldValueText(const QString& key, const QJsonValue& value)
{
    // Money keys are formatted whatever their JSON type; other keys go by type, and arrays,
    // objects and null give an empty string.
    if (isMoneyField(key))
        return money::formatRupiah(money::normalizeAmount(value));
    if (value.isDouble())
        return plainNumberText(value.toDouble());
    if (value.isString())
        return value.toString();
    if (value.isBool())
        return value.toBool() ? QStringLiteral("true") : QStringLiteral("false");
    return {};
}

// ---- generic layout --------------------------------------------------------------

KindLayout layoutOf(Kind kind)
{
    // Each case gives the headline key, the totals rows and the per-employee fields. Operational
    // has no employee fields and so no cards; Transactions gets an empty layout because its screen
    // uses weekChart, paymentMix and cashierRows instead.
    switch (kind) {
    case Kind::Attendance:
        return {QStringLiteral("present"),
                keys({"late", "halfDay", "absent", "other", "total", "presentPercent", "mealEligible",
                      "missingCheckouts"}),
                keys({"present", "late", "halfDay", "absent", "total"})};
    case Kind::Jobs:
        return {QStringLiteral("jobRevenue"), keys({"jobCount", "employeeShare", "companyShare"}),
                keys({"jobCount", "employeeShare", "companyShare"})};
    case Kind::Kasbon:
        return {QStringLiteral("outstanding"), keys({"disbursements", "manualPayments", "payrollDeductions"}),
                keys({"outstanding", "disbursements", "manualPayments", "payrollDeductions"})};
    case Kind::Payroll:
        return {QStringLiteral("net"),
                keys({"periodCount", "gross", "commission", "mealAllowance", "bonus", "kasbonDeduction",
                      "otherDeductions"}),
                keys({"gross", "net", "commission", "bonus", "kasbonDeduction", "otherDeductions"})};
    case Kind::Operational:
        return {QStringLiteral("result"),
                keys({"jobRevenue", "expenses", "netSalaryPaid", "outstandingKasbon", "manualKasbonPayments",
                      "storeSales"}),
                {}};
    case Kind::Transactions:
        break;
    }
    return {};
}

GenericReport genericReport(Kind kind, const QJsonObject& report)
{
    const KindLayout layout = layoutOf(kind);
    const QJsonObject totals = report.value(QStringLiteral("totals")).toObject();
    GenericReport out;
    // Without a headline figure the card's label falls back to the kind's label and
    // hasHeadlineValue stays false, so a report without totals still has a heading.
    if (present(totals, layout.headline)) {
        out.headlineLabel = fieldLabel(layout.headline);
        out.headlineValue = fieldValueText(layout.headline, totals.value(layout.headline));
        out.hasHeadlineValue = true;
    } else {
        out.headlineLabel = kindLabel(kind);
    }
    out.caption = dates::formatDateRange(report.value(QStringLiteral("from")).toString(),
                                  report.value(QStringLiteral("to")).toString());
    // Rows follow the layout's order; absent figures are skipped, not shown as 0.
    for (const QString& key : layout.rows) {
        if (present(totals, key))
            out.rows << ValueRow{key, fieldLabel(key), fieldValueText(key, totals.value(key))};
    }
    // Layouts without employee fields stop here, which also keeps the first() call below from
    // running on an empty list.
    if (layout.employeeFields.isEmpty())
        return out;
    const QJsonArray employees = report.value(QStringLiteral("employees")).toArray();
    for (const QJsonValue& value : employees) {
        const QJsonObject employee = value.toObject();
        EmployeeCard card;
        card.id = employee.value(QStringLiteral("employeeId")).toString();
        const QString name = employee.value(QStringLiteral("displayName")).toString();
        // A card without a displayName is named by its id.
        card.name = name.isEmpty() ? card.id : name;
        for (const QString& key : layout.employeeFields) {
            if (present(employee, key))
                card.rows << ValueRow{key, fieldLabel(key), fieldValueText(key, employee.value(key))};
        }
        // The note repeats the first per-employee field, e.g. the outstanding amount for Kasbon,
        // and is left empty when the employee lacks that figure.
        const QString first = layout.employeeFields.first();
        if (present(employee, first))
            card.note = fieldValueText(first, employee.value(first));
        // A card starts open only when the report lists exactly one employee.
        card.startsOpen = employees.size() == 1;
        out.employees << card;
    }
    return out;
}

// ---- transactions ----------------------------------------------------------------

Amount revenueOf(const QJsonObject& figures)
{
    // Missing or null parts count as 0, so a totals object with only cashTotal still yields a
    // revenue.
    return money::sumAmounts({amountOr0(figures, "cashTotal"), amountOr0(figures, "nonCashTotal"),
                              amountOr0(figures, "depositTotal")});
}

QString weekLabel(const QString& label)
{
    // Only a label that is exactly "M" plus digits is renamed: "M3" becomes "Mg 3", while "Week 3"
    // or "M3a" stay as they are. The regex is built once and reused.
    static const QRegularExpression week(QStringLiteral("^M(\\d+)$"));
    const QRegularExpressionMatch match = week.match(label);
    return match.hasMatch() ? QStringLiteral("Mg ") + match.captured(1) : label;
}

std::optional<int> currentWeek(const QString& from, const QString& to, const QString& today)
{
    const std::optional<QDate> day = dates::parseDate(today);
    const std::optional<QDate> first = dates::parseDate(from);
    const std::optional<QDate> last = dates::parseDate(to);
    // Any date that fails to parse, or a today before from or after to (both ends inclusive),
    // gives nullopt.
    if (!day || !first || !last || *day < *first || *day > *last)
        return std::nullopt;
    // Weeks are 7-day blocks counted from the 1st of today's month, not calendar weeks, and the
    // result depends only on today's day: day 1 gives (1+6)/7 = 1, day 15 gives 21/7 = 3, day 31
    // gives 5.
    return (day->day() + 6) / 7;
}

QList<WeekBar> weekChart(const QJsonArray& series, const QString& from, const QString& to,
                         const QString& today)
{
    QList<WeekBar> bars;
    // The service's own labels are kept apart from the renamed ones so the current week can still
    // be found as "M<n>".
    QStringList rawLabels;
    for (const QJsonValue& value : series) {
        const QJsonObject bucket = value.toObject();
        WeekBar bar;
        const QJsonValue total = bucket.value(QStringLiteral("total"));
        // A bucket with a missing or null total draws as 0.
        bar.total = total.isUndefined() || total.isNull() ? 0 : money::normalizeAmount(total);
        rawLabels << bucket.value(QStringLiteral("label")).toString();
        bar.label = weekLabel(rawLabels.last());
        bars << bar;
    }

    // Later weeks of the running month have not happened yet: they are cut.
    int currentIndex = -1;
    if (const std::optional<int> week = currentWeek(from, to, today)) {
        // When no bucket carries the current week's label, currentIndex stays -1: nothing is cut,
        // no bar is current and none is faded.
        currentIndex = int(rawLabels.indexOf(QStringLiteral("M") + QString::number(*week)));
        if (currentIndex >= 0)
            bars = bars.mid(0, currentIndex + 1);
    }

    // Starting at 1 keeps the division below from hitting zero when every total is 0 or negative.
    Amount max = 1;
    for (const WeekBar& bar : bars)
        max = std::max(max, bar.total);
    for (qsizetype i = 0; i < bars.size(); ++i) {
        WeekBar& bar = bars[i];
        bar.current = i == currentIndex;
        // Positive totals scale against the largest, with a floor of 8 so small weeks stay
        // visible; zero or negative totals get height 4. With a largest total of 1,000,000, a week
        // of 250,000 gets lround(0.25 × 88) = 22, and one of 10,000 gets max(8, 1) = 8.
        bar.height = bar.total > 0
                         ? std::max(8, int(std::lround(double(bar.total) / double(max) * kWeekBarMax)))
                         : 4;
        // Empty weeks are always "border"; while a current week is marked, every other week with
        // money is "faded"; otherwise all are "primary".
        if (bar.total <= 0)
            bar.tone = QStringLiteral("border");
        else if (currentIndex >= 0 && !bar.current)
            bar.tone = QStringLiteral("faded");
        else
            bar.tone = QStringLiteral("primary");
        bar.amountText = money::formatRupiahCompact(bar.total);
        bar.tooltip = bar.label + QStringLiteral(": ") + money::formatRupiah(bar.total);
    }
    return bars;
}

QList<MixPart> paymentMix(const QJsonObject& totals)
{
    // The parts keep a fixed order, cash, non-cash, deposit, whatever their amounts.
    QList<MixPart> parts = {
        {QStringLiteral("cash"), QStringLiteral("Tunai"), amountOr0(totals, "cashTotal"), 0, 0,
         QStringLiteral("primary")},
        {QStringLiteral("non_cash"), QStringLiteral("Non-tunai"), amountOr0(totals, "nonCashTotal"), 0, 0,
         QStringLiteral("half")},
        {QStringLiteral("deposit"), QStringLiteral("Panjar"), amountOr0(totals, "depositTotal"), 0, 0,
         QStringLiteral("border")},
    };
    const Amount total = revenueOf(totals);
    // With zero revenue every share and percent stays 0 instead of dividing by zero.
    if (total == 0)
        return parts;
    for (MixPart& part : parts) {
        part.share = double(part.amount) / double(total);
        // Percents are rounded one by one, so they need not add up to 100: three equal parts each
        // get 33, 99 in all.
        part.percent = int(std::lround(part.share * 100));
    }
    return parts;
}

QList<CashierRow> cashierRows(const QJsonArray& employees)
{
    QList<CashierRow> rows;
    for (const QJsonValue& value : employees) {
        const QJsonObject employee = value.toObject();
        CashierRow row;
        row.id = employee.value(QStringLiteral("employeeId")).toString();
        const QString name = employee.value(QStringLiteral("displayName")).toString();
        row.name = name.isEmpty() ? row.id : name;
        const QJsonValue count = employee.value(QStringLiteral("count"));
        // A count that is not a JSON number, such as a string, becomes 0; fractions are cut toward
        // zero.
        row.count = count.isDouble() ? qint64(count.toDouble()) : 0;
        row.amount = revenueOf(employee);
        rows << row;
    }
    return rows;
}

// ---- months ----------------------------------------------------------------------

QString monthOf(const QString& date)
{
    const std::optional<QDate> day = dates::parseDate(date);
    return day ? day->toString(QStringLiteral("yyyy-MM")) : QString();
}

QVariantList monthChoices(const QString& today, const QString& shownMonth)
{
    const auto choice = [](const QString& month) {
        return QVariantMap{{QStringLiteral("value"), month}, {QStringLiteral("label"), dates::formatMonth(month)}};
    };
    QVariantList out;
    const std::optional<QDate> day = dates::parseDate(today);
    // With an unparsable today the list holds only the shown month, or nothing when none is shown.
    if (!day) {
        if (!shownMonth.isEmpty())
            out << choice(shownMonth);
        return out;
    }
    // Counting back from the first of today's month gives twelve months, newest first. A
    // shownMonth outside those twelve is not added here.
    const QDate first(day->year(), day->month(), 1);
    for (int back = 0; back < 12; ++back)
        out << choice(first.addMonths(-back).toString(QStringLiteral("yyyy-MM")));
    return out;
}

// ---- export ----------------------------------------------------------------------

QString exportFileName(const QString& contentDisposition, Kind kind)
{
    // The name must be "laporan-", lower-case letters, two dates of the form YYYY-MM-DD and
    // ".pdf"; pickFileName returns the kind's fallback for anything else.
    static const QRegularExpression expected(
        // [0-9] rather than \d: \d also takes digits of other scripts.
        QStringLiteral("^laporan-[a-z]+-[0-9]{4}-[0-9]{2}-[0-9]{2}-[0-9]{4}-[0-9]{2}-[0-9]{2}\\.pdf$"));
    return pickFileName(contentDisposition, fallbackFileName(kind), expected);
}

QString exportButtonText(bool exporting)
{
    return exporting ? QStringLiteral("Menyiapkan PDF…") : QStringLiteral("Unduh PDF");
}

QString exportSavedText(const QString& place)
{
    // "browser" gets the plain downloaded text; every other place gets the Downloads-folder text.
    return place == QLatin1String("browser") ? QStringLiteral("Laporan PDF diunduh.")
                                             : QStringLiteral("Laporan PDF tersimpan di folder Unduhan.");
}

QString exportFailedText()
{
    return QStringLiteral("Gagal mengunduh laporan PDF.");
}

QString loadFailedText()
{
    return QStringLiteral("Gagal memuat laporan.");
}

QString emptyText()
{
    return QStringLiteral("Belum ada angka");
}

} // namespace lumora::reports
