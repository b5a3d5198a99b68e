#pragma once

#include "core/query_observer.h"

#include <QObject>
#include <QPointer>

namespace lumora {
class ClientCore;
class LocalAlerts;
} // namespace lumora

namespace lumora::notifications {

// On phones, each new answer of the inbox raises native alerts for the
// messages that arrived since the last alert (the alerts decide which).
// Runs beside the shell so it follows the bell's polling on every screen;
// hosts without alerts leave it idle.
class MessageAlerts : public QObject
{
    Q_OBJECT

public:
    MessageAlerts(ClientCore* core, LocalAlerts* alerts, QObject* parent = nullptr);

private:
    void watch();
    void alert();

    QPointer<ClientCore> m_core;
    QPointer<LocalAlerts> m_alerts;
    QueryObserver m_inbox;
};

} // namespace lumora::notifications
