/*
 * Tests the signed-in user's own profile through the HTTP API: display-name edits, avatar uploads,
 * sharing of the stored avatar, and removal of one's own login. Helpers build real JPEG and PNG
 * bytes from a fixed gradient, and jpegSize reads the stored photo's frame header to check its
 * width. Most cases run against the shared demo service, so each one first reads the state it
 * starts from. The login-removal case builds its own ServiceFixture because it deletes a user.
 */
#include "service/attendance/jpeg.h"
#include "service/organization/organizations.h"
#include "tests/service/service_fixture.h"

#include <QtTest>

#include <png.h>

using nlohmann::json;
using namespace lumora::service;

namespace {

// Three bytes per pixel, each set to its index times seven and wrapped by the uint8 cast, so the
// same size always yields the same pixels.
std::vector<std::uint8_t> gradient(int width, int height)
{
    std::vector<std::uint8_t> rgb(std::size_t(width) * height * 3);
    for (std::size_t i = 0; i < rgb.size(); ++i)
        rgb[i] = std::uint8_t(i * 7);
    return rgb;
}

std::string jpegOf(int width, int height)
{
    return attendance::encodeJpeg(width, height, gradient(width, height), 80);
}

std::string pngOf(int width, int height)
{
    png_image image{};
    image.version = PNG_IMAGE_VERSION;
    image.width = png_uint_32(width);
    image.height = png_uint_32(height);
    image.format = PNG_FORMAT_RGB;
    const auto rgb = gradient(width, height);
    png_alloc_size_t size = 0;
    // The first call has a null buffer and only reports the size the PNG needs. The second writes
    // into a buffer of that size, and resize trims it to the bytes actually written.
    png_image_write_to_memory(&image, nullptr, &size, 0, rgb.data(), 0, nullptr);
    std::string out(size, '\0');
    png_image_write_to_memory(&image, out.data(), &size, 0, rgb.data(), 0, nullptr);
    out.resize(size);
    return out;
}

// Width and height from a JPEG's start-of-frame marker.
std::pair<int, int> jpegSize(const std::string& bytes)
{
    // Starts after the two-byte start-of-image marker and walks segment by segment. Each segment
    // is a 0xFF byte, a marker byte and a big-endian length that counts itself but not the marker
    // bytes, hence the jump of 2 + length. The i + 8 bound keeps the frame-header reads inside the
    // string.
    for (std::size_t i = 2; i + 8 < bytes.size();) {
        const auto marker = static_cast<unsigned char>(bytes[i + 1]);
        const int length = (static_cast<unsigned char>(bytes[i + 2]) << 8) |
                           static_cast<unsigned char>(bytes[i + 3]);
        // Baseline (0xC0) and progressive (0xC2) frames hold height at i + 5..6 and width at i +
        // 7..8. The pair is returned width first, so a 64x48 image gives {64, 48}.
        if (marker == 0xC0 || marker == 0xC2) {
            const auto at = [&](std::size_t k) { return static_cast<unsigned char>(bytes[k]); };
            return {(at(i + 7) << 8) | at(i + 8), (at(i + 5) << 8) | at(i + 6)};
        }
        i += 2 + std::size_t(length);
    }
    // When no such frame is found, {0, 0} fails any width check.
    return {0, 0};
}

HttpAnswer upload(ServiceFixture& f, const std::string& token, const std::string& bytes,
                  const std::string& type)
{
    // Every upload uses the same file name, so rows differ only in bytes and declared content
    // type.
    return f.postMultipart("/api/me/avatar", {{"avatar", bytes, "avatar.jpg", type}}, token);
}

} // namespace

class ProfileTest : public QObject
{
    Q_OBJECT

  private slots:
    void displayName_data();
    void displayName();
    void photos_data();
    void photos();
    void photoIsSharedWithTheTeamList();
    void ownerRemovesHisLogin();
    void onlyOwnersRemoveTheirOwnLogin();
    void publicPages();
};

