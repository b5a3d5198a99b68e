/*
 * Drives the job detail screen from two QueryObservers: m_query loads the job by id, and m_photo
 * loads the receipt photo for the job's updatedAt. setJobId and onUserChanged call watch, which
 * points m_query at the job. Each change of m_query runs update, which picks the record, flags a
 * data fault when its amounts don't read, stores the record in m_job and points the photo query
 * again. The getters derive everything from m_job, the user and isLocked() on each read, so
 * changed covers them all and photoChanged covers the two photo properties.
 */
#include "features/jobs/job_model.h"

#include "core/client_core.h"
#include "core/record_reader.h"
#include "features/jobs/jobs_queries.h"
#include "features/jobs/jobs_rules.h"
#include "ui/shell/shell_rules.h"

#include <QJsonArray>

namespace lumora::jobs {

namespace {

QVariantMap action(const QString& key, bool inMenu)
{
    // A key missing from this table is drawn as "outline"; only accept and complete are "primary".
    static const QHash<QString, QString> kinds = {
        {QStringLiteral("reject"), QStringLiteral("outline")},
        {QStringLiteral("accept"), QStringLiteral("primary")},
        {QStringLiteral("complete"), QStringLiteral("primary")},
        {QStringLiteral("edit"), QStringLiteral("outline")},
        {QStringLiteral("cancel"), QStringLiteral("outline")},
    };
    return {{QStringLiteral("key"), key},
            {QStringLiteral("label"), actionLabel(key, inMenu)},
            {QStringLiteral("kind"), kinds.value(key, QStringLiteral("outline"))}};
}

// Every amount of the job and its assignments, read by the money rules.
bool amountsReadable(const QJsonObject& job)
{
    // Each read records a failure in the reader; grossLaborAmount must be present, while the two
    // shares may be absent.
    RecordReader reader(job);
    reader.amount("grossLaborAmount");
    reader.optionalAmount("employeeShareAmount");
    reader.optionalAmount("companyShareAmount");
    bool ok = reader.ok();
    // Every assignment must carry both amounts; once any check fails, ok stays false.
    for (const QJsonValue& value : job.value(QLatin1String("assignments")).toArray()) {
        RecordReader assignment(value.toObject());
        assignment.amount("allocatedAmount");
        assignment.amount("employeeShareAmount");
        ok = ok && assignment.ok();
    }
    return ok;
}

Amount amountOf(const QJsonObject& object, const char* field)
{
    // Gives 0 when optionalAmount yields no value.
    return RecordReader(object).optionalAmount(field).value_or(0);
}

} // namespace

JobModel::JobModel(QObject* parent) : ScreenModel(parent)
{
    connect(&m_query, &QueryObserver::changed, this, &JobModel::update);
    // A change of the photo only refreshes the photo properties, not the whole screen.
    connect(&m_photo, &QueryObserver::changed, this, &JobModel::photoChanged);
    setLoadQuery(&m_query, loadFailedText(), notFoundText());
    setCore(ClientCore::instance());
}

void JobModel::setJobId(const QString& id)
{
    // Setting the same id again neither reloads nor emits.
    if (id == m_id)
        return;
    m_id = id;
    emit jobIdChanged();
    watch();
}

void JobModel::setLocked(bool locked)
{
    if (locked == m_locked)
        return;
    m_locked = locked;
    // locked feeds isLocked(), which every action getter reads, hence changed.
    emit changed();
}

void JobModel::onUserChanged()
{
    watch();
}

void JobModel::watch()
{
    m_query.setPlaceholderId(m_id);
    // Without a core or an id, an empty QuerySpec stops observing. update runs right away, so the
    // screen reflects the new query without waiting for the observer.
    observe(m_query, core() && !m_id.isEmpty() ? jobQuery(m_id) : QuerySpec());
    update();
}

void JobModel::update()
{
    const QJsonObject data = m_query.json().toObject();
    // Placeholder data is the record itself, while a loaded answer wraps it under "job".
    const QJsonObject record = m_query.isPlaceholder() ? data : data.value(QLatin1String("job")).toObject();
    // An amount that breaks the money rules is as unreadable as a failed load.
    setDataFault(!record.isEmpty() && !amountsReadable(record));
    // When failed() reports a failure, m_job is emptied, so no stale job stays on screen.
    m_job = failed() ? QJsonObject() : record;
    // This must follow the assignment to m_job, because watchPhoto reads its updatedAt and
    // receiptHasPhoto.
    watchPhoto();
    emit changed();
    emit photoChanged();
}

// The photo of this version of the job: a new version (a retaken photo
// among others) fetches it anew.
void JobModel::watchPhoto()
{
    // A placeholder row never fetches the photo; the fetch waits for the loaded job.
    const bool wanted = core() && !m_id.isEmpty() && !placeholder() && hasPhoto();
    observe(m_photo, wanted ? receiptQuery(m_id, m_job.value(QLatin1String("updatedAt")).toString())
                            : QuerySpec());
}

bool JobModel::staffView() const
{
    return viewKind(user()) == ViewKind::Staff;
}

QString JobModel::title() const
{
    // The staff view, and the screen before a job arrives, use the fixed title.
    if (staffView() || m_job.isEmpty())
        return QStringLiteral("Detail pekerjaan");
    return description();
}

QString JobModel::description() const
{
    return m_job.value(QLatin1String("description")).toString();
}

double JobModel::amount() const
{
    return double(amountOf(m_job, "grossLaborAmount"));
}

QString JobModel::statusLabel() const
{
    return jobs::statusLabel(m_job.value(QLatin1String("status")).toString());
}

QString JobModel::statusTone() const
{
    return jobs::statusTone(m_job.value(QLatin1String("status")).toString());
}

QString JobModel::amountAction() const
{
    const AllowedActions allowed = allowedActions(m_job, user(), isLocked());
    // When both are allowed, amountOnly wins over the full edit.
    if (allowed.amountOnly)
        return QStringLiteral("amountOnly");
    return allowed.editAmount ? QStringLiteral("edit") : QString();
}

QString JobModel::amountLockedText() const
{
    return m_job.isEmpty() ? QString() : jobs::amountLockedText(m_job, allowedActions(m_job, user()));
}

QVariantList JobModel::details() const
{
    QVariantList out;
    if (m_job.isEmpty())
        return out;
    // The lines come from the rules in the order the screen shows them.
    for (const DetailLine& line : detailLines(m_job, user(), viewKind(user())))
        out << QVariantMap{{QStringLiteral("label"), line.label}, {QStringLiteral("value"), line.value}};
    return out;
}

bool JobModel::showsShares() const
{
    return !m_job.isEmpty() && jobs::showsShares(m_job, user(), viewKind(user()));
}

QVariantList JobModel::shares() const
{
    QVariantList out;
    // An assignment without a share amount shows 0.
    for (const QJsonValue& value : m_job.value(QLatin1String("assignments")).toArray()) {
        const QJsonObject a = value.toObject();
        out << QVariantMap{{QStringLiteral("id"), a.value(QLatin1String("employeeId")).toString()},
                           {QStringLiteral("name"), a.value(QLatin1String("employeeDisplayName")).toString()},
                           {QStringLiteral("line"), assignmentLine(a)},
                           {QStringLiteral("amount"), double(amountOf(a, "employeeShareAmount"))}};
    }
    return out;
}

double JobModel::employeeShare() const
{
    return double(amountOf(m_job, "employeeShareAmount"));
}

double JobModel::companyShare() const
{
    return double(amountOf(m_job, "companyShareAmount"));
}

QString JobModel::receiptHeading() const
{
    return staffView() ? QStringLiteral("Foto nota") : QStringLiteral("Nota");
}

bool JobModel::hasPhoto() const
{
    return m_job.value(QLatin1String("receiptHasPhoto")).toBool();
}

bool JobModel::canTakePhoto() const
{
    return allowedActions(m_job, user(), isLocked()).receipt;
}

QString JobModel::photoSource() const
{
    // Empty unless the job has a photo and its bytes have arrived without failure.
    if (!hasPhoto() || !m_photo.hasData() || m_photo.failed())
        return {};
    return shell::imageDataUrl(m_photo.bytes());
}

bool JobModel::photoFailed() const
{
    // A failed refresh that still holds earlier bytes keeps showing them instead of the failure.
    return hasPhoto() && !placeholder() && m_photo.failed() && !m_photo.hasData();
}

QVariantList JobModel::barButtons() const
{
    QVariantList out;
    // actionBar splits the allowed actions between the bar and the "Pilihan lain" menu by view; a
    // locked job allows none of them to act.
    const ActionBar bar = actionBar(allowedActions(m_job, user(), isLocked()), viewKind(user()));
    for (const QString& key : bar.buttons)
        out << action(key, false);
    return out;
}

QVariantList JobModel::moreActions() const
{
    QVariantList out;
    const ActionBar bar = actionBar(allowedActions(m_job, user(), isLocked()), viewKind(user()));
    for (const QString& key : bar.more)
        out << action(key, true);
    return out;
}

bool JobModel::showsLockedLine() const
{
    return hasJob() && isLocked();
}

bool JobModel::canEditAmount() const
{
    return allowedActions(m_job, user(), isLocked()).editAmount;
}

QVariantMap JobModel::editStart() const
{
    const JobEdit start = jobs::editStart(m_job);
    return {{QStringLiteral("description"), start.description},
            {QStringLiteral("amountText"), start.amountText},
            {QStringLiteral("receiptNumber"), start.receiptNumber},
            {QStringLiteral("receiptDate"), start.receiptDate},
            {QStringLiteral("updatedAt"), m_job.value(QLatin1String("updatedAt")).toString()}};
}

QString JobModel::acceptText() const
{
    return m_job.isEmpty() ? QString() : acceptQuestionText(m_job);
}

} // namespace lumora::jobs
