/*
 * Unpacks a tar package, plain or gzip-compressed, into a destination folder, returning an error
 * text or an empty string on success. ArchiveReader gives exact-length reads and inflates with
 * zlib when the file starts with the gzip magic. extractBundleArchive pulls 512-byte headers
 * through it, checks the checksum and octal fields, and applies long-name, long-link and pax
 * overrides to the following entry. Every entry must sit under a single top-level folder, which is
 * stripped; absolute names, backslashes, "..", and writes beneath links are refused. Files are
 * created new-only, flushed and fsynced, with narrowed permissions, and written folders are synced
 * at the end.
 */
#include "host/services/bundle_archive.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QStringList>

#include <zlib.h>

#include <algorithm>
#include <array>
#include <memory>

#ifndef Q_OS_WIN
#include <fcntl.h>
#include <unistd.h>
#endif

namespace lumora {

namespace {

// Tar works in 512-byte blocks: each header is one block, and entry data is padded to whole
// blocks.
constexpr qint64 kBlock = 512;

// Reads the archive bytes, inflating gzip transparently.
class ArchiveReader
{
public:
    explicit ArchiveReader(const QString& path) : m_file(path) {}
    ~ArchiveReader()
    {
        // m_gzip stays true only after a successful inflateInit2, so inflateEnd runs only on an
        // initialized stream.
        if (m_gzip)
            inflateEnd(&m_zs);
    }

    bool open()
    {
        if (!m_file.open(QIODevice::ReadOnly))
            return false;
        // Peeks rather than reads, so for a plain tar the two bytes remain part of the first
        // header.
        const QByteArray magic = m_file.peek(2);
        m_gzip = magic.size() == 2 && uchar(magic[0]) == 0x1f && uchar(magic[1]) == 0x8b;
        if (m_gzip) {
            m_zs = {};
            // Adding 16 to the window bits makes zlib expect and decode the gzip wrapper.
            if (inflateInit2(&m_zs, 16 + MAX_WBITS) != Z_OK) {
                m_gzip = false;
                return false;
            }
        }
        return true;
    }

