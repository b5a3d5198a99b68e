/*
 * Resolves an operator's announcement target into member inboxes, sends the announcement there,
 * and lists or withdraws past ones. sendAnnouncement refuses an empty set of inboxes, writes the
 * platform_announcements row, hands the inboxes to notifications::notifyAcross, and links each
 * returned id to the announcement in platform_announcement_deliveries. Those delivery rows are
 * what announcementsJson counts read messages through, and what withdrawAnnouncement follows to
 * delete the inbox messages. Both sendAnnouncement and withdrawAnnouncement return a ConsoleAction
 * for the caller to log.
 */
#include "service/platform/announcements.h"

#include "service/http/api_error.h"
#include "service/store/values.h"

#include <algorithm>
#include <set>

namespace lumora::service::platform {

namespace {

// The inbox entry opens nothing: an announcement is read where it lands.
constexpr const char* kNoLink = "";

} // namespace

// Any audience other than "all" narrows to members whose role slug is admin. Platform owners,
// inactive memberships and members of inactive organizations are left out, so a picked
// organization that is suspended yields no rows. The ordering keeps one organization's inboxes
// together, oldest membership first.
std::vector<notifications::Inbox> announcementInboxes(Connection& db, const PlatformScope&,
                                                      const AnnouncementTarget& target)
{
    auto& q = db.prepare(
        "SELECT m.organization_id, m.user_id FROM memberships m"
        " JOIN organizations o ON o.id = m.organization_id"
        " JOIN users u ON u.id = m.user_id"
        " JOIN roles r ON r.id = m.role_id"
        " WHERE m.status = 'active' AND o.is_active = 1 AND u.platform_owner = 0"
        " AND (?1 = 'all' OR r.slug = 'admin')"
        " AND (?2 IS NULL OR m.organization_id IN (SELECT value FROM json_each(?2)))"
        " ORDER BY m.organization_id, m.created_at, m.user_id");
    q.bind(1, target.audience);
    // The picked ids travel as one JSON array text, such as ["o1","o2"], which json_each unpacks
    // in SQL. Binding NULL instead makes ?2 IS NULL true, so every active organization counts.
    if (target.organizationIds)
        q.bind(2, nlohmann::json(*target.organizationIds).dump());
    else
        q.bind(2);
    std::vector<notifications::Inbox> inboxes;
    while (q.executeStep())
        inboxes.push_back({q.getColumn(0).getString(), q.getColumn(1).getString()});
    return inboxes;
}

// Counts inboxes and the distinct organizations among them: (A,u1), (A,u2), (B,u3) gives members 3
// and organizations 2.
RecipientCount countInboxes(const std::vector<notifications::Inbox>& inboxes)
{
    std::set<std::string> organizations;
    for (const auto& inbox : inboxes)
        organizations.insert(inbox.organizationId);
    return {static_cast<int>(inboxes.size()), static_cast<int>(organizations.size())};
}

ConsoleAction sendAnnouncement(Connection& db, const PlatformScope& scope, const Actor& sender,
                               const NewAnnouncement& announcement, std::int64_t now,
                               int& recipients)
{
    const std::vector<notifications::Inbox> inboxes =
        announcementInboxes(db, scope, announcement.target);
    // Checked before anything is written, so a refused send leaves no announcement row and leaves
    // recipients unchanged.
    if (inboxes.empty())
        throw ApiError(409, "NO_RECIPIENTS", "Belum ada penerima aktif. Ubah penerima atau usaha.");
    const RecipientCount count = countInboxes(inboxes);
    recipients = count.members;

    const std::string id = newId();
    auto& insert = db.prepare(
        "INSERT INTO platform_announcements (id, title, body, audience, organization_ids,"
        " recipients, created_by, created_by_name, created_at) VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?)");
    insert.bind(1, id);
    insert.bind(2, announcement.title);
    insert.bind(3, announcement.body);
    insert.bind(4, announcement.target.audience);
    // Stored in the same JSON array form the inbox query used, so announcementsJson can parse it
    // back; NULL means every organization.
    if (announcement.target.organizationIds)
        insert.bind(5, nlohmann::json(*announcement.target.organizationIds).dump());
    else
        insert.bind(5);
    insert.bind(6, recipients);
    insert.bind(7, sender.userId);
    insert.bind(8, sender.name.empty() ? sender.email : sender.name);
    insert.bind(9, now);
    insert.exec();

    // The empty link string means the inbox entry opens nothing. Each returned string is stored as
    // a notification id below, one delivery row per message.
    const std::vector<std::string> messages = notifications::notifyAcross(
        db, scope, inboxes, {announcement.title, announcement.body, kNoLink}, now);
    for (const std::string& message : messages) {
        auto& link = db.prepare(
            "INSERT INTO platform_announcement_deliveries (announcement_id, notification_id)"
            " VALUES (?, ?)");
        link.bind(1, id);
        link.bind(2, message);
        link.exec();
    }
    return {"announcement.send", "announcement", id, announcement.title,
            {{"audience", announcement.target.audience},
             {"recipients", recipients},
             {"organizations", count.organizations}}};
}

// The read count joins each delivery to its notification and counts those with read_at set, so a
// message no longer in notifications does not count. Ties on created_at are broken by id.
nlohmann::json announcementsJson(Connection& db, const PlatformScope&, int limit)
{
    auto& q = db.prepare(
        "SELECT a.id, a.title, a.body, a.audience, a.organization_ids, a.recipients,"
        " a.created_at, a.created_by_name,"
        " (SELECT COUNT(*) FROM platform_announcement_deliveries d"
        "   JOIN notifications n ON n.id = d.notification_id"
        "   WHERE d.announcement_id = a.id AND n.read_at IS NOT NULL)"
        " FROM platform_announcements a ORDER BY a.created_at DESC, a.id DESC LIMIT ?");
    q.bind(1, limit);
    auto list = nlohmann::json::array();
    while (q.executeStep()) {
        const auto ids = q.getColumn(4);
        list.push_back({
            {"id", q.getColumn(0).getString()},
            {"title", q.getColumn(1).getString()},
            {"body", q.getColumn(2).getString()},
            {"audience", q.getColumn(3).getString()},
            {"organizationIds", ids.isNull() ? nlohmann::json() : nlohmann::json::parse(ids.getString())},
            {"recipients", q.getColumn(5).getInt()},
            {"read", q.getColumn(8).getInt()},
            {"createdAt", isoUtc(q.getColumn(6).getInt64())},
            {"createdBy", {{"displayName", q.getColumn(7).getString()}}},
        });
    }
    return list;
}

ConsoleAction withdrawAnnouncement(Connection& db, const PlatformScope&, const std::string& id)
{
    auto& find = db.prepare("SELECT title, recipients FROM platform_announcements WHERE id = ?");
    find.bind(1, id);
    if (!find.executeStep())
        throw ApiError(404, "NOT_FOUND", "Pengumuman tidak ditemukan.");
    const std::string title = find.getColumn(0).getString();
    const int recipients = find.getColumn(1).getInt();
    find.reset();

    // Messages are found through this announcement's delivery rows, so they are deleted before the
    // announcement row, read and unread alike.
    auto& messages = db.prepare(
        "DELETE FROM notifications WHERE id IN"
        " (SELECT notification_id FROM platform_announcement_deliveries WHERE announcement_id = ?)");
    messages.bind(1, id);
    // removed is the count exec reports for this delete, which can be lower than recipients when
    // some messages no longer exist.
    const int removed = messages.exec();
    auto& announcement = db.prepare("DELETE FROM platform_announcements WHERE id = ?");
    announcement.bind(1, id);
    announcement.exec();
    return {"announcement.delete", "announcement", id, title,
            {{"recipients", recipients}, {"removed", removed}}};
}

} // namespace lumora::service::platform
