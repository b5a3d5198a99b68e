/*
 * Turns the command line and a few environment variables into Options. Defaults and environment
 * values are filled first, then each flag overrides them, then two cross-field checks run. The
 * first problem ends parsing and comes back as text; an empty string means success.
 */
#include "service/app/options.h"

#include <cstdlib>

namespace lumora::service {

namespace {

std::string env(const char* name)
{
    const char* value = std::getenv(name);
    // An unset variable and an empty one both read as empty text, and callers treat both as
    // absent.
    return value ? value : "";
}

bool parsePort(const std::string& text, int& out)
{
    // At most five digits with no sign, so stoi cannot overflow. 99999 passes this check but fails
    // the range check. 0 is accepted and means a free port, and 08080 reads as 8080.
    if (text.empty() || text.size() > 5 || text.find_first_not_of("0123456789") != std::string::npos)
        return false;
    const int value = std::stoi(text);
    if (value > 65535)
        return false;
    out = value;
    return true;
}

} // namespace

std::string defaultDatabasePath()
{
    std::filesystem::path base;
    // The lookup order is XDG_DATA_HOME, then HOME/.local/share, then the working directory when
    // neither is set.
    if (const auto xdg = env("XDG_DATA_HOME"); !xdg.empty())
        base = xdg;
    else if (const auto home = env("HOME"); !home.empty())
        base = std::filesystem::path(home) / ".local" / "share";
    else
        base = ".";
    return (base / "lumora" / "service.db").string();
}

std::string usageText()
{
    return "Pemakaian: lumora-service [opsi]\n"
           "  --host ALAMAT            alamat dengar (bawaan 127.0.0.1)\n"
           "  --port NOMOR             port (bawaan 8787; 0 = pilih port bebas)\n"
           "  --db BERKAS              berkas SQLite (bawaan " + defaultDatabasePath() + ")\n"
           "  --seed demo|none         isi usaha contoh \"Bengkel Maju\" (bawaan none)\n"
           "  --demo-password TEKS     kata sandi akun contoh (env LUMORA_DEMO_PASSWORD,\n"
           "                           bawaan " + std::string(kDefaultDemoPassword) + ")\n"
           "  --downloads-dir FOLDER   sajikan /unduh/<nama> dari folder ini\n"
           "  --mail-dir FOLDER        simpan email keluar (reset kata sandi) di folder ini\n"
           "  --bootstrap-secret TEKS  rahasia untuk menjadi pengelola layanan pertama\n"
           "                           (env LUMORA_BOOTSTRAP_SECRET; tanpa rahasia: ditutup)\n"
           "  --environment production|development\n"
           "                           lingkungan yang dilaporkan konsol (bawaan development)\n"
           "  --password-cost interactive|minimal\n"
           "                           biaya argon2id; minimal hanya untuk pengujian\n"
           "  --help                   tampilkan bantuan ini\n";
}

std::string parseOptions(const std::vector<std::string>& args, Options& out)
{
    out.databasePath = defaultDatabasePath();
    out.demoPassword = kDefaultDemoPassword;
    // A non-empty LUMORA_DEMO_PASSWORD replaces the default and clears demoPasswordIsDefault; a
    // later --demo-password still wins.
    if (const auto fromEnv = env("LUMORA_DEMO_PASSWORD"); !fromEnv.empty()) {
        out.demoPassword = fromEnv;
        out.demoPasswordIsDefault = false;
    }
    out.bootstrapSecret = env("LUMORA_BOOTSTRAP_SECRET");

    for (std::size_t i = 0; i < args.size(); ++i) {
        const std::string& flag = args[i];
        if (flag == "--help" || flag == "-h") {
            out.showHelp = true;
            continue;
        }
        // Every flag except help takes the next argument as its value, so a trailing flag has
        // none. Text starting with -- is reported as needing a value; anything else is reported as
        // unknown.
        if (i + 1 >= args.size())
            return flag.rfind("--", 0) == 0 ? "opsi " + flag + " butuh nilai"
                                            : "opsi tidak dikenal: " + flag;
        const std::string& value = args[++i];
        if (flag == "--host") {
            out.host = value;
        } else if (flag == "--port") {
            if (!parsePort(value, out.port))
                return "port tidak valid: " + value;
        } else if (flag == "--db") {
            out.databasePath = value;
        } else if (flag == "--seed") {
            if (value != "demo" && value != "none")
                return "--seed harus demo atau none";
            out.seedDemo = value == "demo";
        } else if (flag == "--demo-password") {
            out.demoPassword = value;
            // The flag is recomputed from the value, so passing the default password explicitly
            // still counts as the default.
            out.demoPasswordIsDefault = value == kDefaultDemoPassword;
        } else if (flag == "--downloads-dir") {
            out.downloadsDir = value;
        } else if (flag == "--mail-dir") {
            out.mailDir = value;
        } else if (flag == "--bootstrap-secret") {
            out.bootstrapSecret = value;
        } else if (flag == "--environment") {
            if (value != "production" && value != "development")
                return "--environment harus production atau development";
            out.environment = value;
        } else if (flag == "--password-cost") {
            if (!passwordCostFromName(value, &out.passwordCost))
                return "--password-cost harus interactive atau minimal";
        } else {
            return "opsi tidak dikenal: " + flag;
        }
    }
    // Checked after the loop because the secret may come from the environment or a flag. An empty
    // secret keeps the bootstrap closed and skips the check; a 10-character one is rejected.
    if (!out.bootstrapSecret.empty() && out.bootstrapSecret.size() < kMinBootstrapSecretLength)
        return "rahasia bootstrap minimal " + std::to_string(kMinBootstrapSecretLength) +
               " karakter";
    // The demo password length matters only when the demo is seeded.
    if (out.seedDemo && out.demoPassword.size() < 8)
        return "kata sandi demo minimal 8 karakter";
    return {};
}

} // namespace lumora::service
