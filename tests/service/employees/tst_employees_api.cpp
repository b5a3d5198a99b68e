/*
 * Drives the employees HTTP API end to end through ServiceFixture, signing in as the seeded owner,
 * supervisor and mechanic. Staff wraps the fixture with helpers that create an employee, read
 * details and find staff-list rows by id or display name. Tests cover: creating with schemes and
 * job rates, dated pay history, refused changes that leave the record untouched, isolation between
 * organizations, role permissions, login accounts, disabling, photos and the demo seed. All slots
 * but demoStaff use sharedDemoService and find seeded staff by display name. demoStaff builds its
 * own Seed::Demo fixture, and its exact counts rest on that fixture.
 */
#include <QtTest>

#include "tests/service/service_fixture.h"

using nlohmann::json;

namespace {

// Seeded sign-in accounts; the owner is the default acting user in Staff.
const std::string kOwner = "owner@bengkel-maju.test";
const std::string kSupervisor = "supervisor@bengkel-maju.test";
const std::string kBudi = "budi@bengkel-maju.test";

QString q(const json& value)
{
    // Anything that is not a string, such as null or a missing field, becomes an empty QString, so
    // open dates and cleared fields compare as "".
    return value.is_string() ? QString::fromStdString(value.get<std::string>()) : QString();
}

class Staff
{
public:
    // Staff holds only a reference, so the fixture must outlive it.
    explicit Staff(ServiceFixture& f) : f(f) {}

    ServiceFixture& f;

    const std::string& token(const std::string& email) { return f.token(email); }

    json detail(const std::string& id, const std::string& as = kOwner)
    {
        return f.get("/api/employees/" + id, token(as)).body;
    }

    std::string create(const json& body)
    {
        const auto answer = f.post("/api/employees", body, token(kOwner));
        // On any status but 201 the raw reply is logged first. Reading the missing id then throws
        // from the JSON library, which fails the test.
        if (answer.status != 201)
            qWarning() << answer.raw.c_str();
        return answer.body["employee"]["id"].get<std::string>();
    }

    // The employee's row in the staff list.
    json listed(const std::string& id)
    {
        // Scans the whole staff list; an id that is not listed yields null JSON.
        const json list = f.get("/api/employees", token(kOwner)).body["employees"];
        for (const auto& e : list) {
            if (e["id"] == id)
                return e;
        }
        return {};
    }

    std::string idOf(const std::string& name)
    {
        // Matches the display name exactly; with no match the result is an empty string. The json
        // id converts implicitly to std::string.
        const json list = f.get("/api/employees", token(kOwner)).body["employees"];
        for (const auto& e : list) {
            if (e["displayName"] == name)
                return e["id"];
        }
        return {};
    }
};

QStringList periods(const json& history)
{
    QStringList out;
    // Renders each period as "from..until", e.g. "2024-07-01.." while open, in the order the API
    // returns history.
    for (const auto& row : history)
        out << q(row["effectiveFrom"]) + ".." + q(row["effectiveUntil"]);
    return out;
}

json fixedFrom(const std::string& day, int salary)
{
    return {{"type", "fixed"}, {"baseSalary", salary}, {"effectiveFrom", day}};
}

} // namespace

class EmployeesApiTest : public QObject
{
    Q_OBJECT

private slots:
    void createWithSchemeAndJobRates();
    void payChangesKeepHistoryWithoutOverlap();
    void refusedChangeLeavesRecord_data();
    void refusedChangeLeavesRecord();
    void otherOrganizationsEmployeeIsNotFound_data();
    void otherOrganizationsEmployeeIsNotFound();
    void permissions_data();
    void permissions();
    void loginLifecycle();
    void disablingEndsSessions();
    void photos();
    void demoStaff();
};

