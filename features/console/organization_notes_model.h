#pragma once

#include "ui/shell/screen_model.h"

#include "core/query_observer.h"

#include <QVariantList>

#include <utility>

namespace lumora {
class MutationRunner;
}

namespace lumora::console {

// The operators' internal notes on one organization: the list (pinned
// first, then newest), writing one, pinning and deleting. Every call
// answers the whole list, which replaces the cached one.
class OrganizationNotesModel : public lumora::shell::ScreenModel
{
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(QString orgId READ orgId WRITE setOrgId NOTIFY orgIdChanged)
    // {id, body, pinned, author, time, fullTime}
    Q_PROPERTY(QVariantList notes READ notes NOTIFY notesChanged)
    Q_PROPERTY(int count READ count NOTIFY notesChanged)
    Q_PROPERTY(bool busy READ busy NOTIFY busyChanged)
    // "save", "pin", "delete" while sent.
    Q_PROPERTY(QString running READ running NOTIFY busyChanged)

public:
    explicit OrganizationNotesModel(QObject* parent = nullptr);

    static constexpr int MaxLength = 2000;

    QString orgId() const { return m_orgId; }
    void setOrgId(const QString& id);
    QVariantList notes() const;
    int count() const;
    bool busy() const;
    QString running() const { return m_running; }

    // "Simpan catatan" waits for text that is not blank.
    Q_INVOKABLE bool canSave(const QString& body) const;
    Q_INVOKABLE bool save(const QString& body, bool pinned);
    Q_INVOKABLE bool setPinned(const QString& noteId, bool pinned);
    Q_INVOKABLE bool remove(const QString& noteId);

signals:
    void orgIdChanged();
    void notesChanged();
    void busyChanged();
    void saved();
    void removed();

protected:
    void onUserChanged() override;

private:
    // texts: the success toast (none when empty) and the failure fallback.
    bool send(const QString& action, const QString& method, const QString& path, const QVariantMap& body,
              const std::pair<QString, QString>& texts);

    QString m_orgId;
    QueryObserver m_notes;
    MutationRunner* m_runner;
    QString m_running;
    QString m_action;
};

} // namespace lumora::console
