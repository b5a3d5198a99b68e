#pragma once

#include "service/http/request_context.h"

#include <cstdint>
#include <optional>
#include <string>

// Reading a list call's query: filters, the page size and the cursor of the
// next page. Refusals are 400 VALIDATION with the text the client shows.
namespace lumora::service {

// A query parameter, or nothing when it is missing or empty.
std::optional<std::string> queryText(const RequestContext& ctx, const char* name);

// "limit": a whole number from 1 to maxLimit; defaultLimit when not sent.
int limitParam(const RequestContext& ctx, int defaultLimit, int maxLimit);

// Where a newest-first page ends: the creation time and id of its last row.
// Lists ask for the rows strictly before it ("(created_at, id) < (?, ?)"), so
// rows added meanwhile neither repeat nor shift the next page.
struct Cursor
{
    std::int64_t at = 0;
    std::string id;
};

// The cursor sent in `name` ("before" by default), nothing for the first page.
std::optional<Cursor> cursorParam(const RequestContext& ctx, const char* name = "before");

// The text a list answers as `nextCursor` and takes back as "before".
std::string cursorText(const Cursor& cursor);

} // namespace lumora::service
