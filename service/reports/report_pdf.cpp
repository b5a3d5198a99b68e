/*
 * Draws a Report into A4 PDF bytes with cairo. renderReportPdf first fixes the table's columns and
 * font size (fitColumns) and the number of rows on each page (rowsPerPage). It then draws page by
 * page: the first page gets the title block and summary, later pages a running header, and every
 * page its planned rows and a footer numbered against the planned page count. Heights are fixed
 * constants, so the page plan and the drawing code must advance y by the same amounts. Page wraps
 * a cairo context it does not own.
 */
#include "service/reports/report_pdf.h"

#include "service/reports/fields.h"
#include "service/reports/pdf_text.h"

#include <cairo-pdf.h>
#include <cairo.h>

#include <algorithm>
#include <cmath>
#include <memory>
#include <stdexcept>
#include <vector>

namespace lumora::service::reports {

namespace {

// A4 in points, and the page's furniture.
constexpr double kPageWidth = 595.28;
constexpr double kPageHeight = 841.89;
constexpr double kMargin = 42;
constexpr double kContentWidth = kPageWidth - 2 * kMargin;
// The footer rule sits 44 pt above the page's bottom edge. Table rows must end 14 pt above that
// rule.
constexpr double kFooterTop = kPageHeight - 44;
constexpr double kTableBottom = kFooterTop - 14;

// Each of these heights must equal what the matching drawing function adds to y. If they differ,
// rowsPerPage plans more rows than fit and the rows run into the footer.
constexpr double kTitleBlock = 112;    // title, organization, range, made at, rule
// This height includes the continuation page's section heading. drawRunningHeader adds only the
// remainder, and sectionHeading adds the rest.
constexpr double kRunningHeader = 72;  // the top of every later page
constexpr double kSectionHeading = 30;
constexpr double kHeadline = 44;
constexpr double kFigureRow = 19;
constexpr double kTableHeader = 22;
constexpr double kTableRow = 18;
constexpr double kGap = 16;

// Chosen by family name through cairo's toy text API.
constexpr const char* kFont = "DejaVu Sans";

struct Colour
{
    double r, g, b;
};
constexpr Colour kInk{0.059, 0.090, 0.165};
constexpr Colour kMuted{0.392, 0.455, 0.545};
constexpr Colour kAccent{0.145, 0.388, 0.922};
constexpr Colour kBand{0.945, 0.961, 0.976};
constexpr Colour kRule{0.886, 0.910, 0.941};

enum class Align { Left, Right };

// One column of the per-employee table.
struct Column
{
    std::string label;
    // An empty key with sumOfTill false marks the name column.
    std::string key;     // a figure key; "" for the name
    bool sumOfTill = false; // the cashier's cash + non-cash + deposit
    double width = 0;
};

struct Line
{
    std::string label;
    std::string value;
};

class Page
{
public:
    explicit Page(cairo_t* cr) : m_cr(cr) {}

    void colour(const Colour& c) { cairo_set_source_rgb(m_cr, c.r, c.g, c.b); }

    void font(double size, bool bold)
    {
        cairo_select_font_face(m_cr, kFont, CAIRO_FONT_SLANT_NORMAL,
                               bold ? CAIRO_FONT_WEIGHT_BOLD : CAIRO_FONT_WEIGHT_NORMAL);
        cairo_set_font_size(m_cr, size);
    }

    // The advance is how far the pen moves. Right alignment and fitting both rely on it.
    double width(const std::string& text)
    {
        cairo_text_extents_t extents;
        cairo_text_extents(m_cr, text.c_str(), &extents);
        return extents.x_advance;
    }

    // `x` is the left edge, or the right edge for Align::Right; y the baseline.
    void text(const std::string& text, double x, double y, Align align = Align::Left)
    {
        // Right-aligned text starts at x minus its own advance, so its end lands on x.
        cairo_move_to(m_cr, align == Align::Right ? x - width(text) : x, y);
        cairo_show_text(m_cr, text.c_str());
    }

