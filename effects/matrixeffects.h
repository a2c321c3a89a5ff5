#pragma once
// The four effects drawn on the pixels of one LED matrix: shape animations, an animated GIF,
// a picture, GIF or recorded video, and scrolling text.

#include "effects/coloreffect.h"

#include <QFont>
#include <QImage>
#include <QString>

class CMatrixAnimEffect : public CMatrixColorEffect
{
public:
    enum Kind {
        Circles = 0,
        Rhombus = 1,
        Fountain = 2,
        Headlight = 3,
        BorderLines = 4,
        Rainbow = 5,
        Wave = 6,
        Wave2 = 7
    };

    CMatrixAnimEffect(int rows, int columns, int stepTime, bool cmy, bool white, bool dimmerMode);

    int kind = Circles;
    int number = 8; // count parameter (2 to 10); the chooser shows that many colours
    int size = 2; // size parameter (1 to the larger side)
    quint8 direction = 0;
    quint8 fade = 1;
    quint8 loop = 0; // come back
    quint8 vertical = 0;
    QList<Rgbw> colors;
};

class CMatrixGifEffect : public CMatrixColorEffect
{
public:
    CMatrixGifEffect(int rows, int columns, int stepTime, bool cmy, bool white, bool dimmerMode);

    QString file; // path of the GIF file, empty at first
};

class CMatrixMediaEffect : public CMatrixColorEffect
{
public:
    enum Kind { Picture = 0, Gif = 1, Video = 2 };

    CMatrixMediaEffect(int rows, int columns, int stepTime, bool cmy, bool white, bool dimmerMode);

    int kind = Picture;
    QString file; // full path of the chosen file
    QList<QImage> frames; // frames recorded from the video, in recording order
    // The frames are the matrix's already: cut inside the black borders and brought to its
    // size as they were recorded (MediaSource::CRecorder).
    bool framesFitted = false;
};

class CMatrixTextEffect : public CMatrixColorEffect
{
public:
    // direction: 0 still, 1 and 2 scroll sideways, 3 and 4 scroll vertically.
    CMatrixTextEffect(int rows, int columns, int stepTime, bool cmy, bool white, bool dimmerMode,
        const QString& text, const QFont& font, int horizontalOffset, int verticalOffset,
        int direction, const Rgbw& textColor, const Rgbw& backgroundColor);

    QString text;
    QFont font;
    int horizontalOffset = 0; // pixels sideways
    int verticalOffset = 0; // pixels up or down
    int direction = 0;
    Rgbw textColor = MakeRgbw(255, 255, 255);
    Rgbw backgroundColor {};
};
