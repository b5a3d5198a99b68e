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
    QString baseUrl() const { return m_baseUrl; }
    QString error() const { return m_error; }

private:
    QTemporaryDir m_dir;
    QProcess m_process;
    QString m_baseUrl;
    QString m_error;
};
