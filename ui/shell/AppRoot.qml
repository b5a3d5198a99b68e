import QtQuick
import Lumora.Shell

// The outlet where the routed screen is drawn.
Item {
    id: root
}
