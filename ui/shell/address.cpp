/*
 * Parses and builds in-app addresses made of a path and an optional query. parseAddress
 * percent-decodes the path that formatAddress encodes, so a path survives a round trip: "/a?b" is
 * written "/a%3Fb" and read back as "/a?b".
 */
#include "ui/shell/address.h"

#include <QUrl>
#include <QUrlQuery>

namespace lumora::shell {

namespace {

QString normalizePath(QString path)
{
    if (!path.startsWith(u'/'))
        path.prepend(u'/');
    // Removes every trailing slash but keeps a lone "/": "kasbon/12//" becomes "/kasbon/12", and
    // "" becomes "/".
    while (path.size() > 1 && path.endsWith(u'/'))
        path.chop(1);
    return path;
}

QString valueText(const QVariant& value)
{
    // Null and invalid values read as empty, and searchText then leaves them out.
    if (!value.isValid() || value.isNull())
        return {};
    return value.toString();
}

} // namespace

Address parseAddress(const QString& address)
{
    QString text = address.trimmed();
    // The fragment is cut before looking for "?", so a "?" inside the fragment never starts a
    // query.
    const qsizetype hash = text.indexOf(u'#');
    if (hash >= 0)
        text.truncate(hash);
    const qsizetype question = text.indexOf(u'?');
    const QString rawPath = question >= 0 ? text.left(question) : text;
    const QString rawQuery = question >= 0 ? text.mid(question + 1) : QString();

    Address result;
    result.path = normalizePath(QUrl::fromPercentEncoding(rawPath.toUtf8()));
    const QUrlQuery query(rawQuery);
    for (const auto& [key, value] : query.queryItems(QUrl::FullyDecoded)) {
        // The first occurrence wins, as a later duplicate usually comes from
        // an address that was built by appending.
        if (!key.isEmpty() && !result.search.contains(key))
            result.search.insert(key, value);
    }
    return result;
}

QString searchText(const QVariantMap& search)
{
    QStringList parts;
    for (auto it = search.cbegin(); it != search.cend(); ++it) {
        const QString value = valueText(it.value());
        if (value.isEmpty())
            continue;
        parts << QString::fromUtf8(QUrl::toPercentEncoding(it.key())) + u'='
                     + QString::fromUtf8(QUrl::toPercentEncoding(value));
    }
    return parts.isEmpty() ? QString() : u'?' + parts.join(u'&');
}

QString formatAddress(const QString& path, const QVariantMap& search)
{
    // Only the characters that would end the path are encoded, so ordinary
    // paths read the same as they were written.
    QString encoded = normalizePath(path);
    // The "%" is encoded first; done later, it would also encode the "%" of the "%3F" and "%23"
    // added here.
    encoded.replace(u'%', QStringLiteral("%25"));
    encoded.replace(u'?', QStringLiteral("%3F"));
    encoded.replace(u'#', QStringLiteral("%23"));
    return encoded + searchText(search);
}

QString pathPart(const QString& address)
{
    qsizetype end = address.size();
    // The path ends at whichever of "?" and "#" comes first.
    for (const QChar stop : {u'?', u'#'}) {
        const qsizetype at = address.indexOf(stop);
        if (at >= 0 && at < end)
            end = at;
    }
    return address.left(end);
}

bool pathIsUnder(const QString& path, const QString& prefix)
{
    if (path == prefix)
        return true;
    // The root is not treated as a prefix of other paths, or every path would be under it.
    if (prefix == u"/")
        return false;
    // "/kasbon/12" is under "/kasbon", while "/kasbonx" is not.
    return path.startsWith(prefix) && path.size() > prefix.size() && path.at(prefix.size()) == u'/';
}

} // namespace lumora::shell
