/*
 * Tests the compensation rules directly, with no server: placing a new dated scheme into an
 * existing history, finding the scheme in force on a day, and checking create and change bodies.
 * The helpers keep inputs short. rows turns a text layout into Scheme values, while withScheme,
 * hybrid and rate assemble JSON bodies. refusalOf turns a thrown ApiError into its message, so
 * each refusal compares as a plain string. Each data-driven slot pairs a _data table with a body
 * that fetches the row and compares.
 */
#include <QtTest>

#include "service/employees/compensation_rules.h"
#include "service/employees/employee_input.h"
#include "service/http/api_error.h"

using nlohmann::json;
using namespace lumora::service;
using namespace lumora::service::employees;

namespace {

// "id:from..until" rows separated by ";" ("until" empty while open).
std::vector<Scheme> rows(const QString& layout)
{
    // Each row is split on ':' and then on '..', so a row lacking either separator would index
    // past the split list; layouts must be well formed. For example, "a:2024-01-01.." gives id a,
    // starting 2024-01-01, with no end.
    std::vector<Scheme> out;
    for (const QString& row : layout.split(';', Qt::SkipEmptyParts)) {
        const auto idAndDates = row.split(':');
        const auto dates = idAndDates[1].split("..");
        Scheme s;
        s.id = idAndDates[0].toStdString();
        // Every row gets the same type; the tests in this file read only ids and dates from these
        // rows.
        s.type = "fixed";
        s.effectiveFrom = dates[0].toStdString();
        // An empty "until" leaves effectiveUntil unset, which is how an open scheme is written in
        // the layouts.
        if (!dates[1].isEmpty())
            s.effectiveUntil = dates[1].toStdString();
        out.push_back(s);
    }
    return out;
}

// The refusal text of reading a body, or "" when it reads.
QString refusalOf(const json& body, bool creating)
{
    try {
        // The read result is thrown away; only whether it throws matters. Exceptions other than
        // ApiError are not caught and fail the test.
        creating ? readCreateBody(body) : readChangeBody(body);
        return {};
    } catch (const ApiError& e) {
        return QString::fromStdString(e.message());
    }
}

json withScheme(json scheme)
{
    // The display name meets the two-letter minimum, so in the rows built on this body only the
    // scheme can cause a refusal.
    return {{"displayName", "Yudi"}, {"compensation", std::move(scheme)}};
}

json hybrid(json rates)
{
    // A valid hybrid scheme used as the baseline; each refusal row changes one field of it.
    return {{"type", "hybrid"},
            {"baseSalary", 80000},
            {"companySharePercent", 60},
            {"effectiveFrom", "2024-06-01"},
            {"jobRates", std::move(rates)}};
}

json rate(const std::string& name, json companyShare = 50)
{
    // companyShare is json rather than int so rows can pass text or a fraction as the share.
    return {{"name", name}, {"companySharePercent", std::move(companyShare)}};
}

} // namespace

class CompensationRulesTest : public QObject
{
    Q_OBJECT

private slots:
    void newSchemeMakesRoom_data();
    void newSchemeMakesRoom();
    void schemeInForce();
    void bodyRefusals_data();
    void bodyRefusals();
    void schemeFollowsItsType();
};

void CompensationRulesTest::newSchemeMakesRoom_data()
{
    QTest::addColumn<QString>("existing");
    QTest::addColumn<QString>("from");
    QTest::addColumn<QString>("replaced");
    QTest::addColumn<QString>("closed"); // "id:until" or ""
    QTest::addColumn<QString>("newUntil");

    QTest::newRow("first scheme") << "" << "2024-05-01" << "" << "" << "";
    // Starting 2024-03-01 closes the open scheme on 2024-02-29, the leap day, because the previous
    // day is taken from the calendar.
    QTest::newRow("open scheme ends the day before")
        << "a:2024-01-01.." << "2024-03-01" << "" << "a:2024-02-29" << "";
    QTest::newRow("across a year") << "a:2024-01-01.." << "2025-01-01" << "" << "a:2024-12-31"
                                   << "";
    QTest::newRow("same day replaces") << "a:2024-01-01.." << "2024-01-01" << "a" << "" << "";
    // Layouts list the newest scheme first. A start of 06-10 cuts a back to 06-09, and the new
    // scheme is bounded at 06-30, the day before b begins, so nothing overlaps.
    QTest::newRow("before an upcoming scheme keeps it")
        << "b:2024-07-01..;a:2024-01-01..2024-06-30" << "2024-06-10" << "" << "a:2024-06-09"
        << "2024-06-30";
    QTest::newRow("on the upcoming scheme's day replaces it")
        << "b:2024-07-01..;a:2024-01-01..2024-06-30" << "2024-07-01" << "b" << "" << "";
    // With nothing earlier to close, the new scheme only gets an end: 2024-02-29, the day before a
    // starts.
    QTest::newRow("before every scheme") << "a:2024-03-01.." << "2024-01-15" << "" << ""
                                         << "2024-02-29";
    // Only the open scheme b is closed, at 04-30; a already has an end and is untouched.
    QTest::newRow("closed history is left alone")
        << "b:2024-04-01..;a:2024-01-01..2024-03-31" << "2024-05-01" << "" << "b:2024-04-30"
        << "";
}

