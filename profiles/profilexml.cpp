/*
 * Saves profiles as XML and loads them back, either in full or as a light summary of their modes.
 * Writing goes down from the properties to modes, channels and presets, and reading follows the
 * same path. The attributes of properties and presets are each listed once, in visit templates
 * that a writer and a reader share. CXmlFile carries the shared state: attributes go to or come
 * from its current element, so an element's own attributes are handled before its children. Links
 * between channels are stored as channel indexes, and reading restores the indexes, not the
 * pointers.
 */
#include "profiles/profilexml.h"

#include "base/bvpaths.h"
#include "base/xmlfile.h"
#include "profiles/profile.h"

#include <QDir>

namespace {

// The writer of one record's attributes: values go into the current element.
struct CAttributeWriter
{
    // A reference to the caller's file, so each call acts on whatever element is current at that
    // moment; the writer must not outlive the file.
    CXmlFile& xml;
    // The method names match those of CAttributeReader, with const references where the reader
    // takes mutable ones, so one visit template compiles for both.
    void Int(const char* name, const int& value) { xml.SetAttributeInt(name, value); }
    void Byte(const char* name, const quint8& value) { xml.SetAttributeByte(name, value); }
    void Bool(const char* name, const bool& value) { xml.SetAttributeBool(name, value); }
    void Text(const char* name, const QString& value) { xml.SetAttribute(name, value); }
    void Color(const char* name, const QColor& value) { xml.SetAttributeColor(name, value); }
};

// The reader of the same attributes: an absent one leaves its field alone, and a DMX value
// outside 0..255 is held to the nearest end rather than wrapped.
struct CAttributeReader
{
    CXmlFile& xml;
    void Int(const char* name, int& value) { xml.AttributeInt(name, value); }
    void Byte(const char* name, quint8& value)
    {
        // Read as an int first: 300 becomes 255 and -5 becomes 0, where a direct cast would give
        // 44 and 251. The field is assigned only if AttributeInt returns true.
        int number = 0;
        if (xml.AttributeInt(name, number))
            value = quint8(qBound(0, number, 255));
    }
    void Bool(const char* name, bool& value) { xml.AttributeBool(name, value); }
    void Text(const char* name, QString& value) { xml.AttributeString(name, value); }
    void Color(const char* name, QColor& value) { xml.AttributeColor(name, value); }
};

// The settings shared by the effect kinds. Gobo and prism presets visit them only when selfRotary
// is set, so a change here alters the stored form of several kinds at once.
template <typename Parameters, typename Visitor>
void VisitParameterBlock(Parameters& preset, Visitor& visit)
{
    visit.Int("BVPresetParamMin", preset.paramMin);
    visit.Int("BVPresetParamMax", preset.paramMax);
    visit.Byte("BVPresetLevelMin", preset.levelMin);
    visit.Byte("BVPresetLevelMax", preset.levelMax);
    visit.Int("BVPresetEffectType", preset.effectType);
    visit.Bool("BVPresetPriority", preset.priority);
}

// The attributes that a preset's kind keeps, in file order; one walk for writing and reading,
// so that the two cannot drift apart. Conditions test values already visited.
template <typename Parameters, typename Visitor>
void VisitKindAttributes(int kind, Parameters& preset, Visitor& visit)
{
    // Tables of kinds read best as rows.
    // clang-format off
    switch (kind) {
    case 1:
        visit.Color("BVPresetColor", preset.color);
        break;
    case 2:
        visit.Color("BVPresetColor", preset.color);
        visit.Color("BVPresetColor2", preset.color2);
        break;
    case 3: case 8: case 9: case 10: case 11: case 28: case 29: case 30: case 32: case 33:
        // The one parameter that refers to another channel. WritePresets puts the linked channel's
        // current index here before the walk.
        visit.Int("BVPresetTarget", preset.target);
        VisitParameterBlock(preset, visit);
        break;
    case 6: case 14: case 21: case 22: case 36: case 39:
        VisitParameterBlock(preset, visit);
        break;
    case 4: case 12: case 15: case 26: case 34: case 37:
        visit.Int("BVPresetParamMin", preset.paramMin);
        visit.Int("BVPresetParamMax", preset.paramMax);
        break;
    case 5: case 13: case 16: case 27: case 38:
        // paramMax is not stored for these kinds, so a preset read from a file has the struct's
        // default of 0 there.
        visit.Int("BVPresetParamMin", preset.paramMin);
        break;
    case PresetKindGobo:
        visit.Color("BVPresetColor", preset.color);
        visit.Bool("BVPresetRotary", preset.rotary);
        visit.Bool("BVPresetShake", preset.shake);
        // When reading, rotary and shake have just been filled in by the lines above, so these
        // visits must stay ahead of the test.
        if (preset.rotary || preset.shake)
            visit.Bool("BVPresetSelfRotary", preset.selfRotary);
        // With rotary and shake both absent from a file, selfRotary keeps its default of false and
        // the reader skips this whole part.
        if (preset.selfRotary) {
            visit.Bool("BVPresetIndex", preset.indexFlag);
            VisitParameterBlock(preset, visit);
        }
        break;
    case PresetKindPrism:
        // effectType is stored here under the prism's own name. With selfRotary set,
        // VisitParameterBlock handles the same field again as BVPresetEffectType, and on reading
        // that later attribute wins if present.
        visit.Int("BVPresetPrismType", preset.effectType);
        visit.Bool("BVPresetRotary", preset.rotary);
        if (preset.rotary)
            visit.Bool("BVPresetSelfRotary", preset.selfRotary);
        if (preset.selfRotary) {
            visit.Bool("BVPresetIndex", preset.indexFlag);
            VisitParameterBlock(preset, visit);
        }
        break;
    case 17: case 18:
        visit.Int("BVPresetEffectType", preset.effectType);
        // An effect type of 0 stores no minimum, so paramMin reads back as its default of 0.
        if (preset.effectType >= 1)
            visit.Int("BVPresetParamMin", preset.paramMin);
        break;
    case 35:
        visit.Int("BVPresetParamMin", preset.paramMin);
        visit.Color("BVPresetColor", preset.color);
        break;
    // The remaining kinds, and numbers outside the known range, have only the common attributes
    // that WritePresets and ReadPresets handle themselves.
    default:
        break;
    }
    // clang-format on
}

// Properties is deduced as const or mutable: WriteProfile passes the profile's own properties,
// ReadProperties a local copy to fill in. An attribute added here is both saved and loaded.
template <typename Properties, typename Visitor>
void VisitProperties(Properties& properties, Visitor& visit)
{
    visit.Text("BVFixtPath", properties.path);
    visit.Int("BVFixtType", properties.kind);
    visit.Int("BVShapeType", properties.shape);
    visit.Int("BVPictureIndex", properties.pictureIndex);
    visit.Int("BVBeamOpening", properties.beamOpening);
    visit.Int("BVAmpliPan", properties.panAmplitude);
    visit.Int("BVAmpliTilt", properties.tiltAmplitude);
    visit.Int("BVTimePan", properties.panTime);
    visit.Int("BVTimeTilt", properties.tiltTime);
    visit.Byte("BVPanCenter", properties.panCenter);
    visit.Byte("BVTiltCenter", properties.tiltCenter);
}

// The children of parent named name, at most limit of them.
QList<QDomElement> Children(const QDomElement& parent, const char* name, int limit)
{
    QList<QDomElement> children;
    // A null parent has no children and gives an empty list, so callers may pass an element that
    // was not found. Elements beyond the limit are ignored, which bounds what a file can make the
    // reader build.
    for (QDomElement child = parent.firstChildElement(name);
         !child.isNull() && children.size() < limit; child = child.nextSiblingElement(name))
        children.append(child);
    return children;
}

// ---- writing

void WritePresets(CXmlFile& xml, QDomElement channel, const char* name, const CPresetList& presets)
{
    // The count has to be set before the loop, since adding the first BVPreset makes that the
    // current element. ReadPresets does not use the count; it goes by the elements it finds.
    xml.presetsElement = xml.AddChildElement(channel, name);
    xml.SetAttributeInt("BVNbPreset", int(presets.size()));
    CAttributeWriter write { xml };
    for (const auto& preset : presets) {
        // Worked on as a copy so that the target can be replaced without touching the preset. A
        // linked channel's present index takes precedence over the stored number, which may be out
        // of date if channels have moved; without a link the stored number is written.
        CPresetParameters parameters = preset->Parameters();
        if (preset->TargetChannel())
            parameters.target = preset->TargetChannel()->Index();
        xml.AddChildElement(xml.presetsElement, "BVPreset");
        write.Int("BVPresetType", preset->Kind());
        write.Text("BVPresetName", preset->Name());
        write.Text("BVPresetIcon", preset->Icon());
        write.Byte("BVPresetDmxStart", preset->DmxStart());
        write.Byte("BVPresetDmxEnd", preset->DmxEnd());
        write.Byte("BVPresetDmxDefault", preset->DmxDefault());
        write.Bool("BVPresetShowDimmer", preset->ShowDimmer());
        write.Bool("BVPresetDefaultPreset", preset->IsDefault() && preset->CanBeDefault());
        VisitKindAttributes(preset->Kind(), parameters, write);
    }
}

// Writes the channel's own attributes first and its child elements after them, because each added
// child becomes the current element. The 16-bit partner and the selector are written as indexes
// taken from the linked channels, not from the stored index fields.
void WriteChannel(CXmlFile& xml, const CProfileChannel& channel)
{
    const QDomElement element = xml.AddChildElement(xml.modeElement, "BVChannel");
    xml.channelElement = element;
    xml.SetAttributeInt("BVChannelType", channel.Type());
    xml.SetAttribute("BVChannelName", channel.Name());
    xml.SetAttributeInt("BVChannelTypeIndex", channel.TypeIndex());
    // ReadChannelLook makes the same test on the type, so the two lists of types have to change
    // together.
    if (channel.Type() == ChannelWhite || channel.Type() == ChannelColorDimmer) {
        xml.SetAttributeColor("BVChannelColorMin", channel.ColorMin());
        xml.SetAttributeColor("BVChannelColorMax", channel.ColorMax());
    }
    // The coarse flag needs a linked partner. Without one, both flags are written as false and no
    // partner index is stored, so the file does not name a pair that is not there.
    if (channel.Coarse() && channel.Partner()) {
        xml.SetAttributeBool("BVChannelMSB", true);
        xml.SetAttributeBool("BVChannelLSB", false);
        xml.SetAttributeInt("BVChannel16BitsIndex", channel.Partner()->Index());
    } else {
        xml.SetAttributeBool("BVChannelMSB", false);
        const bool fine = channel.Fine() && channel.Partner();
        xml.SetAttributeBool("BVChannelLSB", fine);
        if (fine)
            xml.SetAttributeInt("BVChannel16BitsIndex", channel.Partner()->Index());
    }
    // The flag and the selector index go together: a second set without a linked selector is
    // stored as a channel with one set.
    const bool twoSets = channel.TwoSets() && channel.Selector();
    xml.SetAttributeBool("BVChannel2Presets", twoSets);
    if (twoSets) {
        xml.SetAttributeInt("BVChannel2PresetsIndex", channel.Selector()->Index());
        xml.rangesElement = xml.AddChildElement(element, "BVChannelDmxRanges");
        xml.SetAttributeInt("BVChannelNbRange", channel.RangeCount());
        // The smallest of the three sizes keeps the loop inside both arrays: a count of 5 with 3
        // minima and 4 maxima writes 3 ranges.
        const qsizetype ranges = qMin<qsizetype>(
            channel.RangeCount(), qMin(channel.RangeMin().size(), channel.RangeMax().size()));
        for (qsizetype i = 0; i < ranges; ++i) {
            xml.AddChildElement(xml.rangesElement, "BVChannelDmxRange");
            // The bytes are held as char, which may be signed. The cast turns a stored -56 back
            // into 200; the beam indexes below need it for the same reason.
            xml.SetAttributeByte("BVChannelRangeMin", quint8(channel.RangeMin()[i]));
            xml.SetAttributeByte("BVChannelRangeMax", quint8(channel.RangeMax()[i]));
        }
    }
    if (!channel.Beams().isEmpty()) {
        const QDomElement beams = xml.AddChildElement(element, "BVBeams");
        xml.SetAttributeInt("BVNbBeam", int(channel.Beams().size()));
        for (const char beam : channel.Beams()) {
            xml.AddChildElement(beams, "BVBeam");
            xml.SetAttributeInt("BVBeamIndex", quint8(beam));
        }
    }
    // The fine half of a pair stores no presets, and ReadChannel does not look for them on a fine
    // channel either.
    if (channel.Fine())
        return;
    WritePresets(xml, element, "BVPresets", channel.Presets());
    if (channel.TwoSets() && channel.SecondSet())
        WritePresets(xml, element, "BVPresets2", channel.SecondSet()->Presets());
}

// A mode without channels is left out of the file, so the modes after it get a lower position when
// the profile is read again.
void WriteMode(CXmlFile& xml, const CProfileMode& mode)
{
    if (mode.empty())
        return;
    xml.modeElement = xml.AddChildElement(xml.modesElement, "BVMode");
    xml.SetAttributeInt("BVNbChannel", int(mode.size()));
    for (const auto& channel : mode)
        WriteChannel(xml, *channel);
}

// ---- reading

CPresetList ReadPresets(CXmlFile& xml, const QDomElement& presetsElement)
{
    CPresetList presets;
    xml.presetsElement = presetsElement;
    CAttributeReader read { xml };
    // Collected before the loop starts, so moving the file's current element from preset to preset
    // does not disturb the iteration.
    const QList<QDomElement> elements = Children(presetsElement, "BVPreset", MaxChannelPresets);
    for (const QDomElement& element : elements) {
        xml.SetCurrent(element);
        int kind = PresetKindNone;
        QString name;
        QString icon;
        quint8 start = 0;
        quint8 end = 0;
        quint8 level = 0;
        bool showDimmer = false;
        bool isDefault = false;
        // Made anew for each preset, so an absent attribute yields the default and not the value
        // of the preset before.
        CPresetParameters parameters;
        read.Int("BVPresetType", kind);
        read.Text("BVPresetName", name);
        read.Text("BVPresetIcon", icon);
        read.Byte("BVPresetDmxStart", start);
        read.Byte("BVPresetDmxEnd", end);
        read.Byte("BVPresetDmxDefault", level);
        read.Bool("BVPresetShowDimmer", showDimmer);
        // The kind must have been read by now: it decides whether the default flag counts here and
        // which attributes the walk below looks for.
        if (CProfilePreset::CanBeDefault(kind))
            read.Bool("BVPresetDefaultPreset", isDefault);
        VisitKindAttributes(kind, parameters, read);
        // A range written upside down is still the same range of values.
        if (start > end)
            std::swap(start, end);
        auto preset = std::make_unique<CProfilePreset>();
        // The size before the preset is added is its position in the list, so indexes run from 0
        // without gaps.
        preset->SetIndex(int(presets.size()));
        preset->SetKind(kind);
        preset->SetName(name);
        preset->SetIcon(icon);
        preset->SetDmxStart(start);
        preset->SetDmxEnd(end);
        preset->SetDmxDefault(level);
        preset->SetShowDimmer(showDimmer);
        preset->SetDefault(isDefault);
        // The target arrives as an index only; TargetChannel stays null until the profile's
        // linking sets it.
        preset->SetParameters(parameters);
        presets.push_back(std::move(preset));
    }
    return presets;
}

// Adds one byte to each array for every element, so both end up the same length and entry i of
// each belongs to the same range. An absent bound counts as 0.
void ReadRanges(CXmlFile& xml, const QDomElement& rangesElement, CProfileChannel& channel)
{
    xml.rangesElement = rangesElement;
    CAttributeReader read { xml };
    QByteArray minima;
    QByteArray maxima;
    for (const QDomElement& element :
        Children(rangesElement, "BVChannelDmxRange", MaxChannelRanges)) {
        xml.SetCurrent(element);
        quint8 minimum = 0;
        quint8 maximum = 0;
        read.Byte("BVChannelRangeMin", minimum);
        read.Byte("BVChannelRangeMax", maximum);
        minima.append(char(minimum));
        maxima.append(char(maximum));
    }
    channel.SetRanges(minima, maxima);
}

void ReadChannelBeams(CXmlFile& xml, const QDomElement& beamsElement, CProfileChannel& channel)
{
    for (const QDomElement& element : Children(beamsElement, "BVBeam", MaxProfileBeams)) {
        xml.SetCurrent(element);
        // An element without a readable index is skipped and not taken for beam 0; so is an index
        // below 0 or from MaxProfileBeams up.
        int beam = 0;
        if (xml.AttributeInt("BVBeamIndex", beam) && beam >= 0 && beam < MaxProfileBeams)
            channel.AddBeam(beam);
    }
}

// The type, name and colours of a channel.
void ReadChannelLook(CXmlFile& xml, CProfileChannel& channel)
{
    // The new channel's own values serve as starting points, so an absent attribute leaves them as
    // they are. An absent name becomes an empty one.
    int type = channel.Type();
    QString name;
    int typeIndex = channel.TypeIndex();
    xml.AttributeInt("BVChannelType", type);
    // U+00C2 is what the first byte of some two-byte UTF-8 characters becomes when the text is
    // taken for Latin-1: a degree sign, C2 B0, shows up as two characters, and removing the first
    // leaves the degree sign.
    if (xml.AttributeString("BVChannelName", name))
        name.remove(QChar(0x00C2));
    xml.AttributeInt("BVChannelTypeIndex", typeIndex);
    channel.SetType(type);
    channel.SetName(name);
    channel.SetTypeIndex(typeIndex);
    if (type == ChannelWhite || type == ChannelColorDimmer) {
        QColor minimum = channel.ColorMin();
        QColor maximum = channel.ColorMax();
        xml.AttributeColor("BVChannelColorMin", minimum);
        xml.AttributeColor("BVChannelColorMax", maximum);
        channel.SetColorMin(minimum);
        channel.SetColorMax(maximum);
    }
}

// The indexes of the 16-bit partner and of the selector, with their flags.
void ReadChannelPairing(CXmlFile& xml, CProfileChannel& channel)
{
    bool coarse = false;
    bool fine = false;
    int partnerIndex = channel.PartnerIndex();
    xml.AttributeBool("BVChannelMSB", coarse);
    // Coarse wins over fine, so a channel marked as both in the file is read as coarse and never
    // ends up with both flags.
    if (!coarse)
        xml.AttributeBool("BVChannelLSB", fine);
    // The index counts only together with a flag; otherwise the channel keeps the value it was
    // created with.
    if (coarse || fine)
        xml.AttributeInt("BVChannel16BitsIndex", partnerIndex);
    channel.SetCoarse(coarse);
    channel.SetFine(fine);
    channel.SetPartnerIndex(partnerIndex);
    bool twoSets = false;
    int selectorIndex = channel.SelectorIndex();
    xml.AttributeBool("BVChannel2Presets", twoSets);
    if (twoSets)
        xml.AttributeInt("BVChannel2PresetsIndex", selectorIndex);
    channel.SetTwoSets(twoSets);
    channel.SetSelectorIndex(selectorIndex);
}

// Builds one channel from its element. The look and pairing come first, while the channel element
// is still current, and because the pairing flags decide which child elements are read afterwards.
// The caller owns the result.
std::unique_ptr<CProfileChannel> ReadChannel(CXmlFile& xml, const QDomElement& element, int index)
{
    xml.channelElement = element;
    xml.SetCurrent(element);
    auto channel = std::make_unique<CProfileChannel>();
    channel->SetIndex(index);
    ReadChannelLook(xml, *channel);
    ReadChannelPairing(xml, *channel);
    // Ranges matter only to a channel with two sets of presets; without that flag the element is
    // ignored even if present.
    if (channel->TwoSets()) {
        const QDomElement ranges = element.firstChildElement("BVChannelDmxRanges");
        if (!ranges.isNull())
            ReadRanges(xml, ranges, *channel);
    }
    const QDomElement beams = element.firstChildElement("BVBeams");
    if (!beams.isNull())
        ReadChannelBeams(xml, beams, *channel);
    // The children are found through element and not through the file's current element, which the
    // range and beam readers may have moved.
    if (!channel->Fine()) {
        const QDomElement presets = element.firstChildElement("BVPresets");
        if (!presets.isNull())
            channel->SetPresets(ReadPresets(xml, presets));
        const QDomElement second = element.firstChildElement("BVPresets2");
        if (channel->TwoSets() && !second.isNull()) {
            // The second set is held in a channel object of its own that gets nothing here but
            // presets. The main channel takes ownership of it.
            auto set = std::make_unique<CProfileChannel>();
            set->SetPresets(ReadPresets(xml, second));
            channel->SetSecondSet(std::move(set));
        }
    }
    return channel;
}

// Takes the properties element as current for the visit, then goes on to the beams. It leaves the
// current element wherever it stopped; ReadProfile puts it back.
void ReadProperties(CXmlFile& xml, const QDomElement& properties, CProfile& profile)
{
    xml.propertiesElement = properties;
    xml.SetCurrent(properties);
    CAttributeReader read { xml };
    // Starting from the profile's present properties lets attributes missing from the file keep
    // their values.
    CProfileProperties fields = profile.Properties();
    VisitProperties(fields, read);
    profile.SetProperties(fields);
    // Has to follow SetProperties, so that it runs with the fields just read.
    profile.UpdatePicture();
    std::vector<CBeamPosition> beams;
    // Without a BVBeams element the list stays empty and SetBeams is still called with it.
    xml.beamsElement = properties.firstChildElement("BVBeams");
    for (const QDomElement& element : Children(xml.beamsElement, "BVBeam", MaxProfileBeams)) {
        xml.beamElement = element;
        xml.SetCurrent(element);
        int x = 0;
        int y = 0;
        xml.AttributeInt("BVBeamPosX", x);
        xml.AttributeInt("BVBeamPosY", y);
        // Positions are stored as whole hundredths: 150 in the file becomes 1.5.
        beams.push_back({ float(x) / 100.0f, float(y) / 100.0f });
    }
    profile.SetBeams(beams);
}

// Finds "BVProfile" under the current element and its "BVProperties" and "BVModes".
bool FindProfile(CXmlFile& xml)
{
    // Looking for a child of a null element gives another null element, so the chain needs no
    // checks in between. The current element is not moved, which lets callers return at once on
    // failure.
    xml.profileElement = xml.Current().firstChildElement("BVProfile");
    xml.propertiesElement = xml.profileElement.firstChildElement("BVProperties");
    xml.modesElement = xml.profileElement.firstChildElement("BVModes");
    return !xml.propertiesElement.isNull();
}

// Rounded, not truncated: a hundredth read back is a float a little below or above it, and
// truncating would move a beam by a hundredth towards 0 on every save.
int CoordinateTimes100(float value)
{
    // For example 29 is read as 0.29f, which is slightly below 0.29; times 100 it is just under
    // 29, which truncation would turn into 28.
    return qRound(double(value) * 100.0);
}
}

