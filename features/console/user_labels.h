#pragma once

#include <QDateTime>
#include <QString>

// How an account reads wherever the console names it: its kind, its role in
// the organization, whether it may sign in, and the devices it signed in on.
namespace lumora::console {

QString kindLabel(const QString& kind); // "Pengelola layanan", "Anggota usaha", "Tanpa usaha"
// Operators in the info colour, accounts without organization as a warning.
QString kindTone(const QString& kind);

// "Owner", "Supervisor", "Kasir", "Mekanik"; another slug with its
// separators as blanks and a capital first letter; none is "—".
QString roleLabel(const QString& slug);

// Anything but "disabled" may sign in.
bool loginActive(const QString& membershipStatus);
QString loginLabel(const QString& membershipStatus); // "Masuk aktif", "Masuk dimatikan"

// "Karyawan aktif", "Karyawan nonaktif", else "Bukan karyawan".
QString employeeStatusLabel(const QString& status);

// Within five minutes of now, either way: shown as "Sedang aktif".
bool isOnline(const QString& lastSeenAt, const QDateTime& now);
// "Sedang aktif", else the relative time ("belum pernah" without one).
QString lastSeenText(const QString& lastSeenAt, const QDateTime& now);

// "Chrome · Windows", "Aplikasi Lumora · Android", "Safari", …, or
// "Perangkat tidak dikenal".
QString deviceLabel(const QString& userAgent);
// "phone" (Android, iPhone, iPad), "computer" (another agent the label
// knows) or "device" (none, or one it cannot read).
QString deviceKind(const QString& userAgent);

} // namespace lumora::console
