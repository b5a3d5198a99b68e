#pragma once

#include "core/api_result.h"
#include "features/reports/report_rules.h"
#include "host/services/file_saver.h"

#include <optional>

namespace lumora::reports {

struct ExportOutcome
{
    bool ok = false;
    QString text;                    // the toast
    std::optional<SavedFile> toOpen; // offered as "Buka" when set
    int durationMs = 0;              // 0: the toast's default
};

// Turns the export's answer into a saved file: the service's error, or the
// bytes kept in the downloads under the name the service gave (when it has
// the expected form) or the kind's fallback. Never throws.
ExportOutcome saveExport(FileSaver* saver, const ApiResult& answer, Kind kind);

} // namespace lumora::reports