void EmployeesApiTest::createWithSchemeAndJobRates()
{
    Staff s(sharedDemoService());
    // The role and branch ids come from the list reply. branches[1] needs at least two branches,
    // which the detail check below confirms.
    const json list = s.f.get("/api/employees", s.token(kOwner)).body;
    std::string mechanic;
    for (const auto& r : list["roles"]) {
        if (r["slug"] == "mechanic")
            mechanic = r["id"];
    }
    const std::string branch = list["branches"][1]["id"];
    // The name has padding and the scheme has no effectiveFrom; both cases are checked after the
    // read.
    const std::string id = s.create(
        {{"displayName", "  Yudi Pratama "},
         {"phone", "0812 0000 1111"},
         {"employeeCode", "BM-20"},
         {"roleId", mechanic},
         {"branchId", branch},
         {"hiredOn", "2024-05-01"},
         {"attendanceRequired", false},
         {"mealAllowanceAmount", 25000},
         {"compensation",
          {{"type", "hybrid"},
           {"baseSalary", 90000},
           {"companySharePercent", 60},
           {"jobRates",
            {{{"name", "Servis"}, {"companySharePercent", 50}},
             {{"name", "Overhaul"}, {"companySharePercent", 30}}}}}}});

    const json d = s.detail(id);
    const json& e = d["employee"];
    QCOMPARE(q(e["displayName"]), QString("Yudi Pratama"));
    QCOMPARE(q(e["role"]["name"]), QString("Mekanik"));
    QCOMPARE(q(e["branch"]["id"]), QString::fromStdString(branch));
    QCOMPARE(q(e["hiredOn"]), QString("2024-05-01"));
    QCOMPARE(e["attendanceRequired"].get<bool>(), false);
    QCOMPARE(e["countsAsStaff"].get<bool>(), true);
    QCOMPARE(e["mealAllowanceAmount"].get<int>(), 25000);
    QCOMPARE(e["hasLogin"].get<bool>(), false);
    QVERIFY(e["email"].is_null() && e["notes"].is_null() && e["avatarVersion"].is_null());
    const json& c = e["compensation"];
    QCOMPARE(q(c["type"]), QString("hybrid"));
    QCOMPARE(c["baseSalary"].get<int>(), 90000);
    // The API reports the employee's share as 100 minus the company share: 60 gives 40, and
    // Overhaul's 30 gives 70.
    QCOMPARE(c["employeeSharePercent"].get<int>(), 40);
    // Without a date of its own the first scheme starts on the hiring day.
    QCOMPARE(q(c["effectiveFrom"]), QString("2024-05-01"));
    QCOMPARE(c["jobRates"].size(), std::size_t(2));
    QCOMPARE(q(c["jobRates"][1]["name"]), QString("Overhaul"));
    QCOMPARE(c["jobRates"][1]["employeeSharePercent"].get<int>(), 70);
    // The service's today is 2024-06-01; the history test relies on it to tell the scheme in force
    // from a planned one.
    QCOMPARE(q(d["today"]), QString("2024-06-01"));
    QCOMPARE(d["compensationHistory"].size(), std::size_t(1));
    // These counts come from the demo seed's roles and branches.
    QCOMPARE(d["roles"].size(), std::size_t(4));
    QCOMPARE(d["branches"].size(), std::size_t(2));
    // The staff list carries the same scheme, job rates included, for the pay settings.
    QCOMPARE(s.listed(id)["compensation"], c);

    // Someone without a scheme reads "not set"; clearing the allowance follows the branch.
    const std::string helper = s.create({{"displayName", "Tono"}, {"mealAllowanceAmount", 10000}});
    QVERIFY(s.detail(helper)["employee"]["compensation"].is_null());
    QVERIFY(s.listed(helper)["compensation"].is_null());
    // Sending null for the allowance clears it, and countsAsStaff is changed in the same request.
    QCOMPARE(s.f.patch("/api/employees/" + helper,
                       {{"mealAllowanceAmount", nullptr}, {"countsAsStaff", false}},
                       s.token(kOwner))
                 .status,
             200);
    const json tono = s.detail(helper)["employee"];
    QVERIFY(tono["mealAllowanceAmount"].is_null());
    QCOMPARE(tono["countsAsStaff"].get<bool>(), false);
}

