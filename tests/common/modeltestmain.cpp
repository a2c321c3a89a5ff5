#include "bvtest.h"

#include <QGuiApplication>

// The main of the model tests' programs, which link no widget: a QGuiApplication is all that
// drawing into images and measuring fonts need (testmain.cpp gives the window tests a
// QApplication).
int main(int argc, char** argv)
{
    return BVTest::RunNamed(argc, argv, [](int& count, char** arguments) -> QCoreApplication* {
        return new QGuiApplication(count, arguments);
    });
}
