/*
 * Handles the signed-in caller's own profile: renaming, uploading and fetching a profile photo,
 * and an owner removing his own login. Each change is a pair of functions wrapped in Change. The
 * first reads and checks the request without touching the database. The second takes ctx.db() and
 * writes, so slow or refused input never holds a database handle. Refusals leave as thrown errors
 * (validationError, forbidden, notFound, conflict, ApiError), which carry the HTTP status.
 */
#include "service/account/profile_routes.h"

#include "service/account/account_removal.h"
#include "service/account/avatar_image.h"
#include "service/account/avatars.h"
#include "service/http/api_error.h"
#include "service/http/gates.h"
#include "service/http/json_body.h"
#include "service/http/router.h"
#include "service/organization/catalog.h"

#include <SQLiteCpp/Statement.h>
#include <SQLiteCpp/Transaction.h>

namespace lumora::service {

namespace {

constexpr std::size_t kMaxDisplayNameCharacters = 80;

std::string readDisplayName(RequestContext& ctx)
{
    ctx.user();
    const std::string name =
        limitedText(ctx.body(), "displayName", kMaxDisplayNameCharacters, "Nama");
    // The field is capped at 80 characters. An empty result is refused here, so a stored name
    // always has at least one character.
    if (name.empty())
        throw validationError("Nama wajib diisi.");
    return name;
}

Reply saveDisplayName(RequestContext& ctx, const std::string& name)
{
    auto db = ctx.db();
    auto& q = db->prepare("UPDATE users SET display_name = ? WHERE id = ?");
    q.bind(1, name);
    q.bind(2, ctx.user().id);
    q.exec();
    return Reply::json({{"ok", true}, {"displayName", name}});
}

// Decoding and writing the photo again is the slow part; it happens here,
// before the database is taken.
std::string readPhoto(RequestContext& ctx)
{
    ctx.user();
    const auto& request = ctx.http();
    if (!request.is_multipart_form_data() || !request.has_file("avatar"))
        throw validationError("Kirim foto di kolom avatar.");
    const std::string& bytes = request.get_file_value("avatar").content;
    // The raw upload is size-checked before decoding, so an oversized file gets 413 without being
    // decoded at all.
    if (bytes.size() > avatars::kMaxUploadBytes)
        throw ApiError(413, "PAYLOAD_TOO_LARGE", "Foto maksimal 2 MB.");
    auto photo = avatars::normalizedPhoto(bytes);
    if (!photo)
        throw validationError("File harus foto JPEG atau PNG.");
    return std::move(*photo);
}

Reply savePhoto(RequestContext& ctx, const std::string& jpeg)
{
    auto db = ctx.db();
    // The stored content type is always image/jpeg, matching the normalized photo readPhoto
    // returns.
    const std::string version = avatars::save(*db, ctx.user().id, "image/jpeg", jpeg, ctx.now());
    return Reply::json({{"ok", true}, {"avatarVersion", version}});
}

Reply getPhoto(RequestContext& ctx)
{
    // The database handle lives only in the inner block, so it is released before the photo bytes
    // are moved into the reply.
    std::optional<avatars::Photo> photo;
    {
        auto db = ctx.db();
        photo = avatars::find(*db, ctx.user().id);
    }
    if (!photo)
        throw notFound("Foto belum ada.");
    return Reply::bytes(std::move(photo->bytes), photo->contentType)
        .header("Cache-Control", "private, max-age=60")
        .header("ETag", "\"" + photo->version + "\"");
}

// Only an owner removes his own login here; everyone else's login is
// removed by an owner from the employee's page, and operators never use it.
Member readRemoval(RequestContext& ctx)
{
    // The checks run in order. A platform owner is refused before membership is looked up. Then
    // the role must be the owner slug. Then the body must carry confirm exactly equal to HAPUS,
    // with case mattering.
    if (ctx.user().platformOwner)
        throw forbidden("Akun pengelola layanan tidak dihapus dari sini.");
    Member member = requireMember(ctx);
    if (member.tenant().roleSlug != catalog::kOwnerSlug)
        throw forbidden("Hanya Owner yang bisa menghapus akun masuknya sendiri.");
    if (textField(ctx.body(), "confirm") != "HAPUS")
        throw validationError("Ketik HAPUS untuk menghapus akun masuk.");
    return member;
}

Reply removeOwnLogin(RequestContext& ctx, const Member&)
{
    const std::string userId = ctx.user().id;
    auto db = ctx.db();
    // An IMMEDIATE transaction takes the write lock before the sole-owner check. Two owners of one
    // organization removing themselves at once therefore cannot both pass the check. A throw
    // before commit leaves it uncommitted, so it rolls back.
    SQLite::Transaction tx(*db, SQLite::TransactionBehavior::IMMEDIATE);
    const auto sole = account_removal::soleOwnerOf(*db, userId);
    if (!sole.empty())
        throw conflict("LAST_OWNER", "Kamu Owner terakhir di " + sole.front() +
                                         ". Undang Owner pengganti dulu.");
    account_removal::removeLogin(*db, userId, ctx.now());
    tx.commit();
    return Reply::json({{"ok", true}});
}

} // namespace

void registerProfileRoutes(Router& router)
{
    router.patch("/api/me", Change{readDisplayName, saveDisplayName});
    router.post("/api/me/avatar", Change{readPhoto, savePhoto});
    router.get("/api/me/avatar", getPhoto);
    router.post("/api/me/delete", Change{readRemoval, removeOwnLogin});
}

} // namespace lumora::service
