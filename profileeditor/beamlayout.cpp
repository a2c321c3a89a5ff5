/*
 * Assigns a mode's channels to beams and converts beam positions to preview pixels and back. The
 * assignment first finds the number of beams, then takes the channels one type at a time and pairs
 * coarse and fine ones by their order of appearance, not by their partner links. The position
 * functions keep no state; going to pixels drops fractions, and coming back also shifts the layout
 * to the origin.
 */
#include "profileeditor/beamlayout.h"

#include <algorithm>

namespace BVBeamLayout {

namespace {

    // The counts whose largest gives the number of beams.
    int BeamCount(const CProfileMode& mode)
    {
        // Types that share a counter add up: 4 red and 4 cyan channels ask for 8 beams. Fine
        // channels are left out so that a 16-bit pan counts once. The result is 0 when no counted
        // type occurs.
        int pans = 0, colors = 0, dimmers = 0, shutters = 0;
        for (const auto& channel : mode) {
            if (channel->Fine())
                continue;
            switch (channel->Type()) {
            case ChannelPan:
            case ChannelRollerX:
                ++pans;
                break;
            case ChannelRed:
            case ChannelCyan:
                ++colors;
                break;
            case ChannelDimmer:
            case ChannelColorDimmer:
                ++dimmers;
                break;
            case 15: // Shutter
                ++shutters;
                break;
            default:
                break;
            }
        }
        return std::min(std::max({ pans, colors, dimmers, shutters }), MaxBeams);
    }

}

int AutoAssignBeams(CProfileMode& mode)
{
    const int beams = BeamCount(mode);
    std::vector<CProfileChannel*> left;
    for (const auto& channel : mode)
        left.push_back(channel.get());
    while (!left.empty()) {
        const int type = left.front()->Type();
        std::vector<CProfileChannel*> coarse, fine;
        // Moves the channels of this type to the back. The stable partition keeps both groups in
        // mode order, which decides who gets which beam. The front channel is always among those
        // taken out, so the loop ends.
        auto rest = std::stable_partition(left.begin(), left.end(),
            [type](const CProfileChannel* channel) { return channel->Type() != type; });
        for (auto it = rest; it != left.end(); ++it)
            ((*it)->Fine() ? fine : coarse).push_back(*it);
        left.erase(rest, left.end());

        // An empty list means all beams. The fine channel is reset along with its coarse one just
        // when it is the single fine channel of the type.
        if (coarse.size() == 1) {
            coarse.front()->SetBeams(QByteArray());
            if (fine.size() == 1)
                fine.front()->SetBeams(QByteArray());
            continue;
        }
        int beam = 0;
        for (size_t i = 0; i < coarse.size(); ++i) {
            coarse[i]->SetBeams(QByteArray(1, char(beam)));
            if (i < fine.size())
                fine[i]->SetBeams(QByteArray(1, char(beam)));
            // With 3 beams, five channels get 0, 1, 2, 2, 2. With a beam count of 0 they all stay
            // on beam 0. The cap of MaxBeams keeps the value at 127 or less, within a signed char.
            if (beam < beams - 1)
                ++beam;
        }
    }
    return std::max(beams, 1);
}

QList<QPoint> GridPositions(int count)
{
    QList<QPoint> positions;
    int x = 10, y = 10;
    for (int n = 1; n <= count; ++n) {
        positions.append(QPoint(x, y));
        // Items 1 to 10 run from x = 10 to 190 at y = 10; item 11 starts the next row at (10, 30).
        if (n % 10 == 0) {
            y += PixelsPerUnit;
            x = 10;
        } else {
            x += PixelsPerUnit;
        }
    }
    return positions;
}

QList<QPoint> PixelsOfBeams(const std::vector<CBeamPosition>& beams)
{
    QList<QPoint> pixels;
    // The casts cut off fractions: 1.49 units is 29.8 pixels and becomes 29.
    for (const CBeamPosition& beam : beams)
        pixels.append(
            QPoint(int(beam.x * float(PixelsPerUnit)), int(beam.y * float(PixelsPerUnit))));
    return pixels;
}

std::vector<CBeamPosition> BeamsOfPixels(const QList<QPoint>& pixels)
{
    std::vector<CBeamPosition> beams;
    if (pixels.size() < 2)
        return beams;
    float minX = 65535.0f, minY = 65535.0f;
    for (const QPoint& pixel : pixels) {
        const CBeamPosition beam { float(pixel.x()) / float(PixelsPerUnit),
            float(pixel.y()) / float(PixelsPerUnit) };
        minX = std::min(minX, beam.x);
        minY = std::min(minY, beam.y);
        beams.push_back(beam);
    }
    // A second pass, since the minima are known only after all pixels are read. Pixels (30, 50)
    // and (70, 10) are (1.5, 2.5) and (3.5, 0.5) in units and end as (0, 2) and (2, 0).
    for (CBeamPosition& beam : beams) {
        beam.x -= minX;
        beam.y -= minY;
    }
    return beams;
}

}
