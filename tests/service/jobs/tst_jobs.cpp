/*
 * Drives the jobs HTTP API of a seeded demo service end to end: recording jobs, the accept,
 * reject, complete and cancel steps, versioned edits, receipt photos, list filters, organization
 * boundaries and the auto-accept setting. Most tests share one service from sharedDemoService, so
 * jobs pile up between tests, and checks compare counts or job bodies before and after a request
 * rather than totals. initTestCase must run first: it fills m_ids, which withIds and jobIn rely
 * on, and signs up a second organization kept in m_wati. Two tests build a fresh fixture when they
 * need untouched seed data or change an organization-wide setting.
 */
#include "service/attendance/jpeg.h"
#include "service/store/calendar.h"
#include "tests/service/service_fixture.h"

#include <QtTest>
#include <map>

using nlohmann::json;
using namespace lumora::service;

namespace {

using namespace demo;

// Gives an empty QString unless the value is a JSON string, so a number or null never passes as
// the expected text.
QString q(const json& value)
{
    return value.is_string() ? QString::fromStdString(value.get<std::string>()) : QString();
}

qint64 n(const json& value)
{
    // Returns -1 for anything but a JSON integer, so a missing or fractional amount fails a
    // comparison with 0 or any real amount instead of throwing.
    return value.is_number_integer() ? value.get<qint64>() : -1;
}

int count(ServiceFixture& f, const std::string& sql)
{
    // Runs a one-value query straight against the service's database; the tests use it to show
    // that refused requests wrote no rows.
    auto db = f.service().database().lock();
    return db->execAndGet(sql).getInt();
}

std::string smallJpeg(std::uint8_t shade)
{
    // Encodes an 8 by 8 RGB image of one shade at quality 80. receiptPhotos compares a stored
    // photo with a fresh encoding of the same shade, so it relies on equal input giving equal
    // bytes and on different shades giving different ones.
    return attendance::encodeJpeg(8, 8, std::vector<std::uint8_t>(8 * 8 * 3, shade), 80);
}

httplib::MultipartFormDataItems photoForm(const std::string& bytes)
{
    // The upload goes under the field name selfie; receiptRefusals shows that any other field name
    // is refused.
    return {{"selfie", bytes, "receipt.jpg", "image/jpeg"}};
}

// The per-job sums payroll relies on.
void verifySums(const json& job)
{
    // Assignment amounts must add up to the job's gross and to its employee-share total, and the
    // business must keep exactly the rest; a missing field reads as -1 and breaks the sums.
    qint64 allocated = 0;
    qint64 shares = 0;
    for (const auto& a : job["assignments"]) {
        allocated += n(a["allocatedAmount"]);
        shares += n(a["employeeShareAmount"]);
    }
    QCOMPARE(allocated, n(job["grossLaborAmount"]));
    QCOMPARE(shares, n(job["employeeShareAmount"]));
    QCOMPARE(n(job["companyShareAmount"]), n(job["grossLaborAmount"]) - shares);
}

} // namespace

class JobsTest : public QObject
{
    Q_OBJECT

  private slots:
    void initTestCase();

    void ownJobWaitsForTheCashier();
    void splitForOthersUsesEachScheme();
    void badNewJobsAreRefused_data();
    void badNewJobsAreRefused();
    void lifecycleRefusals_data();
    void lifecycleRefusals();
    void staleVersionChangesNothing();
    void amountEditsDivideAnew();
    void receiptPhotos();
    void receiptRefusals_data();
    void receiptRefusals();
    void listsFollowTheCallersView();
    void otherOrganizationsJobsAreUnknown();
    void assigneeChoices();
    void autoAcceptOwnJobs();
    void demoJobsAreConsistent();

  private:
    // Every test except autoAcceptOwnJobs and demoJobsAreConsistent works on this one shared
    // service.
    ServiceFixture& f() { return sharedDemoService(); }
    const std::string& token(const std::string& email) { return f().token(email); }
    HttpAnswer create(const std::string& email, const json& body)
    {
        return f().post("/api/jobs", body, token(email));
    }
    // The body defaults to an empty object for actions that need no reason.
    HttpAnswer act(const std::string& email, const std::string& id, const std::string& action,
                   const json& body = json::object())
    {
        return f().post("/api/jobs/" + id + "/" + action, body, token(email));
    }
    json job(const std::string& id)
    {
        // Always reads as the owner, so a test can snapshot a job that the acting caller may not
        // see.
        return f().get("/api/jobs/" + id, token(kOwner)).body["job"];
    }
    // A fresh job of `assignees` (employee id, percent), moved to `status`.
    std::string jobIn(const std::string& status, const json& assignments);
    // Replaces {budi}, {sari}, ... in a body text with the demo ids.
    json withIds(const QString& text) const;

