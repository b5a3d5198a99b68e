/*
 * Builds the toast texts and panel entries that UserActions shows and sends. userActionTexts gives
 * a success and a failure text for each action key. userActionItems assembles an ordered list of
 * entry maps from an account's displayName, email, kind and membershipStatus. Two local helpers
 * shape each entry and its optional confirmation dialog. Which entries appear, and whether each is
 * enabled, depends on the kind, the login state and whether an email exists; the operator's own
 * account gets none.
 */
#include "features/console/user_actions_rules.h"

#include "features/console/user_labels.h"

namespace lumora::console {

namespace {

// danger defaults to false, so only the dialogs for disabling and deleting pass true.
QVariantMap confirmation(const QString& title, const QString& text, const QString& confirmText,
                         bool danger = false)
{
    return {{QStringLiteral("title"), title},
            {QStringLiteral("text"), text},
            {QStringLiteral("confirmText"), confirmText},
            {QStringLiteral("danger"), danger}};
}

// The confirm key is added only for a non-empty confirmation, so passing {} (as enable does) makes
// an entry that is sent at once.
QVariantMap item(const QString& key, const QString& title, const QString& text, const QString& button,
                 bool danger, bool enabled, const QVariantMap& confirm)
{
    QVariantMap out{{QStringLiteral("key"), key},         {QStringLiteral("title"), title},
                    {QStringLiteral("text"), text},       {QStringLiteral("button"), button},
                    {QStringLiteral("danger"), danger},   {QStringLiteral("enabled"), enabled}};
    if (!confirm.isEmpty())
        out.insert(QStringLiteral("confirm"), confirm);
    return out;
}

} // namespace

UserActionTexts userActionTexts(const QString& action)
{
    if (action == u"revokeAll")
        return {QStringLiteral("Sesi dicabut. Orang itu bisa masuk lagi."), QStringLiteral("Gagal mencabut sesi.")};
    if (action == u"reset")
        return {QStringLiteral("Email reset kata sandi dikirim."), QStringLiteral("Gagal mengirim email reset.")};
    if (action == u"disable")
        return {QStringLiteral("Masuk dinonaktifkan. Data usaha tetap."), QStringLiteral("Gagal mengubah masuk.")};
    if (action == u"enable")
        return {QStringLiteral("Masuk diaktifkan."), QStringLiteral("Gagal mengubah masuk.")};
    if (action == u"delete")
        return {QStringLiteral("Akun dihapus."), QStringLiteral("Gagal menghapus akun.")};
    // Any other key, "revokeSession" among them, gets the single-session texts.
    return {QStringLiteral("Sesi dicabut."), QStringLiteral("Gagal mencabut sesi.")};
}

QVariantList userActionItems(const QJsonObject& user, bool onDetailPage, bool self)
{
    if (self)
        return {};
    const QString name = user.value(QLatin1String("displayName")).toString();
    const QString email = user.value(QLatin1String("email")).toString();
    const QString kind = user.value(QLatin1String("kind")).toString();
    // A missing status reads as an empty string, which loginActive treats as able to sign in.
    const QJsonValue status = user.value(QLatin1String("membershipStatus"));
    const bool loginOn = loginActive(status.toString());

    QVariantList items;
    // Revoking all sessions is offered, and enabled, for every account that is not the operator's
    // own.
    items << item(QStringLiteral("revokeAll"), QStringLiteral("Cabut semua sesi"),
                  QStringLiteral("Keluarkan dari semua perangkat. Orang itu bisa masuk lagi."),
                  QStringLiteral("Cabut sesi"), false, true,
                  confirmation(QStringLiteral("Cabut semua sesi?"),
                               name + QStringLiteral(" keluar dari semua perangkat. Orang itu bisa masuk lagi dengan kata sandinya."),
                               QStringLiteral("Cabut semua sesi")));

    // The hints are checked in order, and a missing email wins over disabled login. The button is
    // enabled only when both conditions hold. Example: an account that has an email but status
    // "disabled" shows the hint to enable login first, with its button off.
    QString resetHint = QStringLiteral("Kirim email berisi tautan untuk membuat kata sandi baru.");
    if (email.isEmpty())
        resetHint = QStringLiteral("Akun ini tidak punya email.");
    else if (!loginOn)
        resetHint = QStringLiteral("Aktifkan masuk dulu sebelum mengirim reset.");
    items << item(QStringLiteral("reset"), QStringLiteral("Kirim reset kata sandi"), resetHint,
                  QStringLiteral("Kirim email"), false, !email.isEmpty() && loginOn,
                  confirmation(QStringLiteral("Kirim email reset kata sandi?"),
                               QStringLiteral("Tautan reset dikirim ke ") + email
                                   + QStringLiteral(". Kata sandi lama tetap berlaku sampai orang itu membuat yang baru. Setelah itu, semua sesinya yang lama berakhir."),
                               QStringLiteral("Kirim email")));

    // Only "member" accounts get a login toggle: disable while login is on, enable while it is
    // off. Owners and orphans get neither, and enable carries no confirmation.
    if (kind == u"member" && loginOn) {
        items << item(QStringLiteral("disable"), QStringLiteral("Nonaktifkan masuk"),
                      QStringLiteral("Akun tidak bisa masuk. Data usaha tetap."),
                      QStringLiteral("Nonaktifkan"), true, true,
                      confirmation(QStringLiteral("Nonaktifkan masuk?"),
                                   name + QStringLiteral(" tidak bisa masuk sampai diaktifkan lagi. Semua sesinya berakhir. Data usaha tetap."),
                                   QStringLiteral("Nonaktifkan masuk"), true));
    } else if (kind == u"member") {
        items << item(QStringLiteral("enable"), QStringLiteral("Aktifkan masuk"),
                      QStringLiteral("Izinkan akun ini masuk lagi."), QStringLiteral("Aktifkan"),
                      false, true, {});
    }

    // Delete appears only on the detail page and only for orphan accounts. Its dialog names the
    // email, or the display name when there is no email.
    if (onDetailPage && kind == u"orphan") {
        const QString rule = QStringLiteral("Hanya akun tanpa usaha. Login hilang dan tidak bisa dibatalkan.");
        items << item(QStringLiteral("delete"), QStringLiteral("Hapus akun"), rule, QStringLiteral("Hapus akun"),
                      true, true,
                      confirmation(QStringLiteral("Hapus akun ini?"),
                                   (email.isEmpty() ? name : email) + QStringLiteral(". ") + rule,
                                   QStringLiteral("Hapus akun"), true));
    }
    return items;
}

} // namespace lumora::console
