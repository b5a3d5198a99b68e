#pragma once

#include "host/services/file_saver.h"

#include <QList>
#include <QStringList>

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
    // Where saved files say they went: "browser" is the desktop's Downloads
    // folder, "downloads"/"gallery" a host that keeps files itself.
    QString place = QStringLiteral("browser");
    // Targets whose saving fails, as a full gallery would.
    QStringList failingTargets;
    QList<SavedFile> opened;

    SavedFile saveFile(const QByteArray& bytes, const QString& mimeType, const QString& name,
                       const QString& target = QStringLiteral("downloads")) override
    {
        if (bytes.isEmpty())
            throw SaveFileError(SaveFileError::failedText());
        if (failingTargets.contains(target))
            throw SaveFileError(SaveFileError::failedText());
        const QString type = savedFileType(mimeType, name);
        saved.append({bytes, type, name, target});
        const QString where = place == QLatin1String("browser") ? place : target;
        return {where, QStringLiteral("memory:") + name, type};
    }
    QString openSavedFile(const SavedFile& file) override
    {
        opened.append(file);
        return openAnswer;
    }
};

} // namespace lumora::testing