void EmployeesApiTest::payChangesKeepHistoryWithoutOverlap()
{
    Staff s(sharedDemoService());
    const std::string id = s.create(
        {{"displayName", "Wira"}, {"compensation", fixedFrom("2024-01-01", 100000)}});
    // Returns the changed employee on 200 and null JSON otherwise, so a refused change shows up as
    // a failed comparison.
    const auto change = [&](const json& scheme) -> json {
        const auto answer = s.f.patch("/api/employees/" + id, {{"compensation", scheme}},
                                      s.token(kOwner));
        return answer.status == 200 ? answer.body["employee"] : json();
    };

    // A raise planned for later leaves today's pay in force.
    json e = change(fixedFrom("2024-07-01", 130000));
    // Today is 2024-06-01, before the raise starts, so both the detail and the list still show
    // 100000. The old period is closed on 06-30.
    QCOMPARE(e["compensation"]["baseSalary"].get<int>(), 100000);
    QCOMPARE(s.listed(id)["compensation"]["baseSalary"].get<int>(), 100000);
    QCOMPARE(periods(s.detail(id)["compensationHistory"]),
             QStringList({"2024-07-01..", "2024-01-01..2024-06-30"}));

    // A change dated before it cuts the running period and keeps the planned one.
    e = change(fixedFrom("2024-06-01", 110000));
    // The 06-01 change is in force at once. It cuts the first period at 05-31 and ends on 06-30,
    // the day before the planned raise.
    QCOMPARE(e["compensation"]["baseSalary"].get<int>(), 110000);
    QCOMPARE(periods(s.detail(id)["compensationHistory"]),
             QStringList({"2024-07-01..", "2024-06-01..2024-06-30", "2024-01-01..2024-05-31"}));

    // The same date again replaces that scheme instead of adding an empty period.
    change(fixedFrom("2024-06-01", 115000));
    const json history = s.detail(id)["compensationHistory"];
    // The periods are unchanged, and only the salary of the 06-01 row moves.
    QCOMPARE(periods(history),
             QStringList({"2024-07-01..", "2024-06-01..2024-06-30", "2024-01-01..2024-05-31"}));
    // history[1] is the 06-01 period, as history is listed newest first.
    QCOMPARE(history[1]["baseSalary"].get<int>(), 115000);

    // A change of name alone leaves the pay alone.
    QCOMPARE(s.f.patch("/api/employees/" + id, {{"displayName", "Wira Saputra"}}, s.token(kOwner))
                 .status,
             200);
    // The whole history, salaries included, must compare equal after a change of name alone.
    QCOMPARE(s.detail(id)["compensationHistory"], history);
}

