#pragma once

#include "ui/shell/screen_model.h"

#include <QByteArray>
#include <QString>
#include <QVariantMap>

namespace lumora {
class MutationRunner;
}

namespace lumora::jobs {

// Every change to a job from its screen or the list's table: accept,
// reject, complete, cancel, the two edits and the receipt photo. One
// instance per screen is its single guard: while one request runs, every
// other press is ignored. Each change refreshes the job, every job entry and
// the payroll family, and ends in a toast.
class JobActions : public lumora::shell::ScreenModel
{
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(bool busy READ busy NOTIFY busyChanged)
    // The action running ("accept", "edit", "receipt"…); empty when idle.
    Q_PROPERTY(QString running READ running NOTIFY busyChanged)

public:
    explicit JobActions(QObject* parent = nullptr);

    bool busy() const;
    QString running() const { return m_running; }

    // Each returns whether a request was sent.
    Q_INVOKABLE bool accept(const QString& jobId);
    Q_INVOKABLE bool reject(const QString& jobId, const QString& reason);
    Q_INVOKABLE bool complete(const QString& jobId);
    Q_INVOKABLE bool cancel(const QString& jobId, const QString& reason);
    // job: the stored job (its version goes along). amountOnly: "Ubah
    // ongkos kerja". A failed client check is reported like a refusal.
    Q_INVOKABLE bool edit(const QVariantMap& job, const QString& description, const QString& amountText,
                          const QString& receiptNumber, const QString& receiptDate, bool amountOnly);
    Q_INVOKABLE bool uploadReceipt(const QString& jobId, const QByteArray& jpeg);

    Q_INVOKABLE bool isReasonValid(const QString& reason) const;

signals:
    void busyChanged();
    void succeeded(const QString& action);
    void failed(const QString& action, const QString& text);

private:
    bool send(const QString& action, const QString& path, const QString& jobId, const QVariant& body,
              const QString& method = QStringLiteral("POST"));
    void report(const QString& action, const QString& text);

    MutationRunner* m_runner;
    bool m_uploading = false;
    QString m_running; // while the latch is closed
    QString m_action;  // the last one sent
};

} // namespace lumora::jobs
