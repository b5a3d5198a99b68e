#pragma once

#include <QSize>
#include <QString>
#include <QStringList>

namespace lumora::gallery {

struct Options
{
    QString screenshot; // PNG path; empty: run interactively
    QString theme;      // "light", "dark" or empty (the stored preference)
    QSize size{1600, 1000};
    QString open;       // objectName of a dialog or sheet to open first
    QString error;      // set when the arguments cannot be used
};

Options parseOptions(const QStringList& arguments);

} // namespace lumora::gallery
