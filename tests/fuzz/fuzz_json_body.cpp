// JSON bodies as the service's routes read them: the object parser with its
// duplicate-key and depth checks, then the text readers over every member.
#include <cstdint>
#include <string>

#include "service/http/api_error.h"
#include "service/http/json_body.h"

using namespace lumora::service;

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    const std::string body(reinterpret_cast<const char*>(data), size);
    try {
        const auto object = parseObjectBody(body);
        for (const auto& [key, value] : object.items()) {
            try {
                limitedText(object, key.c_str(), 500, "Alasan");
            } catch (const ApiError&) {
            }
        }
    } catch (const ApiError&) {
    }
    // The trimming is also reached with text that never was JSON.
    const std::string text = trimmed(body);
    if (text.size() > body.size())
        __builtin_trap();
    return 0;
}
