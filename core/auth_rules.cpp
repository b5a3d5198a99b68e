/*
 * Maps form input and service error codes to the text the auth screens show. Validators return an
 * empty string when the value passes. Each error-text helper tests rate limiting first, then
 * specific codes, and falls back to one generic sentence per form.
 */
#include "core/auth_rules.h"

#include <QRegularExpression>

namespace lumora::auth {

QString validateEmail(const QString& email)
{
    const QString trimmed = email.trimmed();
    if (trimmed.isEmpty())
        return QStringLiteral("Email wajib diisi.");
    // One "@", a non-empty local part, a dotted domain, no blanks.
    static const QRegularExpression pattern(QStringLiteral("^[^\\s@]+@[^\\s@.]+(\\.[^\\s@.]+)+$"));
    if (!pattern.match(trimmed).hasMatch())
        return QStringLiteral("Format email tidak valid.");
    return {};
}

QString validatePassword(const QString& password)
{
    // The length counts UTF-16 units and is not trimmed, so eight blanks pass.
    if (password.size() < 8)
        return QStringLiteral("Kata sandi minimal 8 karakter.");
    return {};
}

QString validatePersonName(const QString& name)
{
    // The name is trimmed first, so " A " has one character and fails.
    if (name.trimmed().size() < 2)
        return QStringLiteral("Nama minimal 2 huruf.");
    return {};
}

QString validateOrganizationName(const QString& name)
{
    if (name.trimmed().size() < 2)
        return QStringLiteral("Nama usaha minimal 2 huruf.");
    return {};
}

bool isRateLimited(const ApiError& error)
{
    // Codes are compared upper-cased, so "rate_limited" matches too; status 429 matches whatever
    // the code is.
    const QString code = error.code.toUpper();
    return error.status == 429 || code == QLatin1String("RATE_LIMITED")
           || code == QLatin1String("TOO_MANY_REQUESTS");
}

namespace {

const QString RateText = QStringLiteral("Terlalu banyak percobaan. Tunggu sebentar, lalu coba lagi.");

bool isConnectionCode(const QString& code)
{
    // Callers compare these codes already upper-cased, and a match shows the connection text
    // instead of a credential or registration message.
    return code == QLatin1String("BAD_REQUEST") || code == QLatin1String("INVALID_ORIGIN");
}

} // namespace

QString networkErrorText()
{
    return QStringLiteral("Tidak bisa terhubung ke server. Coba lagi.");
}

QString loginErrorText(const ApiError& error)
{
    if (isRateLimited(error))
        return RateText;
    if (isConnectionCode(error.code.toUpper()))
        return networkErrorText();
    // Every other failure, whatever its code or status, shows as a wrong email or password.
    return QStringLiteral("Email atau kata sandi salah.");
}

QString registerErrorText(const ApiError& error)
{
    if (isRateLimited(error))
        return RateText;
    const QString code = error.code.toUpper();
    if (code == QLatin1String("USER_ALREADY_EXISTS") || code == QLatin1String("USER_ALREADY_EXISTS_USE_ANOTHER_EMAIL"))
        return QStringLiteral("Email ini sudah terdaftar. Masuk, atau pakai email lain.");
    if (code == QLatin1String("INVALID_EMAIL"))
        return QStringLiteral("Format email tidak valid.");
    if (code == QLatin1String("PASSWORD_TOO_SHORT"))
        return QStringLiteral("Kata sandi minimal 8 karakter.");
    if (isConnectionCode(code))
        return networkErrorText();
    return QStringLiteral("Tidak bisa mendaftar. Coba lagi.");
}

QString resetErrorText(const ApiError& error)
{
    if (isRateLimited(error))
        return RateText;
    // Apart from rate limiting, every reset failure shows the connection text.
    return networkErrorText();
}

QString notConnectedCaption()
{
    return QStringLiteral("Aplikasi rilis belum terhubung ke server. Isi alamat layanan di pengaturan "
                          "build LUMORA_API_BASE_URL, atau jalankan dengan --api-url atau variabel LUMORA_API_URL.");
}

QString resetSentText()
{
    return QStringLiteral("Jika email terdaftar, tautan sudah dikirim.");
}

QString createOrganizationFailedText()
{
    return QStringLiteral("Gagal membuat usaha.");
}

QList<TimeZoneChoice> organizationTimeZones()
{
    // Each label is paired with an IANA zone name; the default zone is listed first.
    return {{QStringLiteral("WIB — Jakarta"), QStringLiteral("Asia/Jakarta")},
            {QStringLiteral("WITA — Makassar"), QStringLiteral("Asia/Makassar")},
            {QStringLiteral("WIT — Jayapura"), QStringLiteral("Asia/Jayapura")}};
}

QString defaultOrganizationTimeZone()
{
    return QStringLiteral("Asia/Jakarta");
}

} // namespace lumora::auth
