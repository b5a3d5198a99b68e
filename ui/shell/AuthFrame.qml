import QtQuick
import Lumora.Auth
import Lumora.Shell

// Sign-in, registration and reset inside the auth module's layout.
AuthLayout {
    RouteView {}
}