void CompensationRulesTest::newSchemeMakesRoom()
{
    QFETCH(QString, existing);
    QFETCH(QString, from);
    QFETCH(QString, replaced);
    QFETCH(QString, closed);
    QFETCH(QString, newUntil);
    // An empty string stands for "none" in every column: no replaced ids, no closed scheme
    // (closedId unset), or an open new scheme (newUntil unset).
    const SchemePlacement p = placeScheme(rows(existing), from.toStdString());
    QStringList replacedIds;
    for (const auto& id : p.replacedIds)
        replacedIds << QString::fromStdString(id);
    QCOMPARE(replacedIds.join(','), replaced);
    QCOMPARE(p.closedId ? QString::fromStdString(*p.closedId + ":" + p.closedUntil) : QString(),
             closed);
    QCOMPARE(p.newUntil ? QString::fromStdString(*p.newUntil) : QString(), newUntil);
}

void CompensationRulesTest::schemeInForce()
{
    // History is given newest first; each boundary day is checked on both sides.
    const auto history = rows("c:2024-07-01..;b:2024-04-01..2024-06-30;a:2024-01-01..2024-03-31");
    QCOMPARE(QString::fromStdString(schemeOn(history, "2024-06-30")->id), QString("b"));
    QCOMPARE(QString::fromStdString(schemeOn(history, "2024-07-01")->id), QString("c"));
    QCOMPARE(QString::fromStdString(schemeOn(history, "2024-01-01")->id), QString("a"));
    // A day before the earliest scheme has no scheme in force and yields a null pointer.
    QVERIFY(schemeOn(history, "2023-12-31") == nullptr);
}

