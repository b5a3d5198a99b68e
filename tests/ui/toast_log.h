#pragma once

#include <QObject>
#include <QStringList>

namespace lumora::uitest {

// Every toast text shown since the last take or clear, oldest first. Toasts
// vanish after a few seconds, so a test checks this log rather than the
// screen; a loading toast turned into its outcome is logged again.
class ToastLog : public QObject
{
    Q_OBJECT

  public:
    explicit ToastLog(QObject* parent = nullptr);

    QStringList texts() const { return m_texts; }
    // Removes the first entry reading text and everything before it; false
    // when there is none.
    bool take(const QString& text);
    void clear() { m_texts.clear(); }

  private:
    void record(int first, int last);

    QStringList m_texts;
};

} // namespace lumora::uitest
