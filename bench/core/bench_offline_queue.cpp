// The offline queue's durability, measured: hundreds of crash trials (a
// worker killed with SIGKILL at random points while it queues and sends),
// and the cost of one durable enqueue with a 150 KB photo against the floor
// of writing the same bytes to a plain file and syncing it to disk. Figures
// are printed, never asserted.
#include "core/clock_event.h"
#include "core/offline_queue.h"
#include "tests/core/crash/crash_trials.h"
#include "tests/core/support/service_process.h"

#include <QCoreApplication>
#include <QDateTime>
#include <QElapsedTimer>
#include <QFile>
#include <QTemporaryDir>

#include <algorithm>
#include <cstdio>
#include <vector>

#include <unistd.h>

using namespace lumora;

namespace {

// Sorts a copy, so the caller's samples stay in order. For an even count it returns the upper
// middle value (index 25 of 50), and 0 when there are no samples.
double median(std::vector<double> values)
{
    std::sort(values.begin(), values.end());
    return values.empty() ? 0 : values[values.size() / 2];
}

// The id comes from the round index, so successive rounds enqueue distinct events; the checksum is
// computed over the same bytes that are stored.
QueuedClockEvent eventWithPhoto(int i, const QByteArray& photo)
{
    QueuedClockEvent e;
    e.id = QStringLiteral("bench-%1").arg(i);
    e.organizationId = QStringLiteral("org");
    e.employeeId = QStringLiteral("employee");
    e.eventType = kClockIn;
    e.deviceAt = QDateTime::currentDateTimeUtc().toString(Qt::ISODateWithMs);
    e.createdAt = e.deviceAt;
    e.photo = photo;
    e.photoChecksum = photoChecksum(photo);
    return e;
}

void measureEnqueue(const QString& folder, int rounds)
{
    // One buffer of a single repeated byte serves as both the photo and the floor file, so both
    // paths write the same 153 600 bytes.
    const QByteArray photo(150 * 1024, '\x5a');
    OfflineQueue queue(folder + QStringLiteral("/bench-offline.sqlite"));
    if (queue.open()) {
        std::printf("the queue did not open\n");
        return;
    }
    std::vector<double> enqueueMs;
    std::vector<double> floorMs;
    // Each round times the enqueue and then the bare write, so both medians come from the same
    // rounds and the same disk state.
    for (int i = 0; i < rounds; ++i) {
        const QueuedClockEvent event = eventWithPhoto(i, photo);
        QElapsedTimer t;
        t.start();
        const EnqueueResult r = queue.enqueue(event);
        enqueueMs.push_back(t.nsecsElapsed() / 1e6);
        // After a successful enqueue the entry is removed again, so every round enqueues into a
        // queue in the same state.
        if (r.error || queue.remove(r.id)) {
            std::printf("enqueue failed\n");
            return;
        }
        // The floor: the same bytes made durable with nothing around them.
        QFile file(folder + QStringLiteral("/floor.bin"));
        t.restart();
        // Truncate makes each round write the full photo from offset zero instead of growing the
        // file.
        if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate))
            return;
        file.write(photo);
        // flush hands Qt's buffer to the OS, and fsync then waits for the device; together they
        // match the durability an enqueue must reach.
        file.flush();
        ::fsync(file.handle());
        file.close();
        floorMs.push_back(t.nsecsElapsed() / 1e6);
    }
    const double enqueue = median(enqueueMs);
    const double floor = median(floorMs);
    std::printf("durable enqueue of one clock event with a 150 KB photo, %d rounds (median)\n", rounds);
    std::printf("  enqueue                      %8.3f ms\n", enqueue);
    std::printf("  floor: write + fsync 150 KB  %8.3f ms\n", floor);
    // A floor of 0 prints a ratio of 0 instead of dividing by zero.
    std::printf("  enqueue / floor              %8.2f\n", floor > 0 ? enqueue / floor : 0.0);
}

} // namespace

int main(int argc, char* argv[])
{
    QCoreApplication app(argc, argv);
    // The first argument sets the trial count, clamped to at least 1; atoi gives 0 for text that
    // is not a number, and that also becomes 1.
    const int trials = argc > 1 ? std::max(1, atoi(argv[1])) : 200;
    QTemporaryDir folder;
    // The enqueue figures are taken before the service and the crash trials start, so neither
    // affects them.
    measureEnqueue(folder.path(), 50);

    ServiceProcess service;
    if (!service.start(QStringLiteral(LUMORA_SERVICE_BINARY))) {
        std::printf("lumora-service did not start: %s\n", qPrintable(service.error()));
        return 1;
    }
    CrashTrials crash(service, QStringLiteral(CLOCK_QUEUE_WORKER), folder.path());
    if (!crash.prepare(trials)) {
        std::printf("preparing the trials failed: %s\n", qPrintable(crash.error()));
        return 1;
    }
    QElapsedTimer t;
    t.start();
    const CrashTrials::Report report = crash.run(trials, quint32(QDateTime::currentSecsSinceEpoch()));
    std::printf("SIGKILL trials: %d run, %d killed mid-way, %d events acknowledged before the kill, "
                "%d of them at the service afterwards, %lld faults (%.1f s)\n",
                report.trials, report.killed, report.acknowledged, report.atService,
                qlonglong(report.faults.size()), t.elapsed() / 1000.0);
    for (const QString& fault : report.faults)
        std::printf("  %s\n", qPrintable(fault));
    // Any reported fault gives exit status 1, even though no timing is checked.
    return report.faults.isEmpty() ? 0 : 1;
}
