/*
 * Keeps queued clock events in a private SQLite file, one row per event with the photo as a blob,
 * until they are removed. open runs once, on first use. It checks the file's integrity,
 * application id and schema version, creates the schema in an empty file, and moves a damaged or
 * foreign file aside so that a new one can be made. Every public method calls open first and
 * returns nothing or the stored error when it failed. enqueue allows one standing event per owner
 * and event type and caps the rows per owner. setStatus, countNetworkFailure, update and remove
 * then change single rows by id.
 */
#include "core/offline_queue.h"

#include "core/clock.h"

#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSqlError>
#include <QSqlQuery>
#include <QStandardPaths>
#include <QUuid>

namespace lumora {

namespace {

// Marks the file as this queue's own, so another program's SQLite file in
// the same place is recognised and never written into.
constexpr int kApplicationId = 0x4C4D4F51;
constexpr int kSchemaVersion = 1;

// The column order here fixes the indexes readRow uses; when the photo is selected it follows as
// index 13.
const QString kColumns = QStringLiteral(
    "id, organizationId, employeeId, eventType, deviceAt, latitude, longitude, accuracyM, "
    "photoChecksum, retryCount, lastError, createdAt, status");

QString nowText()
{
    // UTC ISO text with milliseconds sorts by time as plain text, and the createdAt ordering
    // relies on that.
    return Clock::current()->now().toUTC().toString(Qt::ISODateWithMs);
}

QVariant textOrNull(const QString& text)
{
    // An empty text is bound as a typed null, so the column stores NULL instead of an empty
    // string.
    return text.isEmpty() ? QVariant(QMetaType(QMetaType::QString)) : QVariant(text);
}

// withPhoto is set only for queries that select the photo as column 13; list leaves it out, so
// listings do not load the blobs.
QueuedClockEvent readRow(const QSqlQuery& q, bool withPhoto)
{
    QueuedClockEvent e;
    e.id = q.value(0).toString();
    e.organizationId = q.value(1).toString();
    e.employeeId = q.value(2).toString();
    e.eventType = q.value(3).toString();
    e.deviceAt = q.value(4).toString();
    e.latitude = q.value(5).toDouble();
    e.longitude = q.value(6).toDouble();
    e.accuracyM = q.value(7).toDouble();
    e.photoChecksum = q.value(8).toString();
    e.retryCount = q.value(9).toInt();
    e.lastError = q.value(10).toString();
    e.createdAt = q.value(11).toString();
    e.status = q.value(12).toString();
    if (withPhoto)
        e.photo = q.value(13).toByteArray();
    return e;
}

} // namespace

OfflineQueueError OfflineQueueError::noDatabase()
{
    return {QStringLiteral("unavailable"), QStringLiteral("IndexedDB tidak tersedia")};
}
OfflineQueueError OfflineQueueError::openFailed()
{
    return {QStringLiteral("unavailable"), QStringLiteral("IndexedDB gagal")};
}
OfflineQueueError OfflineQueueError::full()
{
    return {QStringLiteral("full"), QStringLiteral("Antrian luring penuh")};
}
OfflineQueueError OfflineQueueError::aborted()
{
    return {QStringLiteral("transaction"), QStringLiteral("Transaksi antrian batal")};
}
OfflineQueueError OfflineQueueError::writeFailed()
{
    return {QStringLiteral("transaction"), QStringLiteral("Transaksi antrian gagal")};
}

// An empty path means the per-user application data folder. The connection name is unique to each
// instance, so two queues never share a Qt SQL connection.
OfflineQueue::OfflineQueue(const QString& path)
    : m_path(path.isEmpty()
                 ? QStandardPaths::writableLocation(QStandardPaths::AppDataLocation) +
                       QStringLiteral("/lumora-offline.sqlite")
                 : path),
      m_connection(QStringLiteral("lumora-offline-") +
                   QUuid::createUuid().toString(QUuid::WithoutBraces))
{
}

OfflineQueue::~OfflineQueue()
{
    // Only a connection this instance registered is removed, and the temporary handle to it is
    // closed first.
    if (QSqlDatabase::contains(m_connection)) {
        QSqlDatabase::database(m_connection, false).close();
        QSqlDatabase::removeDatabase(m_connection);
    }
}

std::optional<OfflineQueueError> OfflineQueue::open()
{
    // Later calls return the first outcome, so a failed open is not retried while this object
    // lives.
    if (m_opened)
        return m_openError;
    m_opened = true;
    if (!QSqlDatabase::isDriverAvailable(QStringLiteral("QSQLITE")))
        return m_openError = OfflineQueueError::noDatabase();
    // The folder is created first because SQLite does not create missing directories.
    QDir().mkpath(QFileInfo(m_path).absolutePath());

    // At most two passes: the first may set a bad file aside, and the second opens a new file
    // under the same path.
    for (int attempt = 0; attempt < 2; ++attempt) {
        QSqlDatabase db = QSqlDatabase::contains(m_connection)
                              ? QSqlDatabase::database(m_connection, false)
                              : QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), m_connection);
        db.setDatabaseName(m_path);
        // SQLite waits up to 5000 ms for another connection's lock before failing.
        db.setConnectOptions(QStringLiteral("QSQLITE_BUSY_TIMEOUT=5000"));
        if (!db.open())
            return m_openError = OfflineQueueError::openFailed();