void EmployeesApiTest::refusedChangeLeavesRecord_data()
{
    QTest::addColumn<QString>("body");
    QTest::addColumn<int>("status");
    QTest::addColumn<QString>("message");

    const auto rates = [](json list) {
        // Each body also renames the employee, so an unchanged record proves the whole patch was
        // refused, not just the scheme.
        return QString::fromStdString(
            json{{"displayName", "Nama Baru"},
                 {"compensation",
                  {{"type", "percentage"},
                   {"companySharePercent", 50},
                   {"effectiveFrom", "2024-06-01"},
                   {"jobRates", std::move(list)}}}}
                .dump());
    };
    // Names differing only in case are duplicates, refused with the shared job-rate message.
    QTest::newRow("job rate differing only in case")
        << rates({{{"name", "Servis"}, {"companySharePercent", 50}},
                  {{"name", "sErViS"}, {"companySharePercent", 40}}})
        << 400 << QString::fromUtf8("Jenis persenan tidak valid. Nama unik, persen 0–100, maksimal 5.");
    QTest::newRow("reserved name")
        << rates({{{"name", "UMUM"}, {"companySharePercent", 50}}}) << 400
        << "Nama \"Umum\" sudah dipakai untuk persen dasar.";
    // Bodies holding {ownerRole} or {otherBranch} are filled in before sending; the other rows are
    // sent as written.
    QTest::newRow("unknown role") << R"({"displayName":"Nama Baru","roleId":"tidak-ada"})" << 400
                                  << "Peran tidak ditemukan.";
    // {ownerRole} becomes the id of the role whose slug is "admin".
    QTest::newRow("owner role is not given away")
        << R"({"displayName":"Nama Baru","roleId":"{ownerRole}"})" << 400
        << "Peran ini tidak bisa diberikan ke karyawan.";
    // {otherBranch} becomes a branch created in a second organization.
    QTest::newRow("another organization's branch")
        << R"({"displayName":"Nama Baru","branchId":"{otherBranch}"})" << 400
        << "Cabang tidak ditemukan.";
    // An email already used by another account gives 409, not 400.
    QTest::newRow("login address taken")
        << R"({"displayName":"Nama Baru","email":"sari@bengkel-maju.test"})" << 409
        << "Email ini sudah dipakai akun lain.";
    // A body that is not a JSON object is refused before any field is read.
    QTest::newRow("body not an object") << "[1]" << 400
                                        << "Isi permintaan harus berupa objek JSON.";
}

// Every refused change leaves the stored employee and his pay exactly as they were.
void EmployeesApiTest::refusedChangeLeavesRecord()
{
    QFETCH(QString, body);
    QFETCH(int, status);
    QFETCH(QString, message);
    Staff s(sharedDemoService());
    const std::string agus = s.idOf("Agus Setiawan");
    std::string text = body.toStdString();
    // Replaces only the first occurrence and does nothing when the placeholder is absent.
    const auto fill = [&](const std::string& placeholder, const std::string& value) {
        if (const auto at = text.find(placeholder); at != std::string::npos)
            text.replace(at, placeholder.size(), value);
    };
    const json roles = s.f.get("/api/employees", s.token(kOwner)).body["roles"];
    for (const auto& r : roles) {
        if (r["slug"] == "admin")
            fill("{ownerRole}", r["id"]);
    }
    // The outside organization and branch are created only for the row that needs them.
    if (text.find("{otherBranch}") != std::string::npos) {
        const std::string other = s.f.signUp("Lina", "lina.cabang@contoh.id");
        s.f.post("/api/organizations", {{"name", "Toko Lina"}, {"timezone", "Asia/Jakarta"}},
                 other);
        fill("{otherBranch}",
             s.f.post("/api/branches", {{"name", "Pusat"}, {"timezone", "Asia/Jakarta"}}, other)
                 .body["branch"]["id"]);
    }

    // The full detail is taken as a snapshot, pay history included, and compared after the
    // refusal.
    const json before = s.detail(agus);
    // The text goes out raw through send, so a non-object body such as "[1]" reaches the server
    // unchanged.
    const auto answer = s.f.send("PATCH", "/api/employees/" + agus, text, s.token(kOwner));
    QCOMPARE(answer.status, status);
    QCOMPARE(q(answer.body["error"]["message"]), message);
    QCOMPARE(s.detail(agus), before);
}

void EmployeesApiTest::otherOrganizationsEmployeeIsNotFound_data()
{
    QTest::addColumn<QString>("method");
    QTest::addColumn<QString>("suffix");
    QTest::addColumn<QString>("body");
    QTest::newRow("detail") << "GET" << "" << "";
    QTest::newRow("change") << "PATCH" << "" << R"({"displayName":"Diambil"})";
    QTest::newRow("disable") << "POST" << "/disable" << "";
    QTest::newRow("enable") << "POST" << "/enable" << "";
    QTest::newRow("login") << "POST" << "/account" << R"({"password":"rahasia-baru-1"})";
    QTest::newRow("delete login") << "POST" << "/account/delete" << R"({"confirm":"HAPUS"})";
    QTest::newRow("photo") << "GET" << "/avatar" << "";
}

