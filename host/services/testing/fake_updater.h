/*
 * Test double for the updater: checks answer from nextCheck or are held in pendingCheck, while
 * installs store their event sink and completion so the test drives progress with started, chunk
 * and finish.
 */
#pragma once

#include "host/services/updater.h"

#include <QList>

namespace lumora::testing {

// An updater whose answers the test gives: checks answer `nextCheck` at once
// unless `holdChecks` is set; installs wait until the test finishes them.
class FakeUpdater : public Updater
{
public:
    // By default a check succeeds and finds no update.
    UpdateCheckResult nextCheck{true, std::nullopt, {}};
    bool holdChecks = false;
    int checkCalls = 0;
    int installCalls = 0;
    QList<int> closed;
    // Held only while holdChecks is set; the test calls it to answer.
    CheckDone pendingCheck;
    EventSink events;
    InstallDone pendingInstall;
    int installRid = 0;

    static UpdateCheckResult found(const QString& version, int rid = 1)
    {
        AvailableUpdate update;
        update.rid = rid;
        update.currentVersion = QStringLiteral("0.2.9");
        update.version = version;
        return {true, update, {}};
    }
    static UpdateCheckResult failed() { return {false, std::nullopt, QStringLiteral("offline")}; }

    void check(CheckDone done) override
    {
        ++checkCalls;
        if (holdChecks)
            pendingCheck = std::move(done);
        else
            done(nextCheck);
    }
    void downloadAndInstall(int rid, EventSink onEvent, InstallDone done) override
    {
        ++installCalls;
        installRid = rid;
        events = std::move(onEvent);
        pendingInstall = std::move(done);
    }
    void close(int rid) override { closed.append(rid); }

    // Sends an event carrying only the content length, as the start of a download; needs a prior
    // downloadAndInstall, since events is set only there.
    void started(std::optional<qint64> length)
    {
        UpdateEvent e;
        e.contentLength = length;
        events(e);
    }
    void chunk(qint64 bytes)
    {
        UpdateEvent e;
        e.kind = UpdateEvent::Kind::Progress;
        e.chunkLength = bytes;
        events(e);
    }
    // An empty error reports success; any text reports failure.
    void finish(const QString& error = {}) { pendingInstall(error); }
};

} // namespace lumora::testing
