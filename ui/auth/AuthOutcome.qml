import QtQuick
import Lumora.Shell

// Where an auth screen model's outcomes go: failures to the error toast,
// landing addresses to the router (replacing the auth screen in history, so
// going back never returns to a finished form).
Connections {
    function onErrorToast(text: string) {
        Toasts.error(text)
    }
    function onNavigateRequested(address: string) {
        Router.replace(address)
    }
}
