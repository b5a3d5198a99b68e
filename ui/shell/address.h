#pragma once

#include <QString>
#include <QVariantMap>

namespace lumora::shell {

// An address in its web form: "/kasbon/12?from=team". Search values are
// plain texts here; each route decides which ones it keeps.
struct Address
{
    QString path;
    QVariantMap search;

    bool operator==(const Address&) const = default;
};

// Splits an address into its path (decoded, trailing "/" removed, "" → "/")
// and its search values; a fragment is dropped.
Address parseAddress(const QString& address);

// The path followed by "?" and the encoded search values, in key order;
// values that are empty or invalid are left out.
QString formatAddress(const QString& path, const QVariantMap& search = {});
inline QString formatAddress(const Address& address)
{
    return formatAddress(address.path, address.search);
}

// "?a=1&b=2", or "" without values.
QString searchText(const QVariantMap& search);

// The path part of an address: before any "?" or "#".
QString pathPart(const QString& address);

// A path equals prefix or continues it with "/".
bool pathIsUnder(const QString& path, const QString& prefix);

} // namespace lumora::shell
