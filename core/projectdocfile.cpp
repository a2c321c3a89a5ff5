// The project file: its parameters and patch, the order of the whole tree, and opening and
// saving. Scenes and programs are in projectdocfilescenes.cpp.

#include "core/projectdoc.h"

#include "base/diskfile.h"
#include "base/uitext.h"
#include "base/uitextnames.h"
#include "core/matrix.h"
#include "core/projectloader.h"
#include "core/projectwriter.h"
#include "core/projectxml.h"
#include "core/scene.h"
#include "profiles/patchfixture.h"
#include "profiles/profilexml.h"
#include "profiles/projectprofile.h"

#include <algorithm>
#include <climits>
#include <cmath>

namespace {

// A matrix is a grid of fixtures; no side can hold more fixtures than the banks have channels.
constexpr int MaxMatrixSide = CDmxBank::Size;

int SceneDimension(float value)
{
    if (!std::isfinite(value))
        return 0;
    return int(std::clamp(double(value), double(INT_MIN), double(INT_MAX)));
}

// A fixture's identifier tells which list it belongs to: patched fixtures count from 0,
// detached ones from -2 down, and -1 stands for a patch cell in step records.
bool IdFitsList(int id, bool detached)
{
    return detached ? id <= -2 : id >= 0;
}

// What a fixture's element is reckoned at in a save's progress, in characters.
constexpr qint64 FixtureWork = 200;

void WritePatchFixtureXml(CProjectWriter& xml, const CPatchFixture& fixture)
{
    xml.WriteFixture(fixture.Name());
    xml.SetAttributeInt(QStringLiteral("BVAddress"), fixture.Address());
    xml.SetAttributeInt(QStringLiteral("BVUniverse"), fixture.Universe());
    xml.SetAttributeInt(QStringLiteral("BVId"), fixture.Identifier());
    xml.SetAttributeInt(QStringLiteral("BVPosX"), fixture.X());
    xml.SetAttributeInt(QStringLiteral("BVPosY"), fixture.Y());
    xml.SetAttributeBool(QStringLiteral("BVInvPan"), fixture.InvertPan());
    xml.SetAttributeBool(QStringLiteral("BVInvTilt"), fixture.InvertTilt());
    xml.SetAttributeBool(QStringLiteral("BVDrawPicture"), fixture.DrawPicture());
}

// A "BVFixture" as read, before its group's profile is known: the library element may come
// after its fixtures.
struct CFixtureFields
{
    QString name;
    int address = 0;
    int universe = 0;
    int id = 0;
    int x = 0;
    int y = 0;
    bool invertPan = false;
    bool invertTilt = false;
    bool drawPicture = false;
};

CFixtureFields ReadFixtureFields(const CProjectReader& xml)
{
    CFixtureFields f;
    xml.AttributeString(QLatin1String("BVName"), f.name);
    xml.AttributeInt(QLatin1String("BVAddress"), f.address);
    xml.AttributeInt(QLatin1String("BVUniverse"), f.universe);
    xml.AttributeInt(QLatin1String("BVId"), f.id);
    xml.AttributeInt(QLatin1String("BVPosX"), f.x);
    xml.AttributeInt(QLatin1String("BVPosY"), f.y);
    xml.AttributeBool(QLatin1String("BVInvPan"), f.invertPan);
    xml.AttributeBool(QLatin1String("BVInvTilt"), f.invertTilt);
    xml.AttributeBool(QLatin1String("BVDrawPicture"), f.drawPicture);
    return f;
}

// The fixture as a new fixture for the caller; null when its place in the banks or its
// identifier cannot be right, so that nothing later writes outside a universe.
CPatchFixture* NewPatchFixture(const CFixtureFields& f, CProjectProfile* profile, bool detached)
{
    if (!CDmxBank::IsPlace(f.universe, f.address) || !IdFitsList(f.id, detached))
        return nullptr;
    return new CPatchFixture(f.address, f.universe, f.id, -1, f.name, profile, f.invertPan,
        f.invertTilt, f.drawPicture, QPoint(f.x, f.y));
}

// The sections of a show, in the order they are read: the patch before the detached fixtures
// (a matrix identifier goes to the first that names it), both before the scenes and programs
// whose records name fixtures, the scenes before the programs (the cells of the patch that
// records name are made in that order). The parameters depend on nothing.
enum Section {
    SectionParams,
    SectionPatch,
    SectionOldPatch,
    SectionScenes,
    SectionPrograms,
    SectionCount
};

int SectionOf(const CProjectReader& xml)
{
    static const char* const names[SectionCount]
        = { "BVParams", "BVPatch", "BVOldPatch", "BVScenes", "BVPrograms" };
    for (int section = 0; section < SectionCount; ++section) {
        if (xml.IsNamed(QLatin1String(names[section])))
            return section;
    }
    return -1;
}

} // namespace

