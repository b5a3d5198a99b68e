/*
 * Base for screen models: it binds to a ClientCore, calls onUserChanged whenever the session's
 * user changes or the core is swapped, and turns one observed query plus a data-fault flag into
 * the load state the screen draws. loadChanged fires when the load query changes, when it is
 * replaced, and when the fault flag flips.
 */
#include "ui/shell/screen_model.h"

#include "core/client_core.h"
#include "core/query_observer.h"
#include "core/session.h"
#include "ui/shell/outcome.h"

namespace lumora::shell {

ScreenModel::ScreenModel(QObject* parent) : QObject(parent)
{
    // The subclass is not built yet: it takes the running core in its own
    // constructor (onUserChanged is virtual).
}

// The old session's connections to this model are removed first. onUserChanged runs even when the
// new core is null, so a subclass can clear what depended on the old user.
void ScreenModel::setCore(ClientCore* core)
{
    if (core == m_core)
        return;
    if (m_core)
        disconnect(m_core->session(), nullptr, this, nullptr);
    m_core = core;
    if (m_core)
        connect(m_core->session(), &Session::meChanged, this, [this] { onUserChanged(); });
    onUserChanged();
}

QueryCache* ScreenModel::cache() const
{
    return m_core ? m_core->cache() : nullptr;
}

CurrentUser ScreenModel::user() const
{
    return m_core ? m_core->session()->currentUser() : CurrentUser();
}

QString ScreenModel::organizationZone() const
{
    return m_core ? m_core->session()->organizationTimeZone() : QString();
}

void ScreenModel::observe(QueryObserver& observer, const QuerySpec& querySpec) const
{
    // Key and request change together: an observer left enabled would fetch
    // the new key with the old request in between, and cache that answer
    // under the new key.
    observer.setEnabled(false);
    observer.setCache(cache());
    observer.setKey(querySpec.key);
    observer.setFetch(querySpec.fetch);
    observer.setEnabled(!querySpec.key.isEmpty());
    observer.start();
}

// The previous load query is disconnected so its later changes no longer emit loadChanged.
void ScreenModel::setLoadQuery(QueryObserver* observer, const QString& failureText,
                               const QString& notFoundText)
{
    if (m_loadQuery)
        disconnect(m_loadQuery, nullptr, this, nullptr);
    m_loadQuery = observer;
    m_failureText = failureText;
    m_notFoundText = notFoundText;
    if (m_loadQuery)
        connect(m_loadQuery, &QueryObserver::changed, this, &ScreenModel::loadChanged);
    emit loadChanged();
}

void ScreenModel::setDataFault(bool fault)
{
    if (fault == m_dataFault)
        return;
    m_dataFault = fault;
    emit loadChanged();
}

bool ScreenModel::hasData() const
{
    return m_loadQuery && m_loadQuery->hasData();
}

// Data that is already shown hides a failed refetch, but a data fault fails the screen even when
// data is present.
bool ScreenModel::failed() const
{
    return m_dataFault || (m_loadQuery && m_loadQuery->failed() && !m_loadQuery->hasData());
}

// With no load query and no fault, hasData and failed are both false, so loading reports true.
bool ScreenModel::loading() const
{
    return !hasData() && !failed();
}

bool ScreenModel::notFound() const
{
    // failed() without a data fault holds only when a load query is set, so m_loadQuery is
    // non-null when the status is read.
    return failed() && !m_dataFault && !m_notFoundText.isEmpty()
           && m_loadQuery->error().value(QStringLiteral("status")).toInt() == 404;
}

QString ScreenModel::errorText() const
{
    if (!failed())
        return {};
    // A data fault falls through to the failure text, because notFound excludes it.
    return notFound() ? m_notFoundText : m_failureText;
}

void ScreenModel::retry()
{
    if (m_loadQuery)
        m_loadQuery->refetch();
}

// The toast always comes first. A non-empty leaveFor is then handed to replaceScreen together with
// this model.
void ScreenModel::changeSucceeded(const QString& text, const QString& leaveFor) const
{
    showSuccess(text);
    if (!leaveFor.isEmpty())
        replaceScreen(this, leaveFor);
}

void ScreenModel::changeFailed(const QString& text) const
{
    showFailure(text);
}

} // namespace lumora::shell
