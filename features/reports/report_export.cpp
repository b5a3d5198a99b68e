#include "features/reports/report_export.h"

namespace lumora::reports {

namespace {
// A file kept by the host rather than the Downloads folder: the toast stays
// long enough to open it.
constexpr int kKeptToastMs = 8000;
}

ExportOutcome saveExport(FileSaver* saver, const ApiResult& answer, Kind kind)
{
    if (!answer.ok())
        return {false, answer.messageOr(exportFailedText()), {}};
    try {
        if (!saver)
            throw SaveFileError(SaveFileError::failedText());
        const QString name =
            exportFileName(QString::fromUtf8(headerValue(answer.headers, "content-disposition")), kind);
        const SavedFile file =
            saver->saveFile(answer.bytes, QStringLiteral("application/pdf"), name, QStringLiteral("downloads"));
        // The desktop writes straight into the Downloads folder: nothing to
        // open from the toast.
        if (file.place == QLatin1String("browser"))
            return {true, exportSavedText(file.place), {}};
        return {true, exportSavedText(file.place),
                file.location.isEmpty() ? std::nullopt : std::optional<SavedFile>(file), kKeptToastMs};
    } catch (const SaveFileError& error) {
        return {false, error.text(), {}};
    } catch (const std::exception&) {
        return {false, exportFailedText(), {}};
    }
}

} // namespace lumora::reports