void EmployeesApiTest::otherOrganizationsEmployeeIsNotFound()
{
    QFETCH(QString, method);
    QFETCH(QString, suffix);
    QFETCH(QString, body);
    Staff s(sharedDemoService());
    // Static, so all data rows share one outside account and organization instead of signing up
    // again for each row.
    static std::string other;
    if (other.empty()) {
        other = s.f.signUp("Maya", "maya.salon@contoh.id");
        s.f.post("/api/organizations", {{"name", "Salon Maya"}, {"timezone", "Asia/Jakarta"}},
                 other);
    }
    const std::string sari = s.idOf("Sari Wulandari");
    const json before = s.detail(sari);
    // The request is made with the outsider's token. Every action, read or write, must answer 404
    // NOT_FOUND and leave the record as it was.
    const auto answer = s.f.send(method.toStdString(),
                                 "/api/employees/" + sari + suffix.toStdString(),
                                 body.toStdString(), other);
    QCOMPARE(answer.status, 404);
    QCOMPARE(answer.code(), QString("NOT_FOUND"));
    QCOMPARE(s.detail(sari), before);
}

void EmployeesApiTest::permissions_data()
{
    QTest::addColumn<QString>("who");
    QTest::addColumn<QString>("method");
    QTest::addColumn<QString>("path");
    QTest::addColumn<QString>("body");
    QTest::addColumn<int>("status");
    // Paths with {sari}, {budi} or {owner} are filled with seeded employee ids in permissions();
    // who is the email whose token is used.
    const QString create = R"({"displayName":"Orang Baru"})";
    QTest::newRow("supervisor lists") << kSupervisor.c_str() << "GET" << "/api/employees" << ""
                                      << 200;
    QTest::newRow("supervisor creates") << kSupervisor.c_str() << "POST" << "/api/employees"
                                        << create << 403;
    QTest::newRow("mechanic lists") << kBudi.c_str() << "GET" << "/api/employees" << "" << 403;
    // A mechanic cannot list staff or read another's record, but may read his own.
    QTest::newRow("mechanic reads another") << kBudi.c_str() << "GET" << "/api/employees/{sari}"
                                            << "" << 403;
    QTest::newRow("mechanic reads himself") << kBudi.c_str() << "GET" << "/api/employees/{budi}"
                                            << "" << 200;
    QTest::newRow("mechanic changes") << kBudi.c_str() << "PATCH" << "/api/employees/{budi}"
                                      << create << 403;
    QTest::newRow("supervisor disables") << kSupervisor.c_str() << "POST"
                                         << "/api/employees/{sari}/disable" << "" << 403;
    QTest::newRow("supervisor gives a login")
        << kSupervisor.c_str() << "POST" << "/api/employees/{sari}/account"
        << R"({"password":"rahasia-baru-1"})" << 403;
    // The owner is refused here even though he has full rights: he cannot disable himself or
    // delete his own login.
    QTest::newRow("owner disables himself") << kOwner.c_str() << "POST"
                                            << "/api/employees/{owner}/disable" << "" << 403;
    QTest::newRow("owner deletes his own login")
        << kOwner.c_str() << "POST" << "/api/employees/{owner}/account/delete"
        << R"({"confirm":"HAPUS"})" << 403;
}

void EmployeesApiTest::permissions()
{
    QFETCH(QString, who);
    QFETCH(QString, method);
    QFETCH(QString, path);
    QFETCH(QString, body);
    QFETCH(int, status);
    Staff s(sharedDemoService());
    // QString::replace swaps every occurrence; paths without a placeholder stay as they are.
    path.replace("{sari}", QString::fromStdString(s.idOf("Sari Wulandari")));
    path.replace("{budi}", QString::fromStdString(s.idOf("Budi Santoso")));
    path.replace("{owner}", QString::fromStdString(s.idOf("Hendra Gunawan")));
    const auto answer = s.f.send(method.toStdString(), path.toStdString(), body.toStdString(),
                                 s.token(who.toStdString()));
    QCOMPARE(answer.status, status);
}

