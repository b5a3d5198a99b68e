/*
 * Maps stored plan, segment and subscription codes to display text by direct comparison. Each
 * function's last return is its fallback, so an empty or unrecognised code reads as "Free",
 * "Pelanggan" or "Uji coba".
 */
#include "features/console/organization_labels.h"

namespace lumora::console {

QString planLabel(const QString& plan)
{
    if (plan == u"starter")
        return QStringLiteral("Starter");
    if (plan == u"business")
        return QStringLiteral("Business");
    return QStringLiteral("Free");
}

QString segmentLabel(const QString& segment)
{
    if (segment == u"tester")
        return QStringLiteral("Tester");
    if (segment == u"internal")
        return QStringLiteral("Internal");
    return QStringLiteral("Pelanggan");
}

QString subscriptionLabel(const QString& subscription)
{
    if (subscription == u"active")
        return QStringLiteral("Aktif");
    if (subscription == u"past_due")
        return QStringLiteral("Tunggakan");
    if (subscription == u"cancelled")
        return QStringLiteral("Dibatalkan");
    return QStringLiteral("Uji coba");
}

} // namespace lumora::console
