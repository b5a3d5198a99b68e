#pragma once

#include <QString>
#include <QStringList>

#include <memory>

class ServiceProcess;

namespace lumora {
class ClientCore;
}

// Kills clock_queue_worker with SIGKILL at random points while it queues and
// sends clock events, then lets a fresh worker send what is left, and checks
// what must hold after any crash: the queue file still opens as it is, every
// event the worker said was queued is in the queue or at the service, and
// the service keeps each idempotency key of an employee at most once with
// one record for the day.
class CrashTrials
{
public:
    struct Report
    {
        int trials = 0;
        int killed = 0;       // trials whose worker died by the signal
        int acknowledged = 0; // "queued" lines read from killed workers
        int atService = 0;    // of those, found at the service after the drain
        QStringList faults;   // empty: every check held
    };

    CrashTrials(ServiceProcess& service, QString workerBinary, QString folder);
    ~CrashTrials();

    // Opens every branch all day and makes `people` employees with logins,
    // one per trial (an employee clocks in once a day). False with error().
    bool prepare(int people);
    // Trial i uses the i-th employee; the kill points come from `seed`.
    Report run(int trials, quint32 seed);
    QString error() const { return m_error; }

private:
    ServiceProcess& m_service;
    QString m_worker;
    QString m_folder;
    std::unique_ptr<lumora::ClientCore> m_owner;
    QStringList m_emails;
    QStringList m_employeeIds;
    QString m_error;
};
