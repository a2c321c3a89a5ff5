/*
 * Hands RunNamed a factory that creates the QApplication widget tests need.
 */
#include "bvtest.h"

#include <QApplication>

int main(int argc, char** argv)
{
    return BVTest::RunNamed(argc, argv, [](int& count, char** arguments) -> QCoreApplication* {
        return new QApplication(count, arguments);
    });
}
