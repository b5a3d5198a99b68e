#pragma once

#include "host/services/file_saver.h"

#include <QList>

namespace lumora::testing {

// Keeps saved files in memory so feature tests can check what was handed to
// the user; empty bytes fail as they do in the real saver.
class RecordingFileSaver : public FileSaver
{
public:
    struct Saved
    {
        QByteArray bytes;
        QString type;
        QString name;
        QString target;
    };
    QList<Saved> saved;
    QString openAnswer = QStringLiteral("ok");
    QList<SavedFile> opened;

    SavedFile saveFile(const QByteArray& bytes, const QString& mimeType, const QString& name,
                       const QString& target = QStringLiteral("downloads")) override
    {
        if (bytes.isEmpty())
            throw SaveFileError(SaveFileError::failedText());
        const QString type = savedFileType(mimeType, name);
        saved.append({bytes, type, name, target});
        return {QStringLiteral("browser"), QStringLiteral("memory:") + name, type};
    }
    QString openSavedFile(const SavedFile& file) override
    {
        opened.append(file);
        return openAnswer;
    }
};

} // namespace lumora::testing
