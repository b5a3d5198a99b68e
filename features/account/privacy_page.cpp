/*
 * Backs the privacy screen as a QML object. The page writes from and signedIn, and a real change
 * to either emits changed, so backAddress is read again through privacyBackAddress. The other
 * properties are rebuilt on every read: the shared privacy sections as title/text maps, a version
 * line fixed at build time, and two web addresses joined onto the API client's base URL.
 */
#include "features/account/privacy_page.h"

#include "core/api_client.h"
#include "core/client_core.h"
#include "features/account/account_rules.h"

#ifndef LUMORA_ACCOUNT_VERSION
// A build without this define still compiles and shows version "0".
#define LUMORA_ACCOUNT_VERSION "0"
#endif

namespace lumora::account {

PrivacyPage::PrivacyPage(QObject* parent) : QObject(parent) {}

void PrivacyPage::setFrom(const QString& from)
{
    if (from == m_from)
        return;
    m_from = from;
    emit changed();
}

void PrivacyPage::setSignedIn(bool signedIn)
{
    if (signedIn == m_signedIn)
        return;
    m_signedIn = signedIn;
    emit changed();
}

QString PrivacyPage::backAddress() const
{
    return privacyBackAddress(m_from, m_signedIn);
}

QVariantList PrivacyPage::sections() const
{
    QVariantList out;
    for (const PrivacySection& s : privacySections())
        out.append(QVariantMap{{QStringLiteral("title"), s.title}, {QStringLiteral("text"), s.text}});
    return out;
}

QString PrivacyPage::versionLine() const
{
    return QStringLiteral("Berlaku untuk Lumora " LUMORA_ACCOUNT_VERSION ".");
}

QString PrivacyPage::baseUrl() const
{
    // With no core or no API client the base URL is empty, and webAddress receives that empty
    // base.
    const ClientCore* core = ClientCore::instance();
    return core && core->api() ? core->api()->baseUrl() : QString();
}

QString PrivacyPage::webPrivacy() const
{
    return webAddress(baseUrl(), QStringLiteral("/privacy"));
}

QString PrivacyPage::webDeletion() const
{
    return webAddress(baseUrl(), QStringLiteral("/hapus-akun"));
}

} // namespace lumora::account
