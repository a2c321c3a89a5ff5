#pragma once
// Every test executable runs its QtTest object inside a QApplication (offscreen platform) with
// a fresh temporary folder as working directory and as the program's writable folder.
//
//   class TestSettings : public QObject { Q_OBJECT ... };
//   BV_TEST_MAIN(TestSettings)
//   #include "tst_settings.moc"

#include <QtTest/QtTest>

namespace BVTest {
// The checked-out source tree, for fixtures kept in the repository.
QString SourceDir();
// Runs the test object in the prepared environment.
int Run(QObject* test, int argc, char** argv);
}

#define BV_TEST_MAIN(TestObject)                      \
    int main(int argc, char** argv)                   \
    {                                                 \
        TestObject test;                              \
        return BVTest::Run(&test, argc, argv);        \
    }
