#pragma once

#include <QString>
#include <QUrl>

namespace lumora {

class TokenStore;

// A start-up address of the form ...#lmboot=TOKEN hands a token to a freshly
// started client (development tooling). The fragment is always removed.
struct BootLink
{
    QUrl address;      // the address without its fragment
    QString token;     // decoded value; empty when absent
    bool found = false; // the fragment began with "#lmboot="
};

BootLink parseBootLink(const QUrl& address);

// Stores the token of a boot link, but only when the client talks to a
// loopback service: a link must never plant a session for a real server.
// Returns the address to show, without the fragment.
QUrl applyBootLink(const QUrl& address, const QString& baseUrl, TokenStore& store);

} // namespace lumora