void EmployeesApiTest::loginLifecycle()
{
    Staff s(sharedDemoService());
    const std::string wawan = s.create({{"displayName", "Wawan Kurnia"}});
    const std::string path = "/api/employees/" + wawan + "/account";
    const std::string password = "sandi-wawan-99";

    // A short password is refused even with a free email.
    QCOMPARE(s.f.post(path, {{"password", "pendek"}, {"email", "wawan@bengkel-maju.test"}},
                      s.token(kOwner))
                 .status,
             400);
    // The employee has no email on record, so one must be sent with the first login.
    QCOMPARE(s.f.post(path, {{"password", password}}, s.token(kOwner)).status, 400); // no e-mail
    QCOMPARE(s.f.post(path, {{"password", password}, {"email", "sari@bengkel-maju.test"}},
                      s.token(kOwner))
                 .code(),
             QString("EMAIL_TAKEN"));
    // The email is trimmed and lowercased before it is stored, as the detail check below shows.
    QCOMPARE(s.f.post(path, {{"password", password}, {"email", " Wawan@Bengkel-Maju.test "}},
                      s.token(kOwner))
                 .status,
             201);
    // A second login for the same employee is refused whatever email is sent.
    QCOMPARE(s.f.post(path, {{"password", password}, {"email", "lain@bengkel-maju.test"}},
                      s.token(kOwner))
                 .code(),
             QString("LOGIN_EXISTS"));

    // The new account signs in as that employee, with the role meant for him.
    const std::string token = s.f.signIn("wawan@bengkel-maju.test", password);
    QVERIFY(!token.empty());
    const json me = s.f.get("/api/me", token).body;
    QCOMPARE(q(me["employee"]["id"]), QString::fromStdString(wawan));
    // The employee was created without a roleId, yet signs in with the mechanic role.
    QCOMPARE(q(me["role"]["slug"]), QString("mechanic"));
    const json withLogin = s.detail(wawan)["employee"];
    QCOMPARE(withLogin["hasLogin"].get<bool>(), true);
    QCOMPARE(q(withLogin["email"]), QString("wawan@bengkel-maju.test"));

    // Deleting it needs the exact word; then he is signed out and stays on record, switched off.
    const std::string remove = path + "/delete";
    // The confirm word is matched exactly, with no case folding or trimming.
    QCOMPARE(s.f.post(remove, {{"confirm", "hapus"}}, s.token(kOwner)).status, 400);
    QCOMPARE(s.f.post(remove, {{"confirm", "HAPUS "}}, s.token(kOwner)).status, 400);
    // Refused deletes leave the session working.
    QCOMPARE(s.f.get("/api/me", token).status, 200);
    QCOMPARE(s.f.post(remove, {{"confirm", "HAPUS"}}, s.token(kOwner)).status, 200);
    // The successful delete ends the session at once.
    QCOMPARE(s.f.get("/api/me", token).status, 401);
    const json removed = s.detail(wawan)["employee"];
    QCOMPARE(removed["hasLogin"].get<bool>(), false);
    QCOMPARE(q(removed["status"]), QString("disabled"));
    // A second delete finds no login. The next request sends only a password, and works, because
    // the record kept its email.
    QCOMPARE(s.f.post(remove, {{"confirm", "HAPUS"}}, s.token(kOwner)).code(), QString("NO_LOGIN"));

    // The address is free again for a new login.
    QCOMPARE(s.f.post(path, {{"password", password}}, s.token(kOwner)).status, 201);
}

