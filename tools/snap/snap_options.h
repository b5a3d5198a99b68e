#pragma once

#include <QList>
#include <QSize>
#include <QString>
#include <QStringList>

namespace lumora::snap {

// One picture: the address to open, what to click there first, the window
// size and theme, and the PNG to write.
struct Shot
{
    QString route;
    QStringList clicks;
    QSize size;
    QString theme;
    QString output;
};

struct Options
{
    QString account;  // e-mail; empty with signedOut
    QString password; // empty: the demo password
    bool signedOut = false;
    QString serviceBinary; // empty: the one built beside the tool
    int timeoutMs = 20000; // per wait
    QList<Shot> shots;
    bool help = false;
    QString error; // set when the arguments cannot be used
};

// Arguments are read in order: --route, --click, --size and --theme shape
// the next picture and -o writes it, so one run can take several pictures;
// the route, size and theme carry over to the following pictures, the
// clicks do not. `arguments` starts with the program name.
Options parseOptions(const QStringList& arguments);
QString usageText();

} // namespace lumora::snap
