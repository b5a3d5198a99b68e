/*
 * Declares AuthRules, a QML singleton whose invokables validate auth form fields and whose
 * CONSTANT properties carry fixed texts, the time-zone choices and the default zone. Being
 * CONSTANT, those properties have no change signal.
 */
#pragma once

#include <QObject>
#include <QVariant>
#include <QtQml/qqmlregistration.h>

namespace lumora::qml {

// Field checks and fixed texts of the auth forms (AuthRules.validateEmail(...)).
class AuthRulesObject : public QObject
{
    Q_OBJECT
    QML_NAMED_ELEMENT(AuthRules)
    QML_SINGLETON
    Q_PROPERTY(QString networkErrorText READ networkErrorText CONSTANT)
    Q_PROPERTY(QString notConnectedCaption READ notConnectedCaption CONSTANT)
    Q_PROPERTY(QString resetSentText READ resetSentText CONSTANT)
    Q_PROPERTY(QVariantList timeZones READ timeZones CONSTANT)
    Q_PROPERTY(QString defaultTimeZone READ defaultTimeZone CONSTANT)

public:
    using QObject::QObject;

    Q_INVOKABLE QString validateEmail(const QString& email) const;
    Q_INVOKABLE QString validatePassword(const QString& password) const;
    Q_INVOKABLE QString validatePersonName(const QString& name) const;
    Q_INVOKABLE QString validateOrganizationName(const QString& name) const;

    // These getters back CONSTANT properties, so each must return the same value on every call.
    QString networkErrorText() const;
    QString notConnectedCaption() const;
    QString resetSentText() const;
    QVariantList timeZones() const; // [{label, zone}]
    QString defaultTimeZone() const;
};

} // namespace lumora::qml
