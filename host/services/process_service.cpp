/*
 * Restarts the program: starts a detached process of the given or own executable with the given or
 * current arguments, then exits the event loop with code 0.
 */
#include "host/services/process_service.h"

#include <QCoreApplication>
#include <QProcess>

namespace lumora {

DesktopProcessService::DesktopProcessService(QString executable, QStringList arguments)
    : m_executable(std::move(executable)), m_arguments(std::move(arguments)),
      m_argumentsGiven(!m_arguments.isEmpty())
{
}

bool DesktopProcessService::restart()
{
    const QString program =
        m_executable.isEmpty() ? QCoreApplication::applicationFilePath() : m_executable;
    // mid(1) skips the program path listed first.
    const QStringList args = m_argumentsGiven ? m_arguments : QCoreApplication::arguments().mid(1);
    if (!QProcess::startDetached(program, args))
        return false;
    QCoreApplication::exit(0);
    return true;
}

} // namespace lumora