        QSqlQuery q(db);
        QString problem;
        // quick_check answers "ok" for a sound file; any other answer, or a failed query, marks
        // the file as damaged.
        if (!q.exec(QStringLiteral("PRAGMA quick_check")) || !q.next() ||
            q.value(0).toString() != QLatin1String("ok")) {
            problem = QStringLiteral("rusak");
        } else {
            q.exec(QStringLiteral("PRAGMA application_id"));
            // A query that returns no row gives -1, which fits neither the new-file case nor the
            // expected values, so such a file is set aside.
            const int appId = q.next() ? q.value(0).toInt() : -1;
            q.exec(QStringLiteral("SELECT count(*) FROM sqlite_master"));
            const int objects = q.next() ? q.value(0).toInt() : -1;
            q.exec(QStringLiteral("PRAGMA user_version"));
            const int version = q.next() ? q.value(0).toInt() : -1;
            // An unfinished statement holds a read transaction, in which the
            // journal mode cannot change.
            q.finish();
            // No objects and application id 0 mean a new, empty file, which gets the schema. Any
            // other file needs both kApplicationId and schema version 1 to be accepted.
            if (objects == 0 && appId == 0) {
                if (auto error = createSchema())
                    return m_openError = error;
            } else if (appId != kApplicationId || version != kSchemaVersion) {
                problem = QStringLiteral("bukan milik Lumora");
            }
        }
        q.finish();
        if (problem.isEmpty()) {
            // Per connection: a committed change is on disk before commit returns.
            exec(QStringLiteral("PRAGMA synchronous=FULL"));
            return m_openError = std::nullopt;
        }
        // A problem on the second pass, or a file that cannot be renamed, ends with openFailed
        // instead of looping.
        if (attempt > 0 || !setAside(problem))
            return m_openError = OfflineQueueError::openFailed();
    }
    return m_openError = OfflineQueueError::openFailed();
}

bool OfflineQueue::setAside(const QString& why)
{
    QSqlDatabase::database(m_connection, false).close();
    // The UTC time stamp names the set-aside copy; while a name is taken, -2, -3 and so on are
    // appended.
    const QString stamp = Clock::current()->now().toUTC().toString(QStringLiteral("yyyyMMdd-HHmmss"));
    QString target = m_path + QStringLiteral(".disisihkan-") + stamp;
    for (int n = 2; QFile::exists(target); ++n)
        target = m_path + QStringLiteral(".disisihkan-") + stamp + u'-' + QString::number(n);
    // If the rename fails, the file stays where it is and open reports failure.
    if (!QFile::rename(m_path, target))
        return false;
    // The journal belongs to the file it was written for.
    for (const char* suffix : {"-wal", "-shm"}) {
        // A -wal or -shm file moves under the same new name; side files that do not exist are
        // skipped.
        const QString side = m_path + QLatin1String(suffix);
        if (QFile::exists(side))
            QFile::rename(side, target + QLatin1String(suffix));
    }
    // m_notice keeps the reason and the new file name of the copy that was set aside.
    m_notice = QStringLiteral("Berkas antrian luring %1 dan disimpan sebagai %2. Antrian baru dibuat.")
                   .arg(why, QFileInfo(target).fileName());
    return true;
}

std::optional<OfflineQueueError> OfflineQueue::createSchema()
{
    // WAL is a property of the file and is kept once set.
    for (const QString& sql :
         {QStringLiteral("PRAGMA journal_mode=WAL"),
          QStringLiteral("PRAGMA application_id=%1").arg(kApplicationId),
          QStringLiteral("PRAGMA user_version=%1").arg(kSchemaVersion),
          QStringLiteral("CREATE TABLE IF NOT EXISTS attendanceQueue ("
                         " id TEXT PRIMARY KEY,"
                         " organizationId TEXT NOT NULL,"
                         " employeeId TEXT NOT NULL,"
                         " eventType TEXT NOT NULL,"
                         " deviceAt TEXT NOT NULL,"
                         " latitude REAL NOT NULL, longitude REAL NOT NULL, accuracyM REAL NOT NULL,"
                         " photoChecksum TEXT,"
                         " retryCount INTEGER NOT NULL DEFAULT 0,"
                         " lastError TEXT,"
                         " createdAt TEXT NOT NULL,"
                         " status TEXT NOT NULL,"
                         " photo BLOB)"),
          QStringLiteral("CREATE INDEX IF NOT EXISTS attendanceQueueOwner"
                         " ON attendanceQueue (organizationId, employeeId)")}) {
        // exec returns an error value on failure, so the first failing statement stops the rest
        // and open reports openFailed.
        if (exec(sql))
            return OfflineQueueError::openFailed();
    }
    return std::nullopt;
}

