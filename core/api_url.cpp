/*
 * Builds service addresses and query strings, and checks the configured base URL. normalizeBaseUrl
 * feeds both apiUrl and checkBaseUrl, so the same trimmed, slash-free form is joined to paths and
 * tested against the token rule. Both query builders share one loop that skips missing values,
 * null values unless kept, and empty values, then form-encodes each name and value.
 */
#include "core/api_url.h"

#include <QHostAddress>
#include <QJsonValue>
#include <QMetaType>

namespace lumora {

QueryParams toQueryParams(const QVariantMap& map)
{
    QueryParams params;
    // QVariantMap iterates in key order, so the params come out sorted by name, not in insertion
    // order.
    for (auto it = map.cbegin(); it != map.cend(); ++it)
        params.append({it.key(), it.value()});
    return params;
}

QString normalizeBaseUrl(const QString& baseUrl)
{
    QString url = baseUrl.trimmed();
    while (url.endsWith(QLatin1Char('/')))
        url.chop(1);
    return url;
}

QString pathSegment(const QString& value)
{
    // With no exclusions, only letters, digits and -._~ survive unescaped, so "a/b" becomes
    // "a%2Fb".
    return QString::fromLatin1(QUrl::toPercentEncoding(value));
}

QString apiUrl(const QString& baseUrl, const QString& path)
{
    // An empty base URL leaves the path alone, for example "api/x" becomes "/api/x".
    const QString p = path.startsWith(QLatin1Char('/')) ? path : QLatin1Char('/') + path;
    return normalizeBaseUrl(baseUrl) + p;
}

namespace {

bool isNull(const QVariant& v)
{
    // A null is either a nullptr QVariant or a wrapped QJsonValue null, the form values take when
    // they arrive from JSON.
    return v.metaType().id() == QMetaType::Nullptr
           || (v.metaType().id() == QMetaType::QJsonValue && v.toJsonValue().isNull());
}

bool isMissing(const QVariant& v)
{
    // Missing covers an invalid QVariant and a wrapped undefined QJsonValue.
    return !v.isValid()
           || (v.metaType().id() == QMetaType::QJsonValue && v.toJsonValue().isUndefined());
}

// Form encoding: letters, digits and *-._ stay; a blank becomes "+".
QString formEncode(const QString& text)
{
    static const QByteArray hex = "0123456789ABCDEF";
    QString out;
    // Escaping works on UTF-8 bytes with uppercase hex: "a b&c" becomes "a+b%26c", and a two-byte
    // character becomes two escapes.
    for (const char c : text.toUtf8()) {
        const auto u = static_cast<unsigned char>(c);
        if ((u >= 'a' && u <= 'z') || (u >= 'A' && u <= 'Z') || (u >= '0' && u <= '9') || u == '*'
            || u == '-' || u == '.' || u == '_') {
            out += QLatin1Char(c);
        } else if (u == ' ') {
            out += QLatin1Char('+');
        } else {
            out += QLatin1Char('%');
            out += QLatin1Char(hex[u >> 4]);
            out += QLatin1Char(hex[u & 0xF]);
        }
    }
    return out;
}

QString valueText(const QVariant& v)
{
    if (v.metaType().id() == QMetaType::Bool)
        return v.toBool() ? QStringLiteral("true") : QStringLiteral("false");
    if (v.metaType().id() == QMetaType::Double || v.metaType().id() == QMetaType::Float) {
        const double d = v.toDouble();
        // Whole numbers print without a fraction, so 3.0 gives "3". Any other value uses 17
        // significant digits, so 0.1 gives "0.10000000000000001".
        if (d == static_cast<double>(static_cast<qint64>(d)))
            return QString::number(static_cast<qint64>(d));
        return QString::number(d, 'g', 17);
    }
    if (v.metaType().id() == QMetaType::QJsonValue) {
        const QJsonValue j = v.toJsonValue();
        // JSON booleans and numbers follow the plain rules above. Strings use their text, while
        // arrays and objects give empty text and build drops them.
        if (j.isBool() || j.isDouble())
            return valueText(j.toVariant());
        return j.toString();
    }
    return v.toString();
}

QString build(const QueryParams& params, bool keepNull)
{
    QStringList pairs;
    // Pairs keep the caller's order, and a name may appear more than once.
    for (const auto& [name, value] : params) {
        if (isMissing(value))
            continue;
        QString text;
        if (isNull(value)) {
            if (!keepNull)
                continue;
            text = QStringLiteral("null");
        } else {
            text = valueText(value);
            // Empty text is dropped in both modes, so "" never becomes "name=".
            if (text.isEmpty())
                continue;
        }
        pairs << formEncode(name) + QLatin1Char('=') + formEncode(text);
    }
    // When no pair is kept, the result is an empty string rather than a lone "?".
    return pairs.isEmpty() ? QString() : QLatin1Char('?') + pairs.join(QLatin1Char('&'));
}

} // namespace

QString buildQuery(const QueryParams& params)
{
    return build(params, false);
}

QString buildQueryKeepingNull(const QueryParams& params)
{
    return build(params, true);
}

QString pickFileName(const QString& contentDisposition, const QString& fallback,
                     const QRegularExpression& pattern)
{
    // Only a double-quoted filename= is recognised; an unquoted value or a filename*= form gives
    // the fallback.
    static const QRegularExpression quoted(QStringLiteral("filename=\"([^\"]+)\""),
                                           QRegularExpression::CaseInsensitiveOption);
    const auto match = quoted.match(contentDisposition);
    if (!match.hasMatch())
        return fallback;
    const QString name = match.captured(1);
    // The caller's pattern is re-anchored with its own options, so it must match the whole name.
    // For example, "[a-z]+\.pdf" accepts "report.pdf" but not "../report.pdf".
    const QRegularExpression anchored(QRegularExpression::anchoredPattern(pattern.pattern()),
                                      pattern.patternOptions());
    return anchored.match(name).hasMatch() ? name : fallback;
}

bool isLoopbackHost(const QString& host)
{
    QString h = host.trimmed().toLower();
    // A bracketed IPv6 host such as "[::1]" is unwrapped before it is parsed.
    if (h.startsWith(QLatin1Char('[')) && h.endsWith(QLatin1Char(']')))
        h = h.mid(1, h.size() - 2);
    if (h == QLatin1String("localhost"))
        return true;
    QHostAddress address;
    // Any name that is not an IP address, other than localhost, counts as not loopback.
    if (!address.setAddress(h))
        return false;
    return address.isLoopback();
}

BaseUrlCheck checkBaseUrl(const QString& baseUrl)
{
    BaseUrlCheck check;
    check.normalized = normalizeBaseUrl(baseUrl);
    // An unset base URL passes with no problem text.
    if (check.normalized.isEmpty()) {
        check.ok = true;
        return check;
    }
    // StrictMode rejects malformed escapes and invalid characters instead of repairing them.
    const QUrl url(check.normalized, QUrl::StrictMode);
    const QString scheme = url.scheme().toLower();
    if (!url.isValid() || url.host().isEmpty() || (scheme != QLatin1String("https") && scheme != QLatin1String("http"))) {
        check.problem = QStringLiteral("Alamat server tidak valid: %1 (contoh: https://api.contoh.id)")
                            .arg(check.normalized);
        return check;
    }
    if (url.hasQuery() || url.hasFragment() || !url.userInfo().isEmpty()) {
        check.problem = QStringLiteral("Alamat server tidak boleh memuat query, fragmen atau nama pengguna: %1")
                            .arg(check.normalized);
        return check;
    }
    // Plain http is refused for any host that is not loopback, while https passes for every host.
    if (scheme == QLatin1String("http") && !isLoopbackHost(url.host())) {
        check.problem = QStringLiteral("Alamat server %1 memakai http tanpa enkripsi; token login hanya "
                                       "dikirim lewat https, atau http ke komputer ini sendiri "
                                       "(localhost, 127.0.0.1, ::1).")
                            .arg(check.normalized);
        return check;
    }
    check.ok = true;
    return check;
}

} // namespace lumora
