// The auth screen models against a canned transport: what each form checks
// before anything is sent, how failures reach the toast, where a signed-in
// user lands, and that one press at a time goes out.

#include "canned_transport.h"
#include "core/client_core.h"
#include "core/query_cache.h"
#include "core/session.h"
#include "core/token_store.h"
#include "ui/auth/onboarding_model.h"
#include "ui/auth/register_model.h"
#include "ui/auth/reset_password_model.h"
#include "ui/auth/sign_in_model.h"
#include "ui/auth/sign_out_model.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QSignalSpy>
#include <QTest>
#include <memory>

using namespace lumora;
using namespace lumora::auth;

namespace {

// The request paths the canned transport is checked against. sentTo in fieldChecks and the counts
// in onePressAtATime compare a request's URL path with these exactly, so a change to the client's
// routes must be repeated here.
const QString SignInPath = QStringLiteral("/api/auth/sign-in/email");
const QString SignUpPath = QStringLiteral("/api/auth/sign-up/email");
const QString ResetPath = QStringLiteral("/api/auth/request-password-reset");
const QString OrganizationsPath = QStringLiteral("/api/organizations");
const QString MePath = QStringLiteral("/api/me");

// Expected toast texts shared by several failure rows. RateText answers a 429 status or a
// too_many_requests code. NetworkText answers status 0, a 500 with a non-JSON body, and an
// invalid_origin code.
const QString RateText =
    QStringLiteral("Terlalu banyak percobaan. Tunggu sebentar, lalu coba lagi.");
const QString NetworkText = QStringLiteral("Tidak bisa terhubung ke server. Coba lagi.");

// Compact JSON bytes for a canned reply body; the /api/me answers in landing and onePressAtATime
// are built with it.
QByteArray json(const QJsonObject& object)
{
    return QJsonDocument(object).toJson(QJsonDocument::Compact);
}

// Builds the /api/me payload that decides where a signed-in user lands; disabled, the active
// organization and platformOwner are the inputs the landing rows vary. An empty organizationId
// becomes JSON null rather than an empty string, so "no organization" is tested as a null value.
QJsonObject me(bool disabled, const QString& organizationId, bool platformOwner = false)
{
    return {{"user", QJsonObject{{"id", "u1"}, {"email", "owner@contoh.test"}, {"name", "Owner"}}},
            {"disabled", disabled},
            {"activeOrganizationId",
             organizationId.isEmpty() ? QJsonValue() : QJsonValue(organizationId)},
            {"platformOwner", platformOwner},
            {"memberships", QJsonArray()},
            {"permissions", QJsonArray()},
            {"modules", QJsonArray()}};
}

// A successful sign-in or sign-up answer that carries token t-1 in both the body and the
// set-auth-token header. landing then expects t-1 in the token store and as the bearer of the
// /api/me call.
lumora::HttpResponse tokenReply()
{
    return CannedTransport::reply(200, R"({"token":"t-1"})", {{"set-auth-token", "t-1"}});
}

// One form of each kind, created by name so that the tables can name it.
std::unique_ptr<AuthFormModel> makeForm(const QString& kind)
{
    if (kind == QLatin1String("signIn"))
        return std::make_unique<SignInModel>();
    if (kind == QLatin1String("register"))
        return std::make_unique<RegisterModel>();
    if (kind == QLatin1String("reset"))
        return std::make_unique<ResetPasswordModel>();
    // Any kind not matched above, "onboarding" included, yields an OnboardingModel.
    return std::make_unique<OnboardingModel>();
}

// Calls submit through the meta-object system, so it works on the AuthFormModel base pointer
// without a cast. sent starts false, so the result is also false when the call cannot be made.
bool submit(QObject* form)
{
    bool sent = false;
    QMetaObject::invokeMethod(form, "submit", Q_RETURN_ARG(bool, sent));
    return sent;
}

// Sets each value as a Qt property by name, and fails naming the key when setProperty returns
// false. failuresReachTheToast filters its keys first for this reason. A QVERIFY failure here
// returns only from fill; the calling test goes on, but it is already marked failed.
void fill(QObject* form, const QVariantMap& values)
{
    for (auto it = values.cbegin(); it != values.cend(); ++it)
        QVERIFY2(form->setProperty(it.key().toUtf8(), it.value()), qPrintable(it.key()));
}

} // namespace

