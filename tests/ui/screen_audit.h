// Every screen of the route table, for each demo account that may open it,
// in the wide and the narrow window, used from the keyboard alone: the whole
// Tab order with a name and a visible focus on every stop and no control
// left out, and each dialog the screen holds closing on Escape with focus
// back where it was. A route whose screen is not built yet is skipped by
// name and checked as soon as its file exists.

#pragma once

#include "tests/ui/keyboard_audit.h"
#include "tests/ui/ui_driver.h"

#include <QHash>
#include <QObject>
#include <QSize>

// The audit in one window size; tst_keyboard_audit_wide and _narrow run it
// side by side.
class ScreenAudit : public QObject
{
    Q_OBJECT

  public:
    explicit ScreenAudit(QSize windowSize);

  private slots:
    void initTestCase();
    void screen_data();
    void screen();

  private:
    bool become(const QString& role);
    // The first id the signed-in account sees in the parameter's list; the
    // owner's when the account sees none (the screen then shows its
    // missing-record or no-access state, which is audited as well).
    QString idFor(const QString& parameter);
    QString fetchFirstId(const QString& parameter);
    QString addressOf(const QString& pattern);

    QSize m_windowSize;
    lumora::uitest::UiDriver m_ui;
    lumora::uitest::KeyboardAudit m_audit{m_ui};
    QString m_role;
    QHash<QString, QString> m_ids;      // of m_role
    QHash<QString, QString> m_ownerIds; // filled while signed in as owner
};
