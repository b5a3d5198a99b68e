#pragma once

#include "features/payslip/slip_input.h"
#include "host/services/file_saver.h"

#include <QByteArray>
#include <QString>

#include <optional>

namespace lumora::payslip {

// The made files of one slip; the picture is absent when it could not be made.
struct SlipFiles
{
    QByteArray pdf;
    std::optional<QByteArray> png;
    QString pdfName;
    QString pngName;
};

// Lays the slip out once and writes both files. Safe off the GUI thread.
SlipFiles makeSlipFiles(const SlipInput& input);

struct SlipSaveOutcome
{
    bool ok = false;
    QString text;                    // the toast
    std::optional<SavedFile> toOpen; // offered as "Buka" when set
};

// Saves the PDF into the downloads; a host that keeps files itself (a phone)
// also gets the picture for its gallery. Never throws.
SlipSaveOutcome saveSlipFiles(FileSaver* saver, const SlipFiles& files);

QString slipFailedText();    // "Gagal mengunduh slip."
QString slipButtonText();    // "Simpan slip"
QString slipPreparingText(); // "Menyiapkan slip…"

} // namespace lumora::payslip
