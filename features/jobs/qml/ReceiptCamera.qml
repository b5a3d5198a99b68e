import QtQuick
import Lumora.Common

// The back camera for a receipt photo, in the sheet presentation and not
// mirrored: the receipt must read the right way round.
CameraCapture {
    presentation: "sheet"
    facing: "environment"
    mirror: false
    title: "Foto nota"
    hint: "Ambil foto nota dengan kamera belakang."
    captureLabel: "Ambil foto nota"
}