void ProfileTest::displayName_data()
{
    QTest::addColumn<QString>("sent");
    QTest::addColumn<int>("status");
    // The service drops surrounding spaces; displayName compares against the trimmed text.
    QTest::newRow("trimmed") << "  Budi S.  " << 200;
    QTest::newRow("eighty characters") << QString(80, 'n') << 200;
    QTest::newRow("eighty-one") << QString(81, 'n') << 400;
    QTest::newRow("only spaces") << "   " << 400;
}

void ProfileTest::displayName()
{
    QFETCH(QString, sent);
    QFETCH(int, status);
    ServiceFixture& f = sharedDemoService();
    const std::string token = f.token(demo::kAgus);
    // Read before the patch because the shared service keeps whatever an earlier row stored, and a
    // refused patch must leave this value as it was.
    const std::string before = f.get("/api/me", token).body["profile"]["displayName"];
    QCOMPARE(f.patch("/api/me", {{"displayName", sent.toStdString()}}, token).status, status);
    const std::string after = f.get("/api/me", token).body["profile"]["displayName"];
    QCOMPARE(QString::fromStdString(after),
             status == 200 ? sent.trimmed() : QString::fromStdString(before));
}

void ProfileTest::photos_data()
{
    QTest::addColumn<QByteArray>("bytes");
    QTest::addColumn<QString>("type");
    QTest::addColumn<int>("status");
    QTest::addColumn<int>("width"); // of the stored photo
    const auto bytes = [](const std::string& s) { return QByteArray(s.data(), int(s.size())); };
    // The expected widths match a longer side capped at 512. A 1200x600 image becomes 512 wide. A
    // 600x1800 image becomes 600 * 512 / 1800 = 170.67, kept as 170. A 64x48 image is under the
    // cap and stays 64.
    QTest::newRow("small jpeg kept at its size") << bytes(jpegOf(64, 48)) << "image/jpeg" << 200 << 64;
    QTest::newRow("large png shrunk") << bytes(pngOf(1200, 600)) << "image/png" << 200 << 512;
    QTest::newRow("tall jpeg shrunk by height") << bytes(jpegOf(600, 1800)) << "image/jpeg" << 200
                                                << 170;
    QTest::newRow("text named like a photo") << QByteArray("bukan foto") << "image/jpeg" << 400 << 0;
    QTest::newRow("jpeg marker then junk") << QByteArray("\xFF\xD8\xFF\xE0junkjunkjunk") << "image/jpeg"
                                           << 400 << 0;
    QTest::newRow("png cut short") << bytes(pngOf(40, 40)).left(60) << "image/png" << 400 << 0;
    // One byte past 2 MiB (2,097,153 bytes) is refused with 413 rather than 400.
    QTest::newRow("over 2 MB") << QByteArray(2 * 1024 * 1024 + 1, 'x') << "image/jpeg" << 413 << 0;
}

void ProfileTest::photos()
{
    QFETCH(QByteArray, bytes);
    QFETCH(QString, type);
    QFETCH(int, status);
    QFETCH(int, width);
    ServiceFixture& f = sharedDemoService();
    const std::string token = f.token(demo::kSari);
    // Snapshot of the current avatar answer, so a refused upload can be shown to change neither
    // the status nor the bytes served.
    const HttpAnswer before = f.get("/api/me/avatar", token);
    const HttpAnswer answer = upload(f, token, bytes.toStdString(), type.toStdString());
    QCOMPARE(answer.status, status);
    const HttpAnswer stored = f.get("/api/me/avatar", token);
    if (status != 200) {
        QCOMPARE(stored.status, before.status);
        QCOMPARE(stored.raw, before.raw);
        return;
    }
    QCOMPARE(stored.status, 200);
    // Whatever format was uploaded, the stored avatar is served as JPEG, including for the PNG
    // row.
    QCOMPARE(stored.header("Content-Type"), QString("image/jpeg"));
    QVERIFY(attendance::isJpeg(stored.raw));
    QCOMPARE(jpegSize(stored.raw).first, width);
    const json me = f.get("/api/me", token).body;
    QCOMPARE(me["profile"]["hasAvatar"].get<bool>(), true);
    QCOMPARE(me["profile"]["avatarVersion"], answer.body["avatarVersion"]);
}

