#pragma once

#include "ui/shell/screen_model.h"

#include "core/query_observer.h"

#include <QVariantList>

namespace lumora::console {

// How much one organization stores in files, counted only when the
// operator asks (the count walks every file).
class OrganizationStorageModel : public lumora::shell::ScreenModel
{
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(QString orgId READ orgId WRITE setOrgId NOTIFY changed)
    Q_PROPERTY(bool counted READ counted NOTIFY changed)
    Q_PROPERTY(bool counting READ counting NOTIFY changed)
    Q_PROPERTY(bool countFailed READ countFailed NOTIFY changed)
    Q_PROPERTY(QString countError READ countError NOTIFY changed)
    Q_PROPERTY(QString totalText READ totalText NOTIFY changed)
    Q_PROPERTY(QString filesText READ filesText NOTIFY changed)
    Q_PROPERTY(bool truncated READ truncated NOTIFY changed)
    // [{key, label, filesText, sizeText, percent, tone}]
    Q_PROPERTY(QVariantList categories READ categories NOTIFY changed)

public:
    explicit OrganizationStorageModel(QObject* parent = nullptr);

    QString orgId() const { return m_orgId; }
    void setOrgId(const QString& id);
    bool counted() const { return m_storage.hasData(); }
    bool counting() const { return m_storage.fetching(); }
    bool countFailed() const { return m_storage.failed() && !m_storage.fetching(); }
    QString countError() const;
    QString totalText() const;
    QString filesText() const;
    bool truncated() const;
    QVariantList categories() const;

    // "Hitung penyimpanan", "Hitung ulang" and "Coba lagi".
    Q_INVOKABLE void count();

signals:
    void changed();

protected:
    void onUserChanged() override;

private:
    QString m_orgId;
    bool m_asked = false;
    QueryObserver m_storage;
};

} // namespace lumora::console
