/*
 * Decides between light and dark drawing. A valid forced value wins; otherwise the Appearance
 * setting is read live, and its changes are passed on as changed.
 */
#include "ui/common/theme_mode.h"

#include "core/appearance.h"

namespace lumora {

namespace {
QString& defaultForced()
{
    static QString value;
    return value;
}
} // namespace

ThemeMode::ThemeMode(QObject* parent)
    : QObject(parent), m_appearance(Appearance::instance()), m_forced(defaultForced())
{
    connect(m_appearance, &Appearance::changed, this, &ThemeMode::changed);
}

bool ThemeMode::dark() const
{
    if (m_forced == QLatin1String("dark"))
        return true;
    if (m_forced == QLatin1String("light"))
        return false;
    return m_appearance->dark();
}

void ThemeMode::setForced(const QString& forced)
{
    // Anything but "light" or "dark" clears the pin.
    const QString value =
        forced == QLatin1String("light") || forced == QLatin1String("dark") ? forced : QString();
    if (value == m_forced)
        return;
    m_forced = value;
    emit changed();
}

QFont ThemeMode::font(const QString& family, int pixelSize, int weight) const
{
    QFont f(family);
    f.setPixelSize(pixelSize);
    f.setWeight(QFont::Weight(weight));
    return f;
}

void ThemeMode::setDefaultForced(const QString& forced)
{
    defaultForced() = forced;
}

} // namespace lumora
