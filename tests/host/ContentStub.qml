import QtQuick

Item {
    objectName: "contentStub"
}