// init gives every test and every data row a fresh transport and core, so requests, tokens and
// cached data never carry over between rows.
class TestAuthForms : public QObject
{
    Q_OBJECT

private slots:
    void init();
    void cleanup();

    void fieldChecks_data();
    void fieldChecks();
    void messagesFollowEditsOnlyAfterSubmit();
    void notConfiguredShowsCaptionAndSendsNothing_data();
    void notConfiguredShowsCaptionAndSendsNothing();
    void failuresReachTheToast_data();
    void failuresReachTheToast();
    void landing_data();
    void landing();
    void onePressAtATime();
    void resetNoteIsReplacedByTheNextRequest();
    void onboardingSendsTheChosenZone_data();
    void onboardingSendsTheChosenZone();
    void signOutEndsTheSessionWhateverTheServiceSays();

private:
    // The default base URL is non-empty, so the forms report apiConfigured. Passing an empty
    // string builds the "not configured" core.
    void makeCore(const QString& baseUrl = QStringLiteral("https://api.contoh.test"));

    // m_core's config holds a pointer to m_transport. Members are destroyed in reverse order, so
    // m_core, declared later, goes first.
    CannedTransport m_transport;
    std::unique_ptr<ClientCore> m_core;
};

void TestAuthForms::init()
{
    // Assigning a default-constructed transport drops the requests recorded by the previous test
    // and its answer function.
    m_transport = CannedTransport();
    makeCore();
}

void TestAuthForms::cleanup()
{
    m_core.reset();
}

// The old core is destroyed before the new one is built, so two cores never exist at once. The new
// core is published with setInstance because the forms are constructed with no core argument. The
// memory token backend means hasToken and token see only what this test stored.
void TestAuthForms::makeCore(const QString& baseUrl)
{
    m_core.reset();
    ClientCore::Config config;
    config.baseUrl = baseUrl;
    config.transport = &m_transport;
    config.tokenStore.backend = TokenStore::Backend::Memory;
    m_core = std::make_unique<ClientCore>(config);
    ClientCore::setInstance(m_core.get());
    m_core->start();
}

// Each row gives the form kind, the property values to set, the exact map of field to message
// expected after submit, and the path of the single request expected. An empty path means
// validation must block sending.
void TestAuthForms::fieldChecks_data()
{
    QTest::addColumn<QString>("kind");
    QTest::addColumn<QVariantMap>("values");
    QTest::addColumn<QVariantMap>("errors");
    QTest::addColumn<QString>("sentTo"); // empty: nothing may be sent

    // pw8 has 8 characters and pwShort has 7, so the rows sit on both sides of the 8-character
    // minimum.
    const QString pw8 = QStringLiteral("rahasia8");
    const QString pwShort = QStringLiteral("rahasi7");
    const QString mail = QStringLiteral("budi@bengkelmaju.id");
    const QString required = QStringLiteral("Email wajib diisi.");
    const QString badMail = QStringLiteral("Format email tidak valid.");
    const QString shortPw = QStringLiteral("Kata sandi minimal 8 karakter.");

    QTest::newRow("sign-in: 7-character password")
        << "signIn" << QVariantMap{{"email", mail}, {"password", pwShort}}
        << QVariantMap{{"password", shortPw}} << "";
    QTest::newRow("sign-in: e-mail of spaces only")
        << "signIn" << QVariantMap{{"email", "   "}, {"password", pw8}}
        << QVariantMap{{"email", required}} << "";
    QTest::newRow("sign-in: address without domain")
        << "signIn" << QVariantMap{{"email", "budi@"}, {"password", pw8}}
        << QVariantMap{{"email", badMail}} << "";
    // An empty map sets nothing, so both fields keep their initial values. Both messages appear
    // together, so validation reports every failing field and not just the first one.
    QTest::newRow("sign-in: both empty shows both")
        << "signIn" << QVariantMap{} << QVariantMap{{"email", required}, {"password", shortPw}}
        << "";
    // The padded address passes validation, and fieldChecks then expects the trimmed address in
    // the request body.
    QTest::newRow("sign-in: valid, e-mail with blanks around")
        << "signIn" << QVariantMap{{"email", "  " + mail + " "}, {"password", pw8}} << QVariantMap{}
        << SignInPath;
    QTest::newRow("register: 7-character password")
        << "register" << QVariantMap{{"name", "Budi"}, {"email", mail}, {"password", pwShort}}
        << QVariantMap{{"password", shortPw}} << "";
    // "  B  " trims to one letter, under the two-letter minimum. The valid row below uses "Bu",
    // exactly two letters, so the boundary is covered from both sides.
    QTest::newRow("register: one-letter name after trimming")
        << "register" << QVariantMap{{"name", "  B  "}, {"email", mail}, {"password", pw8}}
        << QVariantMap{{"name", "Nama minimal 2 huruf."}} << "";
    QTest::newRow("register: e-mail of spaces only")
        << "register" << QVariantMap{{"name", "Budi"}, {"email", "  "}, {"password", pw8}}
        << QVariantMap{{"email", required}} << "";
    QTest::newRow("register: valid")
        << "register" << QVariantMap{{"name", "Bu"}, {"email", mail}, {"password", pw8}}
        << QVariantMap{} << SignUpPath;
    QTest::newRow("reset: e-mail of spaces only")
        << "reset" << QVariantMap{{"email", " "}} << QVariantMap{{"email", required}} << "";
    QTest::newRow("reset: valid") << "reset" << QVariantMap{{"email", mail}} << QVariantMap{}
                                  << ResetPath;
    // " M " trims to one letter, so it fails the same way as the register name.
    QTest::newRow("onboarding: one-letter name")
        << "onboarding" << QVariantMap{{"name", " M "}}
        << QVariantMap{{"name", "Nama usaha minimal 2 huruf."}} << "";
    QTest::newRow("onboarding: valid") << "onboarding" << QVariantMap{{"name", "Bengkel Maju"}}
                                       << QVariantMap{} << OrganizationsPath;
}

