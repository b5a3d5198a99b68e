#pragma once

#include "core/clock_event.h"

#include <QList>
#include <QSqlDatabase>
#include <QString>

#include <optional>

namespace lumora {

// What the queue's storage can fail with; the message is what the user sees.
struct OfflineQueueError
{
    QString code; // "unavailable", "full" or "transaction"
    QString message;

    static OfflineQueueError noDatabase();    // no SQLite on this device
    static OfflineQueueError openFailed();    // the file cannot be opened
    static OfflineQueueError full();          // 10 entries for one owner
    static OfflineQueueError aborted();       // the transaction was rolled back
    static OfflineQueueError writeFailed();   // a statement failed
};

// The session changed while a submission or a sync ran: its results belong to
// nobody any more, so nothing is shown and nothing is queued.
struct SessionMovedError
{
    QString message = QStringLiteral("Sesi berpindah");
};

struct EnqueueResult
{
    QString id; // the entry that now stands
    std::optional<OfflineQueueError> error;
};

// The clock events that could not reach the service, in the local SQLite
// database "lumora-offline" (one table keyed by id). Every change is one
// transaction on a WAL journal with synchronous FULL, so an acknowledged
// change survives the process being killed right after it returns. The file
// is opened on first use; a file that is not such a database (damaged, or
// another program's) is renamed aside and a fresh one started, with a notice.
class OfflineQueue
{
public:
    static constexpr int MaxEntriesPerOwner = 10;
    static constexpr int MaxNetworkAttempts = 8;

    // `path` of the database file; empty: "lumora-offline.sqlite" in the
    // application's data folder.
    explicit OfflineQueue(const QString& path = {});
    ~OfflineQueue();
    OfflineQueue(const OfflineQueue&) = delete;
    OfflineQueue& operator=(const OfflineQueue&) = delete;

    QString path() const { return m_path; }
    // Whether the storage can be used; opens it on the first call.
    std::optional<OfflineQueueError> open();
    // Set once a damaged or foreign file was renamed aside (the user is told
    // where it went); empty otherwise.
    QString notice() const { return m_notice; }

    // The owner's entries without photos, clock-ins first, then by createdAt.
    // An empty owner or a storage failure gives an empty list.
    QList<QueuedClockEvent> list(const QString& organizationId, const QString& employeeId);
    // One entry with its photo.
    std::optional<QueuedClockEvent> entry(const QString& id);
    // At most one waiting entry per owner and kind: a second one is not
    // stored and the standing entry's id comes back. A failed entry of the
    // kind is replaced (its createdAt kept).
    EnqueueResult enqueue(const QueuedClockEvent& event);
    // A re-sent entry: new position, photo and device time; back to pending.
    std::optional<OfflineQueueError> update(const QString& id, const QueuedClockEvent& fresh);
    std::optional<OfflineQueueError> remove(const QString& id);

    // Sync bookkeeping.
    std::optional<OfflineQueueError> setStatus(const QString& id, const QString& status,
                                               const QString& lastError = {});
    // One more network failure: failed at the 8th, else pending again.
    std::optional<OfflineQueueError> countNetworkFailure(const QString& id, const QString& message);

private:
    bool setAside(const QString& why);
    std::optional<OfflineQueueError> createSchema();
    std::optional<OfflineQueueError> exec(const QString& sql, const QVariantList& values = {});

    QString m_path;
    QString m_connection;
    QString m_notice;
    std::optional<OfflineQueueError> m_openError;
    bool m_opened = false;
};

} // namespace lumora
