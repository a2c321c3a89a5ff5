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
    int BeamCount() const { return beams.empty() ? 1 : int(beams.size()); }
    // Sets every link of every mode from the channels' indexes; an index outside its mode
    // leaves the link empty.
    void LinkChannels();
    // The same for one mode.
    static void LinkMode(CProfileMode& mode);
    void ComputeBeamExtent();

    // The profile file: read in the coding its content shows, written in the hex coding. A
    // file larger than MaxFileBytes is far larger than any profile and is not read.
    static constexpr qint64 MaxFileBytes = qint64(16) << 20;
    bool LoadFromFile(const QString& filePath, bool propertiesOnly);
    bool ParseProfile(QIODevice* file, int coding, bool propertiesOnly);
    bool SaveToFile(const QString& filePath);

    QString picturePath;
    QString path; // relative to the profile library
    QString picturesFolder;
    int currentMode = 0;
    int pictureIndex = 0;
    int beamOpening = 16;
    int panAmplitude = 360;
    int tiltAmplitude = 220;
    int panTime = 0;
    int tiltTime = 0;
    quint8 panCenter = 127;
    quint8 tiltCenter = 127;
    int kind = FixtureLed;
    int shape = 0;
    float beamExtentX = 0.0f;
    float beamExtentY = 0.0f;
    std::vector<CBeamPosition> beams;
    std::vector<CProfileMode> modes;

private:
    // Resets the profile and reads it from a container that parsed; reset again on failure.
    bool ReadParsed(CXmlFile& xml, bool parsed, bool propertiesOnly);
};
