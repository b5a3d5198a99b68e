/*
 * Constructing one asks the feature registry to attach the shell companions to it, but only when a
 * client core exists.
 */
#include "ui/shell/shell_companions.h"

#include "core/client_core.h"
#include "ui/shell/feature_registry.h"

namespace lumora::shell {

ShellCompanions::ShellCompanions(QObject* parent) : QObject(parent)
{
    if (ClientCore* core = ClientCore::instance())
        FeatureRegistry::instance().makeShellCompanions(core, this);
}

} // namespace lumora::shell
