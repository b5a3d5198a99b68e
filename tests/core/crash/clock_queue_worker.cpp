// A phone's clock events going through the offline queue, as a process that
// can be killed at any moment. "run" signs in, then for the clock-in and the
// clock-out: queues the event and says "queued <id>" once the queue has
// taken it, then sends the queue and says "sent". "drain" only sends what
// waits. The harness that kills it reads those lines: an id it was told of
// must never be lost.
//
//   clock_queue_worker run|drain <queue file>
//   environment: LUMORA_API_URL, WORKER_EMAIL, WORKER_PASSWORD

#include "core/api_client.h"
#include "core/client_core.h"
#include "core/clock_event.h"
#include "core/offline_queue.h"
#include "core/offline_queue_sync.h"
#include "core/session.h"

#include <QBuffer>
#include <QCoreApplication>
#include <QDateTime>
#include <QEventLoop>
#include <QImage>
#include <QJsonObject>
#include <QTimer>
#include <QUuid>

#include <cstdio>

using namespace lumora;

namespace {

void say(const QString& line)
{
    std::fputs(qPrintable(line + u'\n'), stdout);
    std::fflush(stdout);
}

int giveUp(const QString& why, int code)
{
    say(QStringLiteral("error ") + why);
    return code;
}

// Runs the event loop until done() is called or 30 s passed.
bool waitFor(const std::function<void(std::function<void()> done)>& start)
{
    QEventLoop loop;
    bool finished = false;
    QTimer::singleShot(30000, &loop, &QEventLoop::quit);
    start([&] {
        finished = true;
        loop.quit();
    });
    if (!finished)
        loop.exec();
    return finished;
}

QByteArray selfie()
{
    QImage image(320, 240, QImage::Format_RGB32);
    image.fill(QColor(0x6b, 0x55, 0x3f));
    QByteArray jpeg;
    QBuffer buffer(&jpeg);
    buffer.open(QIODevice::WriteOnly);
    image.save(&buffer, "JPG", 80);
    return jpeg;
}

QString nowText()
{
    return QDateTime::currentDateTimeUtc().toString(Qt::ISODateWithMs);
}

} // namespace

int main(int argc, char* argv[])
{
    QCoreApplication app(argc, argv);
    const QStringList args = app.arguments();
    if (args.size() != 3 || (args[1] != u"run" && args[1] != u"drain"))
        return giveUp(QStringLiteral("usage: clock_queue_worker run|drain <queue file>"), 2);
    const bool run = args[1] == u"run";

    ClientCore::Config config;
    config.baseUrl = qEnvironmentVariable("LUMORA_API_URL");
    config.tokenStore.backend = TokenStore::Backend::Memory;
    config.offlineQueuePath = args[2];
    ClientCore core(config);
    core.start();
    Session* session = core.session();
    const bool signedIn = waitFor([&](std::function<void()> done) {
        QObject::connect(session, &Session::succeeded, &app, [done] { done(); });
        QObject::connect(session, &Session::failed, &app, [done] { done(); });
        session->signIn(qEnvironmentVariable("WORKER_EMAIL"), qEnvironmentVariable("WORKER_PASSWORD"));
    });
    if (!signedIn || !session->meLoaded())
        return giveUp(QStringLiteral("sign-in failed"), 3);
    const CurrentUser user = session->currentUser();
    const QString organizationId = user.activeOrganizationId();
    const QString employeeId = user.employee().value(QLatin1String("id")).toString();
    if (const auto error = core.offlineQueue()->open())
        return giveUp(QStringLiteral("queue: ") + error->message, 4);

    const auto send = [&] {
        int tried = -1;
        waitFor([&](std::function<void()> done) {
            core.queueSync()->sync(organizationId, employeeId, [&tried, done](int n) {
                tried = n;
                done();
            });
        });
        return tried;
    };
    if (!run) {
        say(QStringLiteral("drained %1").arg(send()));
        return 0;
    }

    // Where the branch is: the events are made there.
    QJsonObject branch;
    waitFor([&](std::function<void()> done) {
        core.api()->apiJson(QStringLiteral("/api/attendance/today"), {}, &app, [&, done](const ApiResult& r) {
            branch = r.json.toObject().value(QLatin1String("branch")).toObject();
            done();
        });
    });
    const QByteArray photo = selfie();
    for (const QString& kind : {kClockIn, kClockOut}) {
        QueuedClockEvent event;
        event.id = QUuid::createUuid().toString(QUuid::WithoutBraces);
        event.organizationId = organizationId;
        event.employeeId = employeeId;
        event.eventType = kind;
        event.deviceAt = nowText();
        event.latitude = branch.value(QLatin1String("latitude")).toDouble();
        event.longitude = branch.value(QLatin1String("longitude")).toDouble();
        event.accuracyM = 8;
        event.photo = photo;
        event.photoChecksum = photoChecksum(photo);
        event.createdAt = nowText();
        const EnqueueResult queued = core.offlineQueue()->enqueue(event);
        if (queued.error)
            return giveUp(QStringLiteral("enqueue: ") + queued.error->message, 5);
        say(QStringLiteral("queued ") + queued.id);
        say(QStringLiteral("sent %1").arg(send()));
    }
    return 0;
}
