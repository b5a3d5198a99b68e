/*
 * Turns a report into its JSON reply and names its PDF export. Each figure becomes one key on a
 * flat object, so an employee row holds its figures beside its id and display name, and the same
 * helper builds the totals object.
 */
#include "service/reports/view.h"

namespace lumora::service::reports {

namespace {

nlohmann::json figuresJson(const Figures& figures)
{
    nlohmann::json out = nlohmann::json::object();
    // out[key] assigns, so when two figures share a key the later one wins.
    for (const Figure& f : figures)
        out[f.key] = f.value;
    return out;
}

} // namespace

nlohmann::json reportJson(const Report& report)
{
    auto employees = nlohmann::json::array();
    for (const EmployeeFigures& e : report.employees) {
        nlohmann::json row = figuresJson(e.figures);
        // These are set after the figures, so they overwrite any figure keyed employeeId or
        // displayName.
        row["employeeId"] = e.employeeId;
        row["displayName"] = e.displayName;
        employees.push_back(std::move(row));
    }
    nlohmann::json out = {{"kind", std::string(kindKey(report.kind))},
                          {"from", report.from},
                          {"to", report.to},
                          {"today", report.today},
                          {"totals", figuresJson(report.totals)},
                          {"employees", std::move(employees)}};
    if (report.kind == Kind::Transactions) {
        auto series = nlohmann::json::array();
        for (const WeekTotal& w : report.series)
            series.push_back({{"label", w.label}, {"total", w.total}});
        out["series"] = std::move(series);
    }
    return out;
}

std::string exportFileName(const Report& report)
{
    // The from and to values are joined exactly as stored, so whatever text they hold ends up in
    // the file name.
    return "laporan-" + std::string(kindKey(report.kind)) + "-" + report.from + "-" + report.to +
           ".pdf";
}

} // namespace lumora::service::reports
