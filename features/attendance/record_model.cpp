#include "features/attendance/record_model.h"

#include "core/client_core.h"
#include "core/mutation_runner.h"
#include "features/attendance/attendance_queries.h"
#include "features/attendance/attendance_rules.h"
#include "ui/common/dates.h"
#include "ui/shell/shell_rules.h"

namespace lumora::attendance {

namespace {

// Yields an empty string when the key is absent or holds a non-string value.
QString field(const QJsonObject& object, const char* name)
{
    return object.value(QLatin1String(name)).toString();
}

bool usableZone(const QString& zone)
{
    // A zone counts only when it is non-empty and dates::zoneNamed resolves it to a valid zone.
    // The empty check comes first, so an empty name is never looked up.
    return !zone.isEmpty() && dates::zoneNamed(zone).isValid();
}

} // namespace

AttendanceRecordModel::AttendanceRecordModel(QObject* parent)
    : shell::ScreenModel(parent), m_markRunner(new MutationRunner(this)),
      m_correction(new CorrectionModel(this))
{
    // Set once, because this runner only ever sends the reviewed mark.
    m_markRunner->setSuccessText(QStringLiteral("Absen ditandai sudah dicek."));
    m_markRunner->setFailureText(QStringLiteral("Gagal menandai absen."));
    connect(m_markRunner, &MutationRunner::busyChanged, this,
            &AttendanceRecordModel::markingChanged);
    connect(m_markRunner, &MutationRunner::succeeded, this,
            [this](const QVariant&, const QString& text) {
                changeSucceeded(text);
                // m_markingId was captured in markReviewed(), so marked names the record that was
                // sent, even if recordId has changed since.
                emit marked(m_markingId);
            });
    connect(m_markRunner, &MutationRunner::failed, this,
            [this](const QString& text, const QVariantMap&) { changeFailed(text); });

    // Record and branch changes rebuild everything. Selfie changes below rebuild only the photo
    // list.
    connect(&m_query, &QueryObserver::changed, this, &AttendanceRecordModel::update);
    connect(&m_branch, &QueryObserver::changed, this, &AttendanceRecordModel::update);
    connect(&m_clockInPhoto, &QueryObserver::changed, this, &AttendanceRecordModel::updatePhotos);
    connect(&m_clockOutPhoto, &QueryObserver::changed, this, &AttendanceRecordModel::updatePhotos);
    // The first error text is built from an empty error. update() replaces it with one built from
    // the query's real error once the query fails.
    setLoadQuery(&m_query, recordLoadErrorText({}), QStringLiteral("Catatan tidak ditemukan."));
    setCore(ClientCore::instance());
}

void AttendanceRecordModel::setRecordId(const QString& id)
{
    // The same id returns early, so the correction form keeps what the user has typed.
    if (id == m_recordId)
        return;
    m_recordId = id;
    emit recordIdChanged();
    // Another record: the form starts afresh from it.
    m_correction->clear();
    watch();
}

void AttendanceRecordModel::onUserChanged()
{
    // The correction form gets the current core before the record is watched again for the new
    // user.
    m_correction->setCore(core());
    watch();
}

void AttendanceRecordModel::watch()
{
    m_query.setPlaceholderId(m_recordId);
    // With no core or no id, an empty QuerySpec is observed. update() runs at once instead of
    // waiting for a change signal.
    observe(m_query, core() && !m_recordId.isEmpty() ? recordQuery(m_recordId) : QuerySpec());
    update();
}

void AttendanceRecordModel::update()
{
    // Failure counts only when there is no data at all, so data already shown survives a later
    // failed refetch.
    const bool failed = m_query.failed() && !m_query.hasData();
    // Everything derived from the previous answer is cleared first, so nothing from another record
    // or an earlier answer lingers.
    m_answer = {};
    m_record = {};
    m_placeholder = false;
    // Only a real answer fills m_answer. The zone and adjustments read from it therefore stay
    // empty while a placeholder is shown.
    if (m_query.hasData() && !m_query.isPlaceholder()) {
        m_answer = m_query.json().toObject();
        m_record = m_answer.value(QLatin1String("record")).toObject();
    } else if (!failed && cache() && !m_recordId.isEmpty()) {
        // A row of any cached list stands in while the record loads; the
        // review list keeps its rows under a root of its own.
        QJsonValue row = m_query.isPlaceholder() ? m_query.json() : QJsonValue();
        // When the observer has no object to stand in, the review list's cached row for this id is
        // tried instead.
        if (!row.isObject())
            row = cache()->placeholderRow(kReviewRoot, m_recordId);
        m_record = row.toObject();
        // A placeholder exists only when a row was found. Otherwise hasRecord() stays false.
        m_placeholder = !m_record.isEmpty();
    }
    if (failed)
        setLoadQuery(&m_query, recordLoadErrorText(m_query.error()),
                     QStringLiteral("Catatan tidak ditemukan."));

    // The branch gives the zone when the answer has none, and the rule
    // windows a corrector chooses statuses from.
    const QString branchId = field(m_record, "branchId");
    // The branch is never fetched for a placeholder. It is fetched when the viewer may correct
    // (rule windows are needed) or when the answer's timezone is unusable. Example: a viewer who
    // may not correct, looking at an answer with a valid timezone, observes an empty branch query.
    const bool needsBranch =
        !m_placeholder && !branchId.isEmpty() &&
        (mayCorrect(m_record, user()) || !usableZone(field(m_answer, "timezone")));
    const QuerySpec branch = needsBranch ? branchQuery(branchId) : QuerySpec();
    // Re-observing only on a key change keeps an unchanged branch query from being restarted on
    // every update.
    if (branch.key != m_branch.key())
        observe(m_branch, branch);

    m_heading = recordHeading(m_record, own());
    // Both of these run after m_record and the branch are settled, because they read recordZone()
    // and displayZone().
    updateCorrection();
    updatePhotos();
    emit changed();
}

void AttendanceRecordModel::updateCorrection()
{
    const QString zone = recordZone();
    // A placeholder gets an empty record, so the form never starts from a cached list row.
    m_correction->setContext(m_placeholder ? QJsonObject() : m_record, zone, ruleWindows(),
                             mayOverrideGps(m_record, user()));
    // The form starts only with a real record and a known zone.
    if (m_placeholder || m_record.isEmpty() || zone.isEmpty())
        return;
    // First shown with its zone, or refreshed after a save.
    if (!m_correction->started() || (m_correction->awaitsRefresh() && !m_query.fetching()))
        m_correction->start();
}

void AttendanceRecordModel::updatePhotos()
{
    // One entry per photo. The strings name the record's fields for that photo.
    const struct
    {
        const char* kind;
        const char* label;
        const char* dialogTitle;
        const char* hasSelfie;
        const char* at;
        QueryObserver* observer;
    } tiles[] = {
        {"clock_in", "Masuk", "Selfie masuk", "clockInHasSelfie", "clockInAt", &m_clockInPhoto},
        {"clock_out", "Pulang", "Selfie pulang", "clockOutHasSelfie", "clockOutAt",
         &m_clockOutPhoto},
    };
    const QString zone = displayZone();
    QVariantList photos;
    for (const auto& tile : tiles) {
        const QString kind = QLatin1String(tile.kind);
        // A selfie is expected only when the record flags one and an id is set. Otherwise an empty
        // query is observed for that tile.
        const bool expected =
            m_record.value(QLatin1String(tile.hasSelfie)).toBool() && !m_recordId.isEmpty();
        const QuerySpec query = expected ? selfieQuery(m_recordId, kind) : QuerySpec();
        if (query.key != tile.observer->key())
            observe(*tile.observer, query);
        // A failed query leaves both loading and source false or empty, so the tile shows no
        // photo.
        const bool loaded = expected && tile.observer->hasData() && !tile.observer->failed();
        photos << QVariantMap{
            {QStringLiteral("kind"), kind},
            {QStringLiteral("label"), QLatin1String(tile.label)},
            {QStringLiteral("dialogTitle"), QLatin1String(tile.dialogTitle)},
            {QStringLiteral("time"),
             dates::formatTimeOnDay(field(m_record, tile.at), field(m_record, "localDate"), zone)},
            {QStringLiteral("expected"), expected},
            {QStringLiteral("loading"),
             expected && !tile.observer->hasData() && !tile.observer->failed()},
            {QStringLiteral("source"),
             loaded ? shell::imageDataUrl(tile.observer->bytes()) : QString()},
        };
    }
    // updatePhotos runs on every observer change as well as every update, so unchanged photos emit
    // nothing.
    if (photos == m_photos)
        return;
    m_photos = photos;
    emit photosChanged();
}

bool AttendanceRecordModel::own() const
{
    return isOwnRecord(m_record, user());
}

QVariantList AttendanceRecordModel::details() const
{
    // The status row shows only for someone else's record that needs review and that the viewer
    // cannot correct.
    const bool showStatus =
        !own() && m_record.value(QLatin1String("needsReview")).toBool() && !correctable();
    return detailRows(m_record, own(), showStatus);
}

bool AttendanceRecordModel::canMarkReviewed() const
{
    // A placeholder never allows marking.
    return !m_placeholder && hasRecord() && mayMarkReviewed(m_record, user());
}

bool AttendanceRecordModel::marking() const
{
    return m_markRunner->busy();
}

bool AttendanceRecordModel::correctable() const
{
    // Placeholders are never correctable, so the form only shows for a loaded record.
    return !m_placeholder && hasRecord() && mayCorrect(m_record, user());
}

bool AttendanceRecordModel::zonePending() const
{
    // zoneMissing excludes this case, so at most one of the two is true at a time.
    return correctable() && recordZone().isEmpty() && (m_branch.loading() || m_branch.fetching());
}

bool AttendanceRecordModel::zoneMissing() const
{
    return correctable() && recordZone().isEmpty() && !zonePending();
}

QString AttendanceRecordModel::recordZone() const
{
    // The answer's zone wins. Next comes the branch's "branch"."timezone". If neither is usable,
    // the result is empty.
    const QString answerZone = field(m_answer, "timezone");
    if (usableZone(answerZone))
        return answerZone;
    const QString branchZone =
        field(m_branch.json().toObject().value(QLatin1String("branch")).toObject(), "timezone");
    return usableZone(branchZone) ? branchZone : QString();
}

QString AttendanceRecordModel::displayZone() const
{
    const QString zone = recordZone();
    // Times still show when the record's zone is unknown, using the organization's zone.
    return zone.isEmpty() ? organizationZone() : zone;
}

QJsonArray AttendanceRecordModel::ruleWindows() const
{
    // Yields an empty array until the branch answer has arrived.
    const QJsonObject branch = m_branch.json().toObject().value(QLatin1String("branch")).toObject();
    return branch.value(QLatin1String("rule")).toObject().value(QLatin1String("windows")).toArray();
}

QVariantList AttendanceRecordModel::adjustments() const
{
    QVariantList rows;
    const QString zone = recordZone();
    // Adjustments come from m_answer, so a placeholder shows none.
    for (const QJsonValue& value : m_answer.value(QLatin1String("adjustments")).toArray()) {
        const QJsonObject adjustment = value.toObject();
        rows << QVariantMap{
            {QStringLiteral("id"), field(adjustment, "id")},
            {QStringLiteral("description"), adjustmentDescription(adjustment, zone)},
            {QStringLiteral("details"), adjustmentDetails(adjustment, zone)}};
    }
    return rows;
}

bool AttendanceRecordModel::markReviewed()
{
    // Refuses while a mark is running or when it is not allowed, without sending anything.
    if (marking() || !canMarkReviewed())
        return false;
    // The cache is set at send time, since it follows the current user.
    m_markRunner->setCache(cache());
    m_markingId = m_recordId;
    m_markRunner->setInvalidateKeys(keysAfterReviewed(m_recordId));
    return m_markRunner->run(QStringLiteral("POST"),
                             recordPath(m_recordId, QStringLiteral("reviewed")), QVariantMap());
}

} // namespace lumora::attendance
