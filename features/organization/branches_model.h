/*
 * Declares the QML element for the branch list screen. Its properties fall into three groups by
 * notify signal: viewerChanged covers values read from the user and its permissions, listChanged
 * covers the rows and the lines derived from the branch answer, and busyChanged covers the two
 * in-flight mutations. created and renamed follow a successful mutation, after its toast. The
 * invokable methods validate input for the forms and start the requests.
 */
#pragma once

#include "ui/shell/screen_model.h"

#include "core/query_observer.h"

#include <QVariantList>

namespace lumora {
class MutationRunner;
}

namespace lumora::organization {

// "/branches": the branches (active first, then archived), the count against
// the limit, the organization's name, and creating a branch.
class BranchesModel : public lumora::shell::ScreenModel
{
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(bool canCreate READ canCreate NOTIFY viewerChanged)
    Q_PROPERTY(bool canRename READ canRename NOTIFY viewerChanged)
    Q_PROPERTY(QString organizationName READ organizationName NOTIFY viewerChanged)
    // [{id, name, active, subtitle, wideSubtitle, pinMissing, address}]
    Q_PROPERTY(QVariantList activeRows READ activeRows NOTIFY listChanged)
    Q_PROPERTY(QVariantList archivedRows READ archivedRows NOTIFY listChanged)
    Q_PROPERTY(bool empty READ empty NOTIFY listChanged)
    Q_PROPERTY(QString activeLine READ activeLine NOTIFY listChanged)
    Q_PROPERTY(QString firstBranchId READ firstBranchId NOTIFY listChanged)
    Q_PROPERTY(bool creating READ creating NOTIFY busyChanged)
    Q_PROPERTY(bool renaming READ renaming NOTIFY busyChanged)

public:
    explicit BranchesModel(QObject* parent = nullptr);

    bool canCreate() const;
    bool canRename() const;
    QString organizationName() const;
    QVariantList activeRows() const { return m_active; }
    QVariantList archivedRows() const { return m_archived; }
    // Also true before the first branch answer and while no branch query is observed.
    bool empty() const { return m_active.isEmpty() && m_archived.isEmpty(); }
    QString activeLine() const;
    QString firstBranchId() const;
    bool creating() const;
    bool renaming() const;

    // For enabling the create button; create repeats the same check before sending.
    Q_INVOKABLE bool nameReady(const QString& name) const;
    Q_INVOKABLE bool organizationNameReady(const QString& typed) const;
    Q_INVOKABLE bool create(const QString& name, const QString& zone);
    // Returns false without sending when the name is not ready or a rename is already running.
    Q_INVOKABLE bool rename(const QString& name);

signals:
    void viewerChanged();
    void listChanged();
    void busyChanged();
    void created();
    void renamed();

protected:
    void onUserChanged() override;

private:
    // Recomputes both row lists from whatever the two observers hold now.
    void rebuild();

    QueryObserver m_branches;
    // Observed only for viewers allowed to see all employees; it supplies the per-branch counts.
    QueryObserver m_employees;
    MutationRunner* m_creator;
    // Kept separate from m_creator so creating and renaming have their own busy state and texts.
    MutationRunner* m_renamer;
    QVariantList m_active;
    QVariantList m_archived;
};

} // namespace lumora::organization
