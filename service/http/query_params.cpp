/*
 * Reads list query parameters from the request and turns malformed ones into validation errors.
 * cursorText and cursorParam are the two sides of one "<at>.<id>" text.
 */
#include "service/http/query_params.h"

#include "service/http/api_error.h"

namespace lumora::service {

namespace {

bool allDigits(const std::string& text, std::size_t maxLength)
{
    // The length cap keeps std::stoi and std::stoll clear of overflow: at most 4 digits for a
    // limit and 15 for a cursor time.
    return !text.empty() && text.size() <= maxLength &&
           text.find_first_not_of("0123456789") == std::string::npos;
}

} // namespace

std::optional<std::string> queryText(const RequestContext& ctx, const char* name)
{
    if (!ctx.http().has_param(name))
        return std::nullopt;
    std::string value = ctx.http().get_param_value(name);
    // An empty value, as in "?limit=", counts as not sent.
    if (value.empty())
        return std::nullopt;
    return value;
}

int limitParam(const RequestContext& ctx, int defaultLimit, int maxLimit)
{
    const auto limit = queryText(ctx, "limit");
    if (!limit)
        return defaultLimit;
    // Non-digits or more than 4 digits become 0 and so fail the range check, so "abc" and "50000"
    // are both refused.
    const int value = allDigits(*limit, 4) ? std::stoi(*limit) : 0;
    if (value < 1 || value > maxLimit)
        throw validationError("limit harus angka 1 sampai " + std::to_string(maxLimit) + ".");
    return value;
}

std::optional<Cursor> cursorParam(const RequestContext& ctx, const char* name)
{
    const auto text = queryText(ctx, name);
    if (!text)
        return std::nullopt;
    const auto dot = text->find('.');
    const std::string at = text->substr(0, dot);
    // Splits at the first dot, so "1700.ab.c" gives at 1700 and id "ab.c". A missing dot, a
    // non-digit time or an empty id is refused.
    if (dot == std::string::npos || !allDigits(at, 15) || dot + 1 == text->size())
        throw validationError("Penanda halaman tidak valid. Muat ulang daftar.");
    return Cursor{std::stoll(at), text->substr(dot + 1)};
}

std::string cursorText(const Cursor& cursor)
{
    return std::to_string(cursor.at) + "." + cursor.id;
}

} // namespace lumora::service
