import QtQuick
import Lumora.Common
import Lumora.Core
import Lumora.Shell
import Lumora.Organization

// An employee's photo, fetched only when he has one (its version names the
// photo, so a new photo is fetched anew); the initials stand in while it
// loads and when it cannot be loaded.
LmAvatar {
    id: root

    property string employeeId: ""
    property string version: ""

    source: photo.hasData && !photo.failed ? ShellRules.imageDataUrl(photo.bytes) : ""

    Query {
        id: photo
        key: OrgTexts.avatarKey(root.employeeId, root.version)
        path: OrgTexts.avatarPath(root.employeeId)
        accept: "image/*"
        enabled: root.employeeId.length > 0 && root.version.length > 0
    }
}
