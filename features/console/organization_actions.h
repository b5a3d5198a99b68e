#pragma once

#include "ui/shell/screen_model.h"

#include <QString>
#include <QVariantMap>

namespace lumora {
class MutationRunner;
}

namespace lumora::console {

// What an operator changes on one organization: plan and limits, suspension,
// reactivation, deletion. One instance per screen is its single guard; each
// change ends in its toast and refreshes the list, the overview, the log and
// the organization's own entries.
class OrganizationActions : public lumora::shell::ScreenModel
{
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(bool busy READ busy NOTIFY busyChanged)
    // "terms", "suspend", "activate", "delete" while sent; empty when idle.
    Q_PROPERTY(QString running READ running NOTIFY busyChanged)

public:
    explicit OrganizationActions(QObject* parent = nullptr);

    bool busy() const;
    QString running() const { return m_running; }

    // Each returns whether a request went out.
    // changes: only the fields that differ from the stored values.
    Q_INVOKABLE bool saveTerms(const QString& id, const QVariantMap& changes);
    Q_INVOKABLE bool suspend(const QString& id, const QString& reason);
    Q_INVOKABLE bool activate(const QString& id);
    // Sends the typed name; the list opens once it is gone.
    Q_INVOKABLE bool remove(const QString& id, const QString& typedName);

    // "Tangguhkan" waits for a reason of 3 characters; "Hapus usaha" for
    // the exact name, blanks around it aside.
    Q_INVOKABLE bool isReasonValid(const QString& reason) const;
    Q_INVOKABLE bool isDeleteConfirmed(const QString& typedName, const QString& name) const;

signals:
    void busyChanged();
    void succeeded(const QString& action, const QString& id);
    void failed(const QString& action, const QString& text);

private:
    bool send(const QString& action, const QString& id, const QString& method, const QString& path,
              const QVariantMap& body);

    MutationRunner* m_runner;
    QString m_running;
    QString m_action;
    QString m_id;
};

} // namespace lumora::console
