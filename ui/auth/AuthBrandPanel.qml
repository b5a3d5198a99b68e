import QtQuick
import QtQuick.Layouts
import Lumora.Common

// The left side of the auth layout: logo with the product name, the
// headline, and the site name at the foot. Always on the dark brand colours,
// whatever the theme, so it reads the same in light and dark.
Rectangle {
    id: root

    readonly property string productName: "Lumora"
    readonly property string headline: "Absen, kerja, kasbon, gaji. Satu tempat."
    readonly property string siteName: "lumora.id"

    objectName: "authBrandPanel"
    clip: true
    gradient: Gradient {
        orientation: Gradient.Vertical
        GradientStop { position: 0.0; color: "#0F172A" }
        GradientStop { position: 1.0; color: "#0B1224" }
    }

    // Two soft rings of the brand blue give the panel depth without
    // competing with the headline.
    Rectangle {
        width: root.width * 1.1
        height: width
        radius: width / 2
        x: root.width * 0.35
        y: -height * 0.45
        color: "transparent"
        border.width: 1
        border.color: "#1F2A44"
    }
    Rectangle {
        width: root.width * 0.8
        height: width
        radius: width / 2
        x: root.width * 0.5
        y: -height * 0.3
        color: "#0D1B3D"
        opacity: 0.7
    }
    Rectangle {
        width: root.width * 0.9
        height: width
        radius: width / 2
        x: -width * 0.45
        y: root.height - height * 0.4
        color: "transparent"
        border.width: 1
        border.color: "#17213A"
    }

    ColumnLayout {
        anchors.fill: parent
        anchors.leftMargin: Math.round(Math.max(Theme.space10, root.width * 0.1))
        anchors.rightMargin: anchors.leftMargin
        anchors.topMargin: Theme.space10
        anchors.bottomMargin: Theme.space8
        spacing: 0

        RowLayout {
            spacing: Theme.space3
            Image {
                objectName: "authLogo"
                source: "qrc:/lumora/logo/lumora-logo-dark.svg"
                sourceSize.width: 40
                sourceSize.height: 33
                Layout.preferredWidth: 40
                Layout.preferredHeight: 33
                fillMode: Image.PreserveAspectFit
                smooth: true
                Accessible.ignored: true
            }
            Text {
                text: root.productName
                font.family: Theme.fontFamily
                font.pixelSize: 24
                font.weight: Theme.weightBold
                font.letterSpacing: -0.3
                color: "#F8FAFC"
                Accessible.role: Accessible.StaticText
                Accessible.name: text
            }
        }

        Item { Layout.fillHeight: true }

        Rectangle {
            Layout.preferredWidth: 40
            Layout.preferredHeight: 4
            radius: 2
            color: "#3B82F6"
            Layout.bottomMargin: Theme.space6
        }
        Text {
            objectName: "authHeadline"
            Layout.fillWidth: true
            Layout.maximumWidth: 520
            text: root.headline
            wrapMode: Text.WordWrap
            font.family: Theme.fontFamily
            font.pixelSize: root.width >= 560 ? 44 : 34
            font.weight: Theme.weightBold
            font.letterSpacing: -0.8
            lineHeight: 1.12
            color: "#F8FAFC"
            Accessible.role: Accessible.Heading
            Accessible.name: text
        }

        Item { Layout.fillHeight: true }

        Rectangle {
            Layout.fillWidth: true
            Layout.preferredHeight: 1
            color: "#1E293B"
            Layout.bottomMargin: Theme.space5
        }
        Text {
            objectName: "authSiteName"
            text: root.siteName
            font.family: Theme.fontFamily
            font.pixelSize: Theme.fontSmall
            font.weight: Theme.weightMedium
            color: "#94A3B8"
            Accessible.role: Accessible.StaticText
            Accessible.name: text
        }
    }
}
