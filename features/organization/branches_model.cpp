/*
 * Backs the branch list screen. Two query observers, one for branches and one for employees, both
 * feed rebuild, which splits the branches into active and archived rows with subtitles and, when
 * available, per-branch staff counts. The employee query is observed only when the viewer holds
 * employee.view_all; otherwise rows carry no count. Two mutation runners handle creating a branch
 * and renaming the organization, and each ends in changeSucceeded or changeFailed. onUserChanged
 * repoints both runners at the current cache and re-observes the queries, so it must run before
 * any mutation or row reflects the signed-in user.
 */
#include "features/organization/branches_model.h"

#include "core/client_core.h"
#include "core/mutation_runner.h"
#include "core/permissions.h"
#include "core/session.h"
#include "core/shared_queries.h"
#include "features/organization/branch_rules.h"
#include "features/organization/organization_queries.h"

#include <QJsonArray>

namespace lumora::organization {

namespace {

namespace perm = lumora::permissions;

} // namespace

BranchesModel::BranchesModel(QObject* parent)
    : ScreenModel(parent), m_creator(new MutationRunner(this)), m_renamer(new MutationRunner(this))
{
    // Both observers rebuild the rows, so the list is right whichever answer arrives first, and
    // again when the counts arrive later.
    connect(&m_branches, &QueryObserver::changed, this, &BranchesModel::rebuild);
    connect(&m_employees, &QueryObserver::changed, this, &BranchesModel::rebuild);
    // Only the branch query drives the screen's load state and load-failure text; a failing
    // employee query just leaves the rows without counts.
    setLoadQuery(&m_branches, branchLoadFailedText());

    // Only branch creation declares keys to invalidate; a rename refreshes through the session in
    // its success handler instead.
    m_creator->setInvalidateKeys(keysAfterBranchCreated());
    m_creator->setSuccessText(QStringLiteral("Cabang ditambahkan."));
    m_creator->setFailureText(QStringLiteral("Gagal menambah cabang."));
    m_renamer->setSuccessText(QStringLiteral("Nama usaha disimpan."));
    m_renamer->setFailureText(QStringLiteral("Gagal menyimpan nama usaha."));
    // Both runners forward busyChanged, so creating and renaming notify together; the failure's
    // extra map is ignored and only the text reaches the toast.
    for (MutationRunner* runner : {m_creator, m_renamer}) {
        connect(runner, &MutationRunner::busyChanged, this, &BranchesModel::busyChanged);
        connect(runner, &MutationRunner::failed, this,
                [this](const QString& text, const QVariantMap&) { changeFailed(text); });
    }
    // created is emitted after the success toast so the screen can close its form.
    connect(m_creator, &MutationRunner::succeeded, this, [this](const QVariant&, const QString& text) {
        changeSucceeded(text);
        emit created();
    });
    connect(m_renamer, &MutationRunner::succeeded, this, [this](const QVariant&, const QString& text) {
        // The name shown everywhere is the membership's: read the user anew.
        if (core()) {
            core()->session()->forgetMe();
            core()->session()->refreshMe();
        }
        changeSucceeded(text);
        emit renamed();
    });
    // Comes after all the wiring above, so whatever setCore sets off finds the runners and
    // observers already connected.
    setCore(ClientCore::instance());
}

void BranchesModel::onUserChanged()
{
    // A user change can bring a different cache, so both runners are repointed before anything
    // else.
    m_creator->setCache(cache());
    m_renamer->setCache(cache());
    // Without a core, both observers get an empty QuerySpec, which stops them from observing.
    observe(m_branches, core() ? branchesQuery() : QuerySpec());
    // Counts need both a core and employee.view_all; without the permission the employee observer
    // is cleared, and rebuild then omits counts.
    const bool counts = core() && perm::hasPermission(user(), QStringLiteral("employee.view_all"));
    observe(m_employees, counts ? queries::employees() : QuerySpec());
    // canCreate, canRename and organizationName all read the user, so viewerChanged covers them;
    // rebuild runs directly because clearing the employee observer may not emit changed.
    emit viewerChanged();
    rebuild();
}

bool BranchesModel::canCreate() const
{
    return perm::hasPermission(user(), QStringLiteral("branch.create"));
}

bool BranchesModel::canRename() const
{
    return perm::hasPermission(user(), QStringLiteral("organization.manage"));
}

QString BranchesModel::organizationName() const
{
    return user().organizationName();
}

// The active count and the limit come from the same list answer, e.g. two active branches and a
// limit of 3 give "Cabang aktif 2/3".
QString BranchesModel::activeLine() const
{
    const QJsonObject answer = m_branches.json().toObject();
    return organization::activeLine(activeCount(answer.value(QLatin1String("branches")).toArray()),
                                    branchLimit(answer));
}

QString BranchesModel::firstBranchId() const
{
    return organization::firstBranchId(m_branches.json().toObject().value(QLatin1String("branches")).toArray());
}

bool BranchesModel::creating() const
{
    return m_creator->busy();
}

bool BranchesModel::renaming() const
{
    return m_renamer->busy();
}

bool BranchesModel::nameReady(const QString& name) const
{
    return branchNameReady(name);
}

// Returns false while a rename is in flight, so the form can't submit a second one.
bool BranchesModel::organizationNameReady(const QString& typed) const
{
    return !renaming() && organization::organizationNameReady(typed, organizationName());
}

// Uses the same check as nameReady (two or more characters after trimming); the name is sent
// trimmed, and an empty zone falls back to Asia/Jakarta.
bool BranchesModel::create(const QString& name, const QString& zone)
{
    if (!branchNameReady(name))
        return false;
    return m_creator->run(QStringLiteral("POST"), branchesPath(),
                          QVariantMap{{QStringLiteral("name"), name.trimmed()},
                                      {QStringLiteral("timezone"), zone.isEmpty() ? QStringLiteral("Asia/Jakarta") : zone}});
}

// Goes through organizationNameReady, so a busy renamer also blocks the call and false is returned
// without a request.
bool BranchesModel::rename(const QString& name)
{
    if (!organizationNameReady(name))
        return false;
    return m_renamer->run(QStringLiteral("PATCH"), organizationPath(),
                          QVariantMap{{QStringLiteral("name"), name.trimmed()}});
}

void BranchesModel::rebuild()
{
    // An empty or not yet loaded answer gives an empty array, which empties both lists.
    const QJsonArray branches = m_branches.json().toObject().value(QLatin1String("branches")).toArray();
    // Counts are used only when the employee query is actually observed (non-empty key) and has
    // data; otherwise every row gets nullopt and its subtitles leave the count out.
    const bool withCounts = !m_employees.key().isEmpty() && m_employees.hasData();
    const QHash<QString, int> counts =
        withCounts ? employeeCountsByBranch(m_employees.json().toObject().value(QLatin1String("employees")).toArray())
                   : QHash<QString, int>();
    QVariantList active;
    QVariantList archived;
    for (const QJsonValue& value : branches) {
        const QJsonObject branch = value.toObject();
        const QString id = branch.value(QLatin1String("id")).toString();
        const bool isActive = branch.value(QLatin1String("isActive")).toBool();
        // counts.value returns 0 for a branch with no staff in the hash, so with counts on such a
        // branch shows 0 rather than no count.
        const std::optional<int> count = withCounts ? std::optional<int>(counts.value(id)) : std::nullopt;
        const QVariantMap row{{QStringLiteral("id"), id},
                              {QStringLiteral("name"), branch.value(QLatin1String("name")).toString()},
                              {QStringLiteral("active"), isActive},
                              {QStringLiteral("pinMissing"), isActive && !hasPin(branch)},
                              {QStringLiteral("subtitle"), narrowSubtitle(branch, count)},
                              {QStringLiteral("wideSubtitle"), wideSubtitle(branch, count)},
                              {QStringLiteral("address"), branchAddress(id)}};
        (isActive ? active : archived) << row;
    }
    // Both lists are replaced before the single listChanged, so QML never sees one list updated
    // without the other.
    m_active = active;
    m_archived = archived;
    emit listChanged();
}

} // namespace lumora::organization
