/*
 * Removes a boot-token fragment from the start address and stores its token, but only when the
 * base URL is a loopback host.
 */
#include "core/boot_token.h"

#include "core/api_url.h"
#include "core/token_store.h"

#include <QRegularExpression>
#include <QStringDecoder>

namespace lumora {

BootLink parseBootLink(const QUrl& address)
{
    BootLink link;
    link.address = address;
    const QString fragment = address.fragment(QUrl::FullyEncoded);
    if (!address.hasFragment() || !fragment.startsWith(QLatin1String("lmboot=")))
        return link;
    link.found = true;
    link.address.setFragment(QString());
    // Skips the seven characters of "lmboot=" and cuts the text at the first "&", so
    // "#lmboot=ab%20c&x=1" gives "ab c".
    QString raw = fragment.mid(7);
    const qsizetype amp = raw.indexOf(QLatin1Char('&'));
    if (amp >= 0)
        raw.truncate(amp);
    // Undecodable text (a stray "%", broken UTF-8) is kept as it came.
    static const QRegularExpression strayPercent(QStringLiteral("%(?![0-9A-Fa-f]{2})"));
    link.token = raw;
    // Decoding runs only when every "%" starts a two-hex-digit escape, and its result is kept only
    // if the bytes are valid UTF-8.
    if (!raw.contains(strayPercent)) {
        QStringDecoder utf8(QStringDecoder::Utf8);
        const QString decoded = utf8(QByteArray::fromPercentEncoding(raw.toUtf8()));
        if (!utf8.hasError())
            link.token = decoded;
    }
    return link;
}

QUrl applyBootLink(const QUrl& address, const QString& baseUrl, TokenStore& store)
{
    const BootLink link = parseBootLink(address);
    if (!link.found)
        return address;
    if (!link.token.isEmpty()) {
        const QUrl base(normalizeBaseUrl(baseUrl));
        if (base.isValid() && isLoopbackHost(base.host()))
            store.setToken(link.token);
    }
    // The fragment is removed whether or not the token was stored.
    return link.address;
}

} // namespace lumora
