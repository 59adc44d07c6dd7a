#pragma once

#include "accessiblefactory.h"

#include <QApplication>
#include <QTest>

/**
 * QTEST_MAIN for the tests of the program's widgets: the same application
 * set-up, with the program's accessible interfaces installed after the
 * QApplication, as the program's own main() installs them.
 */
#define QUORBEL_TEST_MAIN(TestObject)                                                              \
    int main(int argc, char *argv[])                                                               \
    {                                                                                              \
        QApplication app(argc, argv);                                                              \
        app.setAttribute(Qt::AA_Use96Dpi, true);                                                   \
        quorbel::installAccessibleFactory();                                                       \
        TestObject tc;                                                                             \
        QTEST_SET_MAIN_SOURCE_PATH                                                                 \
        return QTest::qExec(&tc, argc, argv);                                                      \
    }