    // Keys mix first names such as Budi, job rate names such as Servis and Spooring, and the fixed
    // keys inactive, kasir and foreign; a rate named like a person would overwrite that person's
    // id.
    std::map<std::string, std::string> m_ids; // name -> employee id or rate id
    // Holds what signUp returned; it is passed directly as the request token rather than through
    // token().
    std::string m_wati;                       // owner of another organization
};

void JobsTest::initTestCase()
{
    // The supervisor's assignee list supplies the ids. The first word of each display name maps to
    // the employee id and each job rate name to its rate id. A disabled employee maps to inactive,
    // and if there are several the last one seen wins.
    const auto people = f().get("/api/jobs/assignees", token(kSupervisor));
    QCOMPARE(people.status, 200);
    for (const auto& e : people.body["employees"]) {
        const std::string name = e["displayName"];
        m_ids[name.substr(0, name.find(' '))] = e["id"];
        if (e["compensation"].is_object()) {
            for (const auto& rate : e["compensation"]["jobRates"])
                m_ids[rate["name"].get<std::string>()] = rate["id"];
        }
        if (e["status"] == "disabled")
            m_ids["inactive"] = e["id"];
    }
    // The cashier's own employee id lets lifecycleRefusals make him the assignee of a job.
    m_ids["kasir"] = f().get("/api/me", token(kCashier)).body["employee"]["id"];
    // Without these keys, later placeholders would stay unreplaced and the rows would fail for the
    // wrong reason.
    QVERIFY(m_ids.count("Budi") && m_ids.count("Servis") && m_ids.count("inactive"));

    // A second organization with its own owner; her employee id serves as the foreign assignee,
    // and her token serves for cross-organization probes.
    m_wati = f().signUp("Wati Susanti", "wati.jobs@contoh.id");
    QCOMPARE(f().post("/api/organizations", {{"name", "Salon Wati"}, {"timezone", "Asia/Makassar"}},
                      m_wati)
                 .status,
             201);
    m_ids["foreign"] = f().get("/api/me", m_wati).body["employee"]["id"];
}

json JobsTest::withIds(const QString& text) const
{
    // Each {name} is replaced with its id as plain text before parsing, so placeholders must sit
    // inside JSON quotes; a name not in m_ids stays as literal braces and reaches the server
    // unchanged.
    QString filled = text;
    for (const auto& [name, id] : m_ids)
        filled.replace("{" + QString::fromStdString(name) + "}", QString::fromStdString(id));
    return json::parse(filled.toStdString());
}

std::string JobsTest::jobIn(const std::string& status, const json& assignments)
{
    // The supervisor records the job for others at Rp120.000, which leaves it in_progress; the
    // owner then takes the steps for the wanted status. An empty id means creation failed, and a
    // failed step only warns, so callers check the status they actually got.
    const auto created = create(kSupervisor, {{"description", "Servis rem"},
                                              {"grossLaborAmount", 120000},
                                              {"assignments", assignments}});
    if (created.status != 201)
        return {};
    const std::string id = created.body["job"]["id"];
    const auto step = [&](const char* action, const json& body = json::object()) {
        const auto answer = act(kOwner, id, action, body);
        if (answer.status != 200)
            qWarning() << action << answer.status << answer.body.dump().c_str();
    };
    // completed needs an accept followed by complete; in_progress needs no step, and any other
    // status string also leaves the job in_progress.
    if (status == "rejected")
        step("reject", {{"reason", "Tidak sesuai"}});
    if (status == "cancelled")
        step("cancel", {{"reason", "Tidak jadi"}});
    if (status == "accepted" || status == "completed")
        step("accept");
    if (status == "completed")
        step("complete");
    return id;
}

