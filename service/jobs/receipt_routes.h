#pragma once

namespace lumora::service {

class Router;

// POST and GET /api/jobs/{id}/receipt: the photo of the customer's receipt.
void registerJobReceiptRoutes(Router& router);

} // namespace lumora::service
