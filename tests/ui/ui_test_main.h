#pragma once

#include "tests/ui/ui_driver.h"

#include <QGuiApplication>
#include <QTest>

// The main() of a UI test: the driver's process settings, then the
// application, then the test object's functions.
#define LUMORA_UI_TEST_MAIN(TestObject)                                                            \
    int main(int argc, char* argv[])                                                               \
    {                                                                                              \
        lumora::uitest::prepareUiProcess();                                                        \
        QGuiApplication app(argc, argv);                                                           \
        TestObject test;                                                                           \
        QTEST_SET_MAIN_SOURCE_PATH                                                                 \
        return QTest::qExec(&test, argc, argv);                                                    \
    }
