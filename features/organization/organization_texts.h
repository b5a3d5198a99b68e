#pragma once

#include <QObject>
#include <QVariantList>
#include <QtQml/qqmlregistration.h>

namespace lumora::organization {

// The feature's texts and small lookups that several QML files show:
// OrgTexts.dayLabel(1) is "Sen".
class OrgTexts : public QObject
{
    Q_OBJECT
    QML_ELEMENT
    QML_SINGLETON

public:
    explicit OrgTexts(QObject* parent = nullptr);

    Q_INVOKABLE QString dayLabel(int day) const;
    // [{value, label}] of the statuses a window gives.
    Q_INVOKABLE QVariantList windowStatusOptions() const;
    // [{value, label}]: "Gaji harian", "Persentase", "Campuran".
    Q_INVOKABLE QVariantList compensationTypes() const;
    // ["employee-avatar", id, version] and its path, for the photo query.
    Q_INVOKABLE QStringList avatarKey(const QString& employeeId, const QString& version) const;
    Q_INVOKABLE QString avatarPath(const QString& employeeId) const;
    Q_INVOKABLE QString pinWarning() const;
};

} // namespace lumora::organization
