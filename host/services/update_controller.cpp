/*
 * Drives the update flow through the phases idle, checking, available, downloading and failed:
 * checkForUpdate asks the updater and keeps a found update, installUpdate downloads it while
 * onEvent turns progress into a percent, and a finished install restarts the process. Every
 * visible change goes through setState, which emits stateChanged once per real change, and the
 * prompt texts are derived from phase, version and percent on each read. Updater callbacks hold a
 * QPointer, so an answer arriving after the controller is destroyed is dropped.
 */
#include "host/services/update_controller.h"

#include "host/services/process_service.h"

#include <QPointer>

namespace lumora {

namespace {

// Cleared by the destructor when it still points at the destroyed controller.
UpdateController* g_shared = nullptr;

// The header compares phases against the same literals, so these spellings must match there.
const QString kIdle = QStringLiteral("idle");
const QString kChecking = QStringLiteral("checking");
const QString kAvailable = QStringLiteral("available");
const QString kDownloading = QStringLiteral("downloading");
const QString kFailed = QStringLiteral("failed");

} // namespace

UpdatePromptTexts updatePromptTexts(const QString& phase, const QString& version,
                                    std::optional<int> percent)
{
    UpdatePromptTexts t;
    t.title = QStringLiteral("Versi ") + version + QStringLiteral(" tersedia");
    // Idle and checking fall through, leaving only the title; downloading sets no labels, so the
    // prompt shows no buttons then.
    if (phase == kAvailable) {
        t.text = QStringLiteral(
            "Pembaruan diunduh dan dipasang, lalu aplikasi dibuka ulang. Data Anda tidak berubah.");
        t.dismissLabel = QStringLiteral("Nanti");
        t.confirmLabel = QStringLiteral("Perbarui sekarang");
    } else if (phase == kDownloading) {
        t.text = percent ? QStringLiteral("Mengunduh pembaruan… ") + QString::number(*percent) +
                               QLatin1Char('%')
                         : QStringLiteral("Mengunduh pembaruan…");
    } else if (phase == kFailed) {
        t.text = QStringLiteral("Pembaruan belum terpasang. Periksa internet, lalu coba lagi.");
        t.dismissLabel = QStringLiteral("Nanti");
        t.confirmLabel = QStringLiteral("Coba lagi");
    }
    return t;
}

std::optional<int> downloadPercent(qint64 received, std::optional<qint64> total)
{
    if (!total || *total <= 0)
        return std::nullopt;
    // Example: 512 of 2048 bytes gives 25; a received count above the total is clamped to 100.
    const qint64 percent = received * 100 / *total;
    return static_cast<int>(std::clamp<qint64>(percent, 0, 100));
}

UpdateController::UpdateController(const Platform& platform, Updater* updater,
                                   ProcessService* process, QObject* parent, InstallKind install)
    : QObject(parent), m_platform(platform), m_install(install), m_updater(updater), m_process(process)
{
    m_automatic.setSingleShot(true);
    connect(&m_automatic, &QTimer::timeout, this, [this] {
        // The answer of the automatic check is never shown; only an
        // "available" phase becomes visible through the prompt.
        if (supported())
            checkForUpdate();
    });
}

UpdateController::~UpdateController()
{
    if (g_shared == this)
        g_shared = nullptr;
}

void UpdateController::setServices(Updater* updater, ProcessService* process)
{
    m_updater = updater;
    m_process = process;
}

UpdateController* UpdateController::shared()
{
    return g_shared;
}

void UpdateController::setShared(UpdateController* controller)
{
    g_shared = controller;
}

bool UpdateController::promptVisible() const
{
    return m_phase != kIdle && m_phase != kChecking;
}

QString UpdateController::installedText() const
{
    return installedUpdateText();
}

QString UpdateController::progressLabel() const
{
    return QStringLiteral("Mengunduh pembaruan…");
}

UpdatePromptTexts UpdateController::texts() const
{
    return updatePromptTexts(m_phase, m_version, m_percent);
}

void UpdateController::setState(const QString& phase, const QString& version,
                                std::optional<int> percent)
{
    // Unchanged values emit nothing, so repeated progress events with the same percent do not
    // redraw the prompt.
    if (phase == m_phase && version == m_version && percent == m_percent)
        return;
    m_phase = phase;
    m_version = version;
    m_percent = percent;
    emit stateChanged();
}

void UpdateController::releaseKept()
{
    // The kept update is closed at the updater before it is forgotten; without an updater it is
    // only forgotten.
    if (m_kept && m_updater)
        m_updater->close(m_kept->rid);
    m_kept.reset();
}

void UpdateController::checkForUpdate()
{
    if (!supported() || !m_updater)
        return emit checkFinished(QStringLiteral("none"));
    if (m_phase == kChecking || m_phase == kDownloading)
        return emit checkFinished(QStringLiteral("busy"));
    // An offered update is reported again without asking the updater.
    if (m_phase == kAvailable && m_kept)
        return emit checkFinished(QStringLiteral("available"));

    // A failed or dismissed update is looked up afresh.
    releaseKept();
    setState(kChecking, {}, std::nullopt);
    QPointer<UpdateController> self(this);
    m_updater->check([self](const UpdateCheckResult& result) {
        if (!self)
            return;
        if (!result.ok) {
            self->setState(kIdle, {}, std::nullopt);
            return emit self->checkFinished(QStringLiteral("error"));
        }
        if (!result.update) {
            self->setState(kIdle, {}, std::nullopt);
            return emit self->checkFinished(QStringLiteral("none"));
        }
        self->m_kept = result.update;
        self->setState(kAvailable, result.update->version, std::nullopt);
        emit self->checkFinished(QStringLiteral("available"));
    });
}

void UpdateController::installUpdate()
{
    if (!supported() || !m_kept || m_phase == kDownloading || !m_updater)
        return;
    const QString version = m_kept->version;
    // Progress counters restart for each install, so a retry after a failure begins with no
    // percent.
    m_total.reset();
    m_received = 0;
    setState(kDownloading, version, std::nullopt);
    QPointer<UpdateController> self(this);
    m_updater->downloadAndInstall(
        m_kept->rid,
        [self](const UpdateEvent& event) {
            if (self)
                self->onEvent(event);
        },
        [self, version](const QString& error) {
            if (!self)
                return;
            // On a successful restart the phase stays downloading while this process exits; m_kept
            // stays set after a failure, so installUpdate can retry.
            if (error.isEmpty() && self->m_process && self->m_process->restart())
                return;
            // The current version keeps running; the prompt offers a retry.
            self->setState(kFailed, version, std::nullopt);
        });
}

void UpdateController::onEvent(const UpdateEvent& event)
{
    // Events outside the downloading phase are ignored; Finished changes nothing, since the
    // completion callback decides between restart and failure.
    if (m_phase != kDownloading)
        return;
    switch (event.kind) {
    case UpdateEvent::Kind::Started:
        m_total = event.contentLength;
        break;
    case UpdateEvent::Kind::Progress:
        m_received += event.chunkLength;
        break;
    case UpdateEvent::Kind::Finished:
        return;
    }
    setState(kDownloading, m_version, downloadPercent(m_received, m_total));
}

void UpdateController::dismissUpdate()
{
    // Only available and failed can be dismissed; a download cannot be abandoned, and idle or
    // checking have nothing to release.
    if (m_phase != kAvailable && m_phase != kFailed)
        return;
    releaseKept();
    setState(kIdle, {}, std::nullopt);
}

void UpdateController::closePrompt()
{
    if (m_phase != kDownloading)
        dismissUpdate();
}

void UpdateController::scheduleAutomaticCheck(int delayMs)
{
    // The flag is never cleared, so each controller schedules at most one automatic check, even
    // across several calls.
    if (!supported() || m_automaticScheduled)
        return;
    m_automaticScheduled = true;
    m_automatic.start(delayMs);
}

} // namespace lumora
