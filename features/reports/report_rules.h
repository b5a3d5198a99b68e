#pragma once

#include "core/amount.h"

#include <QJsonArray>
#include <QJsonObject>
#include <QList>
#include <QString>
#include <QStringList>
#include <QVariantList>

#include <optional>

// What a month report means on screen: the kinds and their labels, how each
// figure is named and formatted, which figures lead and follow for every
// kind, the transactions report's week chart and payment mix, the name an
// exported file is kept under, and the months one may choose. Reports stay
// the service's JSON, read by field name; every function here is pure.
// Functions that format money throw money::MoneyError for an amount that
// breaks the money rules, so a screen fails instead of showing a wrong figure.
namespace lumora::reports {

// ---- kinds ---------------------------------------------------------------------

// In the order of the kind switcher.
enum class Kind { Operational, Attendance, Jobs, Kasbon, Payroll, Transactions };
QList<Kind> kinds();
QString kindKey(Kind kind); // "operational", …, "transactions"
std::optional<Kind> kindFromKey(const QString& key);
QString kindLabel(Kind kind); // "Operasional", …
// "laporan-<label in lower case>.pdf".
QString fallbackFileName(Kind kind);
// [{value, label}] of the kind switcher.
QVariantList kindChoices();
// The kind a screen opens with: transactions, except on a phone.
Kind initialKind(bool phoneLayout);

// ---- fields --------------------------------------------------------------------

// The label of a figure; a key the client does not know is shown as it stands.
QString fieldLabel(const QString& key);
bool isMoneyField(const QString& key);
// Money through formatRupiah, any other number as plain decimal text, text
// as it stands.
QString fieldValueText(const QString& key, const QJsonValue& value);
// 12 -> "12", 87.5 -> "87.5".
QString plainNumberText(double value);

// ---- generic layout (every kind but transactions) -------------------------------

struct KindLayout
{
    QString headline;
    QStringList rows;           // from totals, in order
    QStringList employeeFields; // per employee, in order; empty: no cards
};
KindLayout layoutOf(Kind kind);

struct ValueRow
{
    QString key;
    QString label;
    QString value;
};

struct EmployeeCard
{
    QString id;
    QString name; // displayName, else the id
    QString note; // the first per-employee field's value, when he has it
    QList<ValueRow> rows;
    bool startsOpen = false;
};

struct GenericReport
{
    QString headlineLabel;
    QString headlineValue;
    bool hasHeadlineValue = false; // false: the card shows the kind's label only
    QString caption;               // the range covered
    QList<ValueRow> rows;
    QList<EmployeeCard> employees;
};
GenericReport genericReport(Kind kind, const QJsonObject& report);

// ---- transactions ---------------------------------------------------------------

// cash + non-cash + deposit of a totals or employee object, missing parts 0.
Amount revenueOf(const QJsonObject& figures);

inline constexpr int kWeekChartHeight = 126;
inline constexpr int kWeekBarMax = 88;

struct WeekBar
{
    QString label;      // "Mg 3"
    QString amountText; // compact
    QString tooltip;    // "Mg 3: Rp1.250.000"
    int height = 4;
    QString tone;       // "border", "faded" (primary at 30 %) or "primary"
    bool current = false;
    Amount total = 0;
};
// The bars to draw: cut after the current week when today lies in the range.
QList<WeekBar> weekChart(const QJsonArray& series, const QString& from, const QString& to,
                         const QString& today);
// "M3" -> "Mg 3"; any other label as it stands.
QString weekLabel(const QString& label);
// ceil(day / 7) of a YYYY-MM-DD date inside from..to; nullopt otherwise.
std::optional<int> currentWeek(const QString& from, const QString& to, const QString& today);

struct MixPart
{
    QString key;   // "cash", "non_cash", "deposit"
    QString label; // "Tunai", "Non-tunai", "Panjar"
    Amount amount = 0;
    int percent = 0;
    double share = 0; // exact fraction of the revenue, 0 when it is 0
    QString tone;     // "primary", "half" (primary at 50 %) or "border"
};
QList<MixPart> paymentMix(const QJsonObject& totals);

struct CashierRow
{
    QString id;
    QString name;
    qint64 count = 0;
    Amount amount = 0;
};
QList<CashierRow> cashierRows(const QJsonArray& employees);

// ---- months ----------------------------------------------------------------------

// today: YYYY-MM-DD. The twelve months ending with today's, newest first;
// without a today only the month shown. [{value, label}].
QVariantList monthChoices(const QString& today, const QString& shownMonth);
// The month of a YYYY-MM-DD date, or "" when it is not one.
QString monthOf(const QString& date);

// ---- export ----------------------------------------------------------------------

// The file name the service gave when it has the expected form, else the
// kind's fallback.
QString exportFileName(const QString& contentDisposition, Kind kind);
QString exportButtonText(bool exporting); // "Unduh PDF" / "Menyiapkan PDF…"
// After saving: "browser" is the desktop's Downloads folder.
QString exportSavedText(const QString& place);
QString exportFailedText(); // "Gagal mengunduh laporan PDF."

// ---- screen texts -----------------------------------------------------------------

QString loadFailedText(); // "Gagal memuat laporan."
QString emptyText();      // "Belum ada angka"

} // namespace lumora::reports
