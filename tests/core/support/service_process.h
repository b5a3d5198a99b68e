#pragma once

#include <QProcess>
#include <QString>
#include <QTemporaryDir>

// lumora-service on a free loopback port with a fresh database in a
// temporary folder, seeded with the demo organization.
class ServiceProcess
{
public:
    static constexpr const char* DemoPassword = "lumora-demo";

    ServiceProcess() = default;
    ~ServiceProcess();

    // Waits for the "listening on" line; false with error() when it failed.
    bool start(const QString& binary, const QString& seed = QStringLiteral("demo"));
    // The service goes away (clients see the network fail) and comes back on
    // the same address with the same database, as after an outage.
    bool stop();
    bool restart();
    QString baseUrl() const { return m_baseUrl; }
    // The service's SQLite file (tests read it beside the running service).
    QString databasePath() const { return m_dir.filePath(QStringLiteral("service.db")); }
    QString error() const { return m_error; }

private:
    bool launch(const QString& port, const QString& seed);

    QTemporaryDir m_dir;
    QString m_binary;
    QProcess m_process;
    QString m_baseUrl;
    QString m_error;
};