bool CProjectDoc::Load(const QString& path, QString* errorText)
{
    CProjectLoader loader;
    loader.ReadFile(path);
    return TakeLoaded(loader, errorText);
}

bool CProjectDoc::Load(QIODevice* device, int coding, QString* errorText)
{
    CProjectLoader loader;
    loader.ReadDevice(device, coding);
    return TakeLoaded(loader, errorText);
}

bool CProjectDoc::TakeLoaded(CProjectLoader& loader, QString* errorText)
{
    // The show read replaces the open one only when the file was read whole: a file that
    // cannot be read, or that holds something else, must not leave the user with an empty
    // show under its name.
    if (!loader.Succeeded()) {
        if (errorText)
            *errorText = loader.ErrorText();
        return false;
    }
    CProjectDoc& read = loader.Show();
    ClearAll();
    std::swap(m_scenes, read.m_scenes);
    std::swap(m_programs, read.m_programs);
    std::swap(m_patched, read.m_patched);
    std::swap(m_detached, read.m_detached);
    std::swap(m_patchCells, read.m_patchCells);
    std::swap(m_cellTable, read.m_cellTable);
    std::swap(m_matrices, read.m_matrices);
    std::swap(m_inversions, read.m_inversions);
    std::swap(m_profiles, read.m_profiles);
    std::swap(m_dmxConfig, read.m_dmxConfig);
    m_viewSettings = read.m_viewSettings;
    m_defaultStartIndex = read.m_defaultStartIndex;
    m_defaultStartScene = std::exchange(read.m_defaultStartScene, nullptr);
    ResetView(true);
    if (m_host)
        m_host->RefreshAll();
    return true;
}

bool CProjectDoc::Save(const QString& path, QString* errorText, const CSaveProgress& progress)
{
    return DiskFile::WriteWhole(
        path,
        [this, &progress](QIODevice& file, QString* reason) {
            return Save(&file, CXmlFile::CodingHex, reason, progress);
        },
        errorText);
}

bool CProjectDoc::Save(QIODevice* device)
{
    return Save(device, CXmlFile::CodingHex);
}

bool CProjectDoc::Save(
    QIODevice* device, int coding, QString* errorText, const CSaveProgress& progress)
{
    CProjectWriter xml(device, coding, SaveWork(), progress);
    WriteProject(xml);
    return xml.Finish(errorText);
}

qint64 CProjectDoc::SaveWork() const
{
    return FixtureWork * (m_patched.size() + m_detached.size()) + ScenesWork(m_scenes)
        + ScenesWork(m_programs);
}

void CProjectDoc::WriteProject(CProjectWriter& xml)
{
    if (m_host && !m_host->InStandAloneMode())
        StoreViewSettings();
    NumberScenes();
    WriteParams(xml);
    WriteFixturesXml(xml, false);
    WriteFixturesXml(xml, true);
    WriteScenes(xml, false);
    WriteScenes(xml, true);
}

bool CProjectDoc::ReadProject(const QByteArray& xml, CReadControl& control, QString* errorText)
{
    // One pass reads a file whose sections stand in their order, as every file written has
    // them. A file that has them in another order is read again, a section per pass.
    bool ordered = true;
    if (!ReadSections(xml, control, -1, ordered, errorText))
        return false;
    if (ordered)
        return true;
    ClearAll();
    for (int section = 0; section < SectionCount; ++section) {
        if (!ReadSections(xml, control, section, ordered, errorText))
            return false;
    }
    return true;
}

bool CProjectDoc::ReadSections(
    const QByteArray& bytes, CReadControl& control, int only, bool& ordered, QString* errorText)
{
    CProjectReader xml(bytes, control);
    const CProjectXml container;
    bool seen[SectionCount] = {};
    int last = -1; // the last section read, the parameters aside
    bool profile = false;
    if (xml.Start(container)) {
        while (xml.NextChild()) {
            const int section = SectionOf(xml);
            if (section < 0 || seen[section]) {
                profile = profile || xml.IsNamed(QLatin1String("BVProfile"));
                xml.Skip();
                continue;
            }
            seen[section] = true;
            if (only < 0 && section != SectionParams && section < last) {
                ordered = false;
                xml.Skip();
                continue;
            }
            if (only >= 0 && section != only) {
                xml.Skip();
                continue;
            }
            if (section != SectionParams)
                last = section;
            switch (section) {
            case SectionParams:
                ReadParams(xml);
                break;
            case SectionPatch:
            case SectionOldPatch:
                ReadFixturesXml(xml, section == SectionOldPatch);
                break;
            default:
                ReadScenes(xml, section == SectionPrograms);
                break;
            }
        }
        // Every show written has its parameters, and a container of something else (a fixture
        // profile, an empty tree) has none of the five sections.
        if (std::none_of(seen, seen + SectionCount, [](bool s) { return s; }))
            xml.Fail(UiText(profile ? Txt::ProfileNotShow : Txt::NoShowParts));
    }
    if (!xml.Finish(errorText))
        return false;
    m_defaultStartScene = m_defaultStartIndex >= 0 && m_defaultStartIndex < m_scenes.size()
        ? m_scenes[m_defaultStartIndex]
        : nullptr;
    return true;
}

