#pragma once

#include <filesystem>
#include <map>
#include <string>

#include <nlohmann/json.hpp>

namespace lumora::service {

// What a handler answers. Handlers build it; the router writes it out, so no
// handler touches the transport.
struct Reply
{
    int status = 200;
    std::string body;
    std::string contentType;
    std::multimap<std::string, std::string> headers;
    // When set, the file's bytes are streamed instead of body (large downloads).
    std::filesystem::path file;

    static Reply json(const nlohmann::json& value, int status = 200);
    static Reply noContent();
    static Reply bytes(std::string data, std::string contentType);
    static Reply streamFile(std::filesystem::path path, std::string contentType);

    Reply& header(const std::string& name, const std::string& value);
};

// JSON text of an answer; invalid UTF-8 in stored text is replaced rather than
// failing the whole answer.
std::string jsonText(const nlohmann::json& value);

} // namespace lumora::service
