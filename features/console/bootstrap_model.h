#pragma once

#include "ui/shell/screen_model.h"

namespace lumora {
class MutationRunner;
}

namespace lumora::console {

// The one-time claim of the console by its first operator, with the secret
// the service was started with. The typed secret is sent once and kept
// nowhere else.
class BootstrapModel : public lumora::shell::ScreenModel
{
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(bool busy READ busy NOTIFY busyChanged)

public:
    explicit BootstrapModel(QObject* parent = nullptr);

    bool busy() const;
    Q_INVOKABLE bool canClaim(const QString& secret) const;
    // On success the current user is fetched again (now an operator) before
    // the console opens.
    Q_INVOKABLE bool claim(const QString& secret);

signals:
    void busyChanged();
    void claimed();

private:
    MutationRunner* m_runner;
    bool m_reloading = false;
};

} // namespace lumora::console
