#pragma once

#include "service/reports/report.h"

#include <cstdint>
#include <string>

// A report as an A4 PDF drawn with cairo: title, organization, the range and
// when it was made, the totals, and the per-employee table running over as
// many pages as it needs with its header repeated, each page numbered.
namespace lumora::service::reports {

struct PdfContext
{
    std::string organizationName;
    std::string timezone;          // the organization's zone, for the moment made
    std::int64_t generatedAt = 0;  // epoch ms
};

std::string renderReportPdf(const Report& report, const PdfContext& context);

} // namespace lumora::service::reports