void EmployeesApiTest::disablingEndsSessions()
{
    Staff s(sharedDemoService());
    const std::string id = s.create({{"displayName", "Eko Wibowo"}});
    QCOMPARE(s.f.post("/api/employees/" + id + "/account",
                      {{"password", "sandi-eko-123"}, {"email", "eko@bengkel-maju.test"}},
                      s.token(kOwner))
                 .status,
             201);
    const std::string token = s.f.signIn("eko@bengkel-maju.test", "sandi-eko-123");
    // Before disabling, the new session can reach a normal route.
    QCOMPARE(s.f.get("/api/attendance/today", token).status, 200);

    QCOMPARE(s.f.post("/api/employees/" + id + "/disable", json::object(), s.token(kOwner)).status,
             200);
    // Disabling ends existing sessions.
    QCOMPARE(s.f.get("/api/me", token).status, 401);
    const std::string again = s.f.signIn("eko@bengkel-maju.test", "sandi-eko-123");
    // Signing in again still works, but the session is flagged as disabled and other routes answer
    // ACCOUNT_DISABLED.
    QCOMPARE(s.f.get("/api/me", again).body["disabled"].get<bool>(), true);
    QCOMPARE(s.f.get("/api/attendance/today", again).code(), QString("ACCOUNT_DISABLED"));
    QCOMPARE(q(s.detail(id)["employee"]["status"]), QString("disabled"));

    QCOMPARE(s.f.post("/api/employees/" + id + "/enable", json::object(), s.token(kOwner)).status,
             200);
    // Enabling takes effect on the same session without signing in again.
    QCOMPARE(s.f.get("/api/me", again).body["disabled"].get<bool>(), false);
    QCOMPARE(s.f.get("/api/attendance/today", again).status, 200);
}

void EmployeesApiTest::photos()
{
    Staff s(sharedDemoService());
    const json list = s.f.get("/api/employees", s.token(kOwner)).body["employees"];
    int withPhoto = 0;
    for (const auto& e : list) {
        // The mechanic fetches every photo, though he cannot read other employees' details.
        const auto photo = s.f.get("/api/employees/" + e["id"].get<std::string>() + "/avatar",
                                   s.token(kBudi));
        // A null avatarVersion means no photo, and the route answers 404.
        if (e["avatarVersion"].is_null()) {
            QCOMPARE(photo.status, 404);
            continue;
        }
        ++withPhoto;
        QCOMPARE(photo.status, 200);
        QCOMPARE(photo.header("Content-Type"), QString("image/jpeg"));
        // The body must be more than 100 bytes and begin with the JPEG start marker FF D8.
        QVERIFY(photo.raw.size() > 100 && photo.raw.substr(0, 2) == "\xFF\xD8");
    }
    QVERIFY(withPhoto >= 2);
}

void EmployeesApiTest::demoStaff()
{
    // A fresh demo fixture, so the counts below come from the seed alone.
    ServiceFixture f(Seed::Demo);
    Staff s(f);
    const json list = f.get("/api/employees", s.token(kOwner)).body["employees"];
    QSet<QString> types;
    int disabled = 0;
    int withoutLogin = 0;
    int withRates = 0;
    int withHistory = 0;
    for (const auto& e : list) {
        // Booleans add as 0 or 1.
        disabled += e["status"] == "disabled";
        withoutLogin += !e["hasLogin"].get<bool>();
        const json d = s.detail(e["id"]);
        // Employees without a scheme add nothing to types or rates, but their history is still
        // counted.
        if (const json& c = d["employee"]["compensation"]; !c.is_null()) {
            types << q(c["type"]);
            withRates += !c["jobRates"].empty();
        }
        withHistory += d["compensationHistory"].size() > 1;
    }
    QCOMPARE(types, QSet<QString>({"fixed", "percentage", "hybrid"}));
    QVERIFY(withRates >= 3);
    // Exactly one seeded employee has more than one period in pay history.
    QCOMPARE(withHistory, 1);
    QCOMPARE(disabled, 1);
    QCOMPARE(withoutLogin, 1);
}

QTEST_GUILESS_MAIN(EmployeesApiTest)
#include "tst_employees_api.moc"
