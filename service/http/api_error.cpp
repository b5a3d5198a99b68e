/*
 * Builds the ApiError values handlers throw and the JSON body sent for a failure. Each helper
 * fixes the HTTP status, and all but conflict also fix the code string.
 */
#include "service/http/api_error.h"

namespace lumora::service {

// The runtime_error text joins code and message, for example "VALIDATION: <message>". Status, code
// and message stay readable on their own.
ApiError::ApiError(int status, std::string code, std::string message)
    : std::runtime_error(code + ": " + message), m_status(status), m_code(std::move(code)),
      m_message(std::move(message))
{
}

nlohmann::json errorBody(const std::string& code, const std::string& message)
{
    return {{"error", {{"code", code}, {"message", message}}}, {"code", code}, {"message", message}};
}

ApiError unauthorized()
{
    return ApiError(401, "UNAUTHORIZED", "Sesi berakhir. Silakan masuk lagi.");
}

ApiError forbidden(std::string message)
{
    return ApiError(403, "FORBIDDEN", std::move(message));
}

ApiError notFound(std::string message)
{
    return ApiError(404, "NOT_FOUND", std::move(message));
}

ApiError validationError(std::string message)
{
    return ApiError(400, "VALIDATION", std::move(message));
}

// This is the only helper whose code the caller chooses; the status is always 409.
ApiError conflict(std::string code, std::string message)
{
    return ApiError(409, std::move(code), std::move(message));
}

} // namespace lumora::service
