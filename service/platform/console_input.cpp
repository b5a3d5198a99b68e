/*
 * Reads the console's query parameters through queryText and refuses, with validationError, any
 * value outside a fixed set or length. Handlers therefore get either a checked value or an error.
 */
#include "service/platform/console_input.h"

#include "service/http/api_error.h"
#include "service/http/json_body.h"
#include "service/http/query_params.h"

#include <algorithm>
#include <array>

namespace lumora::service::platform {

namespace {

constexpr std::size_t kMaxSearch = 80;
constexpr std::size_t kMaxId = 100;
// Only these exact prefixes pass the action filter; "user" without the dot is refused.
constexpr std::array kActionGroups = {"organization.", "user.", "announcement.", "owner."};

// A target type is 1 to 40 characters of lowercase a-z or underscore: "announcement" passes,
// "Org-1" does not.
bool isTypeName(const std::string& text)
{
    return !text.empty() && text.size() <= 40 &&
           std::all_of(text.begin(), text.end(), [](char c) { return (c >= 'a' && c <= 'z') || c == '_'; });
}

} // namespace

int rangeParam(const RequestContext& ctx)
{
    const auto range = queryText(ctx, "range");
    if (!range)
        return 30;
    // Only the three exact texts are accepted, so stoi never sees a malformed value; "07" or "30 "
    // is refused.
    if (*range == "7" || *range == "30" || *range == "90")
        return std::stoi(*range);
    throw validationError("Rentang waktu harus 7, 30, atau 90 hari.");
}

std::optional<std::string> searchText(const RequestContext& ctx)
{
    const auto q = queryText(ctx, "q");
    if (!q)
        return std::nullopt;
    const std::string text = trimmed(*q);
    // The limit applies after trimming, so surrounding spaces do not count. Text that is only
    // spaces becomes none.
    if (characterCount(text) > kMaxSearch)
        throw validationError("Kata pencarian maksimal 80 huruf.");
    return text.empty() ? std::nullopt : std::optional<std::string>(text);
}

ActivityFilter activityFilter(const RequestContext& ctx)
{
    ActivityFilter filter;
    filter.actionPrefix = queryText(ctx, "action");
    if (filter.actionPrefix &&
        std::find(kActionGroups.begin(), kActionGroups.end(), *filter.actionPrefix) ==
            kActionGroups.end())
        throw validationError(
            "Jenis tindakan tidak dikenal. Pilih usaha, pengguna, pengumuman, atau pengelola.");
    filter.query = searchText(ctx);
    filter.targetType = queryText(ctx, "target");
    if (filter.targetType && !isTypeName(*filter.targetType))
        throw validationError("Jenis target tidak dikenal.");
    filter.targetId = queryText(ctx, "targetId");
    // Measured in bytes, unlike the search text.
    if (filter.targetId && filter.targetId->size() > kMaxId)
        throw validationError("Id target terlalu panjang.");
    filter.before = cursorParam(ctx);
    filter.limit = limitParam(ctx, 50, 100);
    return filter;
}

} // namespace lumora::service::platform
