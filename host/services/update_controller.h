#pragma once

#include "core/platform.h"
#include "host/services/install_kind.h"
#include "host/services/updater.h"

#include <QObject>
#include <QString>
#include <QTimer>

#include <optional>

namespace lumora {

class ProcessService;

// The texts of the update prompt for one state of the update flow.
struct UpdatePromptTexts
{
    QString title;
    QString text;
    QString dismissLabel; // empty: no such button
    QString confirmLabel;
};

UpdatePromptTexts updatePromptTexts(const QString& phase, const QString& version,
                                    std::optional<int> percent);

// Whole percent of a download, none while the size is unknown or not positive.
std::optional<int> downloadPercent(qint64 received, std::optional<qint64> total);

// The shared update state of the whole interface: the automatic and manual
// checks, the prompt and the "more" page all go through this one object.
class UpdateController : public QObject
{
    Q_OBJECT
    Q_PROPERTY(bool supported READ supported CONSTANT)
    // An installed copy: updates come through whatever installed it.
    Q_PROPERTY(bool installed READ installed CONSTANT)
    Q_PROPERTY(QString installedText READ installedText CONSTANT)
    Q_PROPERTY(QString phase READ phase NOTIFY stateChanged)
    Q_PROPERTY(QString version READ version NOTIFY stateChanged)
    // -1 while the percent is unknown.
    Q_PROPERTY(int percent READ percentOrMinusOne NOTIFY stateChanged)
    Q_PROPERTY(bool checking READ checking NOTIFY stateChanged)
    Q_PROPERTY(bool promptVisible READ promptVisible NOTIFY stateChanged)
    Q_PROPERTY(bool promptClosable READ promptClosable NOTIFY stateChanged)
    Q_PROPERTY(QString promptTitle READ promptTitle NOTIFY stateChanged)
    Q_PROPERTY(QString promptText READ promptText NOTIFY stateChanged)
    Q_PROPERTY(QString dismissLabel READ dismissLabel NOTIFY stateChanged)
    Q_PROPERTY(QString confirmLabel READ confirmLabel NOTIFY stateChanged)
    Q_PROPERTY(QString progressLabel READ progressLabel CONSTANT)

public:
    static constexpr int kAutomaticCheckDelayMs = 5000;

    UpdateController(const Platform& platform, Updater* updater, ProcessService* process,
                     QObject* parent = nullptr, InstallKind install = InstallKind::Portable);
    ~UpdateController() override;

    // The updater and process service arrive in the host's setup step, after
    // the interface (and with it this shared object) already exists; until
    // then checks answer "none".
    void setServices(Updater* updater, ProcessService* process);

    // The instance the QML singleton hands out; set by the host at start.
    static UpdateController* shared();
    static void setShared(UpdateController* controller);

    bool supported() const { return m_platform.supportsSelfUpdate() && !installed(); }
    bool installed() const { return m_install == InstallKind::Installed; }
    QString installedText() const;
    QString phase() const { return m_phase; }
    QString version() const { return m_version; }
    std::optional<int> percent() const { return m_percent; }
    int percentOrMinusOne() const { return m_percent.value_or(-1); }
    bool checking() const { return m_phase == QLatin1String("checking"); }
    bool promptVisible() const;
    bool promptClosable() const { return m_phase != QLatin1String("downloading"); }
    QString promptTitle() const { return texts().title; }
    QString promptText() const { return texts().text; }
    QString dismissLabel() const { return texts().dismissLabel; }
    QString confirmLabel() const { return texts().confirmLabel; }
    QString progressLabel() const;

    // Answers through checkFinished: "none", "busy", "available" or "error".
    Q_INVOKABLE void checkForUpdate();
    Q_INVOKABLE void installUpdate();
    Q_INVOKABLE void dismissUpdate();
    // The prompt was closed (escape, outside click): dismisses unless a
    // download runs, which cannot be interrupted from the prompt.
    Q_INVOKABLE void closePrompt();
    // Call once the first frame is drawn: one silent check after 5 000 ms.
    Q_INVOKABLE void scheduleAutomaticCheck(int delayMs = kAutomaticCheckDelayMs);

signals:
    void stateChanged();
    void checkFinished(const QString& result);

private:
    UpdatePromptTexts texts() const;
    void setState(const QString& phase, const QString& version, std::optional<int> percent);
    void releaseKept();
    void onEvent(const UpdateEvent& event);

    Platform m_platform;
    InstallKind m_install;
    Updater* m_updater;
    ProcessService* m_process;
    QString m_phase = QStringLiteral("idle");
    QString m_version;
    std::optional<int> m_percent;
    std::optional<AvailableUpdate> m_kept;
    std::optional<qint64> m_total;
    qint64 m_received = 0;
    QTimer m_automatic;
    bool m_automaticScheduled = false;
};

} // namespace lumora
