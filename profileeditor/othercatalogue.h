#pragma once
// The fixed catalogue of the other-presets tab: every preset kind that is neither a colour nor
// a gobo, page by page. The picture generator draws exactly these pictures.

#include <QList>
#include <QString>

struct COtherPreset
{
    int page; // 0 Beam, 1 Rotation, 2 Prism, 3 Colors, 4 Other
    int kind;
    int variant;
    QString name;
    QString picture; // relative to the data folder
};

enum { OtherPageCount = 5 };

// In page order, and in the order the items appear on each page.
const QList<COtherPreset>& OtherCatalogue();
