/*
 * Runs the service binary as a child process for tests. start() and restart() both go through
 * launch(), which passes loopback host, port, database path in the temporary folder, seed and demo
 * password, then reads stdout lines until one reports the listening URL. start() asks for port 0
 * with the given seed. restart() reuses the port from the earlier base URL with seed "none" and
 * requires the same address back. stop() must come before restart(), which refuses to run while
 * the process is alive.
 */
#include "service_process.h"

#include <QDeadlineTimer>
#include <QRegularExpression>

ServiceProcess::~ServiceProcess()
{
    // Asks the process to end first and kills it only if it has not finished within 5 s.
    if (m_process.state() != QProcess::NotRunning) {
        m_process.terminate();
        if (!m_process.waitForFinished(5000))
            m_process.kill();
        m_process.waitForFinished(2000);
    }
}

bool ServiceProcess::start(const QString& binary, const QString& seed)
{
    if (!m_dir.isValid()) {
        m_error = QStringLiteral("no temporary folder");
        return false;
    }
    m_binary = binary;
    return launch(QStringLiteral("0"), seed);
}

bool ServiceProcess::stop()
{
    // Drops the output-draining connections that launch() added, so the next launch() does not
    // stack a second pair on the same process object.
    m_process.disconnect();
    m_process.terminate();
    if (!m_process.waitForFinished(10000)) {
        m_process.kill();
        m_process.waitForFinished(5000);
    }
    return m_process.state() == QProcess::NotRunning;
}

bool ServiceProcess::restart()
{
    const QString port = m_baseUrl.section(u':', -1);
    if (m_binary.isEmpty() || port.isEmpty() || m_process.state() != QProcess::NotRunning) {
        m_error = QStringLiteral("restart needs a service that was started and stopped");
        return false;
    }
    const QString before = m_baseUrl;
    if (!launch(port, QStringLiteral("none")))
        return false;
    // The same port is requested, but the address the service reports must also match the one
    // clients already hold.
    if (m_baseUrl != before) {
        m_error = QStringLiteral("the service came back on %1 instead of %2").arg(m_baseUrl, before);
        return false;
    }
    return true;
}

bool ServiceProcess::launch(const QString& port, const QString& seed)
{
    const QString binary = m_binary;
    m_process.setProgram(binary);
    // The cheapest password hashing: sign-ins in tests need no protection
    // against guessing, and a shared test machine is slow enough.
    m_process.setArguments({QStringLiteral("--host"), QStringLiteral("127.0.0.1"), QStringLiteral("--port"),
                            port, QStringLiteral("--db"), databasePath(),
                            QStringLiteral("--seed"), seed, QStringLiteral("--demo-password"),
                            QString::fromLatin1(DemoPassword), QStringLiteral("--password-cost"),
                            QStringLiteral("minimal")});
    m_process.start();
    if (!m_process.waitForStarted(10000)) {
        m_error = QStringLiteral("could not start %1: %2").arg(binary, m_process.errorString());
        return false;
    }
    // Captures the URL after "listening on" up to the first whitespace.
    static const QRegularExpression listening(QStringLiteral("listening on (http://\\S+)"));
    QByteArray seen;
    const QDeadlineTimer deadline(60000);
    while (!deadline.hasExpired()) {
        // Waits only for the time left. If the process has exited, the loop stops; if it woke
        // without a full line, the loop goes around again.
        if (!m_process.canReadLine() && !m_process.waitForReadyRead(int(deadline.remainingTime()))) {
            if (m_process.state() == QProcess::NotRunning)
                break;
            continue;
        }
        while (m_process.canReadLine()) {
            const QByteArray line = m_process.readLine();
            // Every line read is kept for the error message in case no listening line ever comes.
            seen += line;
            const auto match = listening.match(QString::fromUtf8(line));
            if (match.hasMatch()) {
                m_baseUrl = match.captured(1);
                // Whatever it writes later must not fill the pipe and stall it.
                QObject::connect(&m_process, &QProcess::readyReadStandardOutput, &m_process,
                                 [this] { m_process.readAllStandardOutput(); });
                QObject::connect(&m_process, &QProcess::readyReadStandardError, &m_process,
                                 [this] { m_process.readAllStandardError(); });
                return true;
            }
        }
    }
    // Reports both the stdout read so far and whatever stderr holds, to show why startup failed.
    m_error = QStringLiteral("service did not report listening: %1 %2")
                  .arg(QString::fromUtf8(seen), QString::fromUtf8(m_process.readAllStandardError()));
    return false;
}
