#pragma once

#include "ui/shell/screen_model.h"

#include <QtQml/qqmlregistration.h>
#include <QVariantList>

namespace lumora {
class MutationRunner;
class QueryObserver;
}

namespace lumora::account {

// "/asisten-ai": the endpoint's address, the active tokens, creating one
// (its full text kept only in this model, so it is gone once the screen is
// left) and revoking.
class AssistantModel : public lumora::shell::ScreenModel
{
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(QString address READ address CONSTANT)
    Q_PROPERTY(QString shownAddress READ shownAddress CONSTANT)
    Q_PROPERTY(QVariantList tokens READ tokens NOTIFY tokensChanged)
    Q_PROPERTY(int activeCount READ activeCount NOTIFY tokensChanged)
    Q_PROPERTY(QString countText READ countText NOTIFY tokensChanged)
    Q_PROPERTY(bool atLimit READ atLimit NOTIFY tokensChanged)
    Q_PROPERTY(bool creating READ creating NOTIFY busyChanged)
    Q_PROPERTY(bool revoking READ revoking NOTIFY busyChanged)
    // The token just created; empty once another is asked for.
    Q_PROPERTY(QString createdToken READ createdToken NOTIFY createdTokenChanged)

public:
    explicit AssistantModel(QObject* parent = nullptr);

    QString address() const;
    QString shownAddress() const;
    QVariantList tokens() const { return m_tokens; }
    int activeCount() const { return int(m_tokens.size()); }
    QString countText() const;
    bool atLimit() const;
    bool creating() const;
    bool revoking() const;
    QString createdToken() const { return m_createdToken; }

    Q_INVOKABLE bool canCreate(const QString& typed) const;
    Q_INVOKABLE bool create(const QString& typed);
    Q_INVOKABLE bool revoke(const QString& id);
    Q_INVOKABLE void copyAddress();
    Q_INVOKABLE void copyToken();

signals:
    void tokensChanged();
    void busyChanged();
    void createdTokenChanged();
    void created();
    void revoked();

private:
    void onUserChanged() override;
    void readTokens();
    void copy(const QString& text, const QString& done);

    QueryObserver* m_list;
    MutationRunner* m_create;
    MutationRunner* m_revoke;
    QVariantList m_tokens;
    QString m_createdToken;
};

} // namespace lumora::account