    // Exactly `size` bytes or false.
    bool read(char* out, qint64 size)
    {
        if (!m_gzip)
            return m_file.read(out, size) == size;
        // Inflates straight into the caller's buffer, refilling input 64 KiB at a time until
        // exactly size bytes are out; end of file first is a failure.
        m_zs.next_out = reinterpret_cast<Bytef*>(out);
        m_zs.avail_out = static_cast<uInt>(size);
        while (m_zs.avail_out > 0) {
            if (m_zs.avail_in == 0) {
                const qint64 n = m_file.read(m_in.data(), qint64(m_in.size()));
                if (n <= 0)
                    return false;
                m_zs.next_in = reinterpret_cast<Bytef*>(m_in.data());
                m_zs.avail_in = static_cast<uInt>(n);
            }
            const int rc = inflate(&m_zs, Z_NO_FLUSH);
            // A compressed stream that ends before filling the request means the archive is
            // shorter than its headers claim.
            if (rc == Z_STREAM_END && m_zs.avail_out > 0)
                return false;
            if (rc != Z_OK && rc != Z_STREAM_END)
                return false;
        }
        return true;
    }

private:
    QFile m_file;
    bool m_gzip = false;
    z_stream m_zs{};
    std::array<char, 64 * 1024> m_in{};
};

// Header fields are fixed-width and NUL-padded; the text stops at the first NUL or at length, so a
// 100-byte name holding "pkg/a" then NULs gives "pkg/a".
QByteArray field(const char* header, int offset, int length)
{
    QByteArray f(header + offset, length);
    const qsizetype nul = f.indexOf('\0');
    return nul < 0 ? f : f.left(nul);
}

// An empty field counts as 0 and succeeds, while a non-octal or negative value fails; for example
// "0000644 " trims to "0000644" and gives 420.
bool octal(const char* header, int offset, int length, qint64* out)
{
    const QByteArray text = field(header, offset, length).trimmed();
    bool ok = false;
    *out = text.isEmpty() ? 0 : text.toLongLong(&ok, 8);
    return text.isEmpty() || (ok && *out >= 0);
}

// The sum of all 512 header bytes as unsigned values, with the 8-byte checksum field itself
// counted as spaces, must equal the octal value stored in that field.
bool checksumMatches(const char* header)
{
    qint64 stored = 0;
    if (!octal(header, 148, 8, &stored))
        return false;
    qint64 sum = 0;
    for (int i = 0; i < kBlock; ++i)
        sum += (i >= 148 && i < 156) ? ' ' : uchar(header[i]);
    return sum == stored;
}

// Path components of an entry name, or empty when the name is unsafe.
QStringList safeComponents(const QString& name)
{
    // Empty and "." parts are dropped and any ".." rejects the whole name, so "./pkg//bin/"
    // becomes [pkg, bin].
    if (name.startsWith(QLatin1Char('/')) || name.contains(QLatin1Char('\\')))
        return {};
    QStringList parts;
    for (const QString& part : name.split(QLatin1Char('/'), Qt::SkipEmptyParts)) {
        if (part == QLatin1String("."))
            continue;
        if (part == QLatin1String(".."))
            return {};
        parts << part;
    }
    return parts;
}

// Opens and fsyncs a file or folder so its data or new directory entries reach the disk; on
// Windows it does nothing and reports success.
bool syncPath(const QString& path, bool directory)
{
#ifdef Q_OS_WIN
    Q_UNUSED(path);
    Q_UNUSED(directory);
    return true;
#else
    const int fd = ::open(QFile::encodeName(path).constData(), O_RDONLY | (directory ? O_DIRECTORY : 0));
    if (fd < 0)
        return false;
    const bool ok = ::fsync(fd) == 0;
    ::close(fd);
    return ok;
#endif
}

// Owner read/write plus read for group and others, with execute for everyone on folders or when
// any execute bit is set; 0700 and 0755 both give 0755, 0644 gives 0644.
QFile::Permissions reducedPermissions(qint64 mode, bool directory)
{
    QFile::Permissions p = QFile::ReadOwner | QFile::WriteOwner | QFile::ReadUser | QFile::WriteUser |
                           QFile::ReadGroup | QFile::ReadOther;
    if (directory || (mode & 0111))
        p |= QFile::ExeOwner | QFile::ExeUser | QFile::ExeGroup | QFile::ExeOther;
    return p;
}

// Path and link target from a pax extended header, used for the next entry only.
struct PaxOverrides
{
    QString path;
    QString linkPath;
};

// Each pax record is "<length> <key>=<value>\n", with length counting the whole record; "12
// path=a/b\n" is 12 bytes and yields path "a/b". A bad length ends parsing.
PaxOverrides parsePax(const QByteArray& data)
{
    PaxOverrides pax;
    qsizetype pos = 0;
    while (pos < data.size()) {
        const qsizetype space = data.indexOf(' ', pos);
        if (space < 0)
            break;
        bool ok = false;
        const qsizetype length = data.mid(pos, space - pos).toLongLong(&ok);
        if (!ok || length <= 0 || pos + length > data.size())
            break;
        const QByteArray record = data.mid(space + 1, length - (space + 1 - pos) - 1);
        const qsizetype eq = record.indexOf('=');
        if (eq > 0) {
            const QByteArray key = record.left(eq);
            if (key == "path")
                pax.path = QString::fromUtf8(record.mid(eq + 1));
            else if (key == "linkpath")
                pax.linkPath = QString::fromUtf8(record.mid(eq + 1));
        }
        pos += length;
    }
    return pax;
}

} // namespace

QString extractBundleArchive(const QString& archivePath, const QString& destination)
{
    ArchiveReader reader(archivePath);
    if (!reader.open())
        return QStringLiteral("cannot read the package");
    const QDir root(destination);
    QString topLevel;
    QString longName;
    QString longLink;
    PaxOverrides pax;
    // Folders to fsync at the end; the destination itself is always among them.
    QStringList writtenDirs{root.absolutePath()};

    std::array<char, kBlock> header{};
    for (;;) {
        if (!reader.read(header.data(), kBlock))
            return QStringLiteral("package archive is truncated");
        // An all-zero block marks the end of the archive.
        if (std::all_of(header.begin(), header.end(), [](char c) { return c == 0; }))
            break;
        if (!checksumMatches(header.data()))
            return QStringLiteral("package archive header is damaged");
        qint64 size = 0;
        qint64 mode = 0;
        if (!octal(header.data(), 124, 12, &size) || !octal(header.data(), 100, 8, &mode))
            return QStringLiteral("package archive header is damaged");
        const char type = header[156];
        // Entry data fills whole blocks: size 700 pads to 1024, and size 0 stays 0.
        const qint64 padded = (size + kBlock - 1) / kBlock * kBlock;

        // Metadata entries describe the entry that follows them.
        if (type == 'L' || type == 'K' || type == 'x' || type == 'g') {
            // Metadata is capped at 1 MiB before being read into memory.
            if (size > 1024 * 1024)
                return QStringLiteral("package archive metadata is too large");
            QByteArray data(padded, Qt::Uninitialized);
            if (!reader.read(data.data(), padded))
                return QStringLiteral("package archive is truncated");
            // The padding is read to keep the stream block-aligned, then cut off before parsing.
            data.truncate(size);
            if (type == 'L')
                longName = QString::fromUtf8(field(data.constData(), 0, int(data.size())));
            else if (type == 'K')
                longLink = QString::fromUtf8(field(data.constData(), 0, int(data.size())));
            else if (type == 'x')
                pax = parsePax(data);
            continue;
        }

        QString name = QString::fromUtf8(field(header.data(), 0, 100));
        const QByteArray prefix = field(header.data(), 345, 155);
        // In ustar headers a non-empty prefix is joined before the name; a long name then replaces
        // that, and a pax path replaces both.
        if (field(header.data(), 257, 5) == "ustar" && !prefix.isEmpty())
            name = QString::fromUtf8(prefix) + QLatin1Char('/') + name;
        if (!longName.isEmpty())
            name = longName;
        if (!pax.path.isEmpty())
            name = pax.path;
        QString link = QString::fromUtf8(field(header.data(), 157, 100));
        if (!longLink.isEmpty())
            link = longLink;
        if (!pax.linkPath.isEmpty())
            link = pax.linkPath;
        // Overrides are cleared after each real entry so they never reach a later one.
        longName.clear();
        longLink.clear();
        pax = {};

        QStringList parts = safeComponents(name);
        if (parts.isEmpty())
            return QStringLiteral("package archive has an unsafe entry: ") + name;
        // The first entry fixes the top-level folder, every later entry must share it, and it is
        // stripped, so "pkg/bin/tool" lands at destination/bin/tool.
        if (topLevel.isEmpty())
            topLevel = parts.first();
        if (parts.first() != topLevel)
            return QStringLiteral("package archive holds more than one folder");
        parts.removeFirst();
        // Only a folder entry such as "pkg/" may name the top level alone; it maps to the
        // destination itself.
        if (parts.isEmpty() && type != '5')
            return QStringLiteral("package archive top level is not a folder");

        // Never create anything beneath a link made by an earlier entry.
        QString path = root.absolutePath();
        // Checks each parent but not the entry itself: for bin/sub/tool it checks destination/bin
        // and destination/bin/sub.
        for (qsizetype i = 0; i + 1 < parts.size(); ++i) {
            path += QLatin1Char('/') + parts[i];
            if (QFileInfo(path).isSymLink())
                return QStringLiteral("package archive writes through a link: ") + name;
        }
        const QString target = parts.isEmpty() ? root.absolutePath() : root.absoluteFilePath(parts.join(u'/'));
        const QString parent = QFileInfo(target).absolutePath();
        if (!QDir().mkpath(parent))
            return QStringLiteral("cannot create ") + parent;

        if (type == '5') {
            // mkpath accepts an existing folder, so a repeated folder entry is not an error; its
            // permissions are set again.
            if (!QDir().mkpath(target) || !QFile::setPermissions(target, reducedPermissions(mode, true)))
                return QStringLiteral("cannot create ") + target;
            writtenDirs << target;
        } else if (type == '0' || type == '\0' || type == '7') {
            QFile out(target);
            // NewOnly refuses an existing path, so a repeated name, or a path already made by a
            // link, stops extraction instead of overwriting.
            if (!out.open(QIODevice::WriteOnly | QIODevice::NewOnly))
                return QStringLiteral("package archive repeats or cannot write ") + name;
            QByteArray chunk;
            for (qint64 left = padded; left > 0;) {
                // Reads at most 1 MiB per step, padding included.
                const qint64 n = std::min<qint64>(left, 1 << 20);
                chunk.resize(n);
                if (!reader.read(chunk.data(), n))
                    return QStringLiteral("package archive is truncated");
                // Writes only the bytes before the padding: with size 700 and padded 1024, the
                // single read of 1024 writes 700 bytes.
                const qint64 keep = std::max<qint64>(0, std::min<qint64>(n, size - (padded - left)));
                if (out.write(chunk.constData(), keep) != keep)
                    return QStringLiteral("cannot write ") + target;
                left -= n;
            }
            // Data is flushed and fsynced before the permissions are narrowed.
            if (!out.flush() || !syncPath(target, false))
                return QStringLiteral("cannot flush ") + target;
            out.close();
            if (!QFile::setPermissions(target, reducedPermissions(mode, false)))
                return QStringLiteral("cannot set permissions on ") + target;
            continue; // data already consumed
        } else if (type == '2') {
            // Links inside a bundle point down into it; ".." or an absolute
            // target could reach anything on the machine.
            if (link.isEmpty() || link.startsWith(QLatin1Char('/')) ||
                link.split(QLatin1Char('/')).contains(QStringLiteral("..")))
                return QStringLiteral("package archive has an unsafe link: ") + name;
            if (!QFile::link(link, target))
                return QStringLiteral("cannot create link ") + target;
        } else {
            // Any other entry type, hard links ('1') among them, is refused.
            return QStringLiteral("package archive has an unsupported entry: ") + name;
        }
        // Skip any data of directories and links.
        QByteArray skip(padded, Qt::Uninitialized);
        // Folders and links normally carry no data, but any declared size is read past to reach
        // the next header.
        if (padded > 0 && !reader.read(skip.data(), padded))
            return QStringLiteral("package archive is truncated");
    }
    // An archive that ended before any real entry never set a top-level folder.
    if (topLevel.isEmpty())
        return QStringLiteral("package archive is empty");
    // Folders are synced last so the entries of the new files are on disk; a failure here does not
    // change the result.
    for (const QString& dir : writtenDirs)
        syncPath(dir, true);
    return {};
}

} // namespace lumora