std::optional<OfflineQueueError> OfflineQueue::exec(const QString& sql, const QVariantList& values)
{
    // Values bind by position in list order, matching the ? marks in the statement.
    QSqlQuery q(QSqlDatabase::database(m_connection, false));
    q.prepare(sql);
    for (const QVariant& value : values)
        q.addBindValue(value);
    if (!q.exec())
        return OfflineQueueError::writeFailed();
    return std::nullopt;
}

QList<QueuedClockEvent> OfflineQueue::list(const QString& organizationId, const QString& employeeId)
{
    // Missing owner ids or a failed open give an empty list, just like an empty queue.
    if (organizationId.isEmpty() || employeeId.isEmpty() || open())
        return {};
    QSqlQuery q(QSqlDatabase::database(m_connection, false));
    // Clock-ins sort before clock-outs, then by createdAt from oldest, with id breaking ties.
    q.prepare(QStringLiteral("SELECT ") + kColumns +
              QStringLiteral(" FROM attendanceQueue WHERE organizationId = ? AND employeeId = ?"
                             " ORDER BY CASE eventType WHEN 'clock_in' THEN 0 ELSE 1 END,"
                             " createdAt, id"));
    q.addBindValue(organizationId);
    q.addBindValue(employeeId);
    QList<QueuedClockEvent> entries;
    if (!q.exec())
        return entries;
    while (q.next())
        entries << readRow(q, false);
    return entries;
}

std::optional<QueuedClockEvent> OfflineQueue::entry(const QString& id)
{
    if (open())
        return std::nullopt;
    QSqlQuery q(QSqlDatabase::database(m_connection, false));
    q.prepare(QStringLiteral("SELECT ") + kColumns +
              QStringLiteral(", photo FROM attendanceQueue WHERE id = ?"));
    q.addBindValue(id);
    // An unknown id and a failed query both give nullopt.
    if (!q.exec() || !q.next())
        return std::nullopt;
    return readRow(q, true);
}

