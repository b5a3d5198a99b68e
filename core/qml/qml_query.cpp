#include "core/qml/qml_query.h"

#include "core/client_core.h"
#include "core/qml/core_singletons.h"

namespace lumora::qml {

QmlQuery::QmlQuery(QObject* parent) : QueryObserver(parent) {}

void QmlQuery::componentComplete()
{
    if (ClientCore* core = ClientCore::instance()) {
        // Loading the Session singleton also hooks window focus to the cache.
        SessionSingleton::create(nullptr, nullptr);
        setCache(core->cache());
    }
    start();
}

} // namespace lumora::qml