// Adds the profile below the current element. With allModes unset only the current mode is
// written, and it becomes the first mode for whoever reads the result.
void WriteProfile(CXmlFile& xml, const CProfile& profile, bool allModes)
{
    // Remembered because each added element becomes the current one; restoring it at the end lets
    // the caller go on from where it was.
    const QDomElement start = xml.Current();
    xml.profileElement = xml.AddChildElement(start, "BVProfile");
    xml.propertiesElement = xml.AddChildElement(xml.profileElement, "BVProperties");
    CAttributeWriter write { xml };
    // Must come right after BVProperties is added, while that is still the current element, and
    // before the beams.
    VisitProperties(profile.Properties(), write);
    // A single beam is not stored. Such a profile reads back with an empty list handed to
    // SetBeams, the same as one without beams.
    if (profile.Beams().size() >= 2) {
        xml.beamsElement = xml.AddChildElement(xml.propertiesElement, "BVBeams");
        xml.SetAttributeInt("BVNbBeam", int(profile.Beams().size()));
        for (const CBeamPosition& beam : profile.Beams()) {
            xml.beamElement = xml.AddChildElement(xml.beamsElement, "BVBeam");
            xml.SetAttributeInt("BVBeamPosX", CoordinateTimes100(beam.x));
            xml.SetAttributeInt("BVBeamPosY", CoordinateTimes100(beam.y));
        }
    }
    // A profile without modes gets no BVModes element here. ReadProfile accepts that, but
    // ReadProfileProperties returns false for it.
    if (allModes && !profile.Modes().empty()) {
        xml.modesElement = xml.AddChildElement(xml.profileElement, "BVModes");
        xml.SetAttributeInt("BVNbMode", int(profile.Modes().size()));
        for (const CProfileMode& mode : profile.Modes())
            WriteMode(xml, mode);
    } else if (!allModes) {
        // On this branch BVModes is written even if there is no current mode, so
        // ReadProfileProperties still finds the element it requires.
        xml.modesElement = xml.AddChildElement(xml.profileElement, "BVModes");
        xml.SetAttributeInt("BVNbMode", 1);
        if (const CProfileMode* mode = profile.CurrentMode())
            WriteMode(xml, *mode);
    }
    xml.SetCurrent(start);
}

