/*
 * Drives the crash trials. prepare() signs in the owner, opens every branch all day and creates
 * one employee with a login per trial. run() then does the following for each trial: it starts a
 * worker in run mode, kills it after a random number of output lines or a random delay, starts a
 * drain worker on the same queue file, and checks the result. The checks read two places: the
 * client queue file, opened afresh through OfflineQueue, and the service's SQLite file, opened
 * read-only through ServiceFile. Each id the first worker reported as queued must either be stored
 * once at the service with a 2xx status or still wait in the queue, and the employee may have at
 * most one attendance record. prepare() must succeed before run(), because run() indexes m_emails
 * and m_employeeIds by trial number.
 */
#include "tests/core/crash/crash_trials.h"

#include "core/api_client.h"
#include "core/client_core.h"
#include "core/offline_queue.h"
#include "core/session.h"
#include "tests/core/support/attendance_fixture.h"
#include "tests/core/support/service_process.h"
#include "tests/core/support/signed_in_client.h"

#include <QDeadlineTimer>
#include <QDir>
#include <QEventLoop>
#include <QJsonArray>
#include <QProcess>
#include <QRandomGenerator>
#include <QSqlDatabase>
#include <QSqlQuery>
#include <QTimer>

#include <optional>

using namespace lumora;

namespace {

// Upper bound for one blocking call; once it passes, call() returns an empty optional instead of
// an answer.
constexpr int CallMs = 20000;

// Makes one API request through the given client and blocks on a local event loop until the answer
// comes or CallMs passes. Only non-GET requests carry the JSON body.
std::optional<ApiResult> call(ClientCore& core, const QString& path, const QByteArray& method = "GET",
                              const QJsonObject& body = {})
{
    RequestOptions options;
    options.method = method;
    if (method != "GET")
        options.body = RequestBody::json(body);
    std::optional<ApiResult> answer;
    QEventLoop loop;
    QTimer::singleShot(CallMs, &loop, &QEventLoop::quit);
    // The loop is the context, so an answer that comes after the timeout, when the loop is already
    // gone, is not delivered into this frame. This is the rule tst_api_client checks for a
    // destroyed context.
    core.api()->apiJson(path, options, &loop, [&](const ApiResult& r) {
        answer = r;
        loop.quit();
    });
    // If the callback already ran inside apiJson, its quit() hit a loop that was not running, so
    // exec() is skipped here instead of waiting out the whole timeout.
    if (!answer)
        loop.exec();
    return answer;
}

// Turns a missing or non-ok answer into an empty object, so the chained value() lookups in
// prepare() give empty values and its checks fail without special cases.
QJsonObject okJson(const std::optional<ApiResult>& answer)
{
    return answer && answer->ok() ? answer->json.toObject() : QJsonObject();
}

// The service's own file, read beside it (WAL lets a reader in while it
// runs): what it keeps of one employee's clock requests and records.
class ServiceFile
{
public:
    // Registers a named, read-only SQLite connection. In run() each instance is local to one
    // trial, so it is destroyed before the next trial registers the same name again.
    explicit ServiceFile(const QString& path)
        : m_name(QStringLiteral("crash-trials-service"))
    {
        QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), m_name);
        db.setDatabaseName(path);
        db.setConnectOptions(QStringLiteral("QSQLITE_OPEN_READONLY"));
        // If opening fails, count() gets a failed exec() and returns -1.
        db.open();
    }
    // Removes the connection by name; the QSqlDatabase handles made in count() are already out of
    // scope by then.
    ~ServiceFile() { QSqlDatabase::removeDatabase(m_name); }

    // Runs a count query with positional binds and returns column 0 of the first row, or -1 when
    // exec() fails or no row comes back.
    int count(const QString& sql, const QVariantList& values) const
    {
        QSqlQuery q(QSqlDatabase::database(m_name));
        q.prepare(sql);
        for (const QVariant& v : values)
            q.addBindValue(v);
        return q.exec() && q.next() ? q.value(0).toInt() : -1;
    }

private:
    QString m_name;
};

// What finish() gathers from one worker process after it has ended or timed out.
struct WorkerRun
{
    QStringList queued; // ids the worker said the queue had taken
    // True only when QProcess reports a crash exit, which is how a kill() shows up.
    bool killed = false;
    bool finished = false;
    int exitCode = -1;
    QString output;
};

} // namespace

CrashTrials::CrashTrials(ServiceProcess& service, QString workerBinary, QString folder)
    : m_service(service), m_worker(std::move(workerBinary)), m_folder(std::move(folder))
{
}

CrashTrials::~CrashTrials() = default;