void TestAuthForms::fieldChecks()
{
    QFETCH(QString, kind);
    QFETCH(QVariantMap, values);
    QFETCH(QVariantMap, errors);
    QFETCH(QString, sentTo);

    // Every request gets 503. A row that must not send is judged only by what submit does before
    // sending, and a sending row still gets a reply.
    m_transport.setAnswer([](const HttpRequest&) { return CannedTransport::reply(503); });
    auto form = makeForm(kind);
    fill(form.get(), values);
    QSignalSpy toasts(form.get(), &AuthFormModel::errorToast);

    // submit's return value reports whether a request went out; it is true only for rows that name
    // a sentTo path.
    QCOMPARE(submit(form.get()), !sentTo.isEmpty());
    QCOMPARE(form->errors(), errors);
    // At most one request is sent: none when blocked, exactly one when valid.
    QCOMPARE(m_transport.requests().size(), sentTo.isEmpty() ? 0 : 1);
    if (sentTo.isEmpty()) {
        // Field messages stand under their fields; no toast repeats them.
        QCOMPARE(toasts.size(), 0);
        QCOMPARE(form->busy(), false);
        return;
    }
    const HttpRequest sent = m_transport.requests().first();
    QCOMPARE(sent.url.path(), sentTo);
    const QJsonObject body = QJsonDocument::fromJson(sent.body).object();
    if (values.contains("email"))
        QCOMPARE(body.value("email").toString(), values.value("email").toString().trimmed());
}

// Messages stay hidden while typing until the first submit; after that, every edit re-validates.
// Traced: "bu" shows nothing. Submit then fails with only the e-mail message, because the password
// is valid. A correct address clears the map. "short" (5 characters) raises the password message
// with no further submit.
void TestAuthForms::messagesFollowEditsOnlyAfterSubmit()
{
    SignInModel form;
    form.setEmail(QStringLiteral("bu"));
    QCOMPARE(form.errors(), QVariantMap());

    form.setPassword(QStringLiteral("rahasia8"));
    QVERIFY(!form.submit());
    // Only failing fields have entries; errorFor returns an empty string for a field that passed.
    QCOMPARE(form.errorFor("email"), QStringLiteral("Format email tidak valid."));
    QCOMPARE(form.errorFor("password"), QString());

    form.setEmail(QStringLiteral("budi@bengkelmaju.id"));
    // An empty map, not a map with empty strings, once every field passes.
    QCOMPARE(form.errors(), QVariantMap());
    form.setPassword(QStringLiteral("short"));
    QCOMPARE(form.errorFor("password"), QStringLiteral("Kata sandi minimal 8 karakter."));
}

