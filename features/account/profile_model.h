#pragma once

#include "ui/shell/screen_model.h"

#include <QtQml/qqmlregistration.h>
#include <QUrl>

namespace lumora {
class MutationRunner;
class QueryObserver;
}

namespace lumora::account {

// "/profile": the person's name, photo, employee card and, for owners, the
// removal of his own login.
class ProfileModel : public lumora::shell::ScreenModel
{
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(QString displayName READ displayName NOTIFY profileChanged)
    // The name as a heading: the application's name while none is set.
    Q_PROPERTY(QString heading READ heading NOTIFY profileChanged)
    Q_PROPERTY(QString email READ email NOTIFY profileChanged)
    Q_PROPERTY(QString roleLine READ roleLine NOTIFY profileChanged)
    Q_PROPERTY(bool owner READ owner NOTIFY profileChanged)
    // Initials on the solid colour for those who run the organization.
    Q_PROPERTY(bool avatarFilled READ avatarFilled NOTIFY profileChanged)
    Q_PROPERTY(bool hasEmployee READ hasEmployee NOTIFY profileChanged)
    Q_PROPERTY(QString employeeLine READ employeeLine NOTIFY profileChanged)
    Q_PROPERTY(bool employeeActive READ employeeActive NOTIFY profileChanged)
    // Where the employee card leads ("" when the user may not open it).
    Q_PROPERTY(QString employeeAddress READ employeeAddress NOTIFY profileChanged)
    Q_PROPERTY(bool savingName READ savingName NOTIFY busyChanged)
    Q_PROPERTY(bool uploading READ uploading NOTIFY busyChanged)
    Q_PROPERTY(bool deleting READ deleting NOTIFY busyChanged)

public:
    explicit ProfileModel(QObject* parent = nullptr);

    QString displayName() const;
    QString heading() const;
    QString email() const;
    QString roleLine() const;
    bool owner() const;
    bool avatarFilled() const;
    bool hasEmployee() const;
    QString employeeLine() const;
    bool employeeActive() const;
    QString employeeAddress() const;
    bool savingName() const;
    bool uploading() const { return m_uploading; }
    bool deleting() const;

    Q_INVOKABLE bool saveName(const QString& typed);
    // A photo from the camera (already a small JPEG) or a picked file.
    Q_INVOKABLE bool savePhoto(const QByteArray& jpeg);
    Q_INVOKABLE bool savePhotoFile(const QUrl& file);
    Q_INVOKABLE bool deleteConfirmed(const QString& typed) const;
    Q_INVOKABLE bool deleteAccount(const QString& typed);

signals:
    void profileChanged();
    void busyChanged();
    void nameSaved();
    void deleteFailed();

private:
    void onUserChanged() override;
    void reloadUser();
    QString branchName() const;

    QueryObserver* m_organization;
    MutationRunner* m_name;
    MutationRunner* m_delete;
    bool m_uploading = false;
};

} // namespace lumora::account
