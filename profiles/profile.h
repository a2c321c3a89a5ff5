#pragma once
// A fixture profile: kind, shape, picture, movement properties, beam positions and one or more
// modes, each an ordered list of channels. The profile owns its modes and their channels.

#include "profiles/profilechannel.h"

#include <QString>
#include <memory>
#include <vector>

class CXmlFile;
class QIODevice;

using CProfileMode = std::vector<std::unique_ptr<CProfileChannel>>;

struct CBeamPosition
{
    float x = 0.0f;
    float y = 0.0f;
};

enum BVFixtureKind {
    FixtureLed = 0,
    FixtureTraditional = 1,
    FixtureScanner = 2,
    FixtureMovingHead = 3,
    FixtureLaser = 4,
};

// What a profile file keeps about the whole fixture, apart from its beams and modes.
struct CProfileProperties
{
    QString path; // relative to the profile library
    int kind = FixtureLed;
    int shape = 0;
    int pictureIndex = 0;
    int beamOpening = 16;
    int panAmplitude = 360;
    int tiltAmplitude = 220;
    int panTime = 0;
    int tiltTime = 0;
    quint8 panCenter = 127;
    quint8 tiltCenter = 127;
};

class CProfile
{
public:
    // An empty profile with one empty mode.
    explicit CProfile(const QString& picturesFolder = QString());
    // Loads the profile file at path; a file that cannot be read leaves an empty profile.
    CProfile(const QString& path, const QString& picturesFolder, bool propertiesOnly);
    // A deep copy whose links point into the copy.
    CProfile(const CProfile& other);
    CProfile& operator=(const CProfile&) = delete;
    virtual ~CProfile();

    // Back to the defaults; with deleteModes the modes go too. One empty mode is appended.
    void Reset(bool deleteModes);
    // Keeps what follows the last "Profiles/" of fullPath, the whole path without one.
    void SetPath(const QString& fullPath);
    QString DisplayName() const;
    void UpdatePicture();
    // The current mode, null when the index is out of range.
    CProfileMode* CurrentMode();
    const CProfileMode* CurrentMode() const;
    int ChannelCount() const;
    // The number of beams that the rest of the system uses: an empty list is one beam.
    int BeamCount() const { return m_beams.empty() ? 1 : int(m_beams.size()); }
    // Sets every link of every mode from the channels' indexes; an index outside its mode
    // leaves the link empty.
    void LinkChannels();
    // The same for one mode.
    static void LinkMode(CProfileMode& mode);
    // Makes two channels the halves of a 16-bit pair, linked to each other; their partner
    // indexes are the caller's to set.
    static void PairChannels(CProfileChannel& coarse, CProfileChannel& fine);
    void ComputeBeamExtent();

    // The profile file: read in the coding its content shows, written in the hex coding. A
    // file larger than MaxFileBytes is far larger than any profile and is not read.
    static constexpr qint64 MaxFileBytes = qint64(16) << 20;
    bool LoadFromFile(const QString& filePath, bool propertiesOnly);
    bool ParseProfile(QIODevice* file, int coding, bool propertiesOnly);
    // Written whole or not at all (CXmlFile::SaveToPath); errorText then gives the reason.
    bool SaveToFile(const QString& filePath, QString* errorText = nullptr);

    const CProfileProperties& Properties() const { return m_properties; }
    // Replaces every property at once, as a file read or a test sets them.
    void SetProperties(const CProfileProperties& properties) { m_properties = properties; }
    const QString& Path() const { return m_properties.path; }
    // The path relative to the profile library, kept as given; SetPath cuts a full path.
    void SetLibraryPath(const QString& path) { m_properties.path = path; }
    int Kind() const { return m_properties.kind; }
    void SetKind(int kind) { m_properties.kind = kind; }
    int Shape() const { return m_properties.shape; }
    void SetShape(int shape) { m_properties.shape = shape; }
    int PictureIndex() const { return m_properties.pictureIndex; }
    void SetPictureIndex(int index) { m_properties.pictureIndex = index; }
    int BeamOpening() const { return m_properties.beamOpening; }
    int PanAmplitude() const { return m_properties.panAmplitude; }
    int TiltAmplitude() const { return m_properties.tiltAmplitude; }
    int PanTime() const { return m_properties.panTime; }
    int TiltTime() const { return m_properties.tiltTime; }
    quint8 PanCenter() const { return m_properties.panCenter; }
    quint8 TiltCenter() const { return m_properties.tiltCenter; }
    // The fixture picture: set by UpdatePicture from the kind and picture index, or chosen
    // in the profile editor.
    const QString& PicturePath() const { return m_picturePath; }
    void SetPicturePath(const QString& path) { m_picturePath = path; }
    const QString& PicturesFolder() const { return m_picturesFolder; }
    // The largest beam coordinates, kept by ComputeBeamExtent.
    float BeamExtentX() const { return m_beamExtentX; }
    float BeamExtentY() const { return m_beamExtentY; }

    // The index of the mode in use, kept as given: CurrentMode is null outside the modes.
    int CurrentModeIndex() const { return m_currentMode; }
    void SetCurrentModeIndex(int index) { m_currentMode = index; }
    // The beam positions; fewer than two means a single beam at the origin.
    const std::vector<CBeamPosition>& Beams() const { return m_beams; }
    void SetBeams(const std::vector<CBeamPosition>& beams) { m_beams = beams; }
    void AddBeam(const CBeamPosition& beam) { m_beams.push_back(beam); }

    // The modes in file order. A channel is changed through the pointer its mode holds; the
    // list of modes and a mode's list of channels through the operations below.
    const std::vector<CProfileMode>& Modes() const { return m_modes; }
    // Appends an empty mode and hands it out to be filled.
    CProfileMode& AddMode() { return m_modes.emplace_back(); }
    void InsertMode(size_t at, CProfileMode mode);
    // Drops every mode from index count on.
    void KeepModes(size_t count);
    // A mode's channel list, to add, remove or reorder channels; index within Modes().
    CProfileMode& EditMode(size_t index) { return m_modes[index]; }

private:
    std::vector<CProfileMode> m_modes;
    int m_currentMode = 0;
    std::vector<CBeamPosition> m_beams;
    CProfileProperties m_properties;
    QString m_picturePath;
    QString m_picturesFolder;
    float m_beamExtentX = 0.0f;
    float m_beamExtentY = 0.0f;

    // Resets the profile and reads it from a container that parsed; reset again on failure.
    bool ReadParsed(CXmlFile& xml, bool parsed, bool propertiesOnly);
};
