#include "profiles/patchfixture.h"

#include "profiles/profilechannel.h"
#include "profiles/projectprofile.h"

CPatchFixture::CPatchFixture(int address, int universe)
    : address(address)
    , universe(universe)
{
}

CPatchFixture::CPatchFixture(int address, int universe, int identifier, int matrixId,
    const QString& name, CProjectProfile* profile, bool invertPan, bool invertTilt)
    : identifier(identifier)
    , matrixId(matrixId)
    , address(address)
    , universe(universe)
    , invertPan(invertPan)
    , invertTilt(invertTilt)
    , name(name)
    , profile(profile)
{
    ClearBeamSelection();
}

CPatchFixture::CPatchFixture(int address, int universe, int identifier, int matrixId,
    const QString& name, CProjectProfile* profile, bool invertPan, bool invertTilt,
    bool drawPicture, const QPoint& position)
    : identifier(identifier)
    , matrixId(matrixId)
    , address(address)
    , universe(universe)
    , invertPan(invertPan)
    , invertTilt(invertTilt)
    , drawPicture(drawPicture)
    , name(name)
    , x(position.x())
    , y(position.y())
    , profile(profile)
{
    ClearBeamSelection();
}

void CPatchFixture::SetProfile(CProjectProfile* profile)
{
    this->profile = profile;
    ClearBeamSelection();
}

void CPatchFixture::ClearBeamSelection()
{
    beamSelection = QList<bool>(profile ? profile->BeamCount() : 1, false);
}

bool CPatchFixture::Applies(const CProfileChannel* channel) const
{
    if (!channel)
        return false;
    if (channel->beams.isEmpty())
        return true;
    for (const char beam : channel->beams) {
        const int index = quint8(beam);
        if (index < beamSelection.size() && beamSelection[index])
            return true;
    }
    return false;
}
