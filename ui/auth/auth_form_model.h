#pragma once

#include "core/form_errors.h"
#include "core/session.h"

#include <QObject>
#include <QPointer>
#include <QVariantMap>
#include <QtQml/qqmlregistration.h>

namespace lumora::auth {

// What every auth screen model shares: the session it works on, one
// submission at a time, the messages under the fields, and the two ways a
// flow ends (an error toast, or an address to go to).
class AuthFormModel : public QObject
{
    Q_OBJECT
    QML_ANONYMOUS
    Q_PROPERTY(bool busy READ busy NOTIFY busyChanged)
    Q_PROPERTY(bool apiConfigured READ apiConfigured NOTIFY sessionChanged)
    Q_PROPERTY(QString notConnectedCaption READ notConnectedCaption CONSTANT)
    // field name -> message shown under that field (absent: the field passes)
    Q_PROPERTY(QVariantMap errors READ errors NOTIFY errorsChanged)

public:
    // Works on the session of the running ClientCore unless setSession is
    // called (tests hand in their own).
    explicit AuthFormModel(QObject* parent = nullptr);

    Session* session() const { return m_session; }
    void setSession(Session* session);

    bool busy() const { return m_busy; }
    bool apiConfigured() const;
    QString notConnectedCaption() const;
    QVariantMap errors() const { return m_errors.map(); }
    QString errorFor(const QString& field) const { return m_errors.text(field); }

signals:
    void busyChanged();
    void sessionChanged();
    void errorsChanged();
    void errorToast(const QString& text);
    void navigateRequested(const QString& address);

protected:
    // The message for one field, or empty when its value passes.
    virtual QString checkField(const QString& field) const = 0;
    virtual QStringList fields() const = 0;

    // Checks every field and shows the messages; true when all pass. After
    // the first submission a field is checked again whenever it changes.
    bool validateAll();
    void fieldChanged(const QString& field);

    // Sends one operation through send (a Session call) unless one is
    // running. Returns whether something was sent; the outcome arrives in
    // onSucceeded / onFailed.
    bool startOperation(Session::Operation operation, const std::function<bool(Session&)>& send);
    // Ends the running operation; the latch opens for the next press.
    void settle();
    // The two ways a flow ends. The signals report them; they also reach
    // the toast and, for a model a QML screen made, the router
    // (ui/shell/outcome.h).
    void land(const QString& address);
    void reportError(const QString& text);

    virtual void onSucceeded(const QString& text) = 0;
    virtual void onFailed(const QString& text);

private:
    void setBusy(bool busy);
    void setFieldError(const QString& field, const QString& text);

    QPointer<Session> m_session;
    FormErrors m_errors;
    bool m_busy = false;
    bool m_submitted = false;
    Session::Operation m_operation = Session::Operation::SignIn;
};

} // namespace lumora::auth
