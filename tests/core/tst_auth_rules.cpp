/*
 * Table-driven checks for the authentication rules. Field validators return an empty string for an
 * acceptable value and a user-facing message otherwise. One API failure is mapped to the texts of
 * the login, registration and password-reset screens. Auth error bodies are parsed, and the
 * session state and display values are derived from the /api/me object. Each _data slot feeds rows
 * that the paired slot compares exactly, so every message is pinned word for word.
 */
#include "core/auth_rules.h"
#include "core/current_user.h"

#include <QJsonArray>
#include <QJsonObject>
#include <QtTest>

using namespace lumora;

class TestAuthRules : public QObject
{
    Q_OBJECT

private slots:
    // Validators trim before checking: '   ' counts as empty, ' B ' is a one-letter name and too
    // short, and a padded but well-formed email passes. An email needs a dot in its domain and no
    // blank inside. A password needs at least 8 characters, so 7 fails and 8 passes.
    void fields_data()
    {
        QTest::addColumn<QString>("field");
        QTest::addColumn<QString>("value");
        QTest::addColumn<QString>("message");
        QTest::newRow("email only spaces") << "email" << "   " << "Email wajib diisi.";
        QTest::newRow("email without domain dot") << "email" << "budi@bengkel" << "Format email tidak valid.";
        QTest::newRow("email with blank inside") << "email" << "bu di@bengkel.id" << "Format email tidak valid.";
        QTest::newRow("email trimmed and valid") << "email" << "  budi@bengkel-maju.test " << "";
        QTest::newRow("password of 7") << "password" << "1234567" << "Kata sandi minimal 8 karakter.";
        QTest::newRow("password of 8") << "password" << "12345678" << "";
        QTest::newRow("name of one letter after trim") << "name" << " B " << "Nama minimal 2 huruf.";
        QTest::newRow("name of two") << "name" << "Bu" << "";
        QTest::newRow("organization name short") << "organization" << " X" << "Nama usaha minimal 2 huruf.";
        QTest::newRow("organization name") << "organization" << "Bengkel Maju" << "";
    }
    void fields()
    {
        QFETCH(QString, field);
        QFETCH(QString, value);
        QFETCH(QString, message);
        // Any field name other than email, password or name falls through to the organization
        // validator.
        const QString got = field == "email"      ? auth::validateEmail(value)
                            : field == "password" ? auth::validatePassword(value)
                            : field == "name"     ? auth::validatePersonName(value)
                                                  : auth::validateOrganizationName(value);
        QCOMPARE(got, message);
    }

    // Rate limiting is checked first: status 429, or the code TOO_MANY_REQUESTS in any letter
    // case, gives the same text on all three screens even when the code names another failure. An
    // invalid-origin or BAD_REQUEST code is reported as a connection problem everywhere.
    // Registration maps known codes to their own texts and uses a generic text otherwise. Login
    // shows the wrong-credentials text for every other failure. Reset shows the connection text
    // for everything except rate limiting.
    void failureTexts_data()
    {
        QTest::addColumn<int>("status");
        QTest::addColumn<QString>("code");
        QTest::addColumn<QString>("login");
        QTest::addColumn<QString>("registration");
        QTest::addColumn<QString>("reset");
        const QString rate = "Terlalu banyak percobaan. Tunggu sebentar, lalu coba lagi.";
        const QString net = "Tidak bisa terhubung ke server. Coba lagi.";
        QTest::newRow("429 beats the code") << 429 << "USER_ALREADY_EXISTS" << rate << rate << rate;
        QTest::newRow("rate code in lower case") << 400 << "too_many_requests" << rate << rate << rate;
        QTest::newRow("invalid origin lower case") << 403 << "invalid_origin" << net << net << net;
        QTest::newRow("bad request") << 400 << "BAD_REQUEST" << net << net << net;
        QTest::newRow("user exists") << 422 << "USER_ALREADY_EXISTS_USE_ANOTHER_EMAIL" << "Email atau kata sandi salah."
                                     << "Email ini sudah terdaftar. Masuk, atau pakai email lain." << net;
        QTest::newRow("invalid email") << 400 << "INVALID_EMAIL" << "Email atau kata sandi salah."
                                       << "Format email tidak valid." << net;
        QTest::newRow("short password") << 400 << "PASSWORD_TOO_SHORT" << "Email atau kata sandi salah."
                                        << "Kata sandi minimal 8 karakter." << net;
        QTest::newRow("wrong credentials") << 401 << "INVALID_EMAIL_OR_PASSWORD" << "Email atau kata sandi salah."
                                           << "Tidak bisa mendaftar. Coba lagi." << net;
        QTest::newRow("no code") << 500 << "" << "Email atau kata sandi salah." << "Tidak bisa mendaftar. Coba lagi."
                                 << net;
    }
    void failureTexts()
    {
        QFETCH(int, status);
        QFETCH(QString, code);
        QFETCH(QString, login);
        QFETCH(QString, registration);
        QFETCH(QString, reset);
        // Only code and status steer the texts; the message 'x' appears in no expected text.
        ApiError error{code, QStringLiteral("x"), status};
        QCOMPARE(auth::loginErrorText(error), login);
        QCOMPARE(auth::registerErrorText(error), registration);
        QCOMPARE(auth::resetErrorText(error), reset);
    }

