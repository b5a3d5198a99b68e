#pragma once

#include <QDate>
#include <QJsonArray>
#include <QJsonObject>
#include <QList>
#include <QString>
#include <QStringList>
#include <QVariantMap>

// The organization list: which organizations need attention, the address
// state of its filters and order, how they filter and sort, how recent
// activity reads, and the export.
namespace lumora::console {

// The day "today" means for the whole list: the service's home zone.
QDate consoleToday(const QDateTime& now);

// at_limit, near_limit, suspended, past_due, quiet: the order the cards and
// the counts use.
const QStringList& attentionKindKeys();
// The kinds that hold for one organization (suspended excludes the others).
QStringList attentionKinds(const QJsonObject& org, const QDate& today);
// {all, active, suspended, at_limit, near_limit, past_due, quiet}.
QVariantMap organizationCounts(const QJsonArray& orgs, const QDate& today);

// The address state with unknown values dropped and defaults left out:
// q (trimmed, 80 characters), status, attention, plan, segment, sort, dir.
QVariantMap organizationFilter(const QVariantMap& search);
// "asc" for the name, "desc" for every other key.
QString defaultSortDirection(const QString& sort);
// The filter after choosing a quick card: the chosen one again or "all"
// clears status and attention; active/suspended set the status; the others
// set the attention.
QVariantMap withQuickFilter(const QVariantMap& filter, const QString& card);
// The quick card the filter shows as chosen ("all" when none).
QString chosenQuickFilter(const QVariantMap& filter);
// The filter after a header press: the same key flips, another starts at
// its default direction.
QVariantMap withColumnSort(const QVariantMap& filter, const QString& key);
// The preset order the filter matches ("created", "name", "employees",
// "active", "limit"), or "column" for an order only a header can set.
QString sortPreset(const QVariantMap& filter);
// Any search or filter is set (sorting alone does not count).
bool isFiltered(const QVariantMap& filter);

bool matchesOrganization(const QJsonObject& org, const QVariantMap& filter, const QDate& today);
// The shown rows, filtered and in the filter's order.
QList<QJsonObject> shownOrganizations(const QJsonArray& orgs, const QVariantMap& filter, const QDate& today);
// Indonesian order of names: case, accents and blanks aside, digit runs as
// numbers ("Toko 2" before "Toko 10").
int compareOrganizationNames(const QString& a, const QString& b);

// Last activity: "—" unknown (field absent), "belum pernah" (null),
// "hari ini", "kemarin", "N hari lalu"; the dot "" (none), "muted" (never or
// 14 days and more, the text muted too), "success" (0 or 1 day), "primary".
struct LastActiveText
{
    QString text;
    QString dot;
    bool muted = false;
};
LastActiveText lastActiveText(const QJsonObject& holder, const QDate& today);

// The creation day in the service's home zone, YYYY-MM-DD.
QString creationDay(const QJsonObject& org);

QByteArray organizationsCsv(const QList<QJsonObject>& orgs);
// "usaha-2026-12-16.csv", "usaha-terpilih-2026-12-16.csv".
QString organizationsFileName(const QDate& today, bool selection);

// Progress and outcome of a segment change over several organizations.
QString segmentProgressText(int done, int total);
QString segmentOutcomeText(int succeeded, int failed);

} // namespace lumora::console
