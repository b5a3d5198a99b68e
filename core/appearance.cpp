/*
 * Holds the theme preference. The constructor reads the stored text once, and setChoice validates,
 * writes and syncs a new one. The sampled system darkness is combined with it through
 * resolveTheme, and a change to either emits changed, which refreshes all four QML properties.
 */
#include "appearance.h"

#include <QGuiApplication>
#include <QPalette>
#include <QSettings>

namespace lumora {

namespace {
const QString kThemeKey = QStringLiteral("theme");
const QString kSystem = QStringLiteral("system");
} // namespace

QString resolveTheme(const QString& stored, bool systemPrefersDark)
{
    // An empty value and "system" both follow the system. A stored "sepia" is returned unchanged,
    // so dark() is false.
    const QString value = stored.isEmpty() ? kSystem : stored;
    if (value == kSystem)
        return systemPrefersDark ? QStringLiteral("dark") : QStringLiteral("light");
    return value;
}

QString themeChoice(const QString& stored)
{
    if (stored == QLatin1String("light") || stored == QLatin1String("dark"))
        return stored;
    return kSystem;
}

bool systemPrefersDarkScheme()
{
    // Qt 6.4 has no colour-scheme hint; a dark window palette is the signal
    // desktop platforms give for a dark system appearance.
    if (!qobject_cast<QGuiApplication*>(QCoreApplication::instance()))
        return false;
    const QColor window = QGuiApplication::palette().color(QPalette::Window);
    // A window colour whose lightness is below 128 on the 0–255 scale counts as dark.
    return window.lightness() < 128;
}

Appearance::Appearance(std::unique_ptr<QSettings> settings, QObject* parent)
    : QObject(parent), m_settings(settings ? std::move(settings) : std::make_unique<QSettings>()),
      m_systemDark(systemPrefersDarkScheme())
{
    // A storage that cannot be read leaves the system appearance in force.
    if (m_settings->status() == QSettings::NoError)
        m_stored = m_settings->value(kThemeKey).toString();
}

Appearance::~Appearance() = default;

Appearance* Appearance::instance()
{
    // Created on the first call with no parent and never deleted.
    static Appearance* shared = new Appearance();
    return shared;
}

void Appearance::setChoice(const QString& choice)
{
    if (choice != QLatin1String("light") && choice != QLatin1String("dark") && choice != kSystem)
        return;
    // Repeating the current choice writes nothing and emits no signal.
    if (choice == m_stored)
        return;
    m_stored = choice;
    m_settings->setValue(kThemeKey, choice);
    // sync writes the setting at once instead of waiting for the settings object to write it
    // later.
    m_settings->sync();
    emit changed();
}

void Appearance::setSystemPrefersDark(bool dark)
{
    if (dark == m_systemDark)
        return;
    m_systemDark = dark;
    emit changed();
}

} // namespace lumora
