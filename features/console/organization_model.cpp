/*
 * Backs the organization detail screen from four query observers, for the organization, its
 * insights, its members and its notes, all keyed on m_orgId. restart points all four at their
 * queries together whenever the id changes or onUserChanged runs. A change from any observer emits
 * the one changed signal, so every derived property re-reads. The tab is taken from the search map
 * and has its own signal. Getters read the JSON on each call, and absent fields read as 0 or empty
 * text. Limit checks and the terms diff are passed to shared rule functions.
 */
#include "features/console/organization_model.h"

#include "core/clock.h"
#include "features/console/console_navigation.h"
#include "features/console/console_rules.h"
#include "features/console/organization_labels.h"
#include "features/console/organization_queries.h"
#include "features/console/organization_rules.h"
#include "features/console/organizations_rules.h"
#include "features/console/overview_rules.h"
#include "features/console/user_labels.h"
#include "ui/common/dates.h"
#include "ui/shell/address.h"

#include <QJsonArray>

namespace lumora::console {

namespace {

// Every date on this screen is turned into a day in this one zone, regardless of the
// organization's own timezone field.
const QString kHomeZone = QStringLiteral("Asia/Jakarta");
// The chart series keys, in display order. Both series() and seriesEmpty() walk this same list.
const QStringList kSeries{QStringLiteral("attendance"), QStringLiteral("jobs"), QStringLiteral("transactions")};

QString dayOf(const QJsonValue& instant)
{
    // When the instant cannot be turned into a local date, value_or passes an empty string on to
    // formatDate.
    return dates::formatDate(dates::localDateOf(instant.toString(), kHomeZone).value_or(QString()));
}

QVariantMap tile(int used, int limit)
{
    // A tile holds the raw used and limit numbers next to the percent, level and badge that the
    // meter rules derive from them.
    const MeterBadge badge = meterBadge(used, limit);
    return {{QStringLiteral("used"), used},
            {QStringLiteral("limit"), limit},
            {QStringLiteral("percent"), meterPercent(used, limit)},
            {QStringLiteral("level"), levelKey(meterLevel(used, limit))},
            {QStringLiteral("badge"), badge.text},
            {QStringLiteral("badgeTone"), badge.tone}};
}

// The caption defaults to empty, so a caller may pass only a label and a value.
QVariantMap labelled(const QString& label, const QVariant& value, const QString& caption = {})
{
    return {{QStringLiteral("label"), label}, {QStringLiteral("value"), value}, {QStringLiteral("caption"), caption}};
}

} // namespace

OrganizationModel::OrganizationModel(QObject* parent) : ScreenModel(parent)
{
    // All four observers feed the same signal, so a single answer re-reads every property.
    for (QueryObserver* observer : {&m_org, &m_insights, &m_members, &m_notes})
        connect(observer, &QueryObserver::changed, this, &OrganizationModel::changed);
    // Only the organization query is the load query, with separate texts for a failed load and for
    // a missing organization.
    setLoadQuery(&m_org, QStringLiteral("Gagal memuat data platform."), QStringLiteral("Usaha tidak ditemukan."));
    setCore(ClientCore::instance());
}

void OrganizationModel::onUserChanged()
{
    restart();
}

void OrganizationModel::setOrgId(const QString& id)
{
    if (id == m_orgId)
        return;
    m_orgId = id;
    emit orgIdChanged();
    restart();
}

void OrganizationModel::restart()
{
    // Needs both a core and an id. Otherwise all four observers get an empty QuerySpec together.
    const bool on = core() && !m_orgId.isEmpty();
    // The list's row stands in while the organization's own answer loads.
    m_org.setPlaceholderId(m_orgId);
    observe(m_org, on ? organizationQuery(m_orgId) : QuerySpec());
    observe(m_insights, on ? organizationInsightsQuery(m_orgId) : QuerySpec());
    observe(m_members, on ? organizationMembersQuery(m_orgId) : QuerySpec());
    observe(m_notes, on ? organizationNotesQuery(m_orgId) : QuerySpec());
    emit changed();
}

void OrganizationModel::setSearch(const QVariantMap& search)
{
    // tabChanged fires only when the normalised tab differs. For example, going from {tab:
    // "bogus"} to {} keeps the tab empty, so no signal is sent.
    const QString before = tab();
    m_search = search;
    if (tab() != before)
        emit tabChanged();
}

QString OrganizationModel::tab() const
{
    static const QStringList tabs{QStringLiteral("members"), QStringLiteral("branches"), QStringLiteral("activity"),
                                  QStringLiteral("notes"), QStringLiteral("settings")};
    const QString value = m_search.value(QStringLiteral("tab")).toString();
    // A missing or unrecognised tab reads as empty, which is the key of the "Ringkasan" entry in
    // tabs().
    return tabs.contains(value) ? value : QString();
}

QString OrganizationModel::tabAddress(const QString& next) const
{
    QVariantMap search;
    // An empty next drops the tab key, so the summary address carries no tab parameter.
    if (!next.isEmpty())
        search.insert(QStringLiteral("tab"), next);
    return shell::formatAddress(organizationAddress(m_orgId), search);
}

QJsonObject OrganizationModel::organization() const
{
    const QJsonObject data = m_org.json().toObject();
    // The detail answer wraps the organization; a list row stands for itself.
    return data.contains(QLatin1String("organization")) ? data.value(QLatin1String("organization")).toObject() : data;
}

QJsonObject OrganizationModel::insights() const
{
    return m_insights.json().toObject();
}

QJsonArray OrganizationModel::notes() const
{
    return m_notes.json().toObject().value(QLatin1String("notes")).toArray();
}

QJsonArray OrganizationModel::members() const
{
    return m_members.json().toObject().value(QLatin1String("users")).toArray();
}

QVariantMap OrganizationModel::head() const
{
    const QJsonObject org = organization();
    // Gives an empty map until an organization answer or a placeholder row exists.
    if (org.isEmpty())
        return {};
    const bool active = org.value(QLatin1String("isActive")).toBool();
    const QDate today = consoleToday(Clock::current()->now());
    // Uses the insights for the last-active text once they have data, and the organization row
    // until then.
    const LastActiveText last = lastActiveText(m_insights.hasData() ? insights() : org, today);
    const QStringList parts{planLabel(org.value(QLatin1String("plan")).toString()),
                            segmentLabel(org.value(QLatin1String("segment")).toString()),
                            QStringLiteral("Dibuat ") + dayOf(org.value(QLatin1String("createdAt"))),
                            QStringLiteral("Aktif terakhir ") + last.text};
    // The banner text is built for active organizations too. The date is appended only when
    // suspendedAt holds a string.
    QString banner = QStringLiteral("Usaha ini ditangguhkan");
    if (org.value(QLatin1String("suspendedAt")).isString())
        banner += QStringLiteral(" · ") + dayOf(org.value(QLatin1String("suspendedAt")));
    // A blank reason reads as "Tanpa alasan tertulis.".
    const QString reason = org.value(QLatin1String("suspendedReason")).toString().trimmed();
    return {{QStringLiteral("id"), org.value(QLatin1String("id")).toString()},
            {QStringLiteral("name"), org.value(QLatin1String("name")).toString()},
            {QStringLiteral("isActive"), active},
            {QStringLiteral("statusLabel"), active ? QStringLiteral("Aktif") : QStringLiteral("Ditangguhkan")},
            {QStringLiteral("statusTone"), active ? QStringLiteral("success") : QStringLiteral("danger")},
            {QStringLiteral("subtitle"), parts.join(QStringLiteral(" · "))},
            {QStringLiteral("suspendedBanner"), banner},
            {QStringLiteral("suspendedReason"), reason.isEmpty() ? QStringLiteral("Tanpa alasan tertulis.") : reason}};
}

QVariantList OrganizationModel::tabs() const
{
    // When no count is passed, count stays a null QVariant, which is different from 0.
    const auto entry = [](const QString& key, const QString& label, const QVariant& count = {}) {
        return QVariantMap{{QStringLiteral("key"), key}, {QStringLiteral("label"), label}, {QStringLiteral("count"), count}};
    };
    QVariantList list{entry({}, QStringLiteral("Ringkasan"))};
    // The members count appears only once the members query has data. The branches count is the
    // length of the insights' branches array.
    list << entry(QStringLiteral("members"), QStringLiteral("Anggota"),
                  m_members.hasData() ? QVariant(int(members().size())) : QVariant());
    list << entry(QStringLiteral("branches"), QStringLiteral("Cabang"),
                  m_insights.hasData() ? QVariant(int(insights().value(QLatin1String("branches")).toArray().size()))
                                       : QVariant());
    list << entry(QStringLiteral("activity"), QStringLiteral("Aktivitas"));
    // Notes use emptiness instead of hasData, so both zero notes and notes not yet loaded give a
    // null count.
    list << entry(QStringLiteral("notes"), QStringLiteral("Catatan"),
                  notes().isEmpty() ? QVariant() : QVariant(int(notes().size())));
    list << entry(QStringLiteral("settings"), QStringLiteral("Pengaturan"));
    return list;
}

int OrganizationModel::pinnedCount() const
{
    int count = 0;
    // Counts every pinned note, even though pinnedNotes returns at most two.
    for (const QJsonValue& note : notes())
        count += note.toObject().value(QLatin1String("pinned")).toBool() ? 1 : 0;
    return count;
}

QVariantList OrganizationModel::pinnedNotes() const
{
    QVariantList list;
    for (const QJsonValue& note : notes()) {
        // Stops after two. The result is the bodies of the first two pinned notes, in answer
        // order.
        if (list.size() == 2)
            break;
        if (note.toObject().value(QLatin1String("pinned")).toBool())
            list << note.toObject().value(QLatin1String("body")).toString();
    }
    return list;
}

QVariantMap OrganizationModel::employeesTile() const
{
    const QJsonObject org = organization();
    // Usage and limit come from the organization object. A missing field reads as 0 for both.
    return tile(org.value(QLatin1String("usage")).toObject().value(QLatin1String("employees")).toInt(),
                org.value(QLatin1String("employeeLimit")).toInt());
}

QVariantMap OrganizationModel::branchesTile() const
{
    const QJsonObject org = organization();
    return tile(org.value(QLatin1String("usage")).toObject().value(QLatin1String("branches")).toInt(),
                org.value(QLatin1String("branchLimit")).toInt());
}

QString OrganizationModel::membersCount() const
{
    // The member figure comes from the organization's usage, not from the members query.
    return compactFigure(organization().value(QLatin1String("usage")).toObject().value(QLatin1String("members")).toDouble());
}

QString OrganizationModel::loginsText() const
{
    // Empty until the members query has data, rather than a text built from zero counts.
    if (!m_members.hasData())
        return {};
    int active = 0;
    int disabled = 0;
    for (const QJsonValue& member : members()) {
        const QString status = member.toObject().value(QLatin1String("membershipStatus")).toString();
        // A member whose status is neither "active" nor "disabled" is counted in neither total.
        active += status == u"active" ? 1 : 0;
        disabled += status == u"disabled" ? 1 : 0;
    }
    return console::loginsText(active, disabled);
}

QVariantList OrganizationModel::series() const
{
    // Each series has one value per day, in the answer's order, and a missing value reads as 0.
    // Its total comes from the separate last30 object.
    const QJsonArray days = insights().value(QLatin1String("series")).toArray();
    const QJsonObject last30 = insights().value(QLatin1String("last30")).toObject();
    QVariantList list;
    for (const QString& key : kSeries) {
        QVariantList values;
        for (const QJsonValue& day : days)
            values << day.toObject().value(key).toDouble();
        list << QVariantMap{{QStringLiteral("key"), key},
                            {QStringLiteral("label"), seriesLabel(key)},
                            {QStringLiteral("tone"), seriesTone(key)},
                            {QStringLiteral("selected"), true},
                            {QStringLiteral("total"), compactFigure(last30.value(key).toDouble())},
                            {QStringLiteral("values"), values}};
    }
    return list;
}

QStringList OrganizationModel::days() const
{
    // The dates line up index for index with each series' values.
    QStringList list;
    for (const QJsonValue& day : insights().value(QLatin1String("series")).toArray())
        list << day.toObject().value(QLatin1String("date")).toString();
    return list;
}

bool OrganizationModel::seriesEmpty() const
{
    for (const QJsonValue& day : insights().value(QLatin1String("series")).toArray()) {
        for (const QString& key : kSeries) {
            // Any non-zero value under any of the three keys makes the chart non-empty. With no
            // days at all, it counts as empty.
            if (day.toObject().value(key).toDouble() != 0)
                return false;
        }
    }
    return true;
}

QVariantList OrganizationModel::roles() const
{
    QVariantList list;
    for (const QJsonValue& value : insights().value(QLatin1String("roles")).toArray()) {
        const QJsonObject role = value.toObject();
        list << QVariantMap{{QStringLiteral("label"), roleLabel(role.value(QLatin1String("role")).toString())},
                            {QStringLiteral("count"), role.value(QLatin1String("count")).toInt()}};
    }
    return list;
}

int OrganizationModel::roleTotal() const
{
    // Adds up the same counts that roles() lists. A missing count adds 0.
    int total = 0;
    for (const QJsonValue& role : insights().value(QLatin1String("roles")).toArray())
        total += role.toObject().value(QLatin1String("count")).toInt();
    return total;
}

QVariantList OrganizationModel::totals() const
{
    const QJsonObject totals = insights().value(QLatin1String("totals")).toObject();
    // A missing total reads as 0 before compactFigure formats it.
    const auto figure = [&totals](const char* key) { return compactFigure(totals.value(QLatin1String(key)).toDouble()); };
    // Only the employees entry has a caption: the active employee figure followed by "aktif".
    return {labelled(QStringLiteral("Karyawan"), figure("employees"), figure("employeesActive") + QStringLiteral(" aktif")),
            labelled(QStringLiteral("Absen"), figure("attendance")),
            labelled(QStringLiteral("Pekerjaan"), figure("jobs")),
            labelled(QStringLiteral("Kasbon"), figure("cashAdvances")),
            labelled(QStringLiteral("Transaksi"), figure("transactions")),
            labelled(QStringLiteral("Periode gaji"), figure("payrollPeriods"))};
}

QVariantList OrganizationModel::account() const
{
    const QJsonObject org = organization();
    return {labelled(QStringLiteral("Langganan"), subscriptionLabel(org.value(QLatin1String("subscriptionStatus")).toString())),
            labelled(QStringLiteral("Paket"), planLabel(org.value(QLatin1String("plan")).toString())),
            labelled(QStringLiteral("Tanda"), segmentLabel(org.value(QLatin1String("segment")).toString())),
            labelled(QStringLiteral("Zona waktu"), org.value(QLatin1String("timezone")).toString()),
            labelled(QStringLiteral("Bahasa"), org.value(QLatin1String("locale")).toString()),
            labelled(QStringLiteral("Diperbarui"), dayOf(org.value(QLatin1String("updatedAt"))))};
}

QString OrganizationModel::branchesTitle() const
{
    const QJsonObject org = organization();
    // For example, 2 branches used against a limit of 5 reads "2 dari 5 cabang aktif terpakai".
    return QString::number(org.value(QLatin1String("usage")).toObject().value(QLatin1String("branches")).toInt())
           + QStringLiteral(" dari ") + QString::number(org.value(QLatin1String("branchLimit")).toInt())
           + QStringLiteral(" cabang aktif terpakai");
}

QVariantList OrganizationModel::branches() const
{
    QVariantList list;
    for (const QJsonValue& value : insights().value(QLatin1String("branches")).toArray()) {
        const QJsonObject branch = value.toObject();
        list << QVariantMap{
            {QStringLiteral("id"), branch.value(QLatin1String("id")).toString()},
            {QStringLiteral("name"), branch.value(QLatin1String("name")).toString()},
            {QStringLiteral("timezone"), branch.value(QLatin1String("timezone")).toString()},
            {QStringLiteral("active"), branch.value(QLatin1String("isActive")).toBool()},
            {QStringLiteral("employeesText"),
             QString::number(branch.value(QLatin1String("employees")).toInt()) + QStringLiteral(" karyawan")},
            {QStringLiteral("createdText"), QStringLiteral("Dibuat ") + dayOf(branch.value(QLatin1String("createdAt")))}};
    }
    return list;
}

QVariantMap OrganizationModel::terms() const
{
    const QJsonObject org = organization();
    const QJsonObject usage = org.value(QLatin1String("usage")).toObject();
    // The limits are given as text, for editing in fields, while the used counts stay numbers.
    return {{QStringLiteral("plan"), org.value(QLatin1String("plan")).toString()},
            {QStringLiteral("subscriptionStatus"), org.value(QLatin1String("subscriptionStatus")).toString()},
            {QStringLiteral("segment"), org.value(QLatin1String("segment")).toString()},
            {QStringLiteral("employeeLimit"), QString::number(org.value(QLatin1String("employeeLimit")).toInt())},
            {QStringLiteral("branchLimit"), QString::number(org.value(QLatin1String("branchLimit")).toInt())},
            {QStringLiteral("employeesUsed"), usage.value(QLatin1String("employees")).toInt()},
            {QStringLiteral("branchesUsed"), usage.value(QLatin1String("branches")).toInt()}};
}

void OrganizationModel::retryInsights()
{
    // Refetches only the insights. The organization, members and notes queries are left untouched.
    m_insights.refetch();
}

QString OrganizationModel::employeeLimitError(const QString& text) const
{
    // Checks the entered employee limit against kEmployeeLimitMax.
    return limitError(text, kEmployeeLimitMax);
}

QString OrganizationModel::branchLimitError(const QString& text) const
{
    return limitError(text, kBranchLimitMax);
}

QVariantMap OrganizationModel::changedTerms(const QVariantMap& edited) const
{
    // Compares the edit with the organization as currently loaded. Before the organization loads,
    // it compares against an empty object.
    return console::changedTerms(organization(), edited);
}

} // namespace lumora::console
