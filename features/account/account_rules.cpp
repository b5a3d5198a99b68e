/*
 * Pure helpers for the account screens: checks on ownership, the delete word and token names,
 * filtering and labelling the assistant token list, relative last-use times, service addresses
 * built from the configured base, and the fixed privacy text. The current time and zone come in as
 * arguments, so each result depends only on its inputs.
 */
#include "features/account/account_rules.h"

#include "core/permissions.h"
#include "ui/common/dates.h"

#include <QJsonObject>
#include <QTimeZone>

namespace lumora::account {

bool isOwner(const CurrentUser& user)
{
    // Platform owners are excluded even when their role slug is admin.
    return !user.isPlatformOwner() && user.roleSlug() == u"admin";
}

bool deleteConfirmed(const QString& typed)
{
    // Exact and case-sensitive with no trimming: "hapus" or " HAPUS" do not confirm.
    return typed == kDeleteWord;
}

QString tokenNameOf(const QString& typed)
{
    const QString name = typed.trimmed();
    return name.isEmpty() ? kDefaultTokenName : name;
}

bool tokenNameAccepted(const QString& typed)
{
    const QString name = tokenNameOf(typed);
    // Counts code points, not UTF-16 units, so an emoji counts once; an empty field is measured as
    // the default name.
    const auto length = name.toUcs4().size();
    // Example: " a " trims to one character and is rejected; 41 characters are rejected too.
    return length >= kMinTokenName && length <= kMaxTokenName;
}

QJsonArray activeTokens(const QJsonValue& answer)
{
    QJsonArray out;
    // A non-object answer or a missing tokens array gives an empty list.
    for (const QJsonValue& token : answer.toObject().value(QLatin1String("tokens")).toArray()) {
        const QJsonValue revoked = token.toObject().value(QLatin1String("revokedAt"));
        // An explicit null and an absent revokedAt both count as active; any other value, even an
        // empty string, counts as revoked.
        if (revoked.isNull() || revoked.isUndefined())
            out.append(token);
    }
    return out;
}

QString tokenCountText(int active)
{
    // Example: 3 active tokens give "3 dari 5".
    return QString::number(active) + QStringLiteral(" dari ") + QString::number(kTokenLimit);
}

QString relativeTime(const QString& instant, const QDateTime& now, const QString& zone)
{
    const QDateTime at = QDateTime::fromString(instant, Qt::ISODateWithMs);
    // Text that is not an ISO date, with or without milliseconds, gives an empty string.
    if (!at.isValid())
        return {};
    // Instants in the future clamp to zero and fall in the first band.
    const qint64 seconds = std::max<qint64>(0, at.secsTo(now));
    // Bands go by elapsed seconds, not calendar days. Example: 5400 seconds passes the minute
    // check and gives "1 jam lalu"; 30 hours gives "Kemarin".
    if (seconds < 60)
        return QStringLiteral("Baru saja");
    if (seconds < 60 * 60)
        return QString::number(seconds / 60) + QStringLiteral(" mnt lalu");
    if (seconds < 24 * 60 * 60)
        return QString::number(seconds / 3600) + QStringLiteral(" jam lalu");
    if (seconds < 48 * 60 * 60)
        return QStringLiteral("Kemarin");
    return dates::formatDayMonth(dates::todayInZone(zone, at));
}

QString lastUseText(const QJsonValue& lastUsedAt, const QDateTime& now, const QString& zone)
{
    // Null, missing or non-string means never used; a string that does not parse gives an empty
    // text.
    if (!lastUsedAt.isString())
        return QStringLiteral("Belum dipakai");
    return relativeTime(lastUsedAt.toString(), now, zone);
}

namespace {

bool isHttpBase(const QString& base)
{
    // Case-sensitive prefix check, so an empty or scheme-less base fails.
    return base.startsWith(u"http://") || base.startsWith(u"https://");
}

QString withoutTrailingSlash(QString base)
{
    while (base.endsWith(u'/'))
        base.chop(1);
    return base;
}

} // namespace

QString assistantAddress(const QString& baseUrl, const QString& builtInBase)
{
    const QString base = isHttpBase(baseUrl) ? baseUrl : builtInBase;
    return withoutTrailingSlash(base) + QStringLiteral("/mcp");
}

QString withoutScheme(const QString& address)
{
    const int at = address.indexOf(QStringLiteral("://"));
    // Drops everything up to and including the first "://"; without one the address comes back
    // unchanged.
    return at < 0 ? address : address.mid(at + 3);
}

QString webAddress(const QString& baseUrl, const QString& path)
{
    if (!isHttpBase(baseUrl))
        return {};
    // The path is appended unchanged, so one without a leading slash joins straight onto the host.
    return withoutTrailingSlash(baseUrl) + path;
}

QString privacyBackAddress(const QString& from, bool signedIn)
{
    // Only the exact value lainnya returns there; any other origin, empty included, goes by
    // sign-in.
    if (from == u"lainnya")
        return QStringLiteral("/lainnya");
    return signedIn ? QStringLiteral("/profile") : QStringLiteral("/login");
}

QString joinedLine(const QString& first, const QString& second)
{
    QStringList parts;
    // Parts are trimmed; blank ones are dropped, so a single part has no separator and none gives
    // an empty string.
    for (const QString& part : {first, second})
        if (!part.trimmed().isEmpty())
            parts << part.trimmed();
    return parts.join(QStringLiteral(" · "));
}

const QList<PrivacySection>& privacySections()
{
    // Built on the first call and returned by reference; a function-local static makes that first
    // initialization thread-safe.
    static const QList<PrivacySection> sections = {
        {QStringLiteral("Data yang dikumpulkan"),
         QStringLiteral("Email dan nama akun; akun di usaha; data karyawan yang diisi Owner; catatan "
                        "absensi; foto selfie absensi; foto nota pekerjaan; kasbon; transaksi toko; "
                        "angka gaji integer Rupiah; jejak audit operasi sensitif. Token sesi disimpan "
                        "di perangkat (bukan cookie sebagai sesi utama).")},
        {QStringLiteral("Lokasi"),
         QStringLiteral("GPS hanya dibaca saat tombol Masuk atau Pulang. Tidak dilacak terus-menerus, "
                        "tidak di latar belakang, dan tidak diminta saat aplikasi dibuka. Titik tanpa "
                        "akurasi ditolak. Jam perangkat tidak menandai hadir.")},
        {QStringLiteral("Kamera"),
         QStringLiteral("Kamera dipakai untuk selfie absensi dan foto nota. Absensi dan nota tidak "
                        "bisa mengambil foto dari galeri. Foto profil boleh dari kamera atau satu "
                        "foto galeri. Mikrofon tidak dipakai dan izin rekam audio tidak diminta.")},
        {QStringLiteral("Penyimpanan"),
         QStringLiteral("Data usaha disimpan di Cloudflare D1. Foto absensi dan nota disimpan di R2 "
                        "privat, dikunci per usaha. Foto tidak dipublikasikan. Antrian absensi luring "
                        "tinggal di IndexedDB perangkat sampai terkirim. Slip gaji yang diunduh di "
                        "aplikasi Android disimpan di folder Unduhan. Izin galeri hanya diminta saat "
                        "memilih foto profil, tidak saat aplikasi dibuka.")},
        {QStringLiteral("Pembagian"),
         QStringLiteral("Data tidak dijual. Hanya orang yang berwenang di usaha itu yang melihat "
                        "datanya. Pengelola layanan Lumora (bukan Owner usaha) hanya melihat "
                        "ringkasan operasi layanan, bukan data GPS, pekerjaan, kasbon, atau gaji.")},
        {QStringLiteral("Asisten AI"),
         QStringLiteral("Owner boleh menghubungkan asisten AI yang memproses data usaha: karyawan, "
                        "kasbon, gaji integer Rupiah, dan absensi tanpa foto atau koordinat GPS. Foto "
                        "di R2 dan titik GPS akurat tetap hanya di aplikasi. Token asisten AI bukan "
                        "sesi login.")},
        {QStringLiteral("Retensi"),
         QStringLiteral("Data tetap selama usaha aktif. Menonaktifkan karyawan tidak menghapus "
                        "riwayat. Cadangan Android dimatikan agar token dan antrian luring tidak ikut "
                        "pindah perangkat.")},
        {QStringLiteral("Penghapusan"),
         QStringLiteral("Dari Profil ketik HAPUS, atau buka tautan hapus akun di web. Sesi, login, dan "
                        "keanggotaan dihapus. Baris karyawan dinonaktifkan. Absensi, gaji, kasbon, dan "
                        "nota tetap milik usaha. Owner terakhir harus mengundang Owner pengganti dulu. "
                        "Owner juga bisa menghapus login karyawan dari data karyawan. Pengelola "
                        "layanan Lumora tidak memakai jalur ini.")},
        {QStringLiteral("Anak"),
         QStringLiteral("Aplikasi untuk operasional karyawan. Bukan untuk anak di bawah usia kerja.")},
        {QStringLiteral("Kontak"),
         QStringLiteral("Untuk pertanyaan privasi, hubungi Owner usaha Anda. Jangan kirim kata sandi "
                        "atau token sesi.")},
    };
    return sections;
}

} // namespace lumora::account
