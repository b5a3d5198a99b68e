/*
 * Builds a multipart/form-data body from text fields and files in the order they were added. Each
 * part is framed by the boundary, and a final boundary line closes the body.
 */
#include "core/multipart_form.h"

#include <QUuid>

namespace lumora {

namespace {

// Quotes in names would end the header value early.
QByteArray quoted(const QString& text)
{
    // Percent-encoding quotes and line breaks stops a name from ending the header value or
    // starting a new header line: a"b becomes "a%22b".
    QByteArray out = text.toUtf8();
    out.replace('"', "%22").replace('\r', "%0D").replace('\n', "%0A");
    return '"' + out + '"';
}

} // namespace

// A random UUID in the boundary makes it unlikely that the boundary text also appears inside part
// data.
MultipartForm::MultipartForm()
    : m_boundary("lumora-" + QUuid::createUuid().toByteArray(QUuid::Id128))
{
}

MultipartForm::MultipartForm(const QByteArray& boundary) : m_boundary(boundary) {}

void MultipartForm::addField(const QString& name, const QString& value)
{
    m_parts.append({name, {}, {}, value.toUtf8(), false});
}

void MultipartForm::addFile(const QString& name, const QString& fileName,
                            const QByteArray& contentType, const QByteArray& data)
{
    m_parts.append({name, fileName, contentType, data, true});
}

QByteArray MultipartForm::contentType() const
{
    return "multipart/form-data; boundary=" + m_boundary;
}

QByteArray MultipartForm::body() const
{
    QByteArray out;
    for (const Part& part : m_parts) {
        out += "--" + m_boundary + "\r\n";
        out += "Content-Disposition: form-data; name=" + quoted(part.name);
        if (part.isFile)
            out += "; filename=" + quoted(part.fileName);
        out += "\r\n";
        // A file with no content type is labelled application/octet-stream; text fields get no
        // Content-Type line.
        if (part.isFile)
            out += "Content-Type: "
                   + (part.contentType.isEmpty() ? QByteArray("application/octet-stream") : part.contentType)
                   + "\r\n";
        // The blank line ends the part headers, and the data follows as raw bytes without
        // re-encoding.
        out += "\r\n" + part.data + "\r\n";
    }
    out += "--" + m_boundary + "--\r\n";
    return out;
}

} // namespace lumora
