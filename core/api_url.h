#pragma once

#include <QList>
#include <QPair>
#include <QRegularExpression>
#include <QString>
#include <QUrl>
#include <QVariant>

namespace lumora {

// Query parameters in the order the caller gives them. A default-constructed
// QVariant means "missing"; QVariant::fromValue(nullptr) means null.
using QueryParams = QList<QPair<QString, QVariant>>;

QueryParams toQueryParams(const QVariantMap& map);

// Removes a trailing "/" (and surrounding blanks) from the base URL setting.
QString normalizeBaseUrl(const QString& baseUrl);

// The base URL followed by the path (a leading "/" added when missing), or the
// path alone when the base URL is empty.
QString apiUrl(const QString& baseUrl, const QString& path);

// One path segment of an API path: every character outside the unreserved
// set percent-encoded, so a value from an address ("12/../x", "a?b") stays
// one segment of the path it is put into.
QString pathSegment(const QString& value);

// "?a=1&b=x+y", or "" when every value is missing, null or empty.
QString buildQuery(const QueryParams& params);
// Keeps null values as the text "null"; drops only missing and empty ones.
QString buildQueryKeepingNull(const QueryParams& params);

// The double-quoted filename of a content-disposition header when it matches
// the caller's pattern (whole match), otherwise the fallback.
QString pickFileName(const QString& contentDisposition, const QString& fallback,
                     const QRegularExpression& pattern);

bool isLoopbackHost(const QString& host);

// Whether the bearer token may be sent to this base URL: https anywhere, plain
// http only to a loopback host. An empty base URL is allowed (not configured).
struct BaseUrlCheck
{
    bool ok = false;
    QString normalized;
    QString problem; // a sentence for the operator when !ok
};
BaseUrlCheck checkBaseUrl(const QString& baseUrl);

} // namespace lumora