void JobsTest::ownJobWaitsForTheCashier()
{
    // Without assignments Budi's job is his alone at 100 %. The description is trimmed, and the
    // local date follows Asia/Jakarta on the fixture clock.
    const auto created = create(kBudi, {{"description", "  Ganti busi  "},
                                        {"grossLaborAmount", 100001},
                                        {"receiptNumber", "MJ-9001"},
                                        {"receiptDate", "2024-05-31"}});
    QCOMPARE(created.status, 201);
    const json& job = created.body["job"];
    QCOMPARE(q(job["description"]), QString("Ganti busi"));
    QCOMPARE(q(job["status"]), QString("in_progress"));
    QCOMPARE(q(job["branchName"]), QString("Cabang Utama"));
    QCOMPARE(q(job["localDate"]),
             QString::fromStdString(localDate("Asia/Jakarta", f().clock.nowMs())));
    QCOMPARE(job["receiptHasPhoto"].get<bool>(), false);
    QCOMPARE(job["assignments"].size(), std::size_t(1));
    const json& mine = job["assignments"][0];
    QCOMPARE(mine["employeeId"].get<std::string>(), m_ids["Budi"]);
    QCOMPARE(n(mine["allocationPercent"]), 100);
    // Budi's general rate: 40 % for him of Rp100.001, the half rupiah stays with the business.
    QCOMPARE(q(mine["compensationType"]), QString("hybrid"));
    QCOMPARE(n(mine["employeeShareAmount"]), 40000);
    QCOMPARE(n(job["companyShareAmount"]), 60001);
    verifySums(job);

    const std::string id = job["id"];
    // The assignee may not accept his own job. The cashier, who holds accept and is not on the
    // job, may, and his accept moves updatedAt.
    QCOMPARE(act(kBudi, id, "accept").status, 403);
    const auto accepted = act(kCashier, id, "accept");
    QCOMPARE(accepted.status, 200);
    QCOMPARE(q(accepted.body["job"]["status"]), QString("accepted"));
    QVERIFY(accepted.body["job"]["updatedAt"] != job["updatedAt"]);
    // Expects exactly two audit rows for this job after its create and accept.
    QCOMPARE(count(f(), "SELECT COUNT(*) FROM audit_logs WHERE entity_id = '" + id + "'"), 2);
}

void JobsTest::splitForOthersUsesEachScheme()
{
    // The same 33/33/34 split of Rp100.001 as in the rule test. Budi is given his Servis rate,
    // while Sari and Agus fall back on their general rates, and a null branchId is accepted.
    const auto created = create(
        kSupervisor,
        withIds(R"({"description": "Perbaikan rem tromol", "grossLaborAmount": 100001,
                    "branchId": null,
                    "assignments": [
                      {"employeeId": "{Budi}", "allocationPercent": 33, "shareRateId": "{Servis}"},
                      {"employeeId": "{Sari}", "allocationPercent": 33},
                      {"employeeId": "{Agus}", "allocationPercent": 34}]})"));
    QCOMPARE(created.status, 201);
    const json& job = created.body["job"];
    QCOMPARE(q(job["status"]), QString("in_progress"));
    const json& a = job["assignments"];
    QCOMPARE(a.size(), std::size_t(3));
    QCOMPARE(n(a[0]["allocatedAmount"]), 33000);
    QCOMPARE(n(a[1]["allocatedAmount"]), 33000);
    QCOMPARE(n(a[2]["allocatedAmount"]), 34001);
    QCOMPARE(q(a[0]["shareRateName"]), QString("Servis"));
    QCOMPARE(n(a[0]["employeeShareAmount"]), 16500); // Servis: 50 %
    QCOMPARE(n(a[1]["employeeShareAmount"]), 16500); // Sari: 50 %
    QCOMPARE(n(a[2]["employeeShareAmount"]), 11900); // Agus: 35 % of 34.001 = 11.900,35
    QVERIFY(a[1]["shareRateName"].is_null());
    verifySums(job);
    // Agus hears that a job was recorded for him.
    QVERIFY(count(f(), "SELECT COUNT(*) FROM notifications WHERE link = '/jobs/" +
                           job["id"].get<std::string>() + "'") >= 3);
}

