#include "features/console/user_labels.h"

namespace lumora::console {

QString roleLabel(const QString& slug)
{
    if (slug.trimmed().isEmpty())
        return QStringLiteral("—");
    if (slug == u"admin")
        return QStringLiteral("Owner");
    if (slug == u"supervisor")
        return QStringLiteral("Supervisor");
    if (slug == u"cashier")
        return QStringLiteral("Kasir");
    if (slug == u"mechanic")
        return QStringLiteral("Mekanik");
    QString text = slug.trimmed();
    text.replace(u'_', u' ').replace(u'-', u' ');
    return text.left(1).toUpper() + text.mid(1);
}

} // namespace lumora::console
