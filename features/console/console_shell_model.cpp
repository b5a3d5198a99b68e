/*
 * Backs the console frame from two query observers: the stats observer feeds the navigation badges
 * and the attention menu, and the system observer feeds the version. The constructor connects each
 * observer's change signal to the notify signals of the properties that read it, then attaches the
 * client core. onUserChanged points both observers at their queries only when a platform owner is
 * signed in, and gives them an empty QuerySpec otherwise. Every getter derives its value on each
 * read from the observers' current JSON, the path or the user, so nothing is cached between reads.
 */
#include "features/console/console_shell_model.h"

#include "features/console/console_queries.h"

#include <QJsonObject>

namespace lumora::console {

ConsoleShellModel::ConsoleShellModel(QObject* parent) : ScreenModel(parent)
{
    // The stats query is held to the frame's own stale time and refetch interval, so its badges
    // keep refreshing while the frame stays open.
    m_stats.setStaleTime(kFrameStatsStaleMs);
    m_stats.setRefetchInterval(kFrameStatsIntervalMs);
    // One stats answer drives both the attention menu and the badges inside the navigation, so
    // both notify signals fire.
    connect(&m_stats, &QueryObserver::changed, this, [this] {
        emit attentionChanged();
        emit navChanged();
    });
    connect(&m_system, &QueryObserver::changed, this, &ConsoleShellModel::versionChanged);
    // Runs after the connections, so any observer change that follows from attaching the core is
    // already forwarded.
    setCore(ClientCore::instance());
}

void ConsoleShellModel::onUserChanged()
{
    // The frame stays up while the router decides, so it asks only for an
    // operator.
    const bool operatorSignedIn = core() && user().isPlatformOwner();
    // Without an operator, both observers get an empty QuerySpec rather than keeping the previous
    // user's queries.
    observe(m_stats, operatorSignedIn ? statsQuery(30) : QuerySpec());
    observe(m_system, operatorSignedIn ? systemPillQuery() : QuerySpec());
    // Fires whether or not the user changed role, because the name and email are read straight
    // from user().
    emit operatorChanged();
}

void ConsoleShellModel::setPath(const QString& path)
{
    // Writing an equal path returns early and emits nothing, so the navigation is not rebuilt.
    if (path == m_path)
        return;
    m_path = path;
    emit pathChanged();
    // The navigation depends on the path too, since each entry's "current" flag compares its key
    // with the entry key derived from the path.
    emit navChanged();
}

QString ConsoleShellModel::title() const
{
    return pageTitle(m_path);
}

QJsonArray ConsoleShellModel::attentionData() const
{
    // A missing, non-object or keyless stats answer yields an empty array, so the badges and menu
    // read as empty before the first load.
    return m_stats.json().toObject().value(QLatin1String("attention")).toArray();
}

QVariantList ConsoleShellModel::navGroups() const
{
    // Groups are formed from runs of adjacent entries with the same group name. For example,
    // entries in groups X, X, Y, X give three groups: X, Y and X again.
    const QJsonArray attention = attentionData();
    const QString current = currentEntryKey(m_path);
    QVariantList groups;
    QVariantMap group;
    QVariantList entries;
    // Appends the open group only if it holds entries, then empties the list for the next group.
    const auto close = [&] {
        if (!entries.isEmpty()) {
            group.insert(QStringLiteral("entries"), entries);
            groups.append(group);
        }
        entries.clear();
    };
    for (const NavEntry& entry : navEntries()) {
        // The isEmpty test makes the first entry open a group even when its group name is empty,
        // which would otherwise equal the heading read from the still-empty map.
        if (entries.isEmpty() || group.value(QStringLiteral("heading")).toString() != entry.group) {
            close();
            group = {{QStringLiteral("heading"), entry.group}};
        }
        // Only the organizations and users entries carry a count. Every other entry gets 0 and an
        // empty tone.
        int badge = 0;
        QString tone;
        if (entry.key == u"organizations") {
            badge = organizationsBadge(attention);
            tone = QStringLiteral("warning");
        } else if (entry.key == u"users") {
            badge = usersBadge(attention);
            tone = QStringLiteral("neutral");
        }
        entries.append(QVariantMap{
            {QStringLiteral("key"), entry.key},
            {QStringLiteral("label"), entry.label},
            {QStringLiteral("address"), entry.address},
            {QStringLiteral("icon"), entry.icon},
            {QStringLiteral("current"), entry.key == current},
            {QStringLiteral("badge"), badgeText(badge)},
            {QStringLiteral("badgeTone"), tone},
        });
    }
    // Flushes the last run, which no later heading change would close.
    close();
    return groups;
}

QVariantList ConsoleShellModel::attention() const
{
    return openAttention(attentionData());
}

QString ConsoleShellModel::attentionBadge() const
{
    return badgeText(attentionTotal(attentionData()));
}

QString ConsoleShellModel::version() const
{
    return m_system.json().toObject().value(QLatin1String("version")).toString();
}

QString ConsoleShellModel::operatorName() const
{
    // The name is the first of three values that is not blank after trimming: the profile's
    // display name, then the account name, then the account email. It is returned trimmed, and is
    // empty when all three are blank.
    const QJsonObject me = user().json();
    const QJsonObject account = me.value(QLatin1String("user")).toObject();
    for (const QString& name : {me.value(QLatin1String("profile")).toObject().value(QLatin1String("displayName")).toString(),
                                account.value(QLatin1String("name")).toString(),
                                account.value(QLatin1String("email")).toString()}) {
        if (!name.trimmed().isEmpty())
            return name.trimmed();
    }
    return {};
}

QString ConsoleShellModel::operatorEmail() const
{
    return user().email();
}

QString ConsoleShellModel::siteUrl() const
{
    // The address is fixed when the code is built, from the LUMORA_CONSOLE_SITE_URL macro, and
    // does not change at run time.
    return QStringLiteral(LUMORA_CONSOLE_SITE_URL);
}

} // namespace lumora::console