void JobsTest::badNewJobsAreRefused_data()
{
    QTest::addColumn<QString>("body");
    QTest::addColumn<QString>("email");
    QTest::addColumn<int>("status");

    // Every row but the last two is sent by the owner, who may record for anyone, so the 400 comes
    // from the body alone.
    const QString owner = QString::fromStdString(kOwner);
    const auto row = [&](const char* name, const char* body, int status = 400) {
        QTest::newRow(name) << QString(body) << owner << status;
    };
    // Percents must be whole and positive, must total exactly 100, and must name each employee
    // once.
    row("split of 110", R"({"description": "Servis", "grossLaborAmount": 1000, "assignments": [
        {"employeeId": "{Budi}", "allocationPercent": 60},
        {"employeeId": "{Sari}", "allocationPercent": 50}]})");
    row("split of 90", R"({"description": "Servis", "grossLaborAmount": 1000, "assignments": [
        {"employeeId": "{Budi}", "allocationPercent": 90}]})");
    row("zero percent", R"({"description": "Servis", "grossLaborAmount": 1000, "assignments": [
        {"employeeId": "{Budi}", "allocationPercent": 100},
        {"employeeId": "{Sari}", "allocationPercent": 0}]})");
    row("fractional percent", R"({"description": "Servis", "grossLaborAmount": 1000,
        "assignments": [{"employeeId": "{Budi}", "allocationPercent": 50.5},
                        {"employeeId": "{Sari}", "allocationPercent": 49.5}]})");
    row("duplicate assignee", R"({"description": "Servis", "grossLaborAmount": 1000,
        "assignments": [{"employeeId": "{Budi}", "allocationPercent": 50},
                        {"employeeId": "{Budi}", "allocationPercent": 50}]})");
    // Assignees must be known, active employees of the caller's organization; a disabled, foreign
    // or unknown id is 400.
    row("inactive employee", R"({"description": "Servis", "grossLaborAmount": 1000,
        "assignments": [{"employeeId": "{inactive}", "allocationPercent": 100}]})");
    row("another organization's employee", R"({"description": "Servis",
        "grossLaborAmount": 1000,
        "assignments": [{"employeeId": "{foreign}", "allocationPercent": 100}]})");
    row("unknown employee", R"({"description": "Servis", "grossLaborAmount": 1000,
        "assignments": [{"employeeId": "nobody", "allocationPercent": 100}]})");
    row("rate of another employee", R"({"description": "Servis", "grossLaborAmount": 1000,
        "assignments": [{"employeeId": "{Budi}", "allocationPercent": 100,
                         "shareRateId": "{Spooring}"}]})");
    // The amount must be a non-negative JSON integer; text, fractions and a missing amount are
    // refused.
    row("negative amount", R"({"description": "Servis", "grossLaborAmount": -1})");
    row("fractional amount", R"({"description": "Servis", "grossLaborAmount": 1500.5})");
    row("amount as text", R"({"description": "Servis", "grossLaborAmount": "1500"})");
    row("no amount", R"({"description": "Servis"})");
    row("blank description", R"({"description": "   ", "grossLaborAmount": 1000})");
    // Receipt dates must read YYYY-MM-DD; the day-first form is refused.
    row("receipt date", R"({"description": "Servis", "grossLaborAmount": 1000,
        "receiptDate": "31-05-2024"})");
    row("inactive branch id", R"({"description": "Servis", "grossLaborAmount": 1000,
        "branchId": "nowhere", "assignments": [{"employeeId": "{Budi}",
        "allocationPercent": 100}]})");
    // A mechanic may record only for himself and the cashier not at all; both get 403, not 400.
    QTest::newRow("mechanic records for a colleague")
        << QString(R"({"description": "Servis", "grossLaborAmount": 1000, "assignments": [
               {"employeeId": "{Sari}", "allocationPercent": 100}]})")
        << QString::fromStdString(kBudi) << 403;
    QTest::newRow("cashier records anything")
        << QString(R"({"description": "Servis", "grossLaborAmount": 1000})")
        << QString::fromStdString(kCashier) << 403;
}

void JobsTest::badNewJobsAreRefused()
{
    QFETCH(QString, body);
    QFETCH(QString, email);
    QFETCH(int, status);
    // Counting rows before and after shows that a refused create writes neither the job nor any
    // assignment, even when some assignments in the body were valid.
    const int jobs = count(f(), "SELECT COUNT(*) FROM jobs");
    const int assignments = count(f(), "SELECT COUNT(*) FROM job_assignments");
    const auto answer = create(email.toStdString(), withIds(body));
    QCOMPARE(answer.status, status);
    // Every refusal carries a non-empty error message.
    QVERIFY(!answer.text(json::json_pointer("/error/message")).isEmpty());
    QCOMPARE(count(f(), "SELECT COUNT(*) FROM jobs"), jobs);
    QCOMPARE(count(f(), "SELECT COUNT(*) FROM job_assignments"), assignments);
}

