#pragma once

#include <filesystem>
#include <mutex>
#include <optional>
#include <string>

namespace lumora::service {

struct Mail
{
    std::string to;
    std::string subject;
    std::string body;
};

// The local service sends no real e-mail. Mails are written as text files
// into an outbox folder (owner-only permissions), where a developer or a test
// reads them; without a folder they are dropped, which start-up announces.
class MailOutbox
{
public:
    explicit MailOutbox(std::optional<std::filesystem::path> folder);

    // The file written, or nothing when there is no outbox folder.
    std::optional<std::filesystem::path> send(const Mail& mail, std::int64_t now);
    const std::optional<std::filesystem::path>& folder() const { return m_folder; }

private:
    std::optional<std::filesystem::path> m_folder;
    std::mutex m_mutex;
    unsigned m_sequence = 0;
};

} // namespace lumora::service
