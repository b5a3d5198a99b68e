/*
 * Serves files from one configured folder under /unduh/. The requested name is checked before it
 * is joined to the folder path, and the content type is chosen from the extension.
 */
#include "service/app/downloads.h"

#include <filesystem>

#include "service/http/api_error.h"
#include "service/http/router.h"

namespace lumora::service {

namespace {

std::string contentTypeFor(const std::filesystem::path& name)
{
    // extension() gives only the last suffix with its dot. latest.json maps to JSON and app.tar.gz
    // to gzip; unknown suffixes fall back to octet-stream.
    const std::string ext = name.extension().string();
    if (ext == ".json")
        return "application/json; charset=utf-8";
    if (ext == ".txt" || ext == ".minisig" || ext == ".sig")
        return "text/plain; charset=utf-8";
    if (ext == ".zip")
        return "application/zip";
    if (ext == ".gz")
        return "application/gzip";
    return "application/octet-stream";
}

} // namespace

bool isSafeDownloadName(std::string_view name)
{
    // A leading dot refuses hidden names and "." itself. Any ".." refuses even names such as a..b.
    if (name.empty() || name.front() == '.')
        return false;
    if (name.find("..") != std::string_view::npos)
        return false;
    for (const char c : name) {
        if (c == '/' || c == '\\' || static_cast<unsigned char>(c) < 0x20 || c == 0x7f)
            return false;
    }
    return true;
}

void registerDownloadRoutes(Router& router, Services& services)
{
    router.get(
        R"(/unduh/(.*))",
        [&services](RequestContext& ctx) {
            // The path arrives URL-decoded, so "%2F" and "%2e%2e" are caught here too.
            const std::string name = ctx.pathPart(1);
            if (!isSafeDownloadName(name))
                throw ApiError(400, "INVALID_NAME", "Nama berkas tidak valid.");
            if (!services.downloadsDir)
                throw notFound("Berkas tidak ditemukan.");
            const auto path = *services.downloadsDir / name;
            std::error_code error;
            // The error_code overload reports failure instead of throwing, so missing paths and
            // directories both end in 404.
            if (!std::filesystem::is_regular_file(path, error))
                throw notFound("Berkas tidak ditemukan.");
            return Reply::streamFile(path, contentTypeFor(path))
                .header("Cache-Control", "no-cache");
        },
        Access::Public);
}

} // namespace lumora::service