// The employee loop starts at m_emails.size(), so prepare(3) after prepare(2) creates only the
// third employee (mogok3). The steps run in order: owner sign-in, then every branch's rule
// replaced by the all-day rule, then the employees, each given the role and branch of the demo
// employee account.
bool CrashTrials::prepare(int people)
{
    m_owner = signedInClient(m_service, QStringLiteral("owner@bengkel-maju.test"));
    if (!m_owner) {
        m_error = QStringLiteral("the owner could not sign in");
        return false;
    }
    const QJsonArray branches = okJson(call(*m_owner, QStringLiteral("/api/branches"))).value("branches").toArray();
    for (const QJsonValue& b : branches) {
        const QString id = b.toObject().value("id").toString();
        // A successful PUT answers with the branch object. Its absence counts as a refusal, and
        // that includes a timeout or an error, where okJson gives an empty object.
        if (!okJson(call(*m_owner, QStringLiteral("/api/branches/%1/attendance-rule").arg(id), "PUT",
                         allDayAttendanceRule()))
                 .contains("branch")) {
            m_error = QStringLiteral("the rule of branch %1 was refused").arg(id);
            return false;
        }
    }
    // The newcomers get budi's role and branch: an ordinary employee's.
    QJsonObject budi;
    const QJsonArray staff = okJson(call(*m_owner, QStringLiteral("/api/employees"))).value("employees").toArray();
    for (const QJsonValue& e : staff) {
        if (e.toObject().value("email").toString() == u"budi@bengkel-maju.test")
            budi = e.toObject();
    }
    // Also empty when the employee list request itself failed.
    if (budi.isEmpty()) {
        m_error = QStringLiteral("budi is not among the employees");
        return false;
    }
    for (int i = m_emails.size(); i < people; ++i) {
        const QJsonObject created = okJson(call(
            *m_owner, QStringLiteral("/api/employees"), "POST",
            {{"displayName", QStringLiteral("Uji Mogok %1").arg(i + 1)},
             {"roleId", budi.value("role").toObject().value("id")},
             {"branchId", budi.value("branch").toObject().value("id")},
             {"attendanceRequired", true},
             {"countsAsStaff", true}}));
        // An empty id covers both a refused create and a failed call; the account call is then
        // skipped by short-circuit.
        const QString id = created.value("employee").toObject().value("id").toString();
        const QString email = QStringLiteral("mogok%1@bengkel-maju.test").arg(i + 1);
        if (id.isEmpty()
            || !okJson(call(*m_owner, QStringLiteral("/api/employees/%1/account").arg(id), "POST",
                            {{"email", email}, {"password", QString::fromLatin1(ServiceProcess::DemoPassword)}}))
                    .value("ok")
                    .toBool()) {
            m_error = QStringLiteral("employee %1 or his login was refused").arg(i + 1);
            return false;
        }
        // Emails and ids are appended together, and only after both calls succeed, so index i of
        // each list names the same employee.
        m_emails << email;
        m_employeeIds << id;
    }
    return true;
}