EnqueueResult OfflineQueue::enqueue(const QueuedClockEvent& event)
{
    if (auto error = open())
        return {{}, error};
    QSqlDatabase db = QSqlDatabase::database(m_connection, false);
    // Immediate: the check and the write see no other writer in between.
    if (exec(QStringLiteral("BEGIN IMMEDIATE")))
        return {{}, OfflineQueueError::aborted()};
    // Every error path after BEGIN rolls back, so no transaction is left open on this connection.
    auto rollback = [this](const OfflineQueueError& error) {
        exec(QStringLiteral("ROLLBACK"));
        return EnqueueResult{{}, error};
    };

    QSqlQuery q(db);
    q.prepare(QStringLiteral("SELECT id, status, createdAt FROM attendanceQueue"
                             " WHERE organizationId = ? AND employeeId = ? AND eventType = ?"
                             " ORDER BY createdAt"));
    q.addBindValue(event.organizationId);
    q.addBindValue(event.employeeId);
    q.addBindValue(event.eventType);
    if (!q.exec())
        return rollback(OfflineQueueError::writeFailed());
    QString failedId;
    QString keptCreatedAt;
    while (q.next()) {
        // A pending or syncing event of the same owner and type already stands. Its id is returned
        // with no error, and nothing is written.
        if (q.value(1).toString() != QLatin1String("failed")) {
            const QString standing = q.value(0).toString();
            exec(QStringLiteral("ROLLBACK"));
            return {standing, std::nullopt};
        }
        // Of the failed rows, the oldest by createdAt is the one replaced. Its createdAt carries
        // over, so the retry keeps its place in the listing order.
        if (failedId.isEmpty()) {
            failedId = q.value(0).toString();
            keptCreatedAt = q.value(2).toString();
        }
    }

    // The cap is checked only for a new row; replacing a failed row leaves the count unchanged.
    if (failedId.isEmpty()) {
        QSqlQuery count(db);
        // When an owner id is missing, the cap counts every row in the table instead of one
        // owner's rows.
        if (event.organizationId.isEmpty() || event.employeeId.isEmpty()) {
            count.prepare(QStringLiteral("SELECT count(*) FROM attendanceQueue"));
        } else {
            count.prepare(QStringLiteral("SELECT count(*) FROM attendanceQueue"
                                         " WHERE organizationId = ? AND employeeId = ?"));
            count.addBindValue(event.organizationId);
            count.addBindValue(event.employeeId);
        }
        if (!count.exec() || !count.next())
            return rollback(OfflineQueueError::writeFailed());
        // Once MaxEntriesPerOwner rows exist, the queue is full for that owner.
        if (count.value(0).toInt() >= MaxEntriesPerOwner)
            return rollback(OfflineQueueError::full());
    }

    QString createdAt = keptCreatedAt;
    if (createdAt.isEmpty())
        createdAt = event.createdAt.isEmpty() ? nowText() : event.createdAt;
    // An event without an id gets a fresh UUID, and enqueue returns that id.
    const QString id = event.id.isEmpty() ? QUuid::createUuid().toString(QUuid::WithoutBraces)
                                          : event.id;
    // The failed row is deleted only when the new id differs from it; with the same id, INSERT OR
    // REPLACE overwrites that row.
    if (!failedId.isEmpty() && failedId != id &&
        exec(QStringLiteral("DELETE FROM attendanceQueue WHERE id = ?"), {failedId}))
        return rollback(OfflineQueueError::writeFailed());
    // A new or replaced row starts as pending with retryCount 0 and no lastError; an empty photo
    // is stored as NULL.
    if (exec(QStringLiteral("INSERT OR REPLACE INTO attendanceQueue (") + kColumns +
                 QStringLiteral(", photo) VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, 0, NULL, ?, 'pending', ?)"),
             {id, event.organizationId, event.employeeId, event.eventType, event.deviceAt,
              event.latitude, event.longitude, event.accuracyM, textOrNull(event.photoChecksum),
              createdAt,
              event.photo.isEmpty() ? QVariant(QMetaType(QMetaType::QByteArray))
                                    : QVariant(event.photo)}))
        return rollback(OfflineQueueError::writeFailed());
    // A failed COMMIT is rolled back and reported as aborted.
    if (exec(QStringLiteral("COMMIT")))
        return rollback(OfflineQueueError::aborted());
    return {id, std::nullopt};
}

std::optional<OfflineQueueError> OfflineQueue::update(const QString& id,
                                                      const QueuedClockEvent& fresh)
{
    if (auto error = open())
        return error;
    // Replaces location, photo, checksum and device time, and puts the row back to pending with
    // retryCount 0 and no lastError. An unknown id changes nothing and still returns no error.
    return exec(QStringLiteral("UPDATE attendanceQueue SET latitude = ?, longitude = ?,"
                               " accuracyM = ?, photo = ?, photoChecksum = ?, deviceAt = ?,"
                               " status = 'pending', retryCount = 0, lastError = NULL WHERE id = ?"),
                {fresh.latitude, fresh.longitude, fresh.accuracyM,
                 fresh.photo.isEmpty() ? QVariant(QMetaType(QMetaType::QByteArray))
                                       : QVariant(fresh.photo),
                 textOrNull(fresh.photoChecksum), fresh.deviceAt, id});
}

std::optional<OfflineQueueError> OfflineQueue::remove(const QString& id)
{
    if (auto error = open())
        return error;
    // An unknown id deletes nothing and still returns no error.
    return exec(QStringLiteral("DELETE FROM attendanceQueue WHERE id = ?"), {id});
}

std::optional<OfflineQueueError> OfflineQueue::setStatus(const QString& id, const QString& status,
                                                         const QString& lastError)
{
    if (auto error = open())
        return error;
    // Only the failed status records lastError; any other status leaves the earlier text in place.
    if (status == QLatin1String("failed"))
        return exec(QStringLiteral("UPDATE attendanceQueue SET status = ?, lastError = ? WHERE id = ?"),
                    {status, textOrNull(lastError), id});
    return exec(QStringLiteral("UPDATE attendanceQueue SET status = ? WHERE id = ?"), {status, id});
}

std::optional<OfflineQueueError> OfflineQueue::countNetworkFailure(const QString& id,
                                                                   const QString& message)
{
    if (auto error = open())
        return error;
    // The increment and the status choice happen in one statement, and CASE reads the old
    // retryCount. Example: if MaxNetworkAttempts were 3, a row at retryCount 2 moves to 3 and
    // becomes failed, while one at 1 moves to 2 and stays pending.
    return exec(QStringLiteral("UPDATE attendanceQueue SET retryCount = retryCount + 1,"
                               " status = CASE WHEN retryCount + 1 >= ? THEN 'failed' ELSE 'pending' END,"
                               " lastError = ? WHERE id = ?"),
                {MaxNetworkAttempts, message, id});
}

} // namespace lumora
