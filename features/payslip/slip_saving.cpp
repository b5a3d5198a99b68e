/*
 * Turns one slip input into files and hands them to a FileSaver. makeSlipFiles lays the slip out
 * once and renders both the PDF and the PNG from that same layout. saveSlipFiles then saves the
 * PDF first and, unless the host is the browser, also the picture. It turns the results and the
 * exceptions it catches into an outcome with a toast text.
 */
#include "features/payslip/slip_saving.h"

#include "features/payslip/slip_file_name.h"
#include "features/payslip/slip_layout.h"
#include "features/payslip/slip_pdf.h"
#include "features/payslip/slip_png.h"

namespace lumora::payslip {

SlipFiles makeSlipFiles(const SlipInput& input)
{
    const SlipLayout layout = layoutSlip(input);
    SlipFiles files;
    files.pdf = writeSlipPdf(layout);
    files.pdfName = slipFileName(input.periodKey, input.line.displayName, QStringLiteral("pdf"));
    files.pngName = slipFileName(input.periodKey, input.line.displayName, QStringLiteral("png"));
    // Only the picture's failure is caught here, since the slip is still usable as a PDF. An empty
    // png tells saveSlipFiles to skip the gallery.
    try {
        files.png = writeSlipPng(layout);
    } catch (const SlipImageError&) {
        files.png.reset();
    }
    return files;
}

SlipSaveOutcome saveSlipFiles(FileSaver* saver, const SlipFiles& files)
{
    try {
        if (!saver)
            throw SaveFileError(SaveFileError::failedText());
        const SavedFile pdf = saver->saveFile(files.pdf, QStringLiteral("application/pdf"), files.pdfName);
        // The desktop writes straight into the Downloads folder: nothing
        // more to keep.
        if (pdf.place == QLatin1String("browser"))
            return {true, QStringLiteral("Slip diunduh."), {}};

        // A file the host returned no location for cannot be opened, so no "Buka" action is
        // offered for it.
        const auto openable = [](const SavedFile& file) {
            return file.location.isEmpty() ? std::nullopt : std::optional<SavedFile>(file);
        };
        try {
            // A missing picture takes the same path as a failed picture save. The inner catch
            // keeps the PDF's success and offers the PDF instead.
            if (!files.png)
                throw SlipImageError();
            const SavedFile image =
                saver->saveFile(*files.png, QStringLiteral("image/png"), files.pngName, QStringLiteral("gallery"));
            return {true, QStringLiteral("Slip tersimpan di Galeri dan Unduhan."), openable(image)};
        } catch (const std::exception&) {
            return {true, QStringLiteral("Slip disimpan di folder Unduhan."), openable(pdf)};
        }
    } catch (const SaveFileError& error) {
        // SaveFileError is caught before std::exception so that its own text reaches the toast.
        return {false, error.text(), {}};
    } catch (const std::exception&) {
        return {false, slipFailedText(), {}};
    }
}

QString slipFailedText()
{
    return QStringLiteral("Gagal mengunduh slip.");
}

QString slipButtonText()
{
    return QStringLiteral("Simpan slip");
}

QString slipPreparingText()
{
    return QStringLiteral("Menyiapkan slip…");
}

} // namespace lumora::payslip
