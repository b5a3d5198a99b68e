/*
 * Wires the notification inbox into the router. The GET handler returns the caller's newest
 * notifications together with the unread total. The POST route is a Change whose parser validates
 * the body before the handler marks messages read. Both handlers go through requireMember, so they
 * act only on the caller's own inbox in the active organization. The mark-read handler runs its
 * ownership check, the update and the new unread count in one immediate transaction, so the count
 * it returns is the committed one.
 */
#include "service/notifications/notification_routes.h"

#include "service/http/api_error.h"
#include "service/http/gates.h"
#include "service/http/query_params.h"
#include "service/http/router.h"
#include "service/notifications/inbox.h"
#include "service/store/values.h"

#include <SQLiteCpp/Transaction.h>
#include <algorithm>

namespace lumora::service {

namespace {

// Default and ceiling handed to limitParam for the list size.
constexpr int kDefaultLimit = 100;
constexpr int kMaxLimit = 200;
// Upper bound on an explicit ids array; the validation message quotes the same 1 to 500 range.
constexpr std::size_t kMaxIds = 500;

nlohmann::json notificationJson(const notifications::inbox::Notification& n)
{
    return {{"id", n.id},
            {"title", n.title},
            {"body", n.body},
            {"link", n.link},
            {"createdAt", isoUtc(n.createdAt)},
            {"readAt", n.readAt ? nlohmann::json(isoUtc(*n.readAt)) : nlohmann::json()}};
}

Reply listInbox(RequestContext& ctx)
{
    const Member member = requireMember(ctx);
    const int limit = limitParam(ctx, kDefaultLimit, kMaxLimit);
    auto list = nlohmann::json::array();
    int unread = 0;
    {
        auto db = ctx.db();
        for (const auto& n : notifications::inbox::list(*db, member.scope(), member.userId(), limit))
            list.push_back(notificationJson(n));
        unread = notifications::inbox::unreadCount(*db, member.scope(), member.userId());
    }
    return Reply::json({{"notifications", list}, {"unread", unread}});
}

// Marking read: the listed ids, or everything when the body has no `ids`.
struct ReadRequest
{
    Member member;
    std::optional<std::vector<std::string>> ids;
};

ReadRequest readReadRequest(RequestContext& ctx)
{
    ReadRequest in{requireMember(ctx), std::nullopt};
    const nlohmann::json& body = ctx.body();
    const auto it = body.find("ids");
    if (it == body.end() || it->is_null())
        return in;
    // An explicit ids must be a non-empty array of at most 500 strings. An empty array is rejected
    // rather than treated as all; only a missing or null ids means everything.
    if (!it->is_array() || it->empty() || it->size() > kMaxIds ||
        !std::all_of(it->begin(), it->end(), [](const auto& v) { return v.is_string(); }))
        throw validationError("ids harus daftar id notifikasi (1 sampai 500).");
    std::vector<std::string> ids;
    for (const auto& v : *it) {
        std::string id = v.get<std::string>();
        // Duplicates are dropped and first order is kept, so countOwn's total can be compared with
        // the list size. For example, [a, a, b] becomes [a, b] and needs 2 matches.
        if (std::find(ids.begin(), ids.end(), id) == ids.end())
            ids.push_back(std::move(id));
    }
    in.ids = std::move(ids);
    return in;
}

Reply markRead(RequestContext& ctx, const ReadRequest& in)
{
    const TenantScope& scope = in.member.scope();
    const std::string& userId = in.member.userId();
    auto db = ctx.db();
    // IMMEDIATE takes the write lock at the start, so nothing can change the rows between the
    // ownership check and the update.
    SQLite::Transaction tx(*db, SQLite::TransactionBehavior::IMMEDIATE);
    if (in.ids) {
        // Someone else's message is as unknown as a missing one, and one
        // unknown id marks nothing.
        if (notifications::inbox::countOwn(*db, scope, userId, *in.ids) !=
            static_cast<int>(in.ids->size()))
            throw notFound("Notifikasi tidak ditemukan.");
        notifications::inbox::markRead(*db, scope, userId, *in.ids, ctx.now());
    } else {
        notifications::inbox::markAllRead(*db, scope, userId, ctx.now());
    }
    // The count is read inside the same transaction, so it reflects this change.
    const int unread = notifications::inbox::unreadCount(*db, scope, userId);
    tx.commit();
    return Reply::json({{"ok", true}, {"unread", unread}});
}

} // namespace

void registerNotificationRoutes(Router& router, Services& services)
{
    (void)services;
    router.get("/api/notifications", listInbox);
    // Change runs readReadRequest first and passes its result to markRead.
    router.post("/api/notifications/read", Change{readReadRequest, markRead});
}

} // namespace lumora::service
