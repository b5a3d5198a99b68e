/*
 * Rules for the audit screen. One table of action keys and labels serves both label lookup and the
 * action picker. auditParams turns the range, action and typed dates into query params capped at
 * 50 rows. The remaining functions format a row's time, the applied range, a snapshot's JSON, and
 * the keys that differ between before and after.
 */
#include "features/organization/audit_rules.h"

#include "ui/common/dates.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>

namespace lumora::organization {

namespace {

struct ActionLabel
{
    const char* key;
    const char* label;
};

// Table order is the picker's order after "Semua aksi". A key absent from the table is shown raw.
constexpr ActionLabel kActions[] = {
    {"role.create", "Buat peran"},
    {"employee.create", "Tambah karyawan"},
    {"role.update", "Ubah peran"},
    {"role.permissions", "Ubah izin peran"},
    {"role.delete", "Hapus peran"},
    {"employee.role", "Ubah peran karyawan"},
    {"employee.disable", "Nonaktifkan karyawan"},
    {"employee.enable", "Aktifkan karyawan"},
    {"employee.account.delete", "Hapus login karyawan"},
    {"compensation.replace", "Ganti skema gaji"},
    {"attendance.correct", "Koreksi absensi"},
    {"settings.update", "Ubah pengaturan"},
    {"job.update", "Ubah ongkos pekerjaan"},
    {"job.cancel", "Batalkan pekerjaan"},
    {"cash_advance.approve", "Setujui kasbon"},
    {"cash_advance.reject", "Tolak kasbon"},
    {"cash_advance.cancel", "Batalkan kasbon"},
    {"cash_advance.payment", "Kasbon dibayar"},
    {"attendance.generate_absents", "Tandai alpa"},
    {"payroll.transaction_bonus", "Ubah bonus transaksi"},
    {"payroll.bonus_rule", "Ubah aturan bonus kehadiran"},
    {"payroll.bonus_employee", "Ubah bonus karyawan"},
    {"payroll.bonus_override", "Ubah bonus bulan ini"},
    {"cash_advance.disburse", "Cairkan kasbon"},
    {"cash_advance.reversal", "Reversal kasbon"},
    {"payroll.calculate", "Hitung gaji"},
    {"payroll.recalculate", "Hitung ulang gaji"},
    {"payroll.lock", "Kunci gaji"},
    {"payroll.unlock", "Buka kunci gaji"},
    {"payroll.paid", "Tandai gaji dibayar"},
    {"organization.update", "Ubah usaha"},
};

} // namespace

QString auditActionLabel(const QString& action)
{
    // Linear search over the table. An unknown action comes back unchanged, so "foo.bar" stays
    // "foo.bar".
    for (const auto& a : kActions) {
        if (action == QLatin1String(a.key))
            return QString::fromUtf8(a.label);
    }
    return action;
}

QVariantList auditActionOptions()
{
    // The first option's empty value stands for all actions, and auditParams omits the action
    // param when it is empty.
    QVariantList out{QVariantMap{{QStringLiteral("value"), QString()},
                                 {QStringLiteral("label"), QStringLiteral("Semua aksi")}}};
    for (const auto& a : kActions)
        out << QVariantMap{{QStringLiteral("value"), QString::fromUtf8(a.key)},
                           {QStringLiteral("label"), QString::fromUtf8(a.label)}};
    return out;
}

QVariantList auditRangeOptions()
{
    QVariantList out;
    // Values are day counts as strings, which auditParams reads back with toInt.
    for (int days : {7, 14, 30, 90})
        out << QVariantMap{{QStringLiteral("value"), QString::number(days)},
                           {QStringLiteral("label"), QString::number(days) + QStringLiteral(" hari")}};
    out << QVariantMap{{QStringLiteral("value"), kCustomAuditRange},
                       {QStringLiteral("label"), QStringLiteral("Pilih tanggal")}};
    return out;
}

AuditParams auditParams(const QString& range, const QString& action, const QString& from,
                        const QString& to, const QString& today, const QString& deviceToday)
{
    AuditParams out;
    out.params.insert(QStringLiteral("limit"), 50);
    if (!action.isEmpty())
        out.params.insert(QStringLiteral("action"), action);
    if (range == kCustomAuditRange) {
        const QString f = from.trimmed();
        const QString t = to.trimmed();
        // Exactly one filled date is an error. Both empty is accepted and sends no dates at all.
        if (f.isEmpty() != t.isEmpty()) {
            out.error = kAuditRangeIncompleteText;
            return out;
        }
        // Dates pass through trimmed but otherwise unchecked.
        if (!f.isEmpty()) {
            out.params.insert(QStringLiteral("from"), f);
            out.params.insert(QStringLiteral("to"), t);
        }
        return out;
    }
    const int days = range.toInt();
    // A non-numeric range gives 0 days and sends no dates, as does the default range.
    if (days <= 0 || range == kDefaultAuditRange)
        return out;
    // The window is inclusive: 7 days ending on the 10th sets from to the 4th, since 7 - 1 = 6
    // days are subtracted.
    const QString end = today.isEmpty() ? deviceToday : today;
    out.params.insert(QStringLiteral("to"), end);
    out.params.insert(QStringLiteral("from"), dates::addDays(end, -(days - 1)));
    return out;
}

QString auditRowTime(const QString& createdAt, const QString& localDate)
{
    // An unreadable createdAt falls back to the service's localDate, shown as day and month with
    // no clock time.
    const auto instant = dates::parseInstant(createdAt);
    if (!instant)
        return dates::formatDayMonth(localDate);
    const QDateTime local = instant->toLocalTime();
    const QString day = local.date().toString(Qt::ISODate);
    const QString text = dates::formatDayMonth(day) + u' ' + local.time().toString(QStringLiteral("HH:mm"));
    // When the device's local day differs from the service's localDate, both appear, as "localDate
    // · device day HH:mm".
    if (!localDate.isEmpty() && day != localDate)
        return dates::formatDayMonth(localDate) + QStringLiteral(" · ") + text;
    return text;
}

QString auditRangeText(const QString& from, const QString& to)
{
    if (from.isEmpty() && to.isEmpty())
        return {};
    // The same day twice, or a missing end, shows one date. A missing start with an end present
    // still formats from.
    if (from == to || to.isEmpty())
        return dates::formatDate(from);
    return dates::formatDate(from) + QStringLiteral(" – ") + dates::formatDate(to);
}

QString snapshotText(const QJsonValue& value)
{
    // A null or absent snapshot shows a fixed placeholder text.
    if (value.isNull() || value.isUndefined())
        return QStringLiteral("Tidak ada snapshot.");
    if (value.isObject() || value.isArray()) {
        const QJsonDocument doc = value.isObject() ? QJsonDocument(value.toObject())
                                                   : QJsonDocument(value.toArray());
        // Qt indents by four; the box shows two.
        QString text = QString::fromUtf8(doc.toJson(QJsonDocument::Indented)).trimmed();
        QStringList lines = text.split(u'\n');
        for (QString& line : lines) {
            qsizetype spaces = 0;
            // Leading spaces are halved, so Qt's depth-two indent of 8 becomes 4 and depth one
            // goes from 4 to 2.
            while (spaces < line.size() && line.at(spaces) == u' ')
                ++spaces;
            line = QString(spaces / 2, u' ') + line.mid(spaces);
        }
        return lines.join(u'\n');
    }
    // QJsonDocument holds only an object or array, so a scalar is wrapped in one and the brackets
    // are cut off. A string keeps its quotes: x becomes "x" and 5 stays 5.
    const QJsonDocument wrapped(QJsonArray{value});
    const QString text = QString::fromUtf8(wrapped.toJson(QJsonDocument::Compact));
    return text.mid(1, text.size() - 2);
}

QStringList changedFields(const QJsonValue& before, const QJsonValue& after)
{
    // If either side is not an object, no fields are reported.
    if (!before.isObject() || !after.isObject())
        return {};
    const QJsonObject b = before.toObject();
    const QJsonObject a = after.toObject();
    QStringList out;
    // Keys of before whose value differs or is absent in after come first, then keys found only in
    // after. Example: before {a:1,b:2} and after {a:1,b:3,c:4} give b, c.
    for (auto it = b.begin(); it != b.end(); ++it) {
        if (a.value(it.key()) != it.value())
            out << it.key();
    }
    for (auto it = a.begin(); it != a.end(); ++it) {
        if (!b.contains(it.key()))
            out << it.key();
    }
    return out;
}

} // namespace lumora::organization
