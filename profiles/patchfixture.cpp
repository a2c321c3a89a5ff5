/*
 * Keeps a fixture's place, its profile and the flags of its selected beams. Taking a profile
 * clears the flags and sizes them to its beams; Applies then tests a channel's beam list against
 * them to decide whether the channel is written.
 */
#include "profiles/patchfixture.h"

#include "profiles/profilechannel.h"
#include "profiles/projectprofile.h"

// Leaves the profile null and the flag list empty, so until flags are set Applies accepts only
// channels bound to no beam.
CPatchFixture::CPatchFixture(int address, int universe)
    : m_address(address)
    , m_universe(universe)
{
}

CPatchFixture::CPatchFixture(int address, int universe, int identifier, int matrixId,
    const QString& name, CProjectProfile* profile, bool invertPan, bool invertTilt)
    : m_identifier(identifier)
    , m_matrixId(matrixId)
    , m_address(address)
    , m_universe(universe)
    , m_invertPan(invertPan)
    , m_invertTilt(invertTilt)
    , m_name(name)
    , m_profile(profile)
{
    ClearBeamSelection();
}

CPatchFixture::CPatchFixture(int address, int universe, int identifier, int matrixId,
    const QString& name, CProjectProfile* profile, bool invertPan, bool invertTilt,
    bool drawPicture, const QPoint& position)
    : CPatchFixture(address, universe, identifier, matrixId, name, profile, invertPan, invertTilt)
{
    m_drawPicture = drawPicture;
    m_x = position.x();
    m_y = position.y();
}

void CPatchFixture::SetProfile(CProjectProfile* profile)
{
    m_profile = profile;
    ClearBeamSelection();
}

void CPatchFixture::SetPlace(int address, int universe)
{
    m_address = address;
    m_universe = universe;
}

void CPatchFixture::SetPosition(const QPoint& topLeft)
{
    m_x = topLeft.x();
    m_y = topLeft.y();
}

void CPatchFixture::SetBeamSelected(int beam, bool on)
{
    if (beam >= 0 && beam < m_beamSelection.size())
        m_beamSelection[beam] = on;
}

void CPatchFixture::ClearBeamSelection()
{
    m_beamSelection = QList<bool>(m_profile ? m_profile->BeamCount() : 1, false);
}

bool CPatchFixture::Applies(const CProfileChannel* channel) const
{
    if (!channel)
        return false;
    if (channel->Beams().isEmpty())
        return true;
    for (const char beam : channel->Beams()) {
        // Plain char may be signed, so beam 200 would turn negative without the cast. With beams 0
        // and 2 bound and only flag 2 set, the second pass returns true.
        const int index = quint8(beam);
        if (index < m_beamSelection.size() && m_beamSelection[index])
            return true;
    }
    return false;
}