// Reads the whole profile below the current element and returns false, with the profile untouched,
// if the properties are missing. Modes are filled from index 0 upwards, so the profile is expected
// to come in without modes.
bool ReadProfile(CXmlFile& xml, CProfile& profile)
{
    const QDomElement start = xml.Current();
    if (!FindProfile(xml))
        return false;
    ReadProperties(xml, xml.propertiesElement, profile);
    if (!xml.modesElement.isNull()) {
        size_t k = 0;
        for (QDomElement mode = xml.modesElement.firstChildElement("BVMode"); !mode.isNull();
             mode = mode.nextSiblingElement("BVMode"), ++k) {
            xml.modeElement = mode;
            profile.AddMode();
            CProfileMode& channels = profile.EditMode(k);
            // The size before the channel is added becomes its index, so index and position agree.
            // Partner, selector and target numbers in the file refer to these positions.
            for (const QDomElement& channel : Children(mode, "BVChannel", MaxModeChannels))
                channels.push_back(ReadChannel(xml, channel, int(channels.size())));
        }
        profile.SetCurrentModeIndex(0);
    }
    xml.SetCurrent(start);
    return true;
}

// The light variant: reads the kind and the shape, and gives each mode the right number of
// channels without reading them. The channels are blank objects that serve for counting, not for
// use as real channels.
bool ReadProfileProperties(CXmlFile& xml, CProfile& profile)
{
    const QDomElement start = xml.Current();
    // Both exits come before the profile is changed and before the current element is moved.
    if (!FindProfile(xml) || xml.modesElement.isNull())
        return false;
    xml.SetCurrent(xml.propertiesElement);
    int kind = profile.Kind();
    int shape = profile.Shape();
    xml.AttributeInt("BVFixtType", kind);
    xml.AttributeInt("BVShapeType", shape);
    profile.SetKind(kind);
    profile.SetShape(shape);
    size_t k = 0;
    for (QDomElement mode = xml.modesElement.firstChildElement("BVMode"); !mode.isNull();
         mode = mode.nextSiblingElement("BVMode"), ++k) {
        profile.AddMode();
        // Uses the same limit as ReadProfile, so both report the same channel count for a mode: 14
        // BVChannel elements give 14 blank channels, and a mode without any is still added.
        const int count = int(Children(mode, "BVChannel", MaxModeChannels).size());
        for (int n = 0; n < count; ++n)
            profile.EditMode(k).push_back(std::make_unique<CProfileChannel>());
    }
    profile.SetCurrentModeIndex(0);
    xml.SetCurrent(start);
    return true;
}

// Creates the folder and its missing parents on each call; an existing folder is left as it is.
// The path ends in a slash, so a file name can be appended directly.
QString ProfileLibraryFolder()
{
    const QString folder = BVPaths::WritableFolder() + QStringLiteral("/Profiles/");
    QDir().mkpath(folder);
    return folder;
}
