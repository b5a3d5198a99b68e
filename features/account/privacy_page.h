#pragma once

#include <QObject>
#include <QVariantList>
#include <QtQml/qqmlregistration.h>

namespace lumora::account {

// What "/privacy" shows: the sections, the version line, the public web
// addresses of the page and of account removal, and where "back" leads.
class PrivacyPage : public QObject
{
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(QString from READ from WRITE setFrom NOTIFY changed)
    Q_PROPERTY(bool signedIn READ signedIn WRITE setSignedIn NOTIFY changed)
    Q_PROPERTY(QString backAddress READ backAddress NOTIFY changed)
    Q_PROPERTY(QVariantList sections READ sections CONSTANT)
    Q_PROPERTY(QString versionLine READ versionLine CONSTANT)
    Q_PROPERTY(QString webPrivacy READ webPrivacy CONSTANT)
    Q_PROPERTY(QString webDeletion READ webDeletion CONSTANT)

public:
    explicit PrivacyPage(QObject* parent = nullptr);

    QString from() const { return m_from; }
    void setFrom(const QString& from);
    bool signedIn() const { return m_signedIn; }
    void setSignedIn(bool signedIn);
    QString backAddress() const;
    QVariantList sections() const;
    QString versionLine() const;
    QString webPrivacy() const;
    QString webDeletion() const;

signals:
    void changed();

private:
    QString baseUrl() const;

    QString m_from;
    bool m_signedIn = false;
};

} // namespace lumora::account