void JobsTest::lifecycleRefusals_data()
{
    QTest::addColumn<QString>("status");
    QTest::addColumn<QString>("assignee"); // Budi, or kasir
    QTest::addColumn<QString>("email");
    QTest::addColumn<QString>("action");
    QTest::addColumn<QString>("reason");
    QTest::addColumn<int>("expected");

    // The reason defaults to Tidak sesuai so only the reason rows vary it; it is sent with every
    // action.
    const auto row = [](const char* name, const char* status, const char* assignee,
                        const std::string& email, const char* action, int expected,
                        const char* reason = "Tidak sesuai") {
        QTest::newRow(name) << QString(status) << QString(assignee)
                            << QString::fromStdString(email) << QString(action) << QString(reason)
                            << expected;
    };
    // 409 marks a status that does not allow the action, 403 a caller who may not take it, and 400
    // a bad reason.
    row("accept twice", "accepted", "Budi", kCashier, "accept", 409);
    row("reject an accepted job", "accepted", "Budi", kCashier, "reject", 409);
    row("complete a waiting job", "in_progress", "Budi", kSupervisor, "complete", 409);
    row("complete twice", "completed", "Budi", kSupervisor, "complete", 409);
    row("cancel a completed job", "completed", "Budi", kSupervisor, "cancel", 409);
    row("cancel a rejected job", "rejected", "Budi", kSupervisor, "cancel", 409);
    row("accept a cancelled job", "cancelled", "Budi", kCashier, "accept", 409);
    row("cashier accepts his own job", "in_progress", "kasir", kCashier, "accept", 403);
    row("mechanic accepts his own job", "in_progress", "Budi", kBudi, "accept", 403);
    row("mechanic cancels his own job", "in_progress", "Budi", kBudi, "cancel", 403);
    row("cashier completes", "accepted", "Budi", kCashier, "complete", 403);
    // Four characters with the spaces but two without them are refused, and a cancel without any
    // reason is too.
    row("reason of two letters", "in_progress", "Budi", kCashier, "reject", 400, " ab ");
    row("cancel without reason", "accepted", "Budi", kSupervisor, "cancel", 400, "");
}

void JobsTest::lifecycleRefusals()
{
    QFETCH(QString, status);
    QFETCH(QString, assignee);
    QFETCH(QString, email);
    QFETCH(QString, action);
    QFETCH(QString, reason);
    QFETCH(int, expected);

    // Each row gets a fresh job, assigned 100 % to Budi or to the cashier and moved to the wanted
    // status, which is checked before acting.
    const std::string id = jobIn(
        status.toStdString(),
        json::array({{{"employeeId", m_ids[assignee.toStdString()]}, {"allocationPercent", 100}}}));
    QVERIFY(!id.empty());
    const json before = job(id);
    QCOMPARE(q(before["status"]), status);
    const auto answer =
        act(email.toStdString(), id, action.toStdString(), {{"reason", reason.toStdString()}});
    QCOMPARE(answer.status, expected);
    // A refused action must leave the job unchanged field for field, updatedAt included.
    QCOMPARE(job(id), before);
}

void JobsTest::staleVersionChangesNothing()
{
    const auto created = create(kBudi, {{"description", "Ganti lampu"}, {"grossLaborAmount", 50000}});
    const json first = created.body["job"];
    const std::string id = first["id"];

    // An edit names the updatedAt it was based on. receiptNumber comes back trimmed, and null is
    // accepted for receiptDate.
    const auto saved = f().patch("/api/jobs/" + id,
                                 {{"updatedAt", first["updatedAt"]},
                                  {"description", "Ganti lampu depan"},
                                  {"receiptNumber", " MJ-77 "},
                                  {"receiptDate", nullptr}},
                                 token(kBudi));
    QCOMPARE(saved.status, 200);
    QCOMPARE(q(saved.body["job"]["receiptNumber"]), QString("MJ-77"));
    QVERIFY(saved.body["job"]["updatedAt"] != first["updatedAt"]);

    // The supervisor still edits the first version: refused, and nothing of his lands.
    const auto stale = f().patch("/api/jobs/" + id,
                                 {{"updatedAt", first["updatedAt"]},
                                  {"description", "Ganti lampu belakang"},
                                  {"grossLaborAmount", 70000}},
                                 token(kSupervisor));
    // The job still equals Budi's saved version, so neither the stale description nor the stale
    // amount landed.
    QCOMPARE(stale.status, 409);
    QCOMPARE(stale.code(), QString("STALE_VERSION"));
    QVERIFY(!stale.text(json::json_pointer("/error/message")).isEmpty());
    QCOMPARE(job(id), saved.body["job"]);

    // An edit without updatedAt is refused with 400 rather than applied.
    QCOMPARE(f().patch("/api/jobs/" + id, {{"description", "Tanpa versi"}}, token(kBudi)).status,
             400);
}