void CProjectDoc::WriteParams(CProjectWriter& xml)
{
    xml.WriteParams();
    const C2DViewSettings& view = m_viewSettings;
    xml.SetAttributeInt(QStringLiteral("BVSceneRectX"), SceneDimension(view.sceneWidth));
    xml.SetAttributeInt(QStringLiteral("BVSceneRectY"), SceneDimension(view.sceneHeight));
    xml.SetAttributeBool(QStringLiteral("BVSceneMoveLocked"), view.locked);
    xml.SetAttributeBool(QStringLiteral("BVSceneDrawGrid"), view.showGrid);
    xml.SetAttributeBool(QStringLiteral("BVSceneMagnetGrid"), view.magneticGrid);
    xml.SetAttributeColor(QStringLiteral("BVSceneColorBack"), view.background);
    xml.SetAttributeBool(QStringLiteral("BVSceneDrawImageBack"), view.showImage);
    xml.SetAttribute(QStringLiteral("BVSceneImageBack"), view.imageFile);
    xml.SetAttributeInt(QStringLiteral("BVSceneImageMode"), view.imageMode);
    if (m_defaultStartScene && m_scenes.contains(m_defaultStartScene))
        xml.SetAttributeInt(
            QStringLiteral("BVDefaultStartScene"), int(m_scenes.indexOf(m_defaultStartScene)));
    if (!m_dmxConfig.isEmpty())
        xml.SetAttribute(QStringLiteral("BVDmxConfig"), CDmxPortConfig::ListText(m_dmxConfig));
}

void CProjectDoc::ReadParams(CProjectReader& xml)
{
    m_viewSettings = C2DViewSettings();
    m_defaultStartIndex = -1;
    C2DViewSettings& view = m_viewSettings;
    int width = 0;
    int height = 0;
    xml.AttributeInt(QLatin1String("BVSceneRectX"), width);
    xml.AttributeInt(QLatin1String("BVSceneRectY"), height);
    view.sceneX = 0.0f;
    view.sceneY = 0.0f;
    view.sceneWidth = float(width);
    view.sceneHeight = float(height);
    xml.AttributeBool(QLatin1String("BVSceneMoveLocked"), view.locked);
    xml.AttributeBool(QLatin1String("BVSceneDrawGrid"), view.showGrid);
    xml.AttributeBool(QLatin1String("BVSceneMagnetGrid"), view.magneticGrid);
    int color = 0;
    if (xml.AttributeInt(QLatin1String("BVSceneColorBack"), color))
        view.background = QColor(color & 0xff, (color >> 8) & 0xff, (color >> 16) & 0xff);
    xml.AttributeBool(QLatin1String("BVSceneDrawImageBack"), view.showImage);
    xml.AttributeString(QLatin1String("BVSceneImageBack"), view.imageFile);
    xml.AttributeInt(QLatin1String("BVSceneImageMode"), view.imageMode);
    if (view.imageFile.isEmpty())
        view.showImage = false;
    xml.AttributeInt(QLatin1String("BVDefaultStartScene"), m_defaultStartIndex);
    QString config;
    if (xml.AttributeString(QLatin1String("BVDmxConfig"), config))
        m_dmxConfig = CDmxPortConfig::ParseList(config);
    xml.Skip();
}

