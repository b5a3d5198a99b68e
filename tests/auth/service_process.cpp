/*
 * Runs the service binary as a child process for tests and stops it on destruction. start points
 * it at a database in a temporary folder, then reads its output line by line for up to 60 seconds
 * until the "listening on" line yields the base URL. The destructor asks the process to terminate,
 * kills it after 5 seconds, and waits briefly again.
 */
#include "service_process.h"

#include <QDeadlineTimer>
#include <QRegularExpression>

ServiceProcess::ServiceProcess() = default;

ServiceProcess::~ServiceProcess()
{
    // Asks first with terminate() and falls back to kill() only if the process is still running
    // after 5 seconds.
    if (m_process.state() != QProcess::NotRunning) {
        m_process.terminate();
        if (!m_process.waitForFinished(5000))
            m_process.kill();
        m_process.waitForFinished(2000);
    }
}

bool ServiceProcess::start(const QString& binary)
{
    if (!m_dir.isValid()) {
        m_error = QStringLiteral("no temporary folder");
        return false;
    }
    m_process.setProgram(binary);
    // Port 0 leaves the port choice to the system, which is why the actual URL has to be read back
    // from the service's output.
    m_process.setArguments({QStringLiteral("--host"), QStringLiteral("127.0.0.1"),
                            QStringLiteral("--port"), QStringLiteral("0"), QStringLiteral("--db"),
                            m_dir.filePath(QStringLiteral("service.db")), QStringLiteral("--seed"),
                            QStringLiteral("demo"), QStringLiteral("--demo-password"),
                            QString::fromLatin1(kDemoPassword), QStringLiteral("--password-cost"),
                            QStringLiteral("minimal")});
    // Keeps stderr out of the stdout lines scanned for the "listening on" line.
    m_process.setProcessChannelMode(QProcess::SeparateChannels);
    m_process.start();
    if (!m_process.waitForStarted(10000)) {
        m_error = m_process.errorString();
        return false;
    }
    static const QRegularExpression listening(QStringLiteral("^listening on (http://\\S+)"));
    QByteArray seen;
    const QDeadlineTimer deadline(60000);
    while (!deadline.hasExpired()) {
        // canReadLine is checked first because waitForReadyRead waits only for new data, not for
        // lines already buffered.
        if (m_process.canReadLine() || m_process.waitForReadyRead(int(deadline.remainingTime()))) {
            while (m_process.canReadLine()) {
                const QString line = QString::fromUtf8(m_process.readLine()).trimmed();
                // Everything read is kept so the failure message can show what the service
                // printed.
                seen += line.toUtf8() + '\n';
                const auto match = listening.match(line);
                if (match.hasMatch()) {
                    m_baseUrl = match.captured(1);
                    // Whatever it writes later must not fill the pipe and
                    // stall it.
                    QObject::connect(&m_process, &QProcess::readyReadStandardOutput, &m_process,
                                     [this]() { m_process.readAllStandardOutput(); });
                    QObject::connect(&m_process, &QProcess::readyReadStandardError, &m_process,
                                     [this]() { m_process.readAllStandardError(); });
                    return true;
                }
            }
        }
        // A process that has exited ends the loop at once instead of waiting out the 60-second
        // deadline.
        if (m_process.state() == QProcess::NotRunning)
            break;
    }
    m_error =
        QStringLiteral("service did not start: %1 %2")
            .arg(QString::fromUtf8(seen), QString::fromUtf8(m_process.readAllStandardError()));
    return false;
}
