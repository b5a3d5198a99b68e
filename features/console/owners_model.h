#pragma once

#include "ui/shell/screen_model.h"

#include "core/query_observer.h"

#include <QVariantList>

namespace lumora {
class MutationRunner;
}

namespace lumora::console {

// The operators of the service, adding one by the e-mail of a registered
// account and removing another. One change at a time.
class OwnersModel : public lumora::shell::ScreenModel
{
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(QVariantList rows READ rows NOTIFY rowsChanged)
    Q_PROPERTY(QString countText READ countText NOTIFY rowsChanged)
    // Only the caller is listed.
    Q_PROPERTY(bool alone READ alone NOTIFY rowsChanged)
    Q_PROPERTY(bool busy READ busy NOTIFY busyChanged)
    Q_PROPERTY(bool adding READ adding NOTIFY busyChanged)
    // The operator being removed; empty otherwise.
    Q_PROPERTY(QString removing READ removing NOTIFY busyChanged)

public:
    explicit OwnersModel(QObject* parent = nullptr);

    QVariantList rows() const;
    QString countText() const;
    bool alone() const;
    bool busy() const;
    bool adding() const { return busy() && m_action == u"add"; }
    QString removing() const { return busy() && m_action == u"remove" ? m_target : QString(); }

    // "Tambah" waits for a non-blank e-mail while nothing runs.
    Q_INVOKABLE bool canAdd(const QString& email) const;
    Q_INVOKABLE bool add(const QString& email);
    Q_INVOKABLE bool remove(const QString& userId);

signals:
    void rowsChanged();
    void busyChanged();
    void added();
    void removed();

protected:
    void onUserChanged() override;

private:
    bool send(const QString& action, const QString& method, const QString& path, const QVariant& body);

    QueryObserver m_owners;
    MutationRunner* m_runner;
    QString m_action;
    QString m_target;
};

} // namespace lumora::console
