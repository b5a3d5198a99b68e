/*
 * Sends job changes through one MutationRunner and the receipt photo through jobs::uploadReceipt,
 * then reports each outcome twice: as a toast through changeSucceeded or changeFailed, and as a
 * succeeded or failed signal that carries the action key. busy() combines the runner's latch with
 * m_uploading, and every entry point refuses while it is set. m_running names the change only
 * while something runs. m_action keeps the last key sent, so the runner's outcome handlers still
 * name the right action.
 */
#include "features/jobs/job_actions.h"

#include "core/client_core.h"
#include "core/mutation_runner.h"
#include "features/jobs/jobs_queries.h"
#include "features/jobs/jobs_rules.h"
#include "features/jobs/new_job_rules.h"
#include "features/jobs/receipt_upload.h"
#include "ui/common/texts.h"

#include <QHash>
#include <QJsonObject>

namespace lumora::jobs {

namespace {

// The toast texts of one action, as UTF-8 literals that send converts to QString.
struct Texts
{
    const char* success;
    const char* failure;
};

// A key missing from the table, such as "receipt", yields a value-initialized Texts, whose two
// pointers are null.
Texts textsOf(const QString& action)
{
    static const QHash<QString, Texts> texts = {
        {QStringLiteral("accept"), {"Pekerjaan disetujui.", "Gagal menerima pekerjaan."}},
        {QStringLiteral("reject"), {"Pekerjaan ditolak.", "Gagal menolak pekerjaan."}},
        {QStringLiteral("complete"), {"Pekerjaan diselesaikan.", "Gagal menyelesaikan pekerjaan."}},
        {QStringLiteral("cancel"), {"Pekerjaan dibatalkan.", "Gagal membatalkan pekerjaan."}},
        {QStringLiteral("edit"), {"Pekerjaan disimpan.", "Gagal menyimpan pekerjaan."}},
    };
    return texts.value(action);
}

// The body of reject and cancel, so "  late " is sent as "late".
QVariantMap reasonBody(const QString& reason)
{
    return {{QStringLiteral("reason"), reason.trimmed()}};
}

} // namespace

JobActions::JobActions(QObject* parent) : ScreenModel(parent), m_runner(new MutationRunner(this))
{
    // The latch opens before the outcome arrives; `running` follows the
    // latch, the outcome handlers use what was sent.
    connect(m_runner, &MutationRunner::busyChanged, this, [this] {
        // busy() also counts an upload, so the running name is cleared only when nothing at all is
        // running.
        if (!busy())
            m_running.clear();
        emit busyChanged();
    });
    connect(m_runner, &MutationRunner::succeeded, this, [this](const QVariant&, const QString& text) {
        changeSucceeded(text);
        // The runner's signal carries no action, so m_action, set by send, names it.
        emit succeeded(m_action);
    });
    connect(m_runner, &MutationRunner::failed, this, [this](const QString& text, const QVariantMap&) {
        // The details map of the failure is dropped; only the text reaches the toast and the
        // signal.
        report(m_action, text);
    });
    setCore(ClientCore::instance());
}

bool JobActions::busy() const
{
    return m_runner->busy() || m_uploading;
}

bool JobActions::accept(const QString& jobId)
{
    return send(QStringLiteral("accept"), jobPath(jobId, QStringLiteral("accept")), jobId, {});
}

bool JobActions::reject(const QString& jobId, const QString& reason)
{
    // The dialog keeps its button disabled until the reason is long enough.
    if (!isReasonValid(reason))
        return false;
    return send(QStringLiteral("reject"), jobPath(jobId, QStringLiteral("reject")), jobId, reasonBody(reason));
}

bool JobActions::complete(const QString& jobId)
{
    return send(QStringLiteral("complete"), jobPath(jobId, QStringLiteral("complete")), jobId, {});
}

bool JobActions::cancel(const QString& jobId, const QString& reason)
{
    if (!isReasonValid(reason))
        return false;
    return send(QStringLiteral("cancel"), jobPath(jobId, QStringLiteral("cancel")), jobId, reasonBody(reason));
}

bool JobActions::edit(const QVariantMap& job, const QString& description, const QString& amountText,
                      const QString& receiptNumber, const QString& receiptDate, bool amountOnly)
{
    // Checked before editRequest, so a client check cannot raise an error toast while another
    // change runs.
    if (busy())
        return false;
    const QJsonObject stored = QJsonObject::fromVariantMap(job);
    const QString id = stored.value(QLatin1String("id")).toString();
    // A job with no id is refused quietly, with no report.
    if (id.isEmpty())
        return false;
    const EditRequest request =
        editRequest(stored, user(), {description, amountText, receiptNumber, receiptDate}, amountOnly);
    // A client check failure gets the same toast and failed signal as a refusal from the service,
    // but nothing is sent.
    if (request.error) {
        report(QStringLiteral("edit"), request.error->message);
        return false;
    }
    // The edit goes as a PATCH to the job's own path, with no action segment.
    return send(QStringLiteral("edit"), jobPath(id), id, request.body.toVariantMap(), QStringLiteral("PATCH"));
}

bool JobActions::uploadReceipt(const QString& jobId, const QByteArray& jpeg)
{
    if (busy() || jobId.isEmpty() || jpeg.isEmpty() || !cache())
        return false;
    // The busy state is set and announced before the upload starts, so QML disables its buttons at
    // once.
    m_uploading = true;
    m_running = QStringLiteral("receipt");
    m_action = m_running;
    emit busyChanged();
    jobs::uploadReceipt(cache(), jobId, jpeg, this, [this](const QString& failure) {
        m_uploading = false;
        m_running.clear();
        emit busyChanged();
        // An empty failure text means the upload succeeded.
        if (!failure.isEmpty())
            return report(QStringLiteral("receipt"), failure);
        changeSucceeded(QStringLiteral("Foto nota tersimpan."));
        emit succeeded(QStringLiteral("receipt"));
    });
    // The return value means the upload started, not that it succeeded.
    return true;
}

bool JobActions::isReasonValid(const QString& reason) const
{
    return texts::isReasonValid(reason);
}

bool JobActions::send(const QString& action, const QString& path, const QString& jobId, const QVariant& body,
                      const QString& method)
{
    if (busy() || jobId.isEmpty())
        return false;
    // The runner is shared by every action, so its cache, invalidation keys and texts are set anew
    // before each run.
    m_runner->setCache(cache());
    m_runner->setInvalidateKeys(keysAfterChange(jobId));
    const Texts texts = textsOf(action);
    m_runner->setSuccessText(QString::fromUtf8(texts.success));
    m_runner->setFailureText(QString::fromUtf8(texts.failure));
    // If the runner refuses to start, nothing is marked as running.
    if (!m_runner->run(method, path, body))
        return false;
    m_running = action;
    m_action = action;
    emit busyChanged();
    return true;
}

void JobActions::report(const QString& action, const QString& text)
{
    changeFailed(text);
    emit failed(action, text);
}

} // namespace lumora::jobs
