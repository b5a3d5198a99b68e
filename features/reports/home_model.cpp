/*
 * Exposes the home screen's layout and header values to QML. Each value is computed on read from
 * the user, the three inputs the screen sets, and the cached answer of today's attendance query.
 * m_today is the only query. Its changes and every input change are forwarded to changed, which
 * makes QML re-read all derived properties.
 */
#include "features/reports/home_model.h"

#include "core/client_core.h"
#include "core/platform.h"
#include "features/attendance/attendance_queries.h"
#include "ui/common/dates.h"
#include "ui/shell/shell_rules.h"

namespace lumora::home {

namespace {

// Any one of these four permissions means the viewer sees attendance, which makes today's query
// worth observing.
bool seesOwnAttendance(const CurrentUser& user)
{
    for (const char* key : {"attendance.clock_in", "attendance.clock_out", "attendance.view_own",
                            "attendance.view_all"}) {
        if (permissions::hasPermission(user, QString::fromLatin1(key)))
            return true;
    }
    return false;
}

} // namespace

HomeModel::HomeModel(QObject* parent) : ScreenModel(parent)
{
    connect(&m_today, &QueryObserver::changed, this, &HomeModel::changed);
    // Every derived property reads the inputs, so an input change must also signal changed.
    connect(this, &HomeModel::inputsChanged, this, &HomeModel::changed);
    setCore(ClientCore::instance());
}

void HomeModel::onUserChanged()
{
    // Users with none of those permissions get a default QuerySpec. evaluation() then stays empty
    // and homeDate falls back to today in the organization's zone.
    observe(m_today, core() && seesOwnAttendance(user()) ? attendance::todayQuery() : QuerySpec());
    emit changed();
}

void HomeModel::setLayout(const QString& layout)
{
    // An empty layout is ignored, so the value stays "sidebar" or whatever was set last. Any value
    // other than "rail" counts as sidebar.
    if (layout == m_layout || layout.isEmpty())
        return;
    m_layout = layout;
    emit inputsChanged();
}

void HomeModel::setWindowWidth(int width)
{
    if (width == m_width)
        return;
    m_width = width;
    emit inputsChanged();
}

void HomeModel::setWindowHeight(int height)
{
    if (height == m_height)
        return;
    m_height = height;
    emit inputsChanged();
}

bool HomeModel::wideRail() const
{
    // A sidebar layout is never a wide rail, whatever the window size.
    return !sidebar() && shell::isWideRail(m_width, m_height, Platform());
}

HomeLayout HomeModel::homeLayout() const
{
    if (sidebar())
        return HomeLayout::Sidebar;
    return wideRail() ? HomeLayout::RailWide : HomeLayout::RailNarrow;
}

QStringList HomeModel::widgets() const
{
    QStringList out;
    // Without a core no widgets are listed, so shows() is false for each.
    if (!core())
        return out;
    for (Widget widget : homeWidgets(user(), homeLayout()))
        out << widgetKey(widget);
    return out;
}

QString HomeModel::roleKind() const
{
    return permissions::roleKindName(permissions::roleKind(user()));
}

QJsonObject HomeModel::evaluation() const
{
    // The "evaluation" object of today's answer. It is empty until the observer has data.
    return m_today.hasData() ? m_today.json().toObject().value(QStringLiteral("evaluation")).toObject()
                             : QJsonObject();
}

QString HomeModel::homeDate() const
{
    const QString cached = evaluation().value(QStringLiteral("localDate")).toString();
    // A cached date that does not parse is ignored in favour of today in the organization's zone.
    if (dates::parseDate(cached))
        return cached;
    return dates::todayInZone(organizationZone());
}

QString HomeModel::currentMonth() const
{
    return dates::monthOfToday(organizationZone());
}

QString HomeModel::monthName() const
{
    // Reads the two characters at index 5 as the month number. This relies on currentMonth
    // starting with a four-digit year and a separator.
    return dates::monthName(currentMonth().mid(5, 2).toInt());
}

QString HomeModel::railDate() const
{
    return dates::formatWeekdayDate(homeDate());
}

QString HomeModel::railTitle() const
{
    return home::railTitle(user());
}

QString HomeModel::staffPath() const
{
    return home::staffPath(user());
}

bool HomeModel::withStaff() const
{
    return permissions::hasModule(user(), QStringLiteral("employees"));
}

bool HomeModel::reportsLink() const
{
    return permissions::hasModule(user(), QStringLiteral("reports")) &&
           permissions::hasPermission(user(), QStringLiteral("report.view"));
}

QString HomeModel::branchTime() const
{
    const QString time = evaluation().value(QStringLiteral("localTime")).toString();
    // An empty local time shows "—". Otherwise trimSeconds shortens it.
    return time.isEmpty() ? QStringLiteral("—") : dates::trimSeconds(time);
}

bool HomeModel::viewAll() const
{
    return permissions::hasPermission(user(), QStringLiteral("attendance.view_all"));
}

QString HomeModel::countAddress(const QString& status) const
{
    return home::countAddress(user(), status);
}

} // namespace lumora::home
