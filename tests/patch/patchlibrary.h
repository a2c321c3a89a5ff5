#pragma once
// A small profile library for the patch tests and the patch screenshots, written with the
// profile writer into "Profiles/" of the working folder: two makers' folders with a wash, a
// four-beam bar, a spot and a file that is no profile; and the patch page's choices made as a
// user makes them.

#include "patch/patchtab.h"
#include "patch/pictureprofiles.h"
#include "profileeditor/profileslist.h"

#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QPushButton>

namespace PatchLibrary {

// Channel counts of the library's profiles.
constexpr int WashChannels = 6;
constexpr int BarChannels = 12;
constexpr int SpotChannels = 9;

inline bool WriteProfile(
    const QString& path, const QString& codes, const QList<QPointF>& beams = {})
{
    QDir().mkpath(path.section(QLatin1Char('/'), 0, -2));
    std::unique_ptr<CProjectProfile> profile = PictureProfiles::Make(codes, beams);
    return profile->SaveToFile(path);
}

// Profiles/Acme/Wash.vxp (R G B W D X), Profiles/Acme/Spot.vxp (9 channels), a text file
// Profiles/Acme/Readme.txt and Profiles/Pixels/Bar.vxp (four RGB beams in a row).
inline bool Write()
{
    bool written
        = WriteProfile(QStringLiteral("Profiles/Acme/Wash.vxp"), QStringLiteral("R G B W D X"))
        && WriteProfile(
            QStringLiteral("Profiles/Acme/Spot.vxp"), QStringLiteral("D X X X X X X X X"))
        && WriteProfile(QStringLiteral("Profiles/Pixels/Bar.vxp"),
            QStringLiteral("R:0 G:0 B:0 R:1 G:1 B:1 R:2 G:2 B:2 R:3 G:3 B:3"),
            { { 0, 0 }, { 1, 0 }, { 2, 0 }, { 3, 0 } });
    QFile readme(QStringLiteral("Profiles/Acme/Readme.txt"));
    written = written && readme.open(QIODevice::WriteOnly) && readme.write("not a profile\n") > 0;
    return written;
}

// Chooses the entry with that text; false when there is none.
inline bool Choose(QComboBox* combo, const QString& text)
{
    const int index = combo->findText(text);
    combo->setCurrentIndex(index);
    return index >= 0;
}

// Goes to the maker's folder of the library and chooses the profile there.
inline bool ChooseProfile(CPatchTab& tab, const QString& maker, const QString& name)
{
    if (tab.Folder() != QStringLiteral("Profiles"))
        Choose(tab.ManufacturerCombo(), QStringLiteral(".."));
    if (!Choose(tab.ManufacturerCombo(), maker))
        return false;
    const QList<QListWidgetItem*> found = tab.ProfileList()->findItems(name, Qt::MatchExactly);
    if (found.size() != 1)
        return false;
    tab.ProfileList()->setCurrentItem(found.first());
    return true;
}

// Patches three washes from channel 501 of the first universe (500 and 506 there, 0 in the
// second).
inline bool PatchWashes(CPatchTab& tab)
{
    if (!ChooseProfile(tab, QStringLiteral("Acme"), QStringLiteral("Wash")))
        return false;
    tab.UniverseCombo()->setCurrentIndex(0);
    const bool chosen = Choose(tab.FirstChannelCombo(), QStringLiteral("501"))
        && Choose(tab.NumberCombo(), QStringLiteral("3"));
    tab.PatchButton()->click();
    return chosen;
}

// Opens the matrix editor for bars from channel 481 of the second universe.
inline bool PressMatrixOfBars(CPatchTab& tab)
{
    if (!ChooseProfile(tab, QStringLiteral("Pixels"), QStringLiteral("Bar")))
        return false;
    tab.UniverseCombo()->setCurrentIndex(1);
    const bool chosen = Choose(tab.FirstChannelCombo(), QStringLiteral("481"));
    tab.MatrixButton()->click();
    return chosen;
}

}
