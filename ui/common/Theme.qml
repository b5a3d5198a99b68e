pragma Singleton
import QtQuick
import Lumora.Common

// Design tokens. Colours follow the "theme" preference live through ThemeMode;
// components read only these names, never literal colours.
QtObject {
    id: theme

    readonly property bool dark: ThemeMode.dark

    // ---- brand and surfaces
    readonly property color brand: dark ? "#3B82F6" : "#2563EB"
    readonly property color navy: "#0F172A"
    readonly property color background: dark ? "#0E0E10" : "#F6F8FB"
    readonly property color surface: dark ? "#17171B" : "#FFFFFF"
    readonly property color surfaceRaised: dark ? "#1E1E23" : "#FFFFFF"
    readonly property color surfaceMuted: dark ? "#1C1C21" : "#F1F4F9"
    readonly property color surfaceHover: dark ? "#24242A" : "#F3F6FA"
    readonly property color border: dark ? "#2A2A31" : "#E2E8F0"
    readonly property color borderStrong: dark ? "#3A3A43" : "#CBD5E1"
    readonly property color overlay: dark ? "#B3000000" : "#660F172A"
    readonly property color shadow: dark ? "#66000000" : "#1A0F172A"

    // ---- text
    readonly property color text: dark ? "#F4F4F5" : navy
    readonly property color textMuted: dark ? "#A1A1AA" : "#475569"
    readonly property color textSubtle: dark ? "#71717A" : "#64748B"
    readonly property color textDisabled: dark ? "#52525B" : "#94A3B8"
    readonly property color textOnPrimary: "#FFFFFF"
    readonly property color placeholder: dark ? "#63636D" : "#94A3B8"

    // ---- interaction
    readonly property color primary: brand
    readonly property color primaryHover: dark ? "#60A5FA" : "#1D4ED8"
    readonly property color primaryPressed: dark ? "#2563EB" : "#1E40AF"
    readonly property color focusRing: dark ? "#803B82F6" : "#662563EB"
    readonly property color skeleton: dark ? "#26262C" : "#E9EEF5"
    readonly property color skeletonShine: dark ? "#303037" : "#F3F6FA"

    // ---- tones: solid colour, soft tint (pill and icon backgrounds), and the
    // text colour readable on the tint
    readonly property color success: dark ? "#22C55E" : "#16A34A"
    readonly property color successSoft: dark ? "#1A22C55E" : "#DCFCE7"
    readonly property color successText: dark ? "#4ADE80" : "#15803D"
    readonly property color warning: dark ? "#F59E0B" : "#D97706"
    readonly property color warningSoft: dark ? "#1FF59E0B" : "#FEF3C7"
    readonly property color warningText: dark ? "#FBBF24" : "#B45309"
    readonly property color danger: dark ? "#EF4444" : "#DC2626"
    readonly property color dangerHover: dark ? "#F87171" : "#B91C1C"
    readonly property color dangerSoft: dark ? "#1FEF4444" : "#FEE2E2"
    readonly property color dangerText: dark ? "#F87171" : "#B91C1C"
    readonly property color primarySoft: dark ? "#263B82F6" : "#DBEAFE"
    readonly property color primaryText: dark ? "#93C5FD" : "#1D4ED8"
    readonly property color neutral: dark ? "#A1A1AA" : "#64748B"
    readonly property color neutralSoft: dark ? "#27272D" : "#F1F5F9"
    readonly property color neutralText: dark ? "#D4D4D8" : "#475569"

    readonly property var tones: ["success", "warning", "danger", "primary", "neutral"]

    function toneColor(tone: string): color {
        switch (tone) {
        case "success": return success
        case "warning": return warning
        case "danger": return danger
        case "primary": return primary
        default: return neutral
        }
    }
    function toneSoft(tone: string): color {
        switch (tone) {
        case "success": return successSoft
        case "warning": return warningSoft
        case "danger": return dangerSoft
        case "primary": return primarySoft
        default: return neutralSoft
        }
    }
    function toneText(tone: string): color {
        switch (tone) {
        case "success": return successText
        case "warning": return warningText
        case "danger": return dangerText
        case "primary": return primaryText
        default: return neutralText
        }
    }

    // ---- shape
    readonly property int radiusSm: 6
    readonly property int radiusMd: 8
    readonly property int radiusLg: 12
    readonly property int radiusXl: 16
    readonly property int radiusPill: 999
    readonly property int borderWidth: 1

    // ---- spacing scale (px)
    readonly property int space1: 4
    readonly property int space2: 8
    readonly property int space3: 12
    readonly property int space4: 16
    readonly property int space5: 20
    readonly property int space6: 24
    readonly property int space8: 32
    readonly property int space10: 40
    readonly property int space12: 48

    // ---- controls
    readonly property int controlHeight: 40
    readonly property int controlHeightSm: 32
    readonly property int controlHeightLg: 48
    readonly property int iconSize: 16
    readonly property int iconSizeLg: 20

    // ---- type scale on Inter
    readonly property string fontFamily: "Inter"
    readonly property int fontCaption: 12
    readonly property int fontSmall: 13
    readonly property int fontBody: 14
    readonly property int fontBodyLarge: 16
    readonly property int fontTitle: 18
    readonly property int fontHeading: 22
    readonly property int fontDisplay: 28
    readonly property int fontFigure: 32

    readonly property int weightRegular: Font.Normal
    readonly property int weightMedium: Font.Medium
    readonly property int weightSemiBold: Font.DemiBold
    readonly property int weightBold: Font.Bold

    readonly property font captionFont: ThemeMode.font(fontFamily, fontCaption, weightMedium)
    readonly property font smallFont: ThemeMode.font(fontFamily, fontSmall, weightRegular)
    readonly property font bodyFont: ThemeMode.font(fontFamily, fontBody, weightRegular)
    readonly property font bodyStrongFont: ThemeMode.font(fontFamily, fontBody, weightSemiBold)
    readonly property font labelFont: ThemeMode.font(fontFamily, fontSmall, weightMedium)
    readonly property font titleFont: ThemeMode.font(fontFamily, fontTitle, weightSemiBold)
    readonly property font headingFont: ThemeMode.font(fontFamily, fontHeading, weightBold)
    readonly property font displayFont: ThemeMode.font(fontFamily, fontDisplay, weightBold)
    // Money: the same face; MoneyText lays its digits out in equal cells.
    readonly property font moneyFont: ThemeMode.font(fontFamily, fontBody, weightMedium)

    // ---- motion
    readonly property int durationFast: 120
    readonly property int durationNormal: 200
}
