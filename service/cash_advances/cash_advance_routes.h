#pragma once

namespace lumora::service {

class Router;
struct Services;

// /api/cash-advances: the list with counts and outstanding total, one advance
// with its ledger, creating, the decisions (approve, reject, cancel), paying
// out, and repayments (one advance, or all of an employee's, oldest first).
void registerCashAdvanceRoutes(Router& router, Services& services);

} // namespace lumora::service
