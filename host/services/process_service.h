#pragma once

#include <QString>
#include <QStringList>

namespace lumora {

// The process service: restarting the program once an update is installed.
class ProcessService
{
public:
    virtual ~ProcessService() = default;
    // Starts the installed executable again and ends this process. False when
    // the new process could not be started (this one then keeps running).
    virtual bool restart() = 0;
};

class DesktopProcessService : public ProcessService
{
public:
    // Empty `executable` means this program's own path, which after an
    // update names the newly installed file.
    explicit DesktopProcessService(QString executable = {}, QStringList arguments = {});
    bool restart() override;

private:
    QString m_executable;
    QStringList m_arguments;
    bool m_argumentsGiven;
};

} // namespace lumora
