#pragma once

#include <QObject>
#include <QSettings>
#include <QString>

#include <memory>



namespace lumora {

// The stored "theme" text resolved to what is drawn: "system" (or nothing
// stored) follows the system, anything else is kept as it is, so an unknown
// value still reaches the window unchanged and simply is not "dark".
QString resolveTheme(const QString& stored, bool systemPrefersDark);

// What the appearance setting shows as chosen: unknown values read as "system".
QString themeChoice(const QString& stored);

bool systemPrefersDarkScheme();

// The appearance preference under the local key "theme". It is read before the
// first frame (the window's colours bind to `dark`) and changes apply live.
class Appearance : public QObject
{
    Q_OBJECT
    Q_PROPERTY(QString stored READ stored NOTIFY changed)
    Q_PROPERTY(QString choice READ choice WRITE setChoice NOTIFY changed)
    Q_PROPERTY(QString resolved READ resolved NOTIFY changed)
    Q_PROPERTY(bool dark READ dark NOTIFY changed)

public:
    // `settings` null means the application's own QSettings.
    explicit Appearance(std::unique_ptr<QSettings> settings = {}, QObject* parent = nullptr);
    ~Appearance() override;

    static Appearance* instance();

    QString stored() const { return m_stored; }
    QString choice() const { return themeChoice(m_stored); }
    QString resolved() const { return resolveTheme(m_stored, m_systemDark); }
    bool dark() const { return resolved() == QLatin1String("dark"); }

    // Accepts "light", "dark" or "system"; anything else is ignored.
    Q_INVOKABLE void setChoice(const QString& choice);
    // The system scheme is sampled at start; tests and palette changes set it.
    void setSystemPrefersDark(bool dark);

signals:
    void changed();

private:
    std::unique_ptr<QSettings> m_settings;
    QString m_stored;
    bool m_systemDark = false;
};

} // namespace lumora
