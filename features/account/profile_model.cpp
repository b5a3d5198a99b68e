/*
 * Drives the profile screen from the signed-in user held by ScreenModel. Name, email, role, owner
 * state and the employee card are read from user() on each call, and profileChanged tells QML to
 * read them again. An organization query is observed only when the employee has a branch id, and
 * only to turn that id into a name. Name changes and removal of the owner's own login go through
 * two MutationRunners whose busy state is forwarded as busyChanged. The photo is posted directly
 * as a multipart form, guarded by m_uploading, and successful name and photo changes reload the
 * user through the session.
 */
#include "features/account/profile_model.h"

#include "core/api_client.h"
#include "core/client_core.h"
#include "core/multipart_form.h"
#include "core/mutation_runner.h"
#include "core/permissions.h"
#include "core/query_cache.h"
#include "core/query_observer.h"
#include "core/session.h"
#include "core/shared_queries.h"
#include "features/account/account_queries.h"
#include "features/account/account_rules.h"
#include "ui/common/camera/photo_encoding.h"

#include <QFile>
#include <QJsonArray>
#include <QJsonObject>

namespace lumora::account {

namespace {

const QString kPhotoFailed = QStringLiteral("Gagal menyimpan foto.");
// Larger files are not read at all: no photo worth keeping is this big.
constexpr qint64 kMaxPickedFileBytes = 40 * 1024 * 1024;

// A missing key and a non-string value both read as an empty string, which every caller here
// treats as absent.
QString text(const QJsonObject& object, const char* name)
{
    return object.value(QLatin1String(name)).toString();
}

} // namespace

ProfileModel::ProfileModel(QObject* parent)
    : ScreenModel(parent), m_organization(new QueryObserver(this)), m_name(new MutationRunner(this)),
      m_delete(new MutationRunner(this))
{
    connect(m_organization, &QueryObserver::changed, this, &ProfileModel::profileChanged);
    for (MutationRunner* runner : {m_name, m_delete}) {
        connect(runner, &MutationRunner::busyChanged, this, &ProfileModel::busyChanged);
    }
    m_name->setSuccessText(QStringLiteral("Nama disimpan."));
    m_name->setFailureText(QStringLiteral("Gagal menyimpan nama."));
    // After a saved name the user is reloaded before the success text and nameSaved are sent, so
    // the shown name comes back from the session rather than being patched here.
    connect(m_name, &MutationRunner::succeeded, this, [this](const QVariant&, const QString& text) {
        reloadUser();
        changeSucceeded(text);
        emit nameSaved();
    });
    connect(m_name, &MutationRunner::failed, this,
            [this](const QString& text, const QVariantMap&) { changeFailed(text); });

    m_delete->setSuccessText(QStringLiteral("Akun masuk dihapus."));
    m_delete->setFailureText(QStringLiteral("Gagal menghapus akun."));
    connect(m_delete, &MutationRunner::succeeded, this, [this](const QVariant&, const QString& text) {
        changeSucceeded(text);
        // The login is gone; signing out clears what is left on this device.
        if (core())
            core()->session()->signOut();
    });
    // deleteFailed is emitted on top of the usual failure text, so the screen can react to a
    // failed removal on its own.
    connect(m_delete, &MutationRunner::failed, this, [this](const QString& text, const QVariantMap&) {
        changeFailed(text);
        emit deleteFailed();
    });
    // The core is attached only after every runner and connection is set up, so anything it
    // triggers already reaches them.
    setCore(ClientCore::instance());
}

void ProfileModel::onUserChanged()
{
    // The runners are given the current cache on each user change, before the organization query
    // is pointed again.
    m_name->setCache(cache());
    m_delete->setCache(cache());
    // Only an employee with a branch id needs the organization; everyone else gets an empty
    // QuerySpec in its place, and branchName returns empty for them anyway.
    const bool needsBranch = !text(user().employee(), "branchId").isEmpty();
    observe(*m_organization, needsBranch ? queries::organization() : QuerySpec());
    emit profileChanged();
}

void ProfileModel::reloadUser()
{
    if (!core())
        return;
    // The held user is dropped first, then asked for again.
    core()->session()->forgetMe();
    core()->session()->refreshMe();
}

QString ProfileModel::displayName() const
{
    return user().displayName();
}

QString ProfileModel::heading() const
{
    // A name of only spaces counts as unset, so the application name is shown instead.
    const QString name = displayName().trimmed();
    return name.isEmpty() ? QStringLiteral("Lumora") : name;
}

QString ProfileModel::email() const
{
    return user().email();
}

QString ProfileModel::roleLine() const
{
    return joinedLine(user().roleName(), user().organizationName());
}

bool ProfileModel::owner() const
{
    return isOwner(user());
}

bool ProfileModel::avatarFilled() const
{
    return permissions::hasPermission(user(), QStringLiteral("organization.manage"));
}

bool ProfileModel::hasEmployee() const
{
    return user().hasEmployee();
}

QString ProfileModel::branchName() const
{
    const QString branchId = text(user().employee(), "branchId");
    // Empty until the organization has loaded; the branch is then found by matching each entry of
    // its branches array on id, and an id with no match also yields empty.
    if (branchId.isEmpty() || !m_organization->hasData())
        return {};
    const QJsonObject organization = QJsonObject::fromVariantMap(m_organization->data().toMap());
    for (const QJsonValue& b : organization.value(QLatin1String("branches")).toArray())
        if (text(b.toObject(), "id") == branchId)
            return text(b.toObject(), "name");
    return {};
}

QString ProfileModel::employeeLine() const
{
    QString role = user().roleName();
    // When the user carries no role name, the active membership's roleName is used instead.
    if (role.isEmpty())
        role = user().activeMembership().value(QLatin1String("roleName")).toString();
    return joinedLine(role, branchName());
}

bool ProfileModel::employeeActive() const
{
    const QString status = text(user().employee(), "status");
    // A missing status counts as active; any value other than "active" does not.
    return status.isEmpty() || status == u"active";
}

QString ProfileModel::employeeAddress() const
{
    const QString id = text(user().employee(), "id");
    // The card links nowhere unless the user has an employee id and the employees module.
    if (id.isEmpty() || !permissions::hasModule(user(), QStringLiteral("employees")))
        return {};
    return QStringLiteral("/employees/") + id;
}

bool ProfileModel::savingName() const
{
    return m_name->busy();
}

bool ProfileModel::deleting() const
{
    return m_delete->busy();
}

bool ProfileModel::saveName(const QString& typed)
{
    const QString name = typed.trimmed();
    // A blank name is refused through the runner's reject, and no request is sent.
    if (name.isEmpty()) {
        m_name->reject(QStringLiteral("Nama wajib diisi."));
        return false;
    }
    return m_name->run(QStringLiteral("PATCH"), kMePath,
                       QVariantMap{{QStringLiteral("displayName"), name}});
}

bool ProfileModel::savePhotoFile(const QUrl& file)
{
    // A second photo is refused while one is uploading, before the file is even opened.
    if (m_uploading)
        return false;
    QFile picked(file.toLocalFile());
    if (!picked.open(QIODevice::ReadOnly) || picked.size() > kMaxPickedFileBytes) {
        changeFailed(kPhotoFailed);
        return false;
    }
    // Every picked file is re-encoded; an encoding that gives no value reports the same failure as
    // an unreadable or oversized file.
    const auto jpeg = camera::encodePhotoFile(picked.readAll());
    if (!jpeg) {
        changeFailed(kPhotoFailed);
        return false;
    }
    return savePhoto(*jpeg);
}

bool ProfileModel::savePhoto(const QByteArray& jpeg)
{
    // Nothing is sent for an empty photo, during another upload or without a core; these return
    // false without any message.
    if (m_uploading || jpeg.isEmpty() || !core())
        return false;
    MultipartForm form;
    form.addFile(QStringLiteral("avatar"), QStringLiteral("avatar.jpg"), "image/jpeg", jpeg);
    RequestOptions options;
    options.method = "POST";
    options.body = RequestBody::multipart(form);
    // The flag is raised before the request and cleared first in the callback for every outcome,
    // including a discarded one, with busyChanged sent both times.
    m_uploading = true;
    emit busyChanged();
    core()->api()->apiJson(kAvatarPath, options, this, [this](const ApiResult& result) {
        m_uploading = false;
        emit busyChanged();
        // A discarded result ends quietly, without a message.
        if (result.isDiscarded())
            return;
        if (!result.ok()) {
            changeFailed(result.messageOr(kPhotoFailed));
            return;
        }
        // On success the cached entries named by keysAfterPhoto are invalidated before the user is
        // reloaded.
        if (QueryCache* c = cache()) {
            c->invalidateAll(keysAfterPhoto());
        }
        reloadUser();
        changeSucceeded(QStringLiteral("Foto profil disimpan."));
    });
    return true;
}

bool ProfileModel::deleteConfirmed(const QString& typed) const
{
    return account::deleteConfirmed(typed);
}

bool ProfileModel::deleteAccount(const QString& typed)
{
    // Only owners may remove their login, and only once the typed confirmation passes; the body
    // always carries kDeleteWord, not the typed text.
    if (!owner() || !account::deleteConfirmed(typed))
        return false;
    return m_delete->run(QStringLiteral("POST"), kDeletePath,
                         QVariantMap{{QStringLiteral("confirm"), kDeleteWord}});
}

} // namespace lumora::account
