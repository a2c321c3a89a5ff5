/*
 * Holds a fixture profile in memory, reads and writes its file, and turns the channel indexes kept
 * in each mode into direct pointers. Both load paths end in ReadParsed, which resets the profile,
 * reads it, then links the channels and measures the beams. Links are derived data: after channels
 * are added, removed or reordered, the indexes must be right before LinkChannels or LinkMode runs
 * again. The current mode is a plain index that the mode list operations do not adjust.
 */
#include "profiles/profile.h"

#include "base/xmlfile.h"
#include "profiles/profilexml.h"

#include <QFileInfo>
#include <algorithm>

namespace {
const QString LibraryMarker = QStringLiteral("Profiles/");
const QString FileVersion = QStringLiteral("1.0");

QString PicturePattern(int kind)
{
    switch (kind) {
    case FixtureLed:
        return QStringLiteral("LED/LED%1.png");
    case FixtureTraditional:
        return QStringLiteral("TRAD/TRAD%1.png");
    case FixtureScanner:
        return QStringLiteral("SCAN/SCAN%1.png");
    case FixtureMovingHead:
        return QStringLiteral("MH/MH%1.png");
    case FixtureLaser:
        return QStringLiteral("OTHER/LASER%1.png");
    default:
        return QStringLiteral("OTHER/OTHER%1.png");
    }
}

// Turns a stored index into a pointer; -1, the value for no channel, gives null like any other
// index outside the mode.
CProfileChannel* ChannelAt(const CProfileMode& mode, int index)
{
    return index >= 0 && index < int(mode.size()) ? mode[index].get() : nullptr;
}

}

void CProfile::LinkMode(CProfileMode& mode)
{
    // A separate pass, because linking a two-set channel also writes to its selector. Clearing
    // inside the loop below would wipe that back link whenever the selector comes later in the
    // mode.
    for (const auto& channel : mode)
        channel->ClearLinks();
    for (const auto& channel : mode) {
        CProfileChannel* partner = ChannelAt(mode, channel->m_partnerIndex);
        if ((channel->m_coarse || channel->m_fine) && partner != channel.get())
            channel->m_partner = partner;
        // If several two-set channels name the same selector, each points to it, but its own link
        // goes to the last of them.
        CProfileChannel* selector = ChannelAt(mode, channel->m_selectorIndex);
        if (channel->m_twoSets && selector && selector != channel.get()) {
            channel->m_selector = selector;
            selector->m_selector = channel.get();
            selector->m_isSelector = true;
        }
        // Runs after the partner is set above, since the presets of a coarse channel receive that
        // partner.
        for (const auto& preset : channel->m_presets)
            preset->SetLinks(channel->m_coarse ? channel->m_partner : nullptr,
                ChannelAt(mode, preset->Target()));
    }
}

// LinkMode rebuilds partners from the indexes alone, so a pair whose indexes were not set loses
// its links at the next call.
void CProfile::PairChannels(CProfileChannel& coarse, CProfileChannel& fine)
{
    coarse.m_coarse = true;
    fine.m_fine = true;
    coarse.m_partner = &fine;
    fine.m_partner = &coarse;
}

CProfile::CProfile(const QString& picturesFolder)
    : m_picturesFolder(picturesFolder)
{
    // Makes current mode 0 exist from the start.
    m_modes.emplace_back();
}

CProfile::CProfile(const QString& path, const QString& picturesFolder, bool propertiesOnly)
    : CProfile(picturesFolder)
{
    LoadFromFile(path, propertiesOnly);
}

CProfile::CProfile(const CProfile& other)
    : m_currentMode(other.m_currentMode)
    , m_beams(other.m_beams)
    , m_properties(other.m_properties)
    , m_picturePath(other.m_picturePath)
    , m_picturesFolder(other.m_picturesFolder)
    , m_beamExtentX(other.m_beamExtentX)
    , m_beamExtentY(other.m_beamExtentY)
{
    m_modes.reserve(other.m_modes.size());
    for (const CProfileMode& source : other.m_modes) {
        CProfileMode& mode = m_modes.emplace_back();
        mode.reserve(source.size());
        for (const auto& channel : source)
            mode.push_back(std::make_unique<CProfileChannel>(*channel));
    }
    // Copied channels come without links, so these are rebuilt from the copied indexes once every
    // channel exists.
    LinkChannels();
}

CProfile::~CProfile() = default;

