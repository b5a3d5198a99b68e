#pragma once

namespace lumora::service {

class Router;
struct Services;

// GET/POST /api/transactions, GET/PATCH /api/transactions/{id},
// POST /api/transactions/{id}/void.
void registerTransactionRoutes(Router& router, Services& services);

} // namespace lumora::service