    // Auth errors carry code and message at the top level of the JSON body, not inside an 'error'
    // object. A body that is not JSON, such as the plain 'Too Many', yields the code INTERNAL even
    // with status 429.
    void authErrorsAtTopLevel()
    {
        const ApiError error = toAuthError(401, R"({"code":"INVALID_EMAIL_OR_PASSWORD","message":"Salah."})");
        QCOMPARE(error.code, QStringLiteral("INVALID_EMAIL_OR_PASSWORD"));
        QCOMPARE(error.status, 401);
        QCOMPARE(toAuthError(429, "Too Many").code, QStringLiteral("INTERNAL"));
    }

    // The rows trace the precedence. Without a token the state is SignedOut, whatever the user
    // object says. A token with an empty user is Unknown. Disabled wins over an active
    // organization. A platform owner without an organization goes to Console, and anyone else
    // without one to NeedsOnboarding. An active organization gives SignedIn.
    void sessionStates_data()
    {
        QTest::addColumn<bool>("token");
        QTest::addColumn<QJsonObject>("me");
        QTest::addColumn<SessionState>("state");
        QTest::newRow("no token") << false << QJsonObject{{"activeOrganizationId", "o1"}} << SessionState::SignedOut;
        QTest::newRow("token, user unknown") << true << QJsonObject{} << SessionState::Unknown;
        QTest::newRow("disabled wins over organization")
            << true << QJsonObject{{"disabled", true}, {"activeOrganizationId", "o1"}} << SessionState::Disabled;
        QTest::newRow("operator without organization")
            << true << QJsonObject{{"platformOwner", true}, {"activeOrganizationId", QJsonValue::Null}}
            << SessionState::Console;
        QTest::newRow("without organization") << true << QJsonObject{{"platformOwner", false}}
                                              << SessionState::NeedsOnboarding;
        QTest::newRow("working") << true << QJsonObject{{"activeOrganizationId", "o1"}} << SessionState::SignedIn;
    }
    void sessionStates()
    {
        QFETCH(bool, token);
        QFETCH(QJsonObject, me);
        QFETCH(SessionState, state);
        QCOMPARE(sessionStateOf(token, CurrentUser(me)), state);
    }

    // The accessors follow activeOrganizationId into the memberships. 'o2' matches the second
    // entry, so the organization name, time zone and role come from it rather than from the first.
    // An empty displayName falls back to 'Lumora', and a null top-level role still lets the
    // membership's roleName through.
    void currentUserAccessors()
    {
        const CurrentUser me(QJsonObject{
            {"profile", QJsonObject{{"displayName", ""}}},
            {"activeOrganizationId", "o2"},
            {"role", QJsonValue::Null},
            {"memberships",
             QJsonArray{QJsonObject{{"organizationId", "o1"}, {"organization", QJsonObject{{"name", "A"}, {"timezone", "Asia/Jakarta"}}}},
                        QJsonObject{{"organizationId", "o2"},
                                    {"roleName", "Kasir"},
                                    {"organization", QJsonObject{{"name", "Bengkel Maju"}, {"timezone", "Asia/Makassar"}}}}}},
        });
        QCOMPARE(me.displayName(), QStringLiteral("Lumora"));
        QCOMPARE(me.organizationName(), QStringLiteral("Bengkel Maju"));
        QCOMPARE(me.organizationTimeZone(), QStringLiteral("Asia/Makassar"));
        QCOMPARE(me.roleName(), QStringLiteral("Kasir"));
    }
};

QTEST_GUILESS_MAIN(TestAuthRules)
#include "tst_auth_rules.moc"
