#pragma once

#include <QString>
#include <QStringList>

#include <string>

// A PDF's text as poppler's pdftotext reads it (layout kept), one entry per
// page; empty when the bytes are no PDF it can read.
QStringList pdfPages(const std::string& pdf);
