/*
 * Builds JSON text by appending to one string as the caller calls begin, end, key and value in
 * document order. A stack of first-element flags and an after-key flag drive separate(), which
 * every opener, key and value calls to decide whether a comma goes in front. Closers append
 * without it and only pop the stack, so the caller keeps begin and end calls balanced.
 */
#include "service/http/json_writer.h"

#include <charconv>
#include <cmath>

namespace lumora::service {

void JsonWriter::separate()
{
    // A value right after key() follows the colon directly, with no comma.
    if (m_afterKey) {
        m_afterKey = false;
        return;
    }
    // An empty stack means top level, where no comma is written. Otherwise a comma goes before
    // every element except the first of its container.
    if (!m_first.empty()) {
        if (!m_first.back())
            m_out += ',';
        m_first.back() = false;
    }
}

JsonWriter& JsonWriter::beginObject()
{
    separate();
    m_out += '{';
    m_first.push_back(true);
    return *this;
}

JsonWriter& JsonWriter::endObject()
{
    m_out += '}';
    m_first.pop_back();
    return *this;
}

JsonWriter& JsonWriter::beginArray()
{
    separate();
    m_out += '[';
    m_first.push_back(true);
    return *this;
}

JsonWriter& JsonWriter::endArray()
{
    m_out += ']';
    m_first.pop_back();
    return *this;
}

JsonWriter& JsonWriter::key(std::string_view name)
{
    // The name is written as a string value, which also places the comma before it. m_afterKey
    // then keeps the following value from adding another comma.
    value(name);
    m_out += ':';
    m_afterKey = true;
    return *this;
}

JsonWriter& JsonWriter::value(std::string_view text)
{
    separate();
    m_out += '"';
    // Plain runs are appended whole; only quotes, backslashes and control
    // characters are escaped.
    std::size_t plain = 0;
    for (std::size_t i = 0; i < text.size(); ++i) {
        const char c = text[i];
        // Bytes 0x80 and up pass through unchanged, so UTF-8 text is kept as it is.
        if (c != '"' && c != '\\' && static_cast<unsigned char>(c) >= 0x20)
            continue;
        m_out.append(text.data() + plain, i - plain);
        plain = i + 1;
        switch (c) {
        case '"':
            m_out += "\\\"";
            break;
        case '\\':
            m_out += "\\\\";
            break;
        case '\n':
            m_out += "\\n";
            break;
        case '\r':
            m_out += "\\r";
            break;
        case '\t':
            m_out += "\\t";
            break;
        default: {
            static const char* const hex = "0123456789abcdef";
            m_out += "\\u00";
            m_out += hex[(c >> 4) & 0xf];
            m_out += hex[c & 0xf];
        }
        }
    }
    m_out.append(text.data() + plain, text.size() - plain);
    m_out += '"';
    return *this;
}

JsonWriter& JsonWriter::value(std::int64_t number)
{
    separate();
    char buffer[24];
    const auto end = std::to_chars(buffer, buffer + sizeof buffer, number).ptr;
    m_out.append(buffer, end);
    return *this;
}

JsonWriter& JsonWriter::value(double number)
{
    // JSON has no NaN or infinity, so those values are written as null.
    if (!std::isfinite(number))
        return null();
    separate();
    char buffer[32];
    // Shortest text that reads back as the same double.
    const auto end = std::to_chars(buffer, buffer + sizeof buffer, number).ptr;
    m_out.append(buffer, end);
    return *this;
}

JsonWriter& JsonWriter::value(bool flag)
{
    separate();
    m_out += flag ? "true" : "false";
    return *this;
}

JsonWriter& JsonWriter::null()
{
    separate();
    m_out += "null";
    return *this;
}

JsonWriter& JsonWriter::raw(std::string_view json)
{
    separate();
    m_out += json;
    return *this;
}

} // namespace lumora::service
