/*
 * Builds the catalogue once, on first use, as a flat list. A small helper appends one entry, and
 * two more expand a part's name into its three rotation or pulse variants. The order of the calls
 * is the order of the items on the pages, so moving a line moves an item. Kind 0 is shared by many
 * entries, which differ only in name and picture, so a kind does not identify an entry.
 */
#include "profileeditor/othercatalogue.h"

namespace {

QList<COtherPreset> MakeCatalogue()
{
    QList<COtherPreset> items;
    // Prefixes the picture folder, so callers give paths below System/Presets. Both texts are
    // copied into QStrings, which lets callers pass pointers into temporaries.
    const auto add = [&](int page, int kind, int variant, const char* name, const char* picture) {
        items.append({ page, kind, variant, QString::fromLatin1(name),
            QStringLiteral("System/Presets/") + QString::fromLatin1(picture) });
    };
    // The three movements of a rotating part: clockwise, counter clockwise, both ways.
    const auto rotations = [&](int kind, const char* part, const char* file) {
        // The array index is the variant: 0 clockwise, 1 counter clockwise, 2 both ways. For the
        // part "Gobo wheel" with file "GoboWheel", variant 0 becomes "Clockwise Gobo wheel
        // Rotation" with Rotation/GoboWheelRotRight.png.
        const QString names[] = { QString("Clockwise %1 Rotation"),
            QString("Counter clockwise %1 Rotation"), QString("Double %1 Rotation") };
        const QString files[] = { QString("Rotation/%1RotRight.png"),
            QString("Rotation/%1RotLeft.png"), QString("Rotation/%1Rot.png") };
        for (int v = 0; v < 3; ++v) {
            // The byte arrays from toLatin1 live until the end of this statement, long enough for
            // add to copy them. Keeping constData in a variable would leave it dangling.
            add(1, kind, v, names[v].arg(part).toLatin1().constData(),
                files[v].arg(file).toLatin1().constData());
        }
    };
    // Variants are 0 open, 1 close and 2 double. Iris with the prefix "IrisPuls" gives
    // Iris/IrisPulsOp.png, Iris/IrisPulsCl.png and Iris/IrisPulsDouble.png.
    const auto pulses = [&](int kind, const char* part, const char* folder, const char* prefix) {
        const QString names[]
            = { QString("%1 pulse open"), QString("%1 pulse close"), QString("Double %1 pulse") };
        const char* suffixes[] = { "Op", "Cl", "Double" };
        for (int v = 0; v < 3; ++v) {
            const QString file = QString("%1/%2%3.png").arg(folder, prefix, suffixes[v]);
            add(0, kind, v, names[v].arg(part).toLatin1().constData(), file.toLatin1().constData());
        }
    };

    add(0, 19, 0, "Shutter open", "Shutter/ShutterOpen.png");
    add(0, 20, 0, "Shutter closed", "Shutter/ShutterClose.png");
    add(0, 23, 0, "Blackout while moving", "Shutter/BlackOutMoving.png");
    add(0, 21, 0, "Strob", "Shutter/ShutterStrob.png");
    add(0, 0, 0, "Strob Off", "Shutter/ShutterStrobOff.png");
    add(0, 22, 0, "Flash", "Shutter/ShutterStrobFlash.png");
    add(0, 4, 0, "Dimmer", "Dimmer/Dimmer.png");
    // Written out because the file names differ from the pattern: pulses would look for DimOp.png,
    // not DimOpen.png. The variants keep the same meaning.
    add(0, 6, 0, "Dimmer pulse open", "Dimmer/DimOpen.png");
    add(0, 6, 1, "Dimmer pulse close", "Dimmer/DimClose.png");
    add(0, 6, 2, "Double Dimmer pulse", "Dimmer/DimDouble.png");
    add(0, 12, 0, "Iris", "Iris/Iris.png");
    pulses(14, "Iris", "Iris", "IrisPuls");
    add(0, 15, 0, "Zoom", "Zoom/Zoom.png");
    pulses(40, "Zoom", "Zoom", "ZoomPuls");
    add(0, 24, 0, "Focus", "Focus/Focus.png");
    add(0, 26, 0, "Frost", "Frost/Frost.png");
    pulses(39, "Frost", "Frost", "FrostPuls");

    rotations(3, "Color wheel", "Color");
    rotations(11, "Gobo wheel", "GoboWheel");
    rotations(8, "Gobo", "Gobo");
    add(1, 9, 0, "Gobo Index", "Rotation/GoboIndex.png");
    add(1, 10, 0, "Gobo Shake", "Rotation/GoboShake.png");
    rotations(32, "Prism", "Prism");
    add(1, 33, 0, "Prism Index", "Rotation/PrismIndex.png");
    // The roller files lack the "Rot" part that rotations adds, and the roller has a fourth
    // variant, 3, for its index.
    add(1, 36, 0, "Clockwise Roller Rotation", "Rotation/RollerRight.png");
    add(1, 36, 1, "Counter clockwise Roller Rotation", "Rotation/RollerLeft.png");
    add(1, 36, 2, "Double Roller Rotation", "Rotation/Roller.png");
    add(1, 36, 3, "Roller Index", "Rotation/RollerIndex.png");
    // These plain rotations share kind 0 and variant 0, so the direction is carried by the name
    // and picture only.
    add(1, 0, 0, "Clockwise Rotation", "Rotation/RotRight.png");
    add(1, 0, 0, "Counter clockwise Rotation", "Rotation/RotLeft.png");
    add(1, 0, 0, "Double Rotation", "Rotation/Rotation.png");
    add(1, 0, 0, "Rotation Index", "Rotation/RotIndex.png");
    add(1, 0, 0, "Rotation Off", "Rotation/RotOff.png");

    const char* prisms[]
        = { "2F", "3F", "4F", "5F", "5FC", "3FC", "3FL", "4FC", "4FL", "5FCL", "5FL" };
    // Prism variants count from 1: "2F" is 1 and "5FL" is 11. The limit must match the length of
    // the array, and inserting a prism in the middle would renumber those after it.
    for (int v = 0; v < 11; ++v) {
        add(2, 31, v + 1, QString("Prism %1").arg(prisms[v]).toLatin1().constData(),
            QString("Prism/Prism%1.png").arg(prisms[v]).toLatin1().constData());
    }

    // The only entries of the Colors page, numbered from 1 as their picture files are.
    for (int n = 1; n <= 20; ++n) {
        add(3, 0, 0, QString("Undef Color #%1").arg(n).toLatin1().constData(),
            QString("Colors/Color%1.png").arg(n).toLatin1().constData());
    }

    add(4, 17, 0, "Lamp On", "Lamp/LampOn.png");
    add(4, 18, 0, "Lamp Off", "Lamp/LampOff.png");
    add(4, 0, 0, "Reset", "Lamp/Reset.png");
    add(4, 34, 0, "Filter", "Filter/Filter.png");
    add(4, 28, 0, "Speed", "Speed/Speed.png");
    add(4, 37, 0, "Smoke", "Smoke/Smoke.png");
    add(4, 0, 0, "Smoke Off", "Smoke/SmokeOff.png");
    add(4, 0, 0, "Sound", "Sound.png");
    add(4, 0, 0, "Color", "Color.png");
    add(4, 0, 0, "Movement", "Movement.png");
    add(4, 0, 0, "Fan 10", "Fan10.png");
    add(4, 0, 0, "Fan 100", "Fan100.png");
    add(4, 0, 0, "Fan Off", "FanOff.png");
    for (int n = 1; n <= 10; ++n) {
        add(4, 0, 0, QString("Auto #%1").arg(n).toLatin1().constData(),
            QString("Auto/Auto%1.png").arg(n).toLatin1().constData());
    }
    add(4, 0, 0, "Undef", "Undef.png");
    return items;
}

}

const QList<COtherPreset>& OtherCatalogue()
{
    // Initialised at the first call and kept until the program ends, so the returned reference can
    // be held.
    static const QList<COtherPreset> catalogue = MakeCatalogue();
    return catalogue;
}
