/*
 * Factory functions that fill a Reply. Each one starts from the defaults of status 200 and no
 * headers, and only json takes a status argument.
 */
#include "service/http/reply.h"

namespace lumora::service {

std::string jsonText(const nlohmann::json& value)
{
    // Compact output with non-ASCII text kept as UTF-8; invalid bytes become U+FFFD.
    return value.dump(-1, ' ', false, nlohmann::json::error_handler_t::replace);
}

Reply Reply::json(const nlohmann::json& value, int status)
{
    Reply r;
    r.status = status;
    r.body = jsonText(value);
    r.contentType = "application/json; charset=utf-8";
    return r;
}

Reply Reply::noContent()
{
    Reply r;
    r.status = 204;
    return r;
}

Reply Reply::bytes(std::string data, std::string contentType)
{
    Reply r;
    r.body = std::move(data);
    r.contentType = std::move(contentType);
    return r;
}

Reply Reply::streamFile(std::filesystem::path path, std::string contentType)
{
    Reply r;
    r.file = std::move(path);
    r.contentType = std::move(contentType);
    return r;
}

Reply& Reply::header(const std::string& name, const std::string& value)
{
    headers.emplace(name, value);
    return *this;
}

} // namespace lumora::service