void ProfileTest::photoIsSharedWithTheTeamList()
{
    ServiceFixture& f = sharedDemoService();
    const std::string token = f.token(demo::kCashier);
    const json me = f.get("/api/me", token).body;
    QVERIFY(upload(f, token, pngOf(30, 30), "image/png").status == 200);
    const std::string employeeId = me["employee"]["id"];
    // Fetched with the owner's token through the employee route, which must serve the same bytes
    // as the user's own route.
    const HttpAnswer listed =
        f.get("/api/employees/" + employeeId + "/avatar", f.token(demo::kOwner));
    QCOMPARE(listed.raw, f.get("/api/me/avatar", token).raw);
}

void ProfileTest::ownerRemovesHisLogin()
{
    // A private fixture, since removing a login would break the users the shared cases rely on.
    ServiceFixture f;
    const std::string first = f.signUp("Wati Susanti", "wati@contoh.test");
    const json org =
        f.post("/api/organizations", {{"name", "Salon Wati"}, {"timezone", "Asia/Jakarta"}}, first)
            .body["organization"];
    const std::string second = f.signUp("Dewi Lestari", "dewi@contoh.test");

    // The only owner would leave the business without anyone to run it.
    const HttpAnswer alone = f.post("/api/me/delete", {{"confirm", "HAPUS"}}, first);
    QCOMPARE(alone.status, 409);
    QCOMPARE(alone.code(), QString("LAST_OWNER"));
    QCOMPARE(f.get("/api/me", first).status, 200);

    const std::string secondUserId = f.get("/api/me", second).body["user"]["id"];
    {
        // The lock lives only for this block, which inserts the membership directly; it is
        // released before the next HTTP requests.
        auto db = f.service().database().lock();
        const std::string orgId = org["id"];
        organizations::addMember(*db, orgId, secondUserId,
                                 organizations::roleId(*db, orgId, "admin"), "active", 0);
    }
    // The confirmation word is matched with its case, so the lowercase form is refused with 400.
    QCOMPARE(f.post("/api/me/delete", {{"confirm", "hapus"}}, first).status, 400);
    const std::string employeeId = f.get("/api/me", first).body["employee"]["id"];
    // A second session for the same login, to show that removal ends every session and not only
    // the requesting one.
    const std::string otherSession = f.signIn("wati@contoh.test");

    QCOMPARE(f.post("/api/me/delete", {{"confirm", "HAPUS"}}, first).status, 200);
    QCOMPARE(f.get("/api/me", first).status, 401);
    QCOMPARE(f.get("/api/me", otherSession).status, 401);
    QVERIFY(f.signIn("wati@contoh.test").empty());
    const json kept = f.get("/api/employees/" + employeeId, second).body["employee"];
    // The employee record outlives the login, now disabled and without a login attached.
    QCOMPARE(QString::fromStdString(kept["status"]), QString("disabled"));
    QCOMPARE(kept["hasLogin"].get<bool>(), false);
    // The remaining owner is now the last one.
    QCOMPARE(f.post("/api/me/delete", {{"confirm", "HAPUS"}}, second).code(), QString("LAST_OWNER"));
}

void ProfileTest::onlyOwnersRemoveTheirOwnLogin()
{
    ServiceFixture& f = sharedDemoService();
    for (const std::string& who : {demo::kSupervisor, demo::kCashier, demo::kBudi}) {
        const HttpAnswer answer = f.post("/api/me/delete", {{"confirm", "HAPUS"}}, f.token(who));
        QCOMPARE(answer.status, 403);
        QCOMPARE(f.get("/api/me", f.token(who)).status, 200);
    }
}

void ProfileTest::publicPages()
{
    ServiceFixture& f = sharedDemoService();
    for (const char* path : {"/privacy", "/hapus-akun"}) {
        const HttpAnswer page = f.get(path);
        QCOMPARE(page.status, 200);
        QVERIFY(page.header("Content-Type").startsWith("text/html"));
        QVERIFY(page.raw.find("HAPUS") != std::string::npos);
    }
}

QTEST_GUILESS_MAIN(ProfileTest)
#include "tst_profile.moc"
