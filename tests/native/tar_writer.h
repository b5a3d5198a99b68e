/*
 * Builds an uncompressed ustar archive in memory. Each public method picks a typeflag ('0' file,
 * '5' folder, '2' symbolic link, '1' hard link, or any raw byte) and hands it to entry(). entry()
 * appends a 512-byte header and the data, padded to a 512-byte boundary, to m_out. finish()
 * returns everything written so far plus two zero blocks, which mark the end of the archive; it
 * can be called more than once.
 */
#pragma once

#include <QByteArray>
#include <QString>

#include <cstring>

// Builds ustar archives entry by entry, so tests control every name, type
// and link target (including the hostile ones a tar tool would not write).
class TarWriter
{
public:
    void file(const QByteArray& name, const QByteArray& data, int mode = 0644)
    {
        entry(name, '0', data, {}, mode);
    }
    void dir(const QByteArray& name) { entry(name, '5', {}, {}, 0755); }
    void link(const QByteArray& name, const QByteArray& target) { entry(name, '2', {}, target, 0777); }
    void hardLink(const QByteArray& name, const QByteArray& target) { entry(name, '1', {}, target, 0644); }
    void raw(char type, const QByteArray& name, const QByteArray& data) { entry(name, type, data, {}, 0644); }

    QByteArray finish() const { return m_out + QByteArray(1024, '\0'); }

private:
    void entry(const QByteArray& name, char type, const QByteArray& data, const QByteArray& link, int mode)
    {
        QByteArray h(512, '\0');
        // Names longer than 100 bytes are cut short, because the prefix field is never used.
        std::memcpy(h.data(), name.constData(), std::min<qsizetype>(name.size(), 100));
        put(h, 100, 8, mode);
        put(h, 108, 8, 0);
        put(h, 116, 8, 0);
        put(h, 124, 12, data.size());
        put(h, 136, 12, 0);
        h[156] = type;
        std::memcpy(h.data() + 157, link.constData(), std::min<qsizetype>(link.size(), 100));
        std::memcpy(h.data() + 257, "ustar\0" "00", 8);
        // ustar sums the header with the checksum field read as eight spaces, so the field is
        // blanked before summing.
        std::memset(h.data() + 148, ' ', 8);
        int sum = 0;
        for (char c : h)
            sum += uchar(c);
        // The checksum is written as six octal digits and a NUL, which leaves the eighth byte as a
        // space.
        put(h, 148, 7, sum);
        m_out += h + data;
        // Data is padded to whole blocks; for example, 14 bytes of data are followed by 498 zero
        // bytes.
        if (data.size() % 512)
            m_out += QByteArray(512 - data.size() % 512, '\0');
    }
    static void put(QByteArray& h, int offset, int length, qint64 value)
    {
        // Writes length - 1 zero-padded octal digits and then a NUL; for example, mode 0644 in an
        // 8-byte field becomes "0000644" and a NUL.
        const QByteArray text = QByteArray::number(value, 8).rightJustified(length - 1, '0');
        std::memcpy(h.data() + offset, text.constData(), length - 1);
        h[offset + length - 1] = '\0';
    }

    QByteArray m_out;
};