void JobsTest::amountEditsDivideAnew()
{
    const std::string id = jobIn(
        "accepted", withIds(R"([{"employeeId": "{Budi}", "allocationPercent": 50},
                                 {"employeeId": "{Sari}", "allocationPercent": 50}])"));
    json current = job(id);

    // Only update_all changes the amount of an accepted job, and only the amount.
    QCOMPARE(f().patch("/api/jobs/" + id,
                       {{"updatedAt", current["updatedAt"]}, {"grossLaborAmount", 1}},
                       token(kBudi))
                 .status,
             403);
    // A description change on an accepted job is a status conflict even for update_all.
    QCOMPARE(f().patch("/api/jobs/" + id,
                       {{"updatedAt", current["updatedAt"]}, {"description", "Lain"}},
                       token(kSupervisor))
                 .status,
             409);
    // All three requests use the same updatedAt, which works only because neither refusal moved
    // it.
    const auto saved = f().patch("/api/jobs/" + id,
                                 {{"updatedAt", current["updatedAt"]},
                                  {"grossLaborAmount", 100001}},
                                 token(kSupervisor));
    QCOMPARE(saved.status, 200);
    const json& job = saved.body["job"];
    QCOMPARE(n(job["grossLaborAmount"]), 100001);
    // 100.001 at 50/50 gives 50.000,5 twice; on equal fractions the first row takes the extra
    // rupiah.
    QCOMPARE(n(job["assignments"][0]["allocatedAmount"]), 50001);
    QCOMPARE(n(job["assignments"][1]["allocatedAmount"]), 50000);
    QCOMPARE(n(job["assignments"][0]["employeeShareAmount"]), 20000); // 40 % of 50.001
    QCOMPARE(n(job["assignments"][1]["employeeShareAmount"]), 25000); // 50 % of 50.000
    verifySums(job);
    // Only the successful edit is audited; the two refused ones leave no job.update row.
    QCOMPARE(count(f(), "SELECT COUNT(*) FROM audit_logs WHERE action = 'job.update' AND "
                        "entity_id = '" + id + "'"),
             1);
}

void JobsTest::receiptPhotos()
{
    const auto created = create(kBudi, {{"description", "Ganti oli"}, {"grossLaborAmount", 60000}});
    const std::string id = created.body["job"]["id"];
    const std::string path = "/api/jobs/" + id + "/receipt";
    // Before any upload the receipt path answers 404.
    QCOMPARE(f().get(path, token(kBudi)).status, 404);

    const std::string photo = smallJpeg(200);
    const auto uploaded = f().postMultipart(path, photoForm(photo), token(kBudi));
    QCOMPARE(uploaded.status, 200);
    QCOMPARE(uploaded.body["job"]["receiptHasPhoto"].get<bool>(), true);
    QVERIFY(uploaded.body["job"]["updatedAt"] != created.body["job"]["updatedAt"]);
    // The cashier may not upload, but he still reads the stored photo back byte for byte.
    const auto back = f().get(path, token(kCashier));
    QCOMPARE(back.status, 200);
    QCOMPARE(back.header("Content-Type"), QString("image/jpeg"));
    QVERIFY(back.raw == photo);

    // Retaken while waiting; once accepted with a photo it stays.
    QCOMPARE(f().postMultipart(path, photoForm(smallJpeg(90)), token(kBudi)).status, 200);
    QCOMPARE(act(kCashier, id, "accept").status, 200);
    // Once the job is accepted with a photo, a retake is 409, and the shade-90 photo stays stored.
    QCOMPARE(f().postMultipart(path, photoForm(smallJpeg(30)), token(kBudi)).status, 409);
    QVERIFY(f().get(path, token(kBudi)).raw == smallJpeg(90));
}

void JobsTest::receiptRefusals_data()
{
    QTest::addColumn<QByteArray>("bytes");
    QTest::addColumn<QString>("field");
    QTest::addColumn<QString>("email");
    QTest::addColumn<int>("expected");

    // Each row runs on a fresh job of Budi's; the valid JPEG is used in rows where another part of
    // the request is wrong.
    const QByteArray jpeg = QByteArray::fromStdString(smallJpeg(120));
    const QString budi = QString::fromStdString(kBudi);
    QTest::newRow("not a JPEG") << QByteArray("\x89PNG\r\n\x1a\n0000") << "selfie" << budi << 400;
    QTest::newRow("JPEG markers only") << QByteArray("\xff\xd8\xff\xd9") << "selfie" << budi << 400;
    // Padding a valid JPEG with 2 MiB of zeros pushes it past the size allowed.
    QTest::newRow("over 2 MB") << jpeg + QByteArray(2 * 1024 * 1024, '\0') << "selfie" << budi
                               << 400;
    QTest::newRow("other field name") << jpeg << "photo" << budi << 400;
    // Sari is not on the job, so for her it does not exist (404); the cashier can see it but may
    // not upload (403).
    QTest::newRow("someone else's job") << jpeg << "selfie" << QString::fromStdString(kSari)
                                        << 404;
    QTest::newRow("cashier") << jpeg << "selfie" << QString::fromStdString(kCashier) << 403;
}

