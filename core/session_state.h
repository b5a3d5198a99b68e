#pragma once

#include <QObject>

namespace lumora {

// Holds the enum only; a QObject so QML can name it with a capital.
class SessionStates : public QObject
{
    Q_OBJECT
public:
    // Where the session stands, as the route guards read it.
    enum class State {
        Unknown,         // a token is held but the user is not known yet
        SignedOut,       // no token
        Disabled,        // the account is switched off
        Console,         // no organization, operator of the service
        NeedsOnboarding, // no organization
        SignedIn,        // working in the active organization
    };
    Q_ENUM(State)
};

using SessionState = SessionStates::State;

} // namespace lumora