    // The text cut with an ellipsis to fit `room`, never inside a character.
    std::string fitted(std::string text, double room)
    {
        if (width(text) <= room)
            return text;
        // Drops bytes until the text plus an ellipsis fits. In UTF-8, bytes of the form 10xxxxxx
        // continue a character and 11xxxxxx start one. After each pop, trailing continuation bytes
        // are removed, then their lead byte, so a multi-byte character goes whole. If nothing
        // fits, only the ellipsis remains.
        while (!text.empty() && width(text + "…") > room) {
            text.pop_back();
            while (!text.empty() && (static_cast<unsigned char>(text.back()) & 0xC0) == 0x80)
                text.pop_back();
            if (!text.empty() && (static_cast<unsigned char>(text.back()) & 0xC0) == 0xC0)
                text.pop_back();
        }
        return text + "…";
    }

    void box(double x, double y, double w, double h, const Colour& c)
    {
        colour(c);
        cairo_rectangle(m_cr, x, y, w, h);
        cairo_fill(m_cr);
    }

    // Rules always span the content width, from margin to margin.
    void rule(double y, const Colour& c, double thickness = 0.8)
    {
        colour(c);
        cairo_set_line_width(m_cr, thickness);
        cairo_move_to(m_cr, kMargin, y);
        cairo_line_to(m_cr, kMargin + kContentWidth, y);
        cairo_stroke(m_cr);
    }

private:
    cairo_t* m_cr;
};

std::string titleOf(const Report& report)
{
    return "Laporan " + std::string(kindLabel(report.kind));
}

std::string labelOf(Kind kind, std::string_view key)
{
    // The till's count reads as transactions beside the amounts.
    if (kind == Kind::Transactions && key == "count")
        return "Transaksi";
    const Field* field = fieldOf(key);
    return field ? std::string(field->label) : std::string(key);
}

Line headlineOf(const Report& report)
{
    const std::string_view key = layoutOf(report.kind).headline;
    return {labelOf(report.kind, key), figureText(key, valueOf(report.totals, key))};
}

std::vector<Line> totalLines(const Report& report)
{
    std::vector<Line> lines;
    for (const std::string_view key : layoutOf(report.kind).rows) {
        // A row appears only for keys the report set. The headline, by contrast, shows 0 for a
        // missing key.
        const auto present = std::any_of(report.totals.begin(), report.totals.end(),
                                         [&](const Figure& f) { return f.key == key; });
        if (present)
            lines.push_back({labelOf(report.kind, key), figureText(key, valueOf(report.totals, key))});
    }
    return lines;
}

std::vector<Line> weekLines(const Report& report)
{
    std::vector<Line> lines;
    const auto month = monthBounds(report.from.substr(0, 7));
    // The last day of the month containing `from` caps the final week's span. If monthBounds
    // yields nothing, 31 is assumed.
    const int lastDay = month ? std::stoi(month->second.substr(8, 2)) : 31;
    for (const WeekTotal& w : report.series) {
        // Reads the label's characters after the first as the week number. Week 3 prints "Minggu 3
        // (tgl 15–21)", and week 5 of a 30-day month prints "tgl 29–30".
        const int week = std::stoi(w.label.substr(1));
        lines.push_back({"Minggu " + std::to_string(week) + " (tgl " + std::to_string(week * 7 - 6) +
                             "–" + std::to_string(std::min(week * 7, lastDay)) + ")",
                         figureText("storeSales", w.total)});
    }
    return lines;
}

std::vector<Column> columnsOf(const Report& report)
{
    std::vector<Column> columns;
    const auto& fields = layoutOf(report.kind).perEmployee;
    if (fields.empty())
        return columns;
    // The first column is always the name column. Transactions gets an extra last column that sums
    // each cashier's till.
    columns.push_back({report.kind == Kind::Transactions ? "Kasir" : "Karyawan", "", false});
    for (const std::string_view key : fields)
        columns.push_back({labelOf(report.kind, key), std::string(key), false});
    if (report.kind == Kind::Transactions)
        columns.push_back({"Jumlah", "", true});
    return columns;
}

std::string cellOf(const Column& column, const EmployeeFigures& row)
{
    if (column.sumOfTill)
        return figureText("storeSales", valueOf(row.figures, "cashTotal") +
                                            valueOf(row.figures, "nonCashTotal") +
                                            valueOf(row.figures, "depositTotal"));
    if (column.key.empty())
        return row.displayName.empty() ? row.employeeId : row.displayName;
    return figureText(column.key, valueOf(row.figures, column.key));
}

// Widths for the figure columns from their widest cell; the name takes the
// rest. A wide table is set smaller until the names keep a useful width.
double fitColumns(Page& page, std::vector<Column>& columns, const Report& report)
{
    constexpr double kPadding = 14;
    constexpr double kNameMin = 120;
    // Tries sizes from 9 down to 6.5 in half-point steps. Headers are measured bold half a point
    // smaller, cells at the size itself, and each figure column gets at least 56 pt. The content
    // width is 511.28 pt, so six columns of 70 pt leave the name 91.28 pt, below 120, and a
    // smaller size is tried. If even 6.5 fails, the widths from 6.5 stand and fitted() cuts names
    // to what is left.
    double size = 9;
    for (; size >= 6.5; size -= 0.5) {
        double figures = 0;
        for (std::size_t i = 1; i < columns.size(); ++i) {
            page.font(size - 0.5, true);
            double widest = page.width(columns[i].label);
            page.font(size, false);
            for (const EmployeeFigures& row : report.employees)
                widest = std::max(widest, page.width(cellOf(columns[i], row)));
            columns[i].width = std::max(widest + kPadding, 56.0);
            figures += columns[i].width;
        }
        columns[0].width = kContentWidth - figures;
        if (columns[0].width >= kNameMin)
            break;
    }
    return std::max(size, 6.5);
}

double summaryHeight(const Report& report)
{
    // Mirrors drawSummary: the heading, the headline, one row per total line, and the week section
    // when a series exists.
    double h = kSectionHeading + kHeadline + totalLines(report).size() * kFigureRow;
    if (!report.series.empty())
        h += kGap + kSectionHeading + report.series.size() * kFigureRow;
    return h;
}

// Rows of the table on each page: page 1 below the summary, every later page
// below its running header.
std::vector<std::size_t> rowsPerPage(const Report& report, bool hasTable)
{
    std::vector<std::size_t> pages;
    // Without a table the report is a single page.
    if (!hasTable)
        return {0};
    // The top of page 1's table lies below the title block, the summary, a gap and the section
    // heading. fits() then subtracts the header row.
    const double firstTop = kMargin + kTitleBlock + summaryHeight(report) + kGap + kSectionHeading;
    const auto fits = [](double top) {
        // On later pages the top is 42 + 72 = 114 and the bottom 783.89, so (783.89 − 114 − 22) /
        // 18 = 35.99 gives 35 rows.
        return static_cast<std::size_t>(std::max(0.0, std::floor((kTableBottom - top - kTableHeader) / kTableRow)));
    };
    std::size_t left = report.employees.size();
    std::size_t first = std::min(left, fits(firstTop));
    // An empty employee list also takes the else branch. It leaves a 0-row first page, which still
    // shows the table's heading and the empty message.
    if (first == 0 && left > 0)
        pages.push_back(0); // the summary filled page 1; the table starts on page 2
    else {
        pages.push_back(first);
        left -= first;
    }
    // At least one row per later page, so the loop always ends.
    const std::size_t later = std::max<std::size_t>(1, fits(kMargin + kRunningHeader));
    while (left > 0) {
        const std::size_t take = std::min(left, later);
        pages.push_back(take);
        left -= take;
    }
    return pages;
}

void drawLines(Page& page, const std::vector<Line>& lines, double& y)
{
    for (std::size_t i = 0; i < lines.size(); ++i) {
        if (i % 2 == 0)
            page.box(kMargin, y, kContentWidth, kFigureRow, kBand);
        page.colour(kMuted);
        page.font(9.5, false);
        page.text(lines[i].label, kMargin + 8, y + 13);
        page.colour(kInk);
        page.font(9.5, true);
        page.text(lines[i].value, kMargin + kContentWidth - 8, y + 13, Align::Right);
        y += kFigureRow;
    }
}

void sectionHeading(Page& page, const std::string& text, double& y)
{
    page.colour(kInk);
    page.font(11.5, true);
    page.text(text, kMargin, y + 18);
    y += kSectionHeading;
}

void drawTitleBlock(Page& page, const Report& report, const PdfContext& context, double& y)
{
    page.box(kMargin, y, 4, 44, kAccent);
    page.colour(kInk);
    page.font(20, true);
    page.text(titleOf(report), kMargin + 14, y + 20);
    page.colour(kMuted);
    page.font(11, false);
    page.text(page.fitted(context.organizationName, kContentWidth - 14), kMargin + 14, y + 40);
    page.colour(kInk);
    page.font(9.5, false);
    page.text("Periode: " + rangeText(report.from, report.to), kMargin, y + 68);
    page.colour(kMuted);
    page.text("Dibuat: " + momentText(context.timezone, context.generatedAt), kMargin, y + 84);
    page.rule(y + 98, kRule);
    y += kTitleBlock;
}

void drawSummary(Page& page, const Report& report, double& y)
{
    sectionHeading(page, "Ringkasan", y);
    const Line headline = headlineOf(report);
    page.colour(kMuted);
    page.font(9.5, false);
    page.text(headline.label, kMargin, y + 10);
    page.colour(kInk);
    page.font(18, true);
    page.text(headline.value, kMargin, y + 32);
    y += kHeadline;
    drawLines(page, totalLines(report), y);
    if (!report.series.empty()) {
        y += kGap;
        sectionHeading(page, "Pendapatan per minggu", y);
        drawLines(page, weekLines(report), y);
    }
}

void drawRunningHeader(Page& page, const Report& report, const PdfContext& context, double& y)
{
    page.colour(kInk);
    page.font(10.5, true);
    page.text(titleOf(report), kMargin, y + 14);
    page.colour(kMuted);
    page.font(9, false);
    page.text(page.fitted(context.organizationName + " · " + rangeText(report.from, report.to),
                          kContentWidth),
              kMargin, y + 30);
    page.rule(y + 42, kRule);
    // The caller's sectionHeading adds the remaining 30 pt. Later pages thus reach exactly the top
    // rowsPerPage assumed.
    y += kRunningHeader - kSectionHeading;
}

void drawTableHeader(Page& page, const std::vector<Column>& columns, double size, double& y)
{
    page.box(kMargin, y, kContentWidth, kTableHeader, kBand);
    page.colour(kMuted);
    page.font(size - 0.5, true);
    double x = kMargin;
    for (std::size_t i = 0; i < columns.size(); ++i) {
        if (i == 0)
            page.text(columns[i].label, x + 7, y + 14);
        else
            page.text(columns[i].label, x + columns[i].width - 7, y + 14, Align::Right);
        x += columns[i].width;
    }
    y += kTableHeader;
}

void drawTableRow(Page& page, const std::vector<Column>& columns, double size,
                  const EmployeeFigures& row, double& y)
{
    page.font(size, false);
    page.colour(kInk);
    double x = kMargin;
    for (std::size_t i = 0; i < columns.size(); ++i) {
        const std::string cell = cellOf(columns[i], row);
        if (i == 0)
            page.text(page.fitted(cell, columns[i].width - 14), x + 7, y + 12.5);
        else
            page.text(cell, x + columns[i].width - 7, y + 12.5, Align::Right);
        x += columns[i].width;
    }
    page.rule(y + kTableRow, kRule, 0.5);
    y += kTableRow;
}

void drawFooter(Page& page, const Report& report, const PdfContext& context, std::size_t number,
                std::size_t count)
{
    page.rule(kFooterTop, kRule);
    page.colour(kMuted);
    page.font(8, false);
    const std::string pageText =
        "Halaman " + std::to_string(number) + " dari " + std::to_string(count);
    page.text(page.fitted(titleOf(report) + " · " + context.organizationName,
                          kContentWidth - page.width(pageText) - 24),
              kMargin, kFooterTop + 16);
    page.text(pageText, kMargin + kContentWidth, kFooterTop + 16, Align::Right);
}

// The cairo stream callback: it appends each chunk of PDF output to the string passed as closure
// and always reports success.
cairo_status_t appendTo(void* closure, const unsigned char* data, unsigned int length)
{
    static_cast<std::string*>(closure)->append(reinterpret_cast<const char*>(data), length);
    return CAIRO_STATUS_SUCCESS;
}

} // namespace

std::string renderReportPdf(const Report& report, const PdfContext& context)
{
    std::string bytes;
    // bytes is declared first, so it outlives the surface that writes into it through appendTo.
    const std::unique_ptr<cairo_surface_t, decltype(&cairo_surface_destroy)> surface(
        cairo_pdf_surface_create_for_stream(appendTo, &bytes, kPageWidth, kPageHeight),
        cairo_surface_destroy);
    const std::string title = titleOf(report) + " " + rangeText(report.from, report.to);
    cairo_pdf_surface_set_metadata(surface.get(), CAIRO_PDF_METADATA_TITLE, title.c_str());
    cairo_pdf_surface_set_metadata(surface.get(), CAIRO_PDF_METADATA_CREATOR, "Lumora");
    const std::unique_ptr<cairo_t, decltype(&cairo_destroy)> cr(cairo_create(surface.get()),
                                                                cairo_destroy);
    Page page(cr.get());

    std::vector<Column> columns = columnsOf(report);
    const bool hasTable = !columns.empty();
    // Without a table the size is not used.
    const double size = hasTable ? fitColumns(page, columns, report) : 9;
    const std::vector<std::size_t> pages = rowsPerPage(report, hasTable);

    std::size_t next = 0;
    for (std::size_t p = 0; p < pages.size(); ++p) {
        double y = kMargin;
        if (p == 0) {
            drawTitleBlock(page, report, context, y);
            drawSummary(page, report, y);
            y += kGap;
        } else {
            drawRunningHeader(page, report, context, y);
        }
        // Page 1 shows the table section only if rows fit on it, or if there are no employees and
        // the empty message is due. Later pages always show it.
        if (hasTable && (p > 0 || pages[0] > 0 || report.employees.empty())) {
            // "(lanjutan)" appears once rows have been drawn. A table pushed entirely to page 2
            // still gets the plain heading there.
            sectionHeading(page, next == 0 ? "Per karyawan" : "Per karyawan (lanjutan)", y);
            if (report.employees.empty()) {
                page.colour(kMuted);
                page.font(9.5, false);
                page.text("Tidak ada angka per karyawan pada rentang ini.", kMargin, y + 12);
            } else {
                drawTableHeader(page, columns, size, y);
                for (std::size_t i = 0; i < pages[p]; ++i)
                    drawTableRow(page, columns, size, report.employees[next++], y);
            }
        }
        // The total comes from the plan, giving for example "Halaman 1 dari 3".
        drawFooter(page, report, context, p + 1, pages.size());
        cairo_show_page(cr.get());
    }
    // finish flushes the remaining output into bytes. Any cairo error from drawing surfaces in the
    // status check after it as a runtime_error.
    cairo_surface_finish(surface.get());
    if (cairo_surface_status(surface.get()) != CAIRO_STATUS_SUCCESS)
        throw std::runtime_error(std::string("PDF tidak bisa dibuat: ") +
                                 cairo_status_to_string(cairo_surface_status(surface.get())));
    return bytes;
}

} // namespace lumora::service::reports