void TestAuthForms::notConfiguredShowsCaptionAndSendsNothing_data()
{
    QTest::addColumn<QString>("kind");
    QTest::addColumn<QVariantMap>("values");
    QTest::newRow("sign-in") << "signIn"
                             << QVariantMap{{"email", "budi@bengkelmaju.id"},
                                            {"password", "rahasia88"}};
    QTest::newRow("register") << "register"
                              << QVariantMap{{"name", "Budi"},
                                             {"email", "budi@bengkelmaju.id"},
                                             {"password", "rahasia88"}};
    QTest::newRow("reset") << "reset" << QVariantMap{{"email", "budi@bengkelmaju.id"}};
}

// With an empty base URL, the form reports apiConfigured false and a caption that names
// LUMORA_API_BASE_URL. submit then returns false, emits exactly one toast carrying that same
// caption, and sends nothing, even though every field is valid.
void TestAuthForms::notConfiguredShowsCaptionAndSendsNothing()
{
    QFETCH(QString, kind);
    QFETCH(QVariantMap, values);
    // Replaces the configured core that init built with one that has an empty base URL.
    makeCore(QString());

    auto form = makeForm(kind);
    fill(form.get(), values);
    QSignalSpy toasts(form.get(), &AuthFormModel::errorToast);
    QCOMPARE(form->apiConfigured(), false);
    QVERIFY(form->notConnectedCaption().startsWith("Aplikasi rilis belum terhubung ke server. "));
    QVERIFY(form->notConnectedCaption().contains("LUMORA_API_BASE_URL"));

    QCOMPARE(submit(form.get()), false);
    QCOMPARE(toasts.size(), 1);
    QCOMPARE(toasts.first().first().toString(), form->notConnectedCaption());
    QCOMPARE(m_transport.requests().size(), 0);
}

// Each row gives the kind, the status and body the transport answers with, and the single toast
// text expected. Status 0 is used for the "no answer" rows.
void TestAuthForms::failuresReachTheToast_data()
{
    QTest::addColumn<QString>("kind");
    QTest::addColumn<int>("status");
    QTest::addColumn<QByteArray>("body");
    QTest::addColumn<QString>("toast");

    QTest::newRow("sign-in: wrong password")
        << "signIn" << 401 << QByteArray(R"({"code":"INVALID_EMAIL_OR_PASSWORD","message":"x"})")
        << "Email atau kata sandi salah.";
    // A lower-case invalid_origin code gets the generic network text, not a text of its own.
    QTest::newRow("sign-in: invalid_origin in lower case")
        << "signIn" << 403 << QByteArray(R"({"code":"invalid_origin","message":"x"})")
        << NetworkText;
    QTest::newRow("sign-in: no answer") << "signIn" << 0 << QByteArray() << NetworkText;
    // A 429 status decides the message even though the body's code would otherwise give the
    // address-taken text; the next row shows that text with 422.
    QTest::newRow("register: 429 beats USER_ALREADY_EXISTS")
        << "register" << 429 << QByteArray(R"({"code":"USER_ALREADY_EXISTS","message":"x"})")
        << RateText;
    QTest::newRow("register: address taken")
        << "register" << 422 << QByteArray(R"({"code":"USER_ALREADY_EXISTS","message":"x"})")
        << "Email ini sudah terdaftar. Masuk, atau pakai email lain.";
    QTest::newRow("register: no answer") << "register" << 0 << QByteArray() << NetworkText;
    QTest::newRow("reset: rate limited by code")
        << "reset" << 400 << QByteArray(R"({"code":"too_many_requests"})") << RateText;
    QTest::newRow("reset: server error") << "reset" << 500 << QByteArray("oops") << NetworkText;
    // Onboarding toasts one fixed text both when refused and when unanswered; the server's own
    // error.message is not shown.
    QTest::newRow("onboarding: refused")
        << "onboarding" << 400
        << QByteArray(R"({"error":{"code":"VALIDATION","message":"Nama dipakai."}})")
        << "Gagal membuat usaha.";
    QTest::newRow("onboarding: no answer")
        << "onboarding" << 0 << QByteArray() << "Gagal membuat usaha.";
}

