/*
 * Turns a SlipInput into a SlipLayout by stacking a header, two info columns, an earnings section,
 * a deductions section, the net band and a footer down the page; each step takes the running y and
 * passes on the next one. Builder only appends boxes, rules and texts, and its fitted method
 * shrinks a text through fitText to a given width. Sections drop rows that are not positive and
 * show a muted placeholder row when none are left, and a row's note explains a figure only when
 * the line's own numbers give it.
 */
#include "features/payslip/slip_layout.h"

#include "features/payslip/slip_text.h"
#include "ui/common/money.h"

#include <QStringList>

#include <algorithm>
#include <cmath>

namespace lumora::payslip {

namespace {

constexpr double kLeft = 48;
constexpr double kRight = 547;
// Equals kRight minus kLeft (547 − 48); the row texts and amounts sit 10 points inside those
// margins.
constexpr double kContentWidth = 499;
constexpr double kRowLeft = 58;
constexpr double kAmountRight = 537;

struct Row
{
    QString label;
    QString note;
    Amount amount = 0;
};

struct Section
{
    QString title;
    QList<Row> rows;
    QString emptyText;
    QString totalLabel;
    Amount total = 0;
};

class Builder
{
public:
    SlipLayout layout;

    void text(double x, double y, const QString& text, double size, bool bold, SlipColor color,
              Align align = Align::Left)
    {
        layout.texts.append({x, y, text, size, bold, color, align});
    }
    void fitted(double x, double y, const QString& value, double width, double size, double min,
                bool bold, SlipColor color)
    {
        const FittedText fit = fitText(value, width, size, min, bold);
        text(x, y, fit.text, fit.size, bold, color);
    }
    // Every rule spans the full content width, from the left margin to the right one.
    void rule(double y, double width, SlipColor color) { layout.rules.append({kLeft, kRight, y, width, color}); }
    void box(double y, double height, SlipColor color)
    {
        layout.boxes.append({kLeft, y, kContentWidth, height, color});
    }
};

// The day wage is explained only when it is what the day rate gives.
bool dailyWageHolds(const SlipLine& line)
{
    // Half days earn the floored half rate: base 100001 with 3 paid days of which 1 is half gives
    // 2 × 100001 + 50000 = 250002, and the note appears only if fixedSalary equals that exactly.
    const double whole = line.paidAttendanceDays - line.halfAttendanceDays;
    const double expected = double(line.baseSalary) * whole +
                            std::floor(double(line.baseSalary) / 2) * line.halfAttendanceDays;
    return expected == double(line.fixedSalary);
}

QString wageNote(const SlipLine& line)
{
    // Any custom day gives the adjustment note instead of the rate times days, since that product
    // would no longer hold.
    if (line.customDays > 0 || line.anyCustomDay)
        return QStringLiteral("ada penyesuaian");
    if (line.paidAttendanceDays > 0 && dailyWageHolds(line))
        return money::formatRupiah(line.baseSalary) + QStringLiteral(" × ") +
               effectiveDaysText(line.paidAttendanceDays, line.halfAttendanceDays) + QStringLiteral(" hari");
    return {};
}

QString jobNote(const SlipLine& line)
{
    QStringList parts;
    if (line.jobCount > 0)
        parts << QStringLiteral("%1 pekerjaan").arg(line.jobCount);
    const Amount revenue = line.jobEmployeeShare + line.jobCompanyShare;
    // The percentage appears only when it is whole: shares 80 and 20 give 20 × 100 % 100 == 0 and
    // "20%", while shares 2 and 1 give 100 % 3 ≠ 0 and no percentage.
    if (line.jobCompanyShare > 0 && revenue > 0 && (line.jobCompanyShare * 100) % revenue == 0)
        parts << QStringLiteral("potongan %1%").arg(line.jobCompanyShare * 100 / revenue);
    return parts.join(QStringLiteral(" · "));
}

QString mealNote(const SlipLine& line)
{
    if (line.mealEligibleDays <= 0 || line.mealAllowanceRate <= 0)
        return {};
    return QStringLiteral("%1 hari × %2").arg(line.mealEligibleDays).arg(money::formatRupiah(line.mealAllowanceRate));
}

Section earnings(const SlipLine& line)
{
    // The total is the service's gross, not the sum of the rows shown.
    Section s{QStringLiteral("PENDAPATAN"), {}, QStringLiteral("Tidak ada pendapatan"), QStringLiteral("Total"),
              line.gross};
    const QList<Row> all{
        {QStringLiteral("Gaji Pokok"), wageNote(line), line.fixedSalary},
        {QStringLiteral("Bagi Ongkos"), jobNote(line), line.jobEmployeeShare},
        {QStringLiteral("Bonus Transaksi"), {}, line.transactionBonus},
        {QStringLiteral("Bonus Kehadiran"), {}, line.bonus},
        {QStringLiteral("Uang makan"), mealNote(line), line.mealAllowance},
    };
    // Rows of zero or less are left out, so a negative figure never appears as a row.
    std::copy_if(all.begin(), all.end(), std::back_inserter(s.rows), [](const Row& r) { return r.amount > 0; });
    return s;
}

Section deductions(const SlipLine& line)
{
    // Attendance and other deductions share one row; unlike earnings, this total is computed here.
    const Amount other = line.otherDeduction + line.attendanceDeduction;
    Section s{QStringLiteral("POTONGAN"), {}, QStringLiteral("Tidak ada potongan"),
              QStringLiteral("Potongan kasbon, dll"), line.kasbonDeduction + other};
    if (line.kasbonDeduction > 0)
        s.rows.append({QStringLiteral("Potongan kasbon"), {}, line.kasbonDeduction});
    if (other > 0)
        s.rows.append({QStringLiteral("Potongan lain"), {}, other});
    return s;
}

// Uses a 22-point band, 24 points per row and 26 for the total, then returns the y under the
// closing rule; two rows take 22 + 48 + 26 = 96 points.
double drawSection(Builder& b, double y, const Section& section)
{
    b.box(y, 22, colors::band);
    b.text(kRowLeft, y + 15, section.title, 9, true, colors::navy);
    b.text(kAmountRight, y + 15, QStringLiteral("JUMLAH"), 9, true, colors::navy, Align::Right);
    y += 22;
    QList<Row> rows = section.rows;
    const bool empty = rows.isEmpty();
    // The placeholder row carries amount 0 and is drawn muted.
    if (empty)
        rows.append({section.emptyText, {}, 0});
    for (const Row& row : rows) {
        b.text(kRowLeft, y + 16, row.label, 10, false, empty ? colors::muted : colors::navy);
        if (!row.note.isEmpty()) {
            // The note starts after the label's estimated width, widened by 8 percent, plus an
            // 8-point gap, and is fitted to end at 427 so it stays clear of the amount column.
            const double start = kRowLeft + textWidth(row.label, 10, false) * 1.08 + 8;
            b.fitted(start, y + 16, row.note, 427 - start, 8.5, 7, false, colors::muted);
        }
        b.text(kAmountRight, y + 16, money::formatRupiah(row.amount), 10, false, colors::navy, Align::Right);
        y += 24;
        b.rule(y, 0.6, colors::line);
    }
    b.text(kRowLeft, y + 17, section.totalLabel, 10, true, colors::navy);
    b.text(kAmountRight, y + 17, money::formatRupiah(section.total), 10, true, colors::navy, Align::Right);
    y += 26;
    b.rule(y, 0.9, colors::navy);
    return y;
}

struct InfoRow
{
    QString label;
    QString value;
    bool bold = false;
};

} // namespace

// PDF has no text alignment, so a right or centred text is moved left by its full or half
// estimated width.
double SlipText::startX() const
{
    const double width = textWidth(text, size, bold);
    switch (align) {
    case Align::Right: return x - width;
    case Align::Center: return x - width / 2;
    case Align::Left: break;
    }
    return x;
}

QString effectiveDaysText(double paidDays, double halfDays)
{
    const double days = paidDays - halfDays / 2;
    // Twelve significant digits drop trailing zeros: 4 paid days gives "4", and 3 with 1 half day
    // gives "2,5".
    return QString::number(days, 'g', 12).replace(QLatin1Char('.'), QLatin1Char(','));
}

SlipLayout layoutSlip(const SlipInput& input)
{
    Builder b;
    const SlipLine& line = input.line;

    b.fitted(kLeft, 64, input.organizationName, 300, 15, 10, true, colors::navy);
    b.text(kRight, 64, QStringLiteral("SLIP GAJI"), 16, true, colors::blue, Align::Right);
    // The month label is preferred; the date span stands in when the start date did not parse.
    b.text(kRight, 80,
           QStringLiteral("Periode ") + (input.periodLabel.isEmpty() ? input.periodSpan : input.periodLabel), 9.5,
           false, colors::muted, Align::Right);
    b.rule(94, 1.5, colors::blue);

    QList<InfoRow> left{{QStringLiteral("Nama"), line.displayName, true}};
    if (input.roleName)
        left.append({QStringLiteral("Jabatan"), *input.roleName});
    left.append({QStringLiteral("Jenis gaji"), input.compensationLabel});
    QList<InfoRow> right{{QStringLiteral("Periode"), input.periodSpan}, {QStringLiteral("Status"), input.statusLabel}};
    if (input.paidDate)
        right.append({QStringLiteral("Tanggal bayar"), *input.paidDate});
    const Amount revenue = line.jobEmployeeShare + line.jobCompanyShare;
    if (revenue > 0)
        right.append({QStringLiteral("Pemasukan tercatat"), money::formatRupiah(revenue)});
    // Both columns start at y 122 and go down 17 points per row.
    const auto column = [&b](const QList<InfoRow>& rows, double labelX, double valueX, double width) {
        double y = 122;
        for (const InfoRow& row : rows) {
            b.text(labelX, y, row.label, 9.5, false, colors::muted);
            b.fitted(valueX, y, row.value, width, 10, 8, row.bold, colors::navy);
            y += 17;
        }
    };
    column(left, 48, 128, 174);
    column(right, 318, 402, 145);
    // The taller column decides: 3 left rows and 4 right rows give 122 + 68 + 12 = 202.
    double y = 122 + 17 * std::max(left.size(), right.size()) + 12;

    y = drawSection(b, y, earnings(line)) + 16;
    y = drawSection(b, y, deductions(line)) + 22;

    b.box(y, 60, colors::blue);
    b.text(64, y + 25, QStringLiteral("SISA DITERIMA"), 10, true, colors::white);
    // The spelled-out net is fitted to 289 points so it stays clear of the large figure
    // right-aligned at 531.
    b.fitted(64, y + 43, money::spellRupiah(line.net), 289, 8.5, 7, false, colors::white);
    b.text(531, y + 37, money::formatRupiah(line.net), 20, true, colors::white, Align::Right);
    y += 90;
    b.rule(y, 0.6, colors::line);
    y += 14;

    const QString made = QStringLiteral("Dibuat otomatis oleh Lumora");
    b.text(kLeft, y, input.generatedAt ? made + QStringLiteral(" · ") + *input.generatedAt : made, 8, false,
           colors::muted);
    b.text(kRight, y, QStringLiteral("Rahasia, hanya untuk karyawan ybs."), 8, false, colors::muted, Align::Right);

    // The height is capped at the A4 height; the texts and boxes themselves are not clipped here.
    b.layout.height = std::min(SlipLayout::kPageHeight, y + 32);
    return b.layout;
}

} // namespace lumora::payslip
