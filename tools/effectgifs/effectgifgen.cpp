// Draws the animated GIFs of the GIF effect into System/Effects/ beside the program, at build
// time. The same bytes come out of every run.
//
//   bv_effectgifgen SYSTEM_FOLDER

#include "effectgifs.h"

#include <QTextStream>

int main(int argc, char** argv)
{
    if (argc != 2) {
        QTextStream(stderr) << "usage: bv_effectgifgen SYSTEM_FOLDER\n";
        return 2;
    }
    return EffectGifs::WriteAll(QString::fromLocal8Bit(argv[1])) ? 0 : 1;
}