void CProfile::Reset(bool deleteModes)
{
    m_properties = CProfileProperties();
    m_picturePath.clear();
    m_beamExtentX = 0.0f;
    m_beamExtentY = 0.0f;
    m_currentMode = 0;
    m_beams.clear();
    if (deleteModes)
        m_modes.clear();
    // Without deleteModes the existing modes stay in front and current mode 0 is the first of
    // them. The pictures folder survives either way.
    m_modes.emplace_back();
}

// "/data/Profiles/Spots/A" becomes "Spots/A". The match is case-sensitive and expects forward
// slashes.
void CProfile::SetPath(const QString& fullPath)
{
    const qsizetype at = fullPath.lastIndexOf(LibraryMarker);
    m_properties.path = at < 0 ? fullPath : fullPath.mid(at + LibraryMarker.size());
}

QString CProfile::DisplayName() const
{
    // baseName stops at the first dot, so "Spots/A.v2.xml" shows as "A".
    return QFileInfo(m_properties.path).baseName();
}

void CProfile::UpdatePicture()
{
    // Files are numbered from 1: an LED fixture with picture index 0 uses LED/LED1.png. The folder
    // is joined as it is and must bring its own final separator.
    m_picturePath
        = m_picturesFolder + PicturePattern(m_properties.kind).arg(m_properties.pictureIndex + 1);
}

CProfileMode* CProfile::CurrentMode()
{
    return m_currentMode >= 0 && m_currentMode < int(m_modes.size()) ? &m_modes[m_currentMode]
                                                                     : nullptr;
}

const CProfileMode* CProfile::CurrentMode() const
{
    return const_cast<CProfile*>(this)->CurrentMode();
}

// A position past the end appends. Inserting may reallocate the list, so references from AddMode
// or EditMode must not be kept across it; pointers to channels stay valid.
void CProfile::InsertMode(size_t at, CProfileMode mode)
{
    m_modes.insert(m_modes.begin() + std::ptrdiff_t(std::min(at, m_modes.size())), std::move(mode));
}

void CProfile::KeepModes(size_t count)
{
    // resize would add empty modes if count were larger than the list.
    if (count < m_modes.size())
        m_modes.resize(count);
}

int CProfile::ChannelCount() const
{
    const CProfileMode* mode = CurrentMode();
    return mode ? int(mode->size()) : 0;
}

void CProfile::LinkChannels()
{
    for (CProfileMode& mode : m_modes)
        LinkMode(mode);
}

void CProfile::ComputeBeamExtent()
{
    if (m_beams.size() < 2)
        return;
    // Starts from the first beam rather than 0, so that coordinates that are all negative, such as
    // -3 and -1, still give -1.
    m_beamExtentX = m_beams.front().x;
    m_beamExtentY = m_beams.front().y;
    for (const CBeamPosition& beam : m_beams) {
        m_beamExtentX = qMax(m_beamExtentX, beam.x);
        m_beamExtentY = qMax(m_beamExtentY, beam.y);
    }
}

bool CProfile::LoadFromFile(const QString& filePath, bool propertiesOnly)
{
    CXmlFile xml(FileVersion);
    const bool loaded
        = ReadParsed(xml, xml.LoadFromPath(filePath, MaxFileBytes, nullptr), propertiesOnly);
    // Has to follow the read, because ReadParsed resets the properties and the path with them. It
    // is set even when the read failed.
    SetPath(filePath);
    return loaded;
}

bool CProfile::ParseProfile(QIODevice* file, int coding, bool propertiesOnly)
{
    CXmlFile xml(FileVersion);
    return ReadParsed(xml, xml.Parse(file, coding, nullptr), propertiesOnly);
}

bool CProfile::ReadParsed(CXmlFile& xml, bool parsed, bool propertiesOnly)
{
    Reset(true);
    const bool read
        = parsed && (propertiesOnly ? ReadProfileProperties(xml, *this) : ReadProfile(xml, *this));
    if (!read) {
        // Discards whatever a failed read had already filled in.
        Reset(true);
        return false;
    }
    if (!propertiesOnly) {
        LinkChannels();
        ComputeBeamExtent();
    }
    return true;
}

bool CProfile::SaveToFile(const QString& filePath, QString* errorText)
{
    CXmlFile xml(FileVersion);
    xml.CreateRoot();
    WriteProfile(xml, *this, true);
    SetPath(filePath);
    return xml.SaveToPath(filePath, errorText);
}
