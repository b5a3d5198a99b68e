#pragma once

#include <QProcess>
#include <QString>
#include <QTemporaryDir>

// The built lumora-service binary on a free loopback port with a fresh
// database in a temporary folder and the demo organization seeded.
class ServiceProcess
{
public:
    static constexpr const char* kDemoPassword = "lumora-demo";

    ServiceProcess();
    ~ServiceProcess();

    // Starts the binary and waits for its "listening on" line; false (with
    // the reason in error()) when it did not come up.
    bool start(const QString& binary);
    QString baseUrl() const { return m_baseUrl; }
    QString error() const { return m_error; }

private:
    QTemporaryDir m_dir;
    QProcess m_process;
    QString m_baseUrl;
    QString m_error;
};