// Every failing submit must still send (submit returns true) and be busy until the reply. Then it
// must emit the row's toast, clear busy, not navigate, store no token, and leave the typed values
// in place.
void TestAuthForms::failuresReachTheToast()
{
    QFETCH(QString, kind);
    QFETCH(int, status);
    QFETCH(QByteArray, body);
    QFETCH(QString, toast);

    m_transport.setAnswer([=](const HttpRequest&) { return CannedTransport::reply(status, body); });
    auto form = makeForm(kind);
    const QVariantMap values{
        {"name", "Bengkel Maju"}, {"email", "budi@bengkelmaju.id"}, {"password", "rahasia88"}};
    // Only the keys that the form declares as properties are filled, because fill fails on unknown
    // names. Each form gets just the subset of name, email and password it has.
    QVariantMap own;
    for (auto it = values.cbegin(); it != values.cend(); ++it) {
        if (form->metaObject()->indexOfProperty(it.key().toUtf8()) >= 0)
            own.insert(it.key(), it.value());
    }
    fill(form.get(), own);
    QSignalSpy toasts(form.get(), &AuthFormModel::errorToast);
    QSignalSpy navigations(form.get(), &AuthFormModel::navigateRequested);

    QVERIFY(submit(form.get()));
    QCOMPARE(form->busy(), true);
    // The reply arrives asynchronously after submit returns; wait spins the event loop until the
    // toast signal fires or QSignalSpy's timeout runs out.
    QVERIFY(toasts.wait());
    QCOMPARE(toasts.first().first().toString(), toast);
    QCOMPARE(form->busy(), false);
    QCOMPARE(navigations.size(), 0);
    QCOMPARE(m_core->tokens()->hasToken(), false);
    // The form keeps what was typed.
    for (auto it = own.cbegin(); it != own.cend(); ++it)
        QCOMPARE(form->property(it.key().toUtf8()), it.value());
}

// meStatus and user are the /api/me answer, and redirect is the optional redirect property.
// landing is the path expected in the first navigateRequested.
void TestAuthForms::landing_data()
{
    QTest::addColumn<QString>("kind");
    QTest::addColumn<int>("meStatus");
    QTest::addColumn<QJsonObject>("user");
    QTest::addColumn<QString>("redirect");
    QTest::addColumn<QString>("landing");

    const QJsonObject working = me(false, "org-1");
    // With no redirect, an enabled user with an organization lands on "/".
    QTest::newRow("sign-in: working user") << "signIn" << 200 << working << ""
                                           << "/";
    QTest::newRow("sign-in: safe redirect") << "signIn" << 200 << working << "/kasbon/7?from=x"
                                            << "/kasbon/7?from=x";
    // A redirect that starts with "//" or carries a scheme in its query is not followed, and the
    // landing falls back to "/". A plain path is followed with its query intact.
    QTest::newRow("sign-in: redirect to another site")
        << "signIn" << 200 << working << "//evil.example/x"
        << "/";
    QTest::newRow("sign-in: redirect with a scheme")
        << "signIn" << 200 << working << "/x?u=http://evil.example"
        << "/";
    // The rows show this precedence: a disabled user goes to /disabled even with an organization
    // and a redirect. Without an organization, a platform owner goes to /platform and anyone else
    // to /onboarding. The redirect applies only to an enabled user with an organization.
    QTest::newRow("sign-in: disabled with an organization")
        << "signIn" << 200 << me(true, "org-1") << "/kasbon"
        << "/disabled";
    QTest::newRow("sign-in: operator without organization")
        << "signIn" << 200 << me(false, "", true) << "/kasbon"
        << "/platform";
    QTest::newRow("sign-in: without organization") << "signIn" << 200 << me(false, "") << "/kasbon"
                                                   << "/onboarding";
    // When /api/me fails, sign-in lands on "/" and ignores "/kasbon". Register lands on
    // /onboarding whether /api/me succeeds or fails.
    QTest::newRow("sign-in: me fails") << "signIn" << 500 << QJsonObject() << "/kasbon"
                                       << "/";
    QTest::newRow("register: new owner") << "register" << 200 << me(false, "") << ""
                                         << "/onboarding";
    QTest::newRow("register: me fails") << "register" << 500 << QJsonObject() << ""
                                        << "/onboarding";
}

