/*
 * Serves two public HTML pages: the privacy policy and the instructions for removing a login. Both
 * build a body string from fixed texts and hand it to page(), which adds the head, an inline
 * stylesheet and a heading. The privacy body is assembled from privacySections() plus a footer
 * naming the running service version. The two pages link to each other, and neither reads anything
 * from the request.
 */
#include "service/account/public_pages.h"

#include "service/http/router.h"
#include "service/platform/system_status.h"

#include <utility>
#include <vector>

namespace lumora::service {

namespace {

// The texts are plain (no markup of their own), so they are written out as
// they are; only the frame is HTML.
const std::vector<std::pair<const char*, const char*>>& privacySections()
{
    // Built once on first call as a function-local static and returned by reference, so each
    // request only reads it. The pairs are heading and paragraph, in display order. Several texts
    // restate rules enforced in profile_routes.cpp: typing HAPUS, owner-only removal, and the last
    // owner needing a replacement. They must change together with those rules.
    static const std::vector<std::pair<const char*, const char*>> sections = {
        {"Data yang dikumpulkan",
         "Email dan nama akun; akun di usaha; data karyawan yang diisi Owner; catatan absensi; "
         "foto selfie absensi; foto nota pekerjaan; kasbon; transaksi toko; angka gaji integer "
         "Rupiah; jejak audit operasi sensitif. Token sesi disimpan di perangkat (bukan cookie "
         "sebagai sesi utama)."},
        {"Lokasi",
         "GPS hanya dibaca saat tombol Masuk atau Pulang. Tidak dilacak terus-menerus, tidak di "
         "latar belakang, dan tidak diminta saat aplikasi dibuka. Titik tanpa akurasi ditolak. "
         "Jam perangkat tidak menandai hadir."},
        {"Kamera",
         "Kamera dipakai untuk selfie absensi dan foto nota. Absensi dan nota tidak bisa "
         "mengambil foto dari galeri. Foto profil boleh dari kamera atau satu foto galeri. "
         "Mikrofon tidak dipakai dan izin rekam audio tidak diminta."},
        {"Penyimpanan",
         "Data usaha disimpan di Cloudflare D1. Foto absensi dan nota disimpan di R2 privat, "
         "dikunci per usaha. Foto tidak dipublikasikan. Antrian absensi luring tinggal di "
         "IndexedDB perangkat sampai terkirim. Slip gaji yang diunduh di aplikasi Android "
         "disimpan di folder Unduhan. Izin galeri hanya diminta saat memilih foto profil, tidak "
         "saat aplikasi dibuka."},
        {"Pembagian",
         "Data tidak dijual. Hanya orang yang berwenang di usaha itu yang melihat datanya. "
         "Pengelola layanan Lumora (bukan Owner usaha) hanya melihat ringkasan operasi layanan, "
         "bukan data GPS, pekerjaan, kasbon, atau gaji."},
        {"Asisten AI",
         "Owner boleh menghubungkan asisten AI yang memproses data usaha: karyawan, kasbon, gaji "
         "integer Rupiah, dan absensi tanpa foto atau koordinat GPS. Foto di R2 dan titik GPS "
         "akurat tetap hanya di aplikasi. Token asisten AI bukan sesi login."},
        {"Retensi",
         "Data tetap selama usaha aktif. Menonaktifkan karyawan tidak menghapus riwayat. "
         "Cadangan Android dimatikan agar token dan antrian luring tidak ikut pindah perangkat."},
        {"Penghapusan",
         "Dari Profil ketik HAPUS, atau buka tautan hapus akun di web. Sesi, login, dan "
         "keanggotaan dihapus. Baris karyawan dinonaktifkan. Absensi, gaji, kasbon, dan nota "
         "tetap milik usaha. Owner terakhir harus mengundang Owner pengganti dulu. Owner juga "
         "bisa menghapus login karyawan dari data karyawan. Pengelola layanan Lumora tidak "
         "memakai jalur ini."},
        {"Anak", "Aplikasi untuk operasional karyawan. Bukan untuk anak di bawah usia kerja."},
        {"Kontak",
         "Untuk pertanyaan privasi, hubungi Owner usaha Anda. Jangan kirim kata sandi atau token "
         "sesi."},
    };
    return sections;
}

std::string page(const std::string& title, const std::string& body)
{
    // The title appears twice, in the title element with the service suffix and in the h1. The
    // page declares lang id and switches to a dark palette through prefers-color-scheme.
    return "<!doctype html><html lang=\"id\"><head><meta charset=\"utf-8\">"
           "<meta name=\"viewport\" content=\"width=device-width, initial-scale=1\">"
           "<title>" + title + " · Lumora</title><style>"
           "body{font-family:system-ui,sans-serif;max-width:42rem;margin:2rem auto;padding:0 1rem;"
           "line-height:1.55;color:#1f2430}h1{font-size:1.5rem}h2{font-size:1.05rem;"
           "margin-top:1.5rem}p{margin:.4rem 0}small{color:#667}"
           "@media(prefers-color-scheme:dark){body{background:#15171c;color:#e6e8ee}small{color:#99a}}"
           "</style></head><body><h1>" + title + "</h1>" + body + "</body></html>";
}

// The context is unused; the page depends only on the fixed texts and the service version.
Reply privacyPage(RequestContext&)
{
    std::string body;
    // Each section becomes one h2 heading followed by one paragraph, in the order
    // privacySections() lists them.
    for (const auto& [title, text] : privacySections())
        body += std::string("<h2>") + title + "</h2><p>" + text + "</p>";
    // The version line is computed on every request from platform::serviceVersion(), so the page
    // always names the running service. The final link leads to the removal page.
    body += "<p>Lumora adalah aplikasi absensi, pekerjaan, dan gaji untuk usaha di Indonesia. "
            "Halaman ini menjelaskan data yang aplikasi kumpulkan di perangkat dan kirim ke "
            "server.</p><p><small>Berlaku untuk Lumora " + platform::serviceVersion() +
            ".</small></p><p><a href=\"/hapus-akun\">Hapus akun</a></p>";
    return Reply::bytes(page("Kebijakan privasi", body), "text/html; charset=utf-8");
}

Reply deletionPage(RequestContext&)
{
    // These steps mirror readRemoval and removeOwnLogin: the confirm word HAPUS, removal by owners
    // only, and the last owner blocked until a replacement exists.
    const std::string body =
        "<p>Login dihapus dari aplikasi: buka <b>Akun</b>, ketik <b>HAPUS</b>, lalu tekan "
        "<b>Hapus akun</b>. Hanya Owner yang menghapus login miliknya sendiri di sana; login "
        "karyawan dihapus Owner dari data karyawan.</p>"
        "<p>Sesi, login, dan keanggotaan dihapus. Baris karyawan dinonaktifkan. Absensi, gaji, "
        "kasbon, dan nota tetap milik usaha. Owner terakhir harus mengundang Owner pengganti "
        "dulu.</p><p><a href=\"/privacy\">Kebijakan privasi</a></p>";
    return Reply::bytes(page("Hapus akun", body), "text/html; charset=utf-8");
}

} // namespace

void registerPublicPages(Router& router)
{
    // Both pages are registered with Access::Public, the same marking the download route uses.
    router.get("/privacy", privacyPage, Access::Public);
    router.get("/hapus-akun", deletionPage, Access::Public);
}

} // namespace lumora::service
