/*
 * Rules behind the console's organization list, working on raw JSON organization objects and a
 * QVariantMap address state. organizationFilter turns any incoming search into a canonical filter.
 * withQuickFilter and withColumnSort edit a copy of a filter and, when they add a value, pass it
 * back through organizationFilter. matchesOrganization and shownOrganizations apply the filter,
 * and attentionKinds derives the tags that both organizationCounts and the attention filter read.
 * Day-based rules compare against a "today" the caller supplies, normally from consoleToday, and
 * creation days are read in the same home zone.
 */
#include "features/console/organizations_rules.h"

#include "features/console/console_rules.h"
#include "features/console/csv_export.h"
#include "features/console/organization_labels.h"
#include "ui/common/dates.h"

#include <QCollator>
#include <QTimeZone>

#include <algorithm>

namespace lumora::console {

namespace {

// IANA zone name shared by consoleToday and creationDay, so the today and creation days compared
// in attentionKinds fall in one zone.
const QString kHomeZone = QStringLiteral("Asia/Jakarta");
// Days without activity before an organization counts as quiet and its last-active text turns
// muted.
constexpr int kQuietDays = 14;
// Maximum number of search characters kept in the filter.
constexpr int kQueryLength = 80;

// The sort keys organizationFilter and withColumnSort accept; any other key falls back to
// "created" or is ignored.
const QStringList& sortKeys()
{
    static const QStringList keys{QStringLiteral("created"), QStringLiteral("name"), QStringLiteral("employees"),
                                  QStringLiteral("branches"), QStringLiteral("members"), QStringLiteral("limit"),
                                  QStringLiteral("active")};
    return keys;
}

// Reads usage.<field> as an int; a missing usage object or field yields 0.
int usageOf(const QJsonObject& org, const QString& field)
{
    return org.value(QLatin1String("usage")).toObject().value(field).toInt();
}

// Combined load of employees and branches against their limits, fed to loadRatio; both the "limit"
// sort and the at/near-limit kinds rest on it.
double loadOf(const QJsonObject& org)
{
    return loadRatio(usageOf(org, QStringLiteral("employees")), org.value(QLatin1String("employeeLimit")).toDouble(),
                     usageOf(org, QStringLiteral("branches")), org.value(QLatin1String("branchLimit")).toDouble());
}

// The first ten characters are parsed as an ISO day, so a full timestamp reads as its date part; a
// non-string (null or absent) gives an invalid QDate.
QDate dateOf(const QJsonValue& value)
{
    return value.isString() ? QDate::fromString(value.toString().left(10), Qt::ISODate) : QDate();
}

// Accents are dropped before collating so "É" and "E" tie; the collator then
// ignores case and reads digit runs as numbers.
QString foldAccents(const QString& text)
{
    // Example: "É" decomposes into "E" plus a combining acute accent, which is Mark_NonSpacing and
    // is skipped in the loop below.
    const QString decomposed = text.normalized(QString::NormalizationForm_D);
    QString folded;
    folded.reserve(decomposed.size());
    for (const QChar c : decomposed) {
        if (c.category() != QChar::Mark_NonSpacing)
            folded.append(c);
    }
    return folded;
}

const QCollator& nameCollator()
{
    // Built once on first use and reused; the lambda configures it so the static can stay const.
    static const QCollator collator = [] {
        QCollator c{QLocale(QLocale::Indonesian, QLocale::Indonesia)};
        c.setCaseSensitivity(Qt::CaseInsensitive);
        c.setNumericMode(true);
        c.setIgnorePunctuation(false);
        return c;
    }();
    return collator;
}

// Exact, case-sensitive match against the listed literals; an empty or absent value never matches,
// so the caller drops it.
bool isKnown(const QString& value, std::initializer_list<const char*> allowed)
{
    return std::any_of(allowed.begin(), allowed.end(), [&](const char* a) { return value == QLatin1String(a); });
}

} // namespace

QDate consoleToday(const QDateTime& now)
{
    // The instant is moved into the home zone before its date is taken, so near midnight the
    // result can differ from the machine's local date.
    return now.toTimeZone(QTimeZone(kHomeZone.toUtf8())).date();
}

const QStringList& attentionKindKeys()
{
    static const QStringList keys{QStringLiteral("at_limit"), QStringLiteral("near_limit"),
                                  QStringLiteral("suspended"), QStringLiteral("past_due"), QStringLiteral("quiet")};
    return keys;
}

QStringList attentionKinds(const QJsonObject& org, const QDate& today)
{
    // An inactive organization gets only "suspended", so it is never also counted as at limit,
    // past due or quiet.
    if (!org.value(QLatin1String("isActive")).toBool())
        return {QStringLiteral("suspended")};
    QStringList kinds;
    // Full adds at_limit and Near adds near_limit; any other level adds nothing.
    const Level level = loadLevel(loadOf(org));
    if (level == Level::Full)
        kinds << QStringLiteral("at_limit");
    else if (level == Level::Near)
        kinds << QStringLiteral("near_limit");
    if (org.value(QLatin1String("subscriptionStatus")).toString() == u"past_due")
        kinds << QStringLiteral("past_due");
    // Quiet needs a full fortnight of life: a new organization is not idle
    // yet. An unknown last day (field absent) says nothing either way.
    const QDate quietBefore = today.addDays(-(kQuietDays - 1));
    // quietBefore is today minus 13 days. Example: created and last active 14 days ago gives
    // quiet; last active 13 days ago does not. An empty creationDay parses as invalid, so that
    // organization is never quiet.
    const QDate created = QDate::fromString(creationDay(org), Qt::ISODate);
    const QJsonValue last = org.value(QLatin1String("lastActive"));
    // A null lastActive, meaning never active, counts as idle once the organization is old enough.
    if (created.isValid() && created < quietBefore && !last.isUndefined()
        && (last.isNull() || dateOf(last) < quietBefore))
        kinds << QStringLiteral("quiet");
    return kinds;
}

QVariantMap organizationCounts(const QJsonArray& orgs, const QDate& today)
{
    // Every kind starts at 0 so each card finds a value even when no organization has that kind;
    // "all" is the raw array size.
    QVariantMap counts{{QStringLiteral("all"), int(orgs.size())}, {QStringLiteral("active"), 0}};
    for (const QString& kind : attentionKindKeys())
        counts.insert(kind, 0);
    for (const QJsonValue& value : orgs) {
        const QJsonObject org = value.toObject();
        // "active" comes from isActive alone, while "suspended" comes through attentionKinds; each
        // organization lands in exactly one of the two.
        if (org.value(QLatin1String("isActive")).toBool())
            counts[QStringLiteral("active")] = counts.value(QStringLiteral("active")).toInt() + 1;
        for (const QString& kind : attentionKinds(org, today))
            counts[kind] = counts.value(kind).toInt() + 1;
    }
    return counts;
}

QString defaultSortDirection(const QString& sort)
{
    // Names read A to Z; every other key, numeric or date, shows the largest or newest first.
    return sort == u"name" ? QStringLiteral("asc") : QStringLiteral("desc");
}

QVariantMap organizationFilter(const QVariantMap& search)
{
    QVariantMap filter;
    // Trimmed, cut to 80 characters, then trimmed again because the cut can leave a trailing
    // space; an empty result is omitted.
    const QString q = search.value(QStringLiteral("q")).toString().trimmed().left(kQueryLength).trimmed();
    if (!q.isEmpty())
        filter.insert(QStringLiteral("q"), q);

    QString status = search.value(QStringLiteral("status")).toString();
    QString attention = search.value(QStringLiteral("attention")).toString();
    // "limit" is accepted as an alias for "at_limit".
    if (attention == u"limit")
        attention = QStringLiteral("at_limit");
    // Suspended is a status, not an attention filter, so an attention of "suspended" replaces any
    // given status and leaves no attention.
    if (attention == u"suspended") {
        status = attention;
        attention.clear();
    }
    if (isKnown(status, {"active", "suspended"}))
        filter.insert(QStringLiteral("status"), status);
    if (isKnown(attention, {"at_limit", "near_limit", "past_due", "quiet"}))
        filter.insert(QStringLiteral("attention"), attention);

    const QString plan = search.value(QStringLiteral("plan")).toString();
    if (isKnown(plan, {"free", "starter", "business"}))
        filter.insert(QStringLiteral("plan"), plan);
    const QString segment = search.value(QStringLiteral("segment")).toString();
    if (isKnown(segment, {"customer", "tester", "internal"}))
        filter.insert(QStringLiteral("segment"), segment);

    QString sort = search.value(QStringLiteral("sort")).toString();
    // Example: sort "foo" becomes "created", which as the default is left out. Sort "name" with
    // dir "asc" keeps only sort, since asc is its default, while sort "employees" with dir "asc"
    // keeps both.
    if (!sortKeys().contains(sort))
        sort = QStringLiteral("created");
    if (sort != u"created")
        filter.insert(QStringLiteral("sort"), sort);
    const QString dir = search.value(QStringLiteral("dir")).toString();
    if (isKnown(dir, {"asc", "desc"}) && dir != defaultSortDirection(sort))
        filter.insert(QStringLiteral("dir"), dir);
    return filter;
}

QVariantMap withQuickFilter(const QVariantMap& filter, const QString& card)
{
    QVariantMap next = filter;
    // Judged on the incoming filter before status and attention are removed, so pressing the card
    // already shown as chosen clears it.
    const bool again = chosenQuickFilter(filter) == card;
    next.remove(QStringLiteral("status"));
    next.remove(QStringLiteral("attention"));
    // Returned as is, without passing through organizationFilter.
    if (again || card == u"all")
        return next;
    if (card == u"active" || card == u"suspended")
        next.insert(QStringLiteral("status"), card);
    else
        next.insert(QStringLiteral("attention"), card);
    // Passed back through organizationFilter so an unknown card name is dropped rather than
    // stored.
    return organizationFilter(next);
}

QString chosenQuickFilter(const QVariantMap& filter)
{
    // Attention wins over status when both are set, so exactly one card reads as chosen.
    const QString attention = filter.value(QStringLiteral("attention")).toString();
    if (!attention.isEmpty())
        return attention;
    const QString status = filter.value(QStringLiteral("status")).toString();
    return status.isEmpty() ? QStringLiteral("all") : status;
}

QVariantMap withColumnSort(const QVariantMap& filter, const QString& key)
{
    // An unknown key leaves the filter untouched.
    if (!sortKeys().contains(key))
        return filter;
    QVariantMap next = filter;
    const QString currentSort = filter.value(QStringLiteral("sort"), QStringLiteral("created")).toString();
    QString dir = defaultSortDirection(key);
    // Example: sorted by name with no dir reads as asc, so a press flips to desc, which stays in
    // the result; a second press flips to asc, which organizationFilter drops as the default.
    // Pressing "employees" while sorted by name starts at desc, also dropped as default.
    if (currentSort == key) {
        const QString current = filter.value(QStringLiteral("dir"), defaultSortDirection(key)).toString();
        dir = current == u"asc" ? QStringLiteral("desc") : QStringLiteral("asc");
    }
    next.insert(QStringLiteral("sort"), key);
    next.insert(QStringLiteral("dir"), dir);
    return organizationFilter(next);
}

QString sortPreset(const QVariantMap& filter)
{
    static const QStringList presets{QStringLiteral("created"), QStringLiteral("name"), QStringLiteral("employees"),
                                     QStringLiteral("active"), QStringLiteral("limit")};
    const QString sort = filter.value(QStringLiteral("sort"), QStringLiteral("created")).toString();
    // organizationFilter keeps dir only when it differs from the default, so any dir means an
    // order no preset offers; "branches" and "members" are also header-only keys.
    if (filter.contains(QStringLiteral("dir")) || !presets.contains(sort))
        return QStringLiteral("column");
    return sort;
}

bool isFiltered(const QVariantMap& filter)
{
    // Sort and dir are not checked, so a reordered but unfiltered list reads as unfiltered.
    for (const char* key : {"q", "status", "attention", "plan", "segment"}) {
        if (filter.contains(QLatin1String(key)))
            return true;
    }
    return false;
}

bool matchesOrganization(const QJsonObject& org, const QVariantMap& filter, const QDate& today)
{
    const bool active = org.value(QLatin1String("isActive")).toBool();
    const QString status = filter.value(QStringLiteral("status")).toString();
    // Each check rejects early; an empty or absent value in the filter lets every organization
    // through.
    if ((status == u"active" && !active) || (status == u"suspended" && active))
        return false;
    const QString attention = filter.value(QStringLiteral("attention")).toString();
    // The kinds are recomputed here, so the attention filter depends on today as well as on the
    // data.
    if (!attention.isEmpty() && !attentionKinds(org, today).contains(attention))
        return false;
    const QString plan = filter.value(QStringLiteral("plan")).toString();
    // An unknown plan shows as Free, so it filters as Free too.
    if (!plan.isEmpty() && planLabel(org.value(QLatin1String("plan")).toString()) != planLabel(plan))
        return false;
    const QString segment = filter.value(QStringLiteral("segment")).toString();
    if (!segment.isEmpty()
        && segmentLabel(org.value(QLatin1String("segment")).toString()) != segmentLabel(segment))
        return false;
    // A plain case-insensitive substring of the name; unlike sorting, accents are not folded here.
    const QString q = filter.value(QStringLiteral("q")).toString().trimmed();
    return q.isEmpty() || org.value(QLatin1String("name")).toString().contains(q, Qt::CaseInsensitive);
}

int compareOrganizationNames(const QString& a, const QString& b)
{
    // Both sides are folded on every call, and the sort below calls this for each comparison.
    return nameCollator().compare(foldAccents(a), foldAccents(b));
}

QList<QJsonObject> shownOrganizations(const QJsonArray& orgs, const QVariantMap& filter, const QDate& today)
{
    QList<QJsonObject> shown;
    for (const QJsonValue& value : orgs) {
        const QJsonObject org = value.toObject();
        if (matchesOrganization(org, filter, today))
            shown << org;
    }
    const QString sort = filter.value(QStringLiteral("sort"), QStringLiteral("created")).toString();
    // An explicit dir wins; otherwise the sort key's default direction applies.
    const bool ascending = filter.value(QStringLiteral("dir"), defaultSortDirection(sort)).toString() == u"asc";

    // Negative: a before b in ascending order; 0: a tie, settled by name.
    const auto compareKey = [&sort](const QJsonObject& a, const QJsonObject& b) -> double {
        // Differences come back as double so the load ratio keeps its fraction; the created sort
        // compares the raw createdAt text.
        if (sort == u"name")
            return compareOrganizationNames(a.value(QLatin1String("name")).toString(),
                                            b.value(QLatin1String("name")).toString());
        if (sort == u"employees" || sort == u"branches" || sort == u"members")
            return usageOf(a, sort) - usageOf(b, sort);
        if (sort == u"limit")
            return loadOf(a) - loadOf(b);
        if (sort == u"active")
            return dateOf(a.value(QLatin1String("lastActive"))).toJulianDay()
                   - dateOf(b.value(QLatin1String("lastActive"))).toJulianDay();
        return a.value(QLatin1String("createdAt")).toString().compare(b.value(QLatin1String("createdAt")).toString());
    };
    // Stable, so rows with equal keys and equal names keep their input order.
    std::stable_sort(shown.begin(), shown.end(), [&](const QJsonObject& a, const QJsonObject& b) {
        if (sort == u"active") {
            // Without a last day an organization goes last in either
            // direction: "never" is not the oldest activity.
            const bool aHas = dateOf(a.value(QLatin1String("lastActive"))).isValid();
            const bool bHas = dateOf(b.value(QLatin1String("lastActive"))).isValid();
            // Example: when sorting by active in either direction, a row with a last day comes
            // before a row without one.
            if (aHas != bHas)
                return aHas;
        }
        const double order = compareKey(a, b);
        // The direction flips only the key comparison; ties are always broken by name from A to Z.
        if (order != 0)
            return ascending ? order < 0 : order > 0;
        return compareOrganizationNames(a.value(QLatin1String("name")).toString(),
                                        b.value(QLatin1String("name")).toString())
               < 0;
    });
    return shown;
}

LastActiveText lastActiveText(const QJsonObject& holder, const QDate& today)
{
    const QJsonValue last = holder.value(QLatin1String("lastActive"));
    // Checked before null: absent means unknown, null means never.
    if (last.isUndefined())
        return {QStringLiteral("—"), {}, false};
    const QDate day = dateOf(last);
    // Null, or a string that does not parse as a day, reads as never active.
    if (last.isNull() || !day.isValid())
        return {QStringLiteral("belum pernah"), QStringLiteral("muted"), true};
    // A last day after today is clamped to 0 days and reads "hari ini".
    const qint64 days = qMax<qint64>(0, day.daysTo(today));
    QString text;
    if (days == 0)
        text = QStringLiteral("hari ini");
    else if (days == 1)
        text = QStringLiteral("kemarin");
    else
        text = QString::number(days) + QStringLiteral(" hari lalu");
    // Example: 1 day gives "kemarin" with a success dot, 5 days "5 hari lalu" with a primary dot,
    // 14 days the same style of text but muted.
    if (days >= kQuietDays)
        return {text, QStringLiteral("muted"), true};
    return {text, days <= 1 ? QStringLiteral("success") : QStringLiteral("primary"), false};
}

QString creationDay(const QJsonObject& org)
{
    // Empty when localDateOf yields no value.
    return dates::localDateOf(org.value(QLatin1String("createdAt")).toString(), kHomeZone).value_or(QString());
}

QByteArray organizationsCsv(const QList<QJsonObject>& orgs)
{
    // Twelve columns; each row built below lists its values in the same order.
    static const QStringList header{
        QStringLiteral("Nama"),         QStringLiteral("Status"),         QStringLiteral("Paket"),
        QStringLiteral("Tanda"),        QStringLiteral("Langganan"),      QStringLiteral("Karyawan"),
        QStringLiteral("Batas karyawan"), QStringLiteral("Cabang"),       QStringLiteral("Batas cabang"),
        QStringLiteral("Anggota"),      QStringLiteral("Aktif terakhir"), QStringLiteral("Dibuat")};
    QList<QVariantList> rows;
    for (const QJsonObject& org : orgs) {
        const QJsonValue last = org.value(QLatin1String("lastActive"));
        // Usage and limits go in as numbers; last active is the raw string, or an empty QVariant
        // when absent or null; plan, segment and subscription use the same label helpers as the
        // list.
        rows << QVariantList{
            org.value(QLatin1String("name")).toString(),
            org.value(QLatin1String("isActive")).toBool() ? QStringLiteral("Aktif") : QStringLiteral("Ditangguhkan"),
            planLabel(org.value(QLatin1String("plan")).toString()),
            segmentLabel(org.value(QLatin1String("segment")).toString()),
            subscriptionLabel(org.value(QLatin1String("subscriptionStatus")).toString()),
            usageOf(org, QStringLiteral("employees")),
            org.value(QLatin1String("employeeLimit")).toInt(),
            usageOf(org, QStringLiteral("branches")),
            org.value(QLatin1String("branchLimit")).toInt(),
            usageOf(org, QStringLiteral("members")),
            last.isString() ? QVariant(last.toString()) : QVariant(),
            creationDay(org)};
    }
    // csvDocument turns the header and rows into the file's bytes.
    return csvDocument(header, rows);
}

QString organizationsFileName(const QDate& today, bool selection)
{
    // Example: a selection export adds "-terpilih" before the ISO day.
    return QStringLiteral("usaha") + (selection ? QStringLiteral("-terpilih") : QString()) + u'-'
           + today.toString(Qt::ISODate) + QStringLiteral(".csv");
}

QString segmentProgressText(int done, int total)
{
    return QStringLiteral("Mengubah tanda ") + QString::number(done) + u'/' + QString::number(total)
           + QStringLiteral("…");
}

QString segmentOutcomeText(int succeeded, int failed)
{
    // With no failures only the success count is shown.
    if (failed == 0)
        return QString::number(succeeded) + QStringLiteral(" usaha diperbarui.");
    return QString::number(succeeded) + QStringLiteral(" berhasil, ") + QString::number(failed)
           + QStringLiteral(" gagal.");
}

} // namespace lumora::console