void JobsTest::receiptRefusals()
{
    QFETCH(QByteArray, bytes);
    QFETCH(QString, field);
    QFETCH(QString, email);
    QFETCH(int, expected);

    const auto created = create(kBudi, {{"description", "Ganti oli"}, {"grossLaborAmount", 60000}});
    const std::string id = created.body["job"]["id"];
    const auto answer = f().postMultipart(
        "/api/jobs/" + id + "/receipt",
        {{field.toStdString(), bytes.toStdString(), "receipt.jpg", "image/jpeg"}},
        token(email.toStdString()));
    QCOMPARE(answer.status, expected);
    // No receipt row and an unchanged job, updatedAt included, show that nothing was stored.
    QCOMPARE(count(f(), "SELECT COUNT(*) FROM job_receipts WHERE job_id = '" + id + "'"), 0);
    QCOMPARE(job(id), created.body["job"]);
}

void JobsTest::listsFollowTheCallersView()
{
    // limit=500 keeps the list from being cut short; each job Budi sees must list him among its
    // assignees.
    const auto budis = f().get("/api/jobs?limit=500", token(kBudi));
    QCOMPARE(budis.status, 200);
    QCOMPARE(q(budis.body["today"]),
             QString::fromStdString(localDate("Asia/Jakarta", f().clock.nowMs())));
    QVERIFY(!budis.body["jobs"].empty());
    for (const auto& job : budis.body["jobs"]) {
        bool his = false;
        for (const auto& a : job["assignments"])
            his = his || a["employeeId"] == m_ids["Budi"];
        QVERIFY(his);
    }
    // The cashier accepts other people's jobs, so he sees them; Budi does not.
    const std::string saris = jobIn(
        "in_progress", json::array({{{"employeeId", m_ids["Sari"]}, {"allocationPercent", 100}}}));
    const auto waiting = f().get("/api/jobs?status=in_progress&limit=500", token(kCashier));
    QCOMPARE(waiting.status, 200);
    bool sawSaris = false;
    for (const auto& job : waiting.body["jobs"]) {
        QCOMPARE(q(job["status"]), QString("in_progress"));
        sawSaris = sawSaris || job["id"] == saris;
    }
    QVERIFY(sawSaris);
    // A job outside Budi's view answers 404 to him, not 403.
    QCOMPARE(f().get("/api/jobs/" + saris, token(kBudi)).status, 404);

    const std::string today = localDate("Asia/Jakarta", f().clock.nowMs());
    // A one-day window with Sari's id returns at most the 5 asked for, each dated today.
    const auto sari = f().get("/api/jobs?from=" + today + "&to=" + today + "&employeeId=" +
                                  m_ids["Sari"] + "&limit=5",
                              token(kOwner));
    QCOMPARE(sari.status, 200);
    QVERIFY(sari.body["jobs"].size() <= 5);
    for (const auto& job : sari.body["jobs"])
        QCOMPARE(q(job["localDate"]), QString::fromStdString(today));

    // An unknown status, an impossible date like 30 February, and a zero limit are each 400.
    QCOMPARE(f().get("/api/jobs?status=done", token(kOwner)).status, 400);
    QCOMPARE(f().get("/api/jobs?from=2024-02-30", token(kOwner)).status, 400);
    QCOMPARE(f().get("/api/jobs?limit=0", token(kOwner)).status, 400);
}

void JobsTest::otherOrganizationsJobsAreUnknown()
{
    const std::string maju = jobIn(
        "accepted", json::array({{{"employeeId", m_ids["Budi"]}, {"allocationPercent", 100}}}));
    // A job of the demo organization is snapshotted before Wati's requests, to prove at the end
    // that none of them changed it.
    const json before = job(maju);
    const auto own = f().post("/api/jobs", {{"description", "Potong rambut"}, {"grossLaborAmount", 30000}},
                              m_wati);
    QCOMPARE(own.status, 201);
    const std::string watis = own.body["job"]["id"];

    // Wati holds every permission in her salon; none of it reaches Bengkel Maju.
    QCOMPARE(f().get("/api/jobs/" + maju, m_wati).status, 404);
    QCOMPARE(f().get("/api/jobs/" + maju + "/receipt", m_wati).status, 404);
    QCOMPARE(f().patch("/api/jobs/" + maju,
                       {{"updatedAt", before["updatedAt"]}, {"grossLaborAmount", 1}}, m_wati)
                 .status,
             404);
    for (const char* action : {"complete", "cancel"})
        QCOMPARE(f().post("/api/jobs/" + maju + "/" + action, {{"reason", "Coba-coba"}}, m_wati)
                     .status,
                 404);
    QCOMPARE(f().postMultipart("/api/jobs/" + maju + "/receipt", photoForm(smallJpeg(1)), m_wati)
                 .status,
             404);
    // Wati's list holds only her own new job, and the demo owner cannot reach that job either.
    QCOMPARE(f().get("/api/jobs?limit=500", m_wati).body["jobs"].size(), std::size_t(1));
    QCOMPARE(f().get("/api/jobs/" + watis, token(kOwner)).status, 404);
    QCOMPARE(job(maju), before);
}