// All trials share one queue file, and trial t uses employee t. The loop stops at the number of
// prepared employees even if more trials are asked for. One generator seeded once draws the kill
// points in trial order, so the same seed gives the same draws.
CrashTrials::Report CrashTrials::run(int trials, quint32 seed)
{
    Report report;
    QRandomGenerator random(seed);
    const QString queueFile = QDir(m_folder).filePath(QStringLiteral("lumora-offline.sqlite"));
    // Starts the worker binary with the service address and the chosen person's credentials in its
    // environment, and reports whether it started within 10 s.
    const auto startWorker = [&](QProcess& process, const QString& mode, int person) {
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        env.insert(QStringLiteral("LUMORA_API_URL"), m_service.baseUrl());
        env.insert(QStringLiteral("WORKER_EMAIL"), m_emails.at(person));
        env.insert(QStringLiteral("WORKER_PASSWORD"), QString::fromLatin1(ServiceProcess::DemoPassword));
        process.setProcessEnvironment(env);
        process.start(m_worker, {mode, queueFile});
        return process.waitForStarted(10000);
    };
    // Lines the worker wrote before it ended, however it ended.
    const auto finish = [](QProcess& process, WorkerRun& run) {
        run.finished = process.waitForFinished(60000);
        run.killed = process.exitStatus() == QProcess::CrashExit;
        run.exitCode = process.exitCode();
        run.output = QString::fromUtf8(process.readAllStandardOutput());
        for (const QString& line : run.output.split(u'\n')) {
            if (line.startsWith(u"queued "))
                run.queued << line.mid(7);
        }
    };

    for (int t = 0; t < trials && t < m_emails.size(); ++t) {
        ++report.trials;
        // Fault texts carry the 1-based trial number.
        const auto fault = [&](const QString& what) {
            report.faults << QStringLiteral("trial %1: %2").arg(t + 1).arg(what);
        };

        // ---- a worker killed at a random point: after a random number of
        // its lines, or a random time after start, whichever comes first
        QProcess worker;
        if (!startWorker(worker, QStringLiteral("run"), t)) {
            fault(QStringLiteral("the worker did not start"));
            continue;
        }
        // bounded(5) gives 0 to 4 lines and bounded(600) gives 0 to 599 ms. A full run writes four
        // lines (queued, sent, queued, sent), so a draw of 4 triggers only after the last "sent",
        // unless the timer fires first.
        const int killAfterLines = int(random.bounded(5));
        const int killAfterMs = int(random.bounded(600));
        QEventLoop loop;
        int lines = 0;
        // Shared by the line trigger, the timer and the zero-line case. It kills only a process
        // that is still running and always leaves the loop; a worker that exits by itself quits
        // the loop through the finished connection instead.
        const auto kill = [&] {
            if (worker.state() != QProcess::NotRunning)
                worker.kill();
            loop.quit();
        };
        QObject::connect(&worker, &QProcess::readyReadStandardOutput, &loop, [&] {
            // Counted without reading, so finish() still gets every line.
            lines = int(worker.peek(1 << 20).count('\n'));
            // peek returns everything buffered so far each time, so lines is the total written,
            // not the count of new lines.
            if (lines >= killAfterLines)
                kill();
        });
        QObject::connect(&worker, &QProcess::finished, &loop, &QEventLoop::quit);
        // The timer has the loop as its context, so a timer still pending when the trial's loop is
        // destroyed does not fire later.
        QTimer::singleShot(killAfterMs, &loop, kill);
        // With zero lines the worker is killed before any event loop runs, and exec() is skipped.
        if (killAfterLines == 0)
            kill();
        else
            loop.exec();
        WorkerRun killed;
        finish(worker, killed);
        if (killed.killed)
            ++report.killed;
        // Counted for every trial's first worker, whether or not the kill actually landed before
        // it ended.
        report.acknowledged += int(killed.queued.size());

        // ---- the next start sends whatever waits
        QProcess drain;
        WorkerRun drained;
        // The drain signs in as the same employee and sends whatever the first worker left in the
        // shared queue file; if it does not start, the checks for this trial are skipped.
        if (!startWorker(drain, QStringLiteral("drain"), t)) {
            fault(QStringLiteral("the drain did not start"));
            continue;
        }
        finish(drain, drained);
        // The drain must end by itself with exit code 0. Its output, which holds its "drained" or
        // "error" line, goes into the fault text.
        if (!drained.finished || drained.killed || drained.exitCode != 0)
            fault(QStringLiteral("the drain failed: ") + drained.output.trimmed());

        // ---- what must hold
        OfflineQueue queue(queueFile);
        if (const auto error = queue.open())
            fault(QStringLiteral("the queue does not open: ") + error->message);
        // A non-empty notice means the queue did not take the file as it was, which breaks the
        // rule that a crash leaves a file that opens as is.
        if (!queue.notice().isEmpty())
            fault(QStringLiteral("the queue file was set aside: ") + queue.notice());
        // Ids still waiting for this organization and employee after the drain.
        QStringList waiting;
        for (const QueuedClockEvent& e :
             queue.list(m_owner->session()->currentUser().activeOrganizationId(), m_employeeIds.at(t)))
            waiting << e.id;
        ServiceFile service(m_service.databasePath());
        const QString employee = m_employeeIds.at(t);
        // The event id is the idempotency key. Each acknowledged id must be kept exactly once with
        // a 2xx status, or else still wait in the queue. For example, kept 0 and not waiting is
        // reported as lost; kept 2 and not waiting is reported as lost with the count 2; kept 2
        // while still waiting raises no fault.
        for (const QString& id : killed.queued) {
            const int kept = service.count(
                QStringLiteral("SELECT count(*) FROM attendance_clock_requests"
                               " WHERE employee_id = ? AND idempotency_key = ?"
                               " AND status BETWEEN 200 AND 299"),
                {employee, id});
            if (kept == 1)
                ++report.atService;
            else if (!waiting.contains(id))
                fault(QStringLiteral("event %1 was acknowledged and is lost (kept %2 times)").arg(id).arg(kept));
        }
        // Each trial has its own employee, and one clock-in and clock-out belong to one day's
        // record, so two or more records for the employee mean duplicates.
        const int records = service.count(
            QStringLiteral("SELECT count(*) FROM attendance_records WHERE employee_id = ?"), {employee});
        if (records > 1)
            fault(QStringLiteral("%1 records for one day").arg(records));
    }
    return report;
}
