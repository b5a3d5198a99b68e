#pragma once

#include <QByteArray>
#include <QDate>
#include <QDateTime>
#include <QJsonArray>
#include <QJsonObject>
#include <QString>
#include <QStringList>
#include <QVariantList>
#include <QVariantMap>

#include <optional>

// The account list: what the address may hold, which loaded accounts the
// filters keep and in which order, the quick-filter cards, the footer and
// the export.
namespace lumora::console {

inline constexpr int kUserSearchMaxLength = 80;
inline constexpr int kUserSearchMinLength = 2;
// The service answers at most this many accounts for one search.
inline constexpr int kUserListCap = 200;

// Trimmed and cut to 80 characters.
QString userSearchText(const QString& typed);
// What a typed text does to the address: the text to search for, an empty
// one for no search, or nothing at all (one character: the list stays).
std::optional<QString> appliedUserSearch(const QString& typed);

// The address state: `q` (an applied search), `kind` (owner, member,
// orphan), `login` (active, disabled), `recent` (true; also "true", 1, "1")
// and `sort` (newest, name; the default "recent" is left out). Anything
// else is dropped.
QVariantMap userListFilter(const QVariantMap& search);
QString userListSort(const QVariantMap& filter); // "recent" when none is set
// kind, login or recent is set (the search and the order do not count).
bool userFilterNarrows(const QVariantMap& filter);

bool userMatches(const QJsonObject& user, const QVariantMap& filter, const QDateTime& now);
// Name, then e-mail, then id, in Indonesian order.
int compareUserNames(const QJsonObject& a, const QJsonObject& b);
// The loaded accounts the filter keeps, in the filter's order.
QJsonArray shownUsers(const QJsonArray& users, const QVariantMap& filter, const QDateTime& now);

// "Saring cepat": [{key, label, count, selected}] for "all", "member",
// "owner", "orphan", "disabled", "recent".
QVariantList quickFilterCards(const QJsonArray& users, const QVariantMap& filter, const QDateTime& now);
// The filter with only the card's narrowing; the search and order stay.
QVariantMap withUserQuickFilter(const QVariantMap& filter, const QString& key);

QString usersSubtitle(int loaded, bool loading);
QString usersFooter(int shown, int total);
// "Hanya 200 akun pertama yang dimuat. …" once the cap is reached, else empty.
QString userCapWarning(int loaded);

QStringList usersCsvHeader();
QByteArray usersCsv(const QJsonArray& users);
QString usersFileName(const QDate& today); // "pengguna-lumora-2026-12-16.csv"

// One account as the list, the quick view and the detail show it:
// {userId, name, email, emailText, self, kind, kindLabel, kindTone,
// organizationId, organizationName, role, loginSet, loginActive,
// loginLabel, employeeLabel, created, createdFull, lastSeen, online,
// sessions, sessionsTitle, openName, quickName, address, organizationAddress}.
QVariantMap userRow(const QJsonObject& user, const QString& selfId, const QDateTime& now);

} // namespace lumora::console