void CProjectDoc::WriteFixturesXml(CProjectWriter& xml, bool detachedList)
{
    const QList<CPatchFixture*>& list = detachedList ? m_detached : m_patched;
    if (list.isEmpty())
        return;
    xml.WritePatch(int(list.size()), detachedList);
    auto matrixOf = [this](const CPatchFixture* fixture) {
        return fixture->MatrixId() >= 0 ? FindMatrixById(fixture->MatrixId()) : nullptr;
    };
    // Fixtures share a library element when they share a profile object. Two profiles of one
    // path and mode are still two profiles (one may have been forked or reloaded), and a
    // fixture whose matrix is gone is written as a plain fixture so that every pass takes at
    // least the first fixture out.
    QList<CPatchFixture*> rest = list;
    while (!rest.isEmpty()) {
        const CPatchFixture* first = rest.first();
        const CMatrix* matrix = matrixOf(first);
        const CProjectProfile* profile = first->Profile();
        // The library element holds the profile, which its writer writes as a tree.
        CProjectXml tree;
        tree.CreateRoot();
        const QDomElement library = tree.AddChildElement(tree.Root(), QStringLiteral("BVLibrary"));
        tree.SetAttribute(QStringLiteral("BVName"), profile ? profile->Path() : QString());
        tree.SetAttributeInt(QStringLiteral("BVMatrixId"), matrix ? matrix->Identifier() : -1);
        if (profile)
            WriteProfile(tree, *profile, false);
        if (matrix) {
            tree.WriteMatrixElement(matrix->Columns(), matrix->Rows());
            tree.SetAttributeInt(QStringLiteral("BVMatrixPosX"), matrix->X());
            tree.SetAttributeInt(QStringLiteral("BVMatrixPosY"), matrix->Y());
            tree.SetAttributeBool(QStringLiteral("BVDrawPicture"), matrix->DrawPicture());
        }
        xml.WriteLibrary(library);
        QList<CPatchFixture*> others;
        for (CPatchFixture* fixture : rest) {
            const CMatrix* itsMatrix = matrixOf(fixture);
            const bool member
                = matrix ? itsMatrix == matrix : !itsMatrix && fixture->Profile() == profile;
            if (member) {
                WritePatchFixtureXml(xml, *fixture);
                xml.Done(FixtureWork);
            } else {
                others.append(fixture);
            }
        }
        rest = others;
    }
}

void CProjectDoc::ReadFixturesXml(CProjectReader& xml, bool detachedList)
{
    QList<CPatchFixture*>& list = detachedList ? m_detached : m_patched;
    // A library element without a matrix id keeps the one before it.
    int matrixId = -1;
    while (xml.NextChild()) {
        if (!xml.IsNamed(QLatin1String("BVFixtures"))) {
            xml.Skip();
            continue;
        }
        // The library element, with the profile and the matrix, is small: it is read as a
        // tree by the profile's own reader. The fixtures wait for it.
        QDomDocument libraryDocument;
        QDomElement library;
        QList<CFixtureFields> fixtureFields;
        while (xml.NextChild()) {
            if (library.isNull() && xml.IsNamed(QLatin1String("BVLibrary"))) {
                library = xml.TakeElement(libraryDocument);
            } else {
                if (xml.IsNamed(QLatin1String("BVFixture")))
                    fixtureFields.append(ReadFixtureFields(xml));
                xml.Skip();
            }
        }
        if (library.isNull())
            continue;
        CProjectXml tree;
        tree.SetCurrent(library);
        tree.AttributeInt(QStringLiteral("BVMatrixId"), matrixId);
        int columns = 0;
        int rows = 0;
        int x = 0;
        int y = 0;
        bool drawPicture = false;
        if (matrixId >= 0 && tree.FirstChild(QStringLiteral("BVMatrix"))) {
            tree.AttributeInt(QStringLiteral("BVMatrixSizeX"), columns);
            tree.AttributeInt(QStringLiteral("BVMatrixSizeY"), rows);
            tree.AttributeInt(QStringLiteral("BVMatrixPosX"), x);
            tree.AttributeInt(QStringLiteral("BVMatrixPosY"), y);
            tree.AttributeBool(QStringLiteral("BVDrawPicture"), drawPicture);
            tree.FirstChild(QStringLiteral(".."));
        }
        auto* profile = new CProjectProfile();
        ReadProfile(tree, *profile);
        profile->Prepare();
        m_profiles.append(profile);

        // A matrix id used twice, or a grid no patch could fill, makes no matrix: its
        // fixtures are kept as plain fixtures.
        CMatrix* matrix = nullptr;
        if (matrixId >= 0 && columns > 0 && rows > 0 && columns <= MaxMatrixSide
            && rows <= MaxMatrixSide && !FindMatrixById(matrixId))
            matrix = new CMatrix(profile, matrixId, columns, rows, drawPicture, QPoint(x, y));

        for (const CFixtureFields& fields : fixtureFields) {
            CPatchFixture* fixture = NewPatchFixture(fields, profile, detachedList);
            if (!fixture)
                continue;
            list.append(fixture);
            if (fixture->InvertPan() || fixture->InvertTilt())
                m_inversions.append(fixture);
            if (matrix) {
                fixture->SetMatrixId(matrixId);
                matrix->AddMember(fixture);
            }
        }
        // A matrix none of whose fixtures could be read has nothing to show or to play.
        if (matrix && matrix->Members().isEmpty()) {
            delete matrix;
        } else if (matrix) {
            matrix->SortMembers();
            m_matrices.append(matrix);
        }
    }
}
