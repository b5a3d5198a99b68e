/*
 * Writes each outgoing mail as a text file in the outbox folder, which the constructor creates and
 * restricts to its owner. send() names files by time and a counter, under a mutex.
 */
#include "service/app/mail_outbox.h"

#include <fcntl.h>
#include <unistd.h>

#include <cstdio>
#include <stdexcept>

#include "service/store/values.h"

namespace lumora::service {

MailOutbox::MailOutbox(std::optional<std::filesystem::path> folder) : m_folder(std::move(folder))
{
    if (m_folder) {
        std::filesystem::create_directories(*m_folder);
        std::filesystem::permissions(*m_folder, std::filesystem::perms::owner_all,
                                     std::filesystem::perm_options::replace);
    }
}

std::optional<std::filesystem::path> MailOutbox::send(const Mail& mail, std::int64_t now)
{
    if (!m_folder)
        return std::nullopt;
    std::lock_guard lock(m_mutex);
    char name[64];
    // With now 1000 and the first mail, the name is 1000-0001.txt. The counter is shared by every
    // send and padded to at least four digits.
    std::snprintf(name, sizeof name, "%lld-%04u.txt", static_cast<long long>(now), ++m_sequence);
    const auto path = *m_folder / name;
    const std::string text = "To: " + mail.to + "\nSubject: " + mail.subject +
                             "\nDate: " + isoUtc(now) + "\n\n" + mail.body + "\n";
    // Mails carry one-time links; only the owner of the service may read them.
    const int fd = ::open(path.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0600);
    if (fd < 0)
        throw std::runtime_error("cannot write mail to " + path.string());
    const auto written = ::write(fd, text.data(), text.size());
    ::close(fd);
    if (written != static_cast<ssize_t>(text.size()))
        throw std::runtime_error("cannot write mail to " + path.string());
    return path;
}

} // namespace lumora::service
