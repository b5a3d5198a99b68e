import QtQuick
import Lumora.Common
import Lumora.Core
import Lumora.Shell

// The "qmllint disable type" lines read fields of a QVariantMap, a plain
// JavaScript object at run time that qmllint 6.4 reports as having no
// properties.
// The signed-in person's avatar: the photo when the profile has one (a
// failed photo falls back to the initials), else the initials on a disc,
// filled for admins.
LmAvatar {
    id: root

    required property ShellModel model
    readonly property bool hasPhoto: Session.me.profile !== undefined && Session.me.profile.hasAvatar === true // qmllint disable type

    objectName: "userAvatar"
    // The raw name: an empty one shows "LM", not the initial of "Lumora".
    name: (Session.me.profile && Session.me.profile.displayName) || "" // qmllint disable type
    filled: model.adminAvatar
    source: photo.hasData && !photo.failed ? ShellRules.imageDataUrl(photo.bytes) : ""

    Query {
        id: photo
        key: ["me", "avatar"]
        path: "/api/me/avatar"
        accept: "image/*"
        enabled: root.hasPhoto && Session.hasToken
    }
}
