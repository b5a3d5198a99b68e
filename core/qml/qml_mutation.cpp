/*
 * Makes each QML Mutation use the running ClientCore's query cache when one exists.
 */
#include "core/qml/qml_mutation.h"

#include "core/client_core.h"

namespace lumora::qml {

QmlMutation::QmlMutation(QObject* parent) : MutationRunner(parent)
{
    if (ClientCore* core = ClientCore::instance())
        setCache(core->cache());
}

} // namespace lumora::qml