void CompensationRulesTest::bodyRefusals_data()
{
    QTest::addColumn<QString>("body");
    QTest::addColumn<bool>("creating");
    QTest::addColumn<QString>("refusal");

    // One message covers every job-rate fault below: a repeated name, six rates, a name over 40
    // characters, a blank name, or a share that is out of range, text or fractional.
    const QString invalidRates = QString::fromUtf8(kJobRatesInvalid);
    const QString reserved = QString::fromUtf8(kJobRateNameReserved);
    // The column type is QString, so bodies are stored as dumped JSON and parsed back in
    // bodyRefusals.
    const auto text = [](const json& j) { return QString::fromStdString(j.dump()); };

    QTest::newRow("two rates") << text(withScheme(hybrid({rate("Servis"), rate("Overhaul")})))
                               << true << "";
    // Names are compared trimmed and without regard to case, so " SERVIS " collides with "Servis".
    QTest::newRow("name repeated in another case")
        << text(withScheme(hybrid({rate("Servis"), rate(" SERVIS ")}))) << true << invalidRates;
    // The reserved name is matched regardless of case, so "uMuM" is refused.
    QTest::newRow("reserved base name")
        << text(withScheme(hybrid({rate("uMuM")}))) << true << reserved;
    QTest::newRow("six rates")
        << text(withScheme(hybrid({rate("a"), rate("b"), rate("c"), rate("d"), rate("e"),
                                   rate("f")})))
        << true << invalidRates;
    // 40 characters is the longest name accepted; the next row shows that 41 is refused.
    QTest::newRow("40 characters") << text(withScheme(hybrid({rate(std::string(40, 'x'))})))
                                   << true << "";
    QTest::newRow("41 characters") << text(withScheme(hybrid({rate(std::string(41, 'x'))})))
                                   << true << invalidRates;
    QTest::newRow("blank name") << text(withScheme(hybrid({rate("  ")}))) << true << invalidRates;
    QTest::newRow("share 101") << text(withScheme(hybrid({rate("Servis", 101)}))) << true
                               << invalidRates;
    QTest::newRow("share as text") << text(withScheme(hybrid({rate("Servis", "50")}))) << true
                                   << invalidRates;
    QTest::newRow("share with a fraction") << text(withScheme(hybrid({rate("Servis", 12.5)})))
                                           << true << invalidRates;

    // One scheme object is reused across rows. It is rebuilt with hybrid() wherever an earlier
    // change must not carry over.
    json scheme = hybrid(json::array());
    scheme["companySharePercent"] = 101;
    QTest::newRow("base share 101") << text(withScheme(scheme)) << true
                                    << QString::fromUtf8("Bagian karyawan 0–100.");
    scheme = hybrid(json::array());
    scheme["baseSalary"] = 1.5;
    QTest::newRow("salary with cents") << text(withScheme(scheme)) << true
                                       << "Gaji harian harus angka tanpa sen.";
    // This row still carries the previous row's body; only baseSalary is overwritten, so each
    // salary row tests one value.
    scheme["baseSalary"] = -1;
    QTest::newRow("negative salary") << text(withScheme(scheme)) << true
                                     << "Gaji harian harus angka tanpa sen.";
    scheme = hybrid(json::array());
    scheme["type"] = "weekly";
    QTest::newRow("unknown type") << text(withScheme(scheme)) << true
                                  << "Jenis kompensasi harus fixed, percentage, atau hybrid.";
    scheme = hybrid(json::array());
    scheme.erase("effectiveFrom");
    // The same body without effectiveFrom is accepted when creating but refused when changing.
    QTest::newRow("create without date") << text(withScheme(scheme)) << true << "";
    QTest::newRow("change without date") << text(withScheme(scheme)) << false
                                         << "Tanggal berlaku tidak valid.";
    // The date has the right form but names no real day, so the check goes beyond format.
    scheme["effectiveFrom"] = "2024-02-30";
    QTest::newRow("no such day") << text(withScheme(scheme)) << false
                                 << "Tanggal berlaku tidak valid.";
    // The name is trimmed before its length is counted: " A " is one letter.
    QTest::newRow("name of one letter") << text(json{{"displayName", " A "}}) << false
                                        << "Nama minimal 2 huruf.";
    // A create needs a name. The change rows below send no name and are refused only for their
    // other fields.
    QTest::newRow("create without name") << text(json::object()) << true
                                         << "Nama minimal 2 huruf.";
    QTest::newRow("meal allowance with cents")
        << text(json{{"mealAllowanceAmount", 1500.5}}) << false
        << "Uang makan harus angka tanpa sen.";
    QTest::newRow("hired on no such day") << text(json{{"hiredOn", "2024-13-01"}}) << false
                                          << "Tanggal masuk tidak valid.";
}

void CompensationRulesTest::bodyRefusals()
{
    QFETCH(QString, body);
    QFETCH(bool, creating);
    QFETCH(QString, refusal);
    QCOMPARE(refusalOf(json::parse(body.toStdString()), creating), refusal);
}

void CompensationRulesTest::schemeFollowsItsType()
{
    // A scheme keeps only the fields of its type. Percentage zeroes the salary but keeps the share
    // and rates; fixed keeps the salary, zeroes the share and drops the rates.
    json percentage = hybrid({rate("Servis", 40)});
    percentage["type"] = "percentage";
    const auto p = readCreateBody(withScheme(percentage)).compensation;
    QCOMPARE(p->baseSalary, std::int64_t(0));
    QCOMPARE(p->companySharePercent, 60);
    QCOMPARE(p->jobRates.size(), std::size_t(1));

    json fixed = hybrid({rate("Servis", 40)});
    fixed["type"] = "fixed";
    const auto f = readCreateBody(withScheme(fixed)).compensation;
    QCOMPARE(f->baseSalary, std::int64_t(80000));
    QCOMPARE(f->companySharePercent, 0);
    QVERIFY(f->jobRates.empty());

    // A change sends only what changes; a cleared allowance follows the branch again.
    const auto change = readChangeBody({{"mealAllowanceAmount", nullptr}, {"notes", "  "}});
    // Fields not sent stay unset in a change.
    QVERIFY(!change.displayName);
    // The outer optional means the field was sent; an empty inner value means it was cleared by
    // null.
    QVERIFY(change.mealAllowanceAmount && !*change.mealAllowanceAmount);
    // Blank notes count as a clear, not as text.
    QVERIFY(change.notes && !*change.notes);
    QVERIFY(!change.phone);
}

QTEST_GUILESS_MAIN(CompensationRulesTest)
#include "tst_compensation_rules.moc"
