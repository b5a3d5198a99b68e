/*
 * Builds the 403 ORGANIZATION_SUSPENDED ApiError given to a suspended organization's callers.
 */
#include "service/http/suspension.h"

namespace lumora::service {

ApiError organizationSuspended()
{
    return ApiError(403, "ORGANIZATION_SUSPENDED",
                    "Usaha ini sedang ditangguhkan oleh pengelola layanan. Hubungi pengelola layanan.");
}

} // namespace lumora::service
