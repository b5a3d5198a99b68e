#pragma once

namespace lumora::service {

class Router;
struct Services;

// /api/reports/{kind}: one kind's figures over a month or a range, and the
// same report as a PDF file (/export?format=pdf).
void registerReportRoutes(Router& router, Services& services);

} // namespace lumora::service