void TestAuthForms::landing()
{
    QFETCH(QString, kind);
    QFETCH(int, meStatus);
    QFETCH(QJsonObject, user);
    QFETCH(QString, redirect);
    QFETCH(QString, landing);

    // A zero retry delay keeps a failing /api/me (the 500 rows) from holding up navigation past
    // the spy's wait.
    m_core->cache()->setRetryDelayMs(0);
    // /api/me gets the row's answer, and every other path, which is the sign-in or sign-up call,
    // gets the token reply.
    m_transport.setAnswer([=](const HttpRequest& request) {
        if (request.url.path() == MePath)
            return CannedTransport::reply(meStatus, json(user));
        return tokenReply();
    });
    auto form = makeForm(kind);
    fill(form.get(), {{"email", "budi@bengkelmaju.id"}, {"password", "rahasia88"}});
    // Register also needs a name, or validation would block the send.
    if (kind == QLatin1String("register"))
        fill(form.get(), {{"name", "Budi"}});
    if (!redirect.isEmpty())
        form->setProperty("redirect", redirect);
    QSignalSpy navigations(form.get(), &AuthFormModel::navigateRequested);

    QVERIFY(submit(form.get()));
    QVERIFY(navigations.wait());
    QCOMPARE(navigations.first().first().toString(), landing);
    QCOMPARE(form->busy(), false);
    QCOMPARE(m_core->tokens()->token(), QStringLiteral("t-1"));
    // The user was fetched with the new token.
    const HttpRequest meRequest = m_transport.requests().at(1);
    // Request 1 is taken to be the /api/me fetch after the sign-in or sign-up call at index 0. Its
    // Authorization header must carry the token from that first reply, which proves the token was
    // stored before the user was fetched.
    QCOMPARE(meRequest.url.path(), MePath);
    QCOMPARE(headerValue(meRequest.headers, "Authorization"), QByteArray("Bearer t-1"));
}

// A second submit while the first is in flight returns false and sends nothing, and busy stays
// true. After the navigation the latch reopens, so a third submit sends again, giving two sign-in
// requests and two navigations in total.
void TestAuthForms::onePressAtATime()
{
    m_transport.setAnswer([](const HttpRequest& request) {
        if (request.url.path() == MePath)
            return CannedTransport::reply(200, json(me(false, "org-1")));
        return tokenReply();
    });
    SignInModel form;
    form.setEmail(QStringLiteral("budi@bengkelmaju.id"));
    form.setPassword(QStringLiteral("rahasia88"));
    QSignalSpy navigations(&form, &SignInModel::navigateRequested);

    QVERIFY(form.submit());
    QCOMPARE(form.submit(), false);
    QCOMPARE(form.busy(), true);
    QVERIFY(navigations.wait());
    QCOMPARE(m_transport.count(SignInPath), 1);
    QCOMPARE(navigations.size(), 1);

    // Once settled the latch opens again.
    QVERIFY(form.submit());
    // QTRY_COMPARE polls with event processing until the second navigation arrives or its timeout
    // runs out.
    QTRY_COMPARE(navigations.size(), 2);
    QCOMPARE(m_transport.count(SignInPath), 2);
}

void TestAuthForms::resetNoteIsReplacedByTheNextRequest()
{
    int status = 200;
    // status is captured by reference, so setting it between submits changes the answer to the
    // next request.
    m_transport.setAnswer([&](const HttpRequest&) { return CannedTransport::reply(status); });
    ResetPasswordModel form;
    form.setEmail(QStringLiteral("siapa@contoh.test"));
    QSignalSpy toasts(&form, &ResetPasswordModel::errorToast);

    // The note appears once the 200 reply is handled.
    QVERIFY(form.submit());
    QTRY_COMPARE(form.sentNote(), QStringLiteral("Jika email terdaftar, tautan sudah dikirim."));
    QCOMPARE(form.busy(), false);

    status = 429;
    QVERIFY(form.submit());
    // The note is cleared as soon as the next submit starts, checked here before any reply is
    // processed.
    QCOMPARE(form.sentNote(), QString());
    QVERIFY(toasts.wait());
    QCOMPARE(toasts.first().first().toString(), RateText);
    // A rate-limited answer toasts and leaves the note empty rather than bringing back the earlier
    // one.
    QCOMPARE(form.sentNote(), QString());
}

