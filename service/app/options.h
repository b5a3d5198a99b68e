#pragma once

#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "service/auth/passwords.h"

namespace lumora::service {

// The command line of lumora-service.
struct Options
{
    std::string host = "127.0.0.1";
    int port = 8787;
    std::string databasePath;
    bool seedDemo = false;
    std::string demoPassword;
    bool demoPasswordIsDefault = true;
    PasswordCost passwordCost = PasswordCost::Interactive;
    std::optional<std::filesystem::path> downloadsDir;
    std::optional<std::filesystem::path> mailDir;
    std::string environment = "development";
    std::string bootstrapSecret;
    bool showHelp = false;
};

inline constexpr const char* kDefaultDemoPassword = "lumora-demo";
// A bootstrap secret is guessed against over the network: no short ones.
inline constexpr std::size_t kMinBootstrapSecretLength = 16;

// Reads the arguments (after the program name) and the environment
// (LUMORA_DEMO_PASSWORD, LUMORA_BOOTSTRAP_SECRET, XDG_DATA_HOME, HOME). Returns an error text for the
// person at the terminal, or "" on success.
std::string parseOptions(const std::vector<std::string>& args, Options& out);

// The default database: $XDG_DATA_HOME/lumora/service.db, else
// ~/.local/share/lumora/service.db.
std::string defaultDatabasePath();

std::string usageText();

} // namespace lumora::service
