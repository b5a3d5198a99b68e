#pragma once

#include <QByteArray>
#include <QList>
#include <QString>

namespace lumora {

// A multipart/form-data body for uploads (photos, receipts). Field and file
// names come from the feature that uploads.
class MultipartForm
{
public:
    MultipartForm();
    explicit MultipartForm(const QByteArray& boundary); // fixed boundary for tests

    void addField(const QString& name, const QString& value);
    void addFile(const QString& name, const QString& fileName, const QByteArray& contentType,
                 const QByteArray& data);

    QByteArray contentType() const; // multipart/form-data; boundary=...
    QByteArray body() const;
    bool isEmpty() const { return m_parts.isEmpty(); }

private:
    struct Part
    {
        QString name;
        QString fileName;
        QByteArray contentType;
        QByteArray data;
        bool isFile = false;
    };
    QByteArray m_boundary;
    QList<Part> m_parts;
};

} // namespace lumora