// An empty chosen value keeps the preselected Jakarta zone. A zone outside the three offered
// choices is ignored, so the earlier selection is still sent.
void TestAuthForms::onboardingSendsTheChosenZone_data()
{
    QTest::addColumn<QString>("chosen");
    QTest::addColumn<QString>("sent");
    QTest::newRow("preselected") << ""
                                 << "Asia/Jakarta";
    QTest::newRow("Makassar") << "Asia/Makassar"
                              << "Asia/Makassar";
    QTest::newRow("Jayapura") << "Asia/Jayapura"
                              << "Asia/Jayapura";
    QTest::newRow("not offered keeps the choice") << "Asia/Tokyo"
                                                  << "Asia/Jakarta";
}

void TestAuthForms::onboardingSendsTheChosenZone()
{
    QFETCH(QString, chosen);
    QFETCH(QString, sent);

    // Seeds the cached /api/me with a user who has no organization; the final check expects a
    // successful submit to remove this entry.
    m_core->cache()->setData(Session::meKey(), me(false, ""));
    m_transport.setAnswer(
        [](const HttpRequest&) { return CannedTransport::reply(201, R"({"id":"o1"})"); });
    OnboardingModel form;
    const QVariantList choices = form.timeZoneChoices();
    QCOMPARE(choices.size(), 3);
    QCOMPARE(choices.at(0).toMap().value("label").toString(), QStringLiteral("WIB — Jakarta"));
    QCOMPARE(choices.at(1).toMap().value("label").toString(), QStringLiteral("WITA — Makassar"));
    QCOMPARE(choices.at(2).toMap().value("label").toString(), QStringLiteral("WIT — Jayapura"));

    // The name is padded with blanks, and the body must carry it trimmed.
    form.setName(QStringLiteral("  Bengkel Maju "));
    if (!chosen.isEmpty())
        form.setTimeZone(chosen);
    QSignalSpy navigations(&form, &OnboardingModel::navigateRequested);
    QVERIFY(form.submit());
    QVERIFY(navigations.wait());
    QCOMPARE(navigations.first().first().toString(), QStringLiteral("/"));

    const QJsonObject body = QJsonDocument::fromJson(m_transport.requests().first().body).object();
    // The body must hold exactly these two keys, with nothing extra.
    QCOMPARE(body, (QJsonObject{{"name", "Bengkel Maju"}, {"timezone", sent}}));
    // The user without organization is gone, so the guard of "/" asks again.
    QCOMPARE(m_core->cache()->contains(Session::meKey()), false);
}

// The transport answers 0 to everything, yet sign-out must still clear the token, raise the
// session epoch and navigate to /login. Exactly one sign-out request goes out, because a second
// call while busy returns false.
void TestAuthForms::signOutEndsTheSessionWhateverTheServiceSays()
{
    m_core->tokens()->setToken(QStringLiteral("t-9"));
    m_transport.setAnswer([](const HttpRequest&) { return CannedTransport::reply(0); });
    SignOutModel action;
    QSignalSpy navigations(&action, &SignOutModel::navigateRequested);
    // The epoch is read before signing out, so the test can check that it grew.
    const int epoch = m_core->api()->sessionEpoch();

    QVERIFY(action.signOut());
    QCOMPARE(action.signOut(), false);
    QVERIFY(navigations.wait());
    QCOMPARE(navigations.first().first().toString(), QStringLiteral("/login"));
    QCOMPARE(m_transport.count(QStringLiteral("/api/auth/sign-out")), 1);
    QCOMPARE(m_core->tokens()->hasToken(), false);
    QVERIFY(m_core->api()->sessionEpoch() > epoch);
    QCOMPARE(action.busy(), false);
}

QTEST_GUILESS_MAIN(TestAuthForms)
#include "tst_auth_forms.moc"