void JobsTest::assigneeChoices()
{
    const auto answer = f().get("/api/jobs/assignees", token(kSupervisor));
    QCOMPARE(answer.status, 200);
    // The demo has two branches. Budi shows his 40 % general share and two job rates, and at least
    // one employee is on a fixed scheme at 0 %.
    QCOMPARE(answer.body["branches"].size(), std::size_t(2));
    bool sawFixed = false;
    for (const auto& e : answer.body["employees"]) {
        if (e["id"] == m_ids["Budi"]) {
            QCOMPARE(n(e["compensation"]["employeeSharePercent"]), 40);
            QCOMPARE(e["compensation"]["jobRates"].size(), std::size_t(2));
        }
        if (e["compensation"].is_object() && e["compensation"]["type"] == "fixed") {
            QCOMPARE(n(e["compensation"]["employeeSharePercent"]), 0);
            sawFixed = true;
        }
    }
    QVERIFY(sawFixed);
    // A mechanic may not read the assignee list.
    QCOMPARE(f().get("/api/jobs/assignees", token(kBudi)).status, 403);
}

void JobsTest::autoAcceptOwnJobs()
{
    // A service of its own: the setting changes the whole organization.
    ServiceFixture own(Seed::Demo);
    // The setting starts off; only the owner may change it, and only to a JSON boolean.
    QCOMPARE(own.get("/api/jobs/settings", own.token(kBudi)).body["settings"]["autoAcceptOwn"],
             json(false));
    QCOMPARE(own.patch("/api/jobs/settings", {{"autoAcceptOwn", true}}, own.token(kSupervisor))
                 .status,
             403);
    QCOMPARE(own.patch("/api/jobs/settings", {{"autoAcceptOwn", "ya"}}, own.token(kOwner)).status,
             400);
    const auto saved = own.patch("/api/jobs/settings", {{"autoAcceptOwn", true}}, own.token(kOwner));
    QCOMPARE(saved.status, 200);
    QCOMPARE(saved.body["settings"]["autoAcceptOwn"], json(true));

    // With it on, a job Budi records for himself is accepted at once, while one the supervisor
    // records for him still waits in_progress.
    const auto mine = own.post("/api/jobs", {{"description", "Ganti oli"}, {"grossLaborAmount", 50000}},
                               own.token(kBudi));
    QCOMPARE(q(mine.body["job"]["status"]), QString("accepted"));
    const std::string budi = own.get("/api/me", own.token(kBudi)).body["employee"]["id"];
    const auto forBudi = own.post("/api/jobs",
                                  {{"description", "Ganti oli"},
                                   {"grossLaborAmount", 50000},
                                   {"assignments", {{{"employeeId", budi}, {"allocationPercent", 100}}}}},
                                  own.token(kSupervisor));
    QCOMPARE(q(forBudi.body["job"]["status"]), QString("in_progress"));
}

void JobsTest::demoJobsAreConsistent()
{
    // A fresh service shows only the seeded jobs, untouched by the other tests.
    ServiceFixture fresh(Seed::Demo);
    const auto all = fresh.get("/api/jobs?limit=500", fresh.token(kOwner));
    QCOMPARE(all.status, 200);
    QSet<QString> statuses;
    QSet<QString> months;
    int split = 0;
    int photos = 0;
    for (const auto& job : all.body["jobs"]) {
        statuses << q(job["status"]);
        // The first seven characters of a YYYY-MM-DD date keep year and month, so the seed must
        // span exactly two months.
        months << q(job["localDate"]).left(7);
        split += job["assignments"].size() > 1 ? 1 : 0;
        photos += job["receiptHasPhoto"].get<bool>() ? 1 : 0;
        verifySums(job);
    }
    // The seed must cover all six statuses, at least three split jobs and three photos, and every
    // job's sums must hold.
    QCOMPARE(statuses, (QSet<QString>{"draft", "in_progress", "accepted", "completed",
                                      "cancelled", "rejected"}));
    QCOMPARE(months.size(), 2);
    QVERIFY(split >= 3);
    QVERIFY(photos >= 3);
    const auto photo = fresh.get("/api/jobs/" + all.body["jobs"][0]["id"].get<std::string>() +
                                     "/receipt",
                                 fresh.token(kOwner));
    // The first listed job may have no photo; if it has one, the bytes must be a JPEG.
    QVERIFY(photo.status == 404 || attendance::isJpeg(photo.raw));
}

// Creates a core application without GUI before running the slots.
QTEST_GUILESS_MAIN(JobsTest)
#include "tst_jobs.moc"
