// The project file: its parameters and patch, the order of the whole tree, and opening and
// saving. Scenes and programs are in projectdocfilescenes.cpp.

#include "core/projectdoc.h"

#include "core/matrix.h"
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

void WritePatchFixtureXml(CProjectXml& xml, const CPatchFixture& fixture)
{
    xml.WriteFixture(fixture.name);
    xml.SetAttributeInt(QStringLiteral("BVAddress"), fixture.address);
    xml.SetAttributeInt(QStringLiteral("BVUniverse"), fixture.universe);
    xml.SetAttributeInt(QStringLiteral("BVId"), fixture.identifier);
    xml.SetAttributeInt(QStringLiteral("BVPosX"), fixture.x);
    xml.SetAttributeInt(QStringLiteral("BVPosY"), fixture.y);
    xml.SetAttributeBool(QStringLiteral("BVInvPan"), fixture.invertPan);
    xml.SetAttributeBool(QStringLiteral("BVInvTilt"), fixture.invertTilt);
    xml.SetAttributeBool(QStringLiteral("BVDrawPicture"), fixture.drawPicture);
}

// The current "BVFixture" as a new fixture for the caller; null when its place in the banks
// or its identifier cannot be right, so that nothing later writes outside a universe.
CPatchFixture* ReadPatchFixtureXml(const CProjectXml& xml, CProjectProfile* profile, bool detached)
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
    xml.AttributeString(QStringLiteral("BVName"), name);
    xml.AttributeInt(QStringLiteral("BVAddress"), address);
    xml.AttributeInt(QStringLiteral("BVUniverse"), universe);
    xml.AttributeInt(QStringLiteral("BVId"), id);
    xml.AttributeInt(QStringLiteral("BVPosX"), x);
    xml.AttributeInt(QStringLiteral("BVPosY"), y);
    xml.AttributeBool(QStringLiteral("BVInvPan"), invertPan);
    xml.AttributeBool(QStringLiteral("BVInvTilt"), invertTilt);
    xml.AttributeBool(QStringLiteral("BVDrawPicture"), drawPicture);
    if (!CDmxBank::IsPlace(universe, address) || !IdFitsList(id, detached))
        return nullptr;
    return new CPatchFixture(
        address, universe, id, -1, name, profile, invertPan, invertTilt, drawPicture, QPoint(x, y));
}

} // namespace

bool CProjectDoc::Load(const QString& path, QString* errorText)
{
    CProjectXml xml;
    return xml.LoadFromPath(path, MaxFileBytes, errorText) && LoadParsed(xml, errorText);
}

bool CProjectDoc::Load(QIODevice* device, int coding, QString* errorText)
{
    CProjectXml xml;
    return xml.Parse(device, coding, errorText) && LoadParsed(xml, errorText);
}

bool CProjectDoc::LoadParsed(CProjectXml& xml, QString* errorText)
{
    // The file is parsed and checked whole before the show is touched: a file that cannot be
    // read, or that holds something else, must not leave the user with an empty show under
    // its name.
    xml.ReadSections();
    if (!xml.HoldsProject()) {
        if (errorText)
            *errorText = xml.NotAProjectText();
        return false;
    }
    ClearAll();
    ReadProject(xml);
    ResetView(true);
    if (m_host)
        m_host->RefreshAll();
    return true;
}

bool CProjectDoc::Save(const QString& path, QString* errorText)
{
    CProjectXml xml;
    xml.CreateRoot();
    WriteProject(xml);
    return xml.SaveToPath(path, errorText);
}

bool CProjectDoc::Save(QIODevice* device)
{
    CProjectXml xml;
    xml.CreateRoot();
    WriteProject(xml);
    return xml.Save(device, CXmlFile::CodingHex);
}

void CProjectDoc::WriteProject(CProjectXml& xml)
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

void CProjectDoc::ReadProject(CProjectXml& xml)
{
    xml.ReadSections();
    ReadParams(xml);
    ReadFixturesXml(xml, false);
    ReadFixturesXml(xml, true);
    ReadScenes(xml, false);
    ReadScenes(xml, true);
    m_defaultStartScene = m_defaultStartIndex >= 0 && m_defaultStartIndex < m_scenes.size()
        ? m_scenes[m_defaultStartIndex]
        : nullptr;
}

void CProjectDoc::WriteParams(CProjectXml& xml)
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

void CProjectDoc::ReadParams(CProjectXml& xml)
{
    m_viewSettings = C2DViewSettings();
    m_defaultStartIndex = -1;
    if (!xml.EnterParams())
        return;
    C2DViewSettings& view = m_viewSettings;
    int width = 0;
    int height = 0;
    xml.AttributeInt(QStringLiteral("BVSceneRectX"), width);
    xml.AttributeInt(QStringLiteral("BVSceneRectY"), height);
    view.sceneX = 0.0f;
    view.sceneY = 0.0f;
    view.sceneWidth = float(width);
    view.sceneHeight = float(height);
    xml.AttributeBool(QStringLiteral("BVSceneMoveLocked"), view.locked);
    xml.AttributeBool(QStringLiteral("BVSceneDrawGrid"), view.showGrid);
    xml.AttributeBool(QStringLiteral("BVSceneMagnetGrid"), view.magneticGrid);
    xml.AttributeColor(QStringLiteral("BVSceneColorBack"), view.background);
    xml.AttributeBool(QStringLiteral("BVSceneDrawImageBack"), view.showImage);
    xml.AttributeString(QStringLiteral("BVSceneImageBack"), view.imageFile);
    xml.AttributeInt(QStringLiteral("BVSceneImageMode"), view.imageMode);
    if (view.imageFile.isEmpty())
        view.showImage = false;
    xml.AttributeInt(QStringLiteral("BVDefaultStartScene"), m_defaultStartIndex);
    QString config;
    if (xml.AttributeString(QStringLiteral("BVDmxConfig"), config))
        m_dmxConfig = CDmxPortConfig::ParseList(config);
}

void CProjectDoc::WriteFixturesXml(CProjectXml& xml, bool detachedList)
{
    const QList<CPatchFixture*>& list = detachedList ? m_detached : m_patched;
    if (list.isEmpty())
        return;
    xml.WritePatch(int(list.size()), detachedList);
    auto matrixOf = [this](const CPatchFixture* fixture) {
        return fixture->matrixId >= 0 ? FindMatrixById(fixture->matrixId) : nullptr;
    };
    // Fixtures share a library element when they share a profile object. Two profiles of one
    // path and mode are still two profiles (one may have been forked or reloaded), and a
    // fixture whose matrix is gone is written as a plain fixture so that every pass takes at
    // least the first fixture out.
    QList<CPatchFixture*> rest = list;
    while (!rest.isEmpty()) {
        const CPatchFixture* first = rest.first();
        const CMatrix* matrix = matrixOf(first);
        const CProjectProfile* profile = first->profile;
        xml.WriteLibrary(profile ? profile->path : QString(), matrix ? matrix->identifier : -1);
        if (profile)
            WriteProfile(xml, *profile, false);
        if (matrix) {
            xml.WriteMatrixElement(matrix->columns, matrix->rows);
            xml.SetAttributeInt(QStringLiteral("BVMatrixPosX"), matrix->x);
            xml.SetAttributeInt(QStringLiteral("BVMatrixPosY"), matrix->y);
            xml.SetAttributeBool(QStringLiteral("BVDrawPicture"), matrix->drawPicture);
        }
        QList<CPatchFixture*> others;
        for (CPatchFixture* fixture : rest) {
            const CMatrix* itsMatrix = matrixOf(fixture);
            const bool member
                = matrix ? itsMatrix == matrix : !itsMatrix && fixture->profile == profile;
            if (member)
                WritePatchFixtureXml(xml, *fixture);
            else
                others.append(fixture);
        }
        rest = others;
    }
}

void CProjectDoc::ReadFixturesXml(CProjectXml& xml, bool detachedList)
{
    if (!xml.EnterPatch(detachedList))
        return;
    const QDomElement patchElement = xml.Current();
    QList<CPatchFixture*>& list = detachedList ? m_detached : m_patched;
    // A library element without a matrix id keeps the one before it.
    int matrixId = -1;
    for (const QDomElement& fixturesElement :
        CProjectXml::ChildElements(patchElement, QStringLiteral("BVFixtures"))) {
        xml.SetCurrent(fixturesElement);
        if (!xml.FirstChild(QStringLiteral("BVLibrary")))
            continue;
        xml.AttributeInt(QStringLiteral("BVMatrixId"), matrixId);
        int columns = 0;
        int rows = 0;
        int x = 0;
        int y = 0;
        bool drawPicture = false;
        if (matrixId >= 0 && xml.FirstChild(QStringLiteral("BVMatrix"))) {
            xml.AttributeInt(QStringLiteral("BVMatrixSizeX"), columns);
            xml.AttributeInt(QStringLiteral("BVMatrixSizeY"), rows);
            xml.AttributeInt(QStringLiteral("BVMatrixPosX"), x);
            xml.AttributeInt(QStringLiteral("BVMatrixPosY"), y);
            xml.AttributeBool(QStringLiteral("BVDrawPicture"), drawPicture);
            xml.FirstChild(QStringLiteral(".."));
        }
        auto* profile = new CProjectProfile();
        ReadProfile(xml, *profile);
        profile->Prepare();
        m_profiles.append(profile);

        // A matrix id used twice, or a grid no patch could fill, makes no matrix: its
        // fixtures are kept as plain fixtures.
        CMatrix* matrix = nullptr;
        if (matrixId >= 0 && columns > 0 && rows > 0 && columns <= MaxMatrixSide
            && rows <= MaxMatrixSide && !FindMatrixById(matrixId))
            matrix = new CMatrix(profile, matrixId, columns, rows, drawPicture, QPoint(x, y));

        for (const QDomElement& fixtureElement :
            CProjectXml::ChildElements(fixturesElement, QStringLiteral("BVFixture"))) {
            xml.SetCurrent(fixtureElement);
            CPatchFixture* fixture = ReadPatchFixtureXml(xml, profile, detachedList);
            if (!fixture)
                continue;
            list.append(fixture);
            if (fixture->invertPan || fixture->invertTilt)
                m_inversions.append(fixture);
            if (matrix) {
                fixture->matrixId = matrixId;
                matrix->AddMember(fixture);
            }
        }
        // A matrix none of whose fixtures could be read has nothing to show or to play.
        if (matrix && matrix->members.isEmpty()) {
            delete matrix;
        } else if (matrix) {
            matrix->SortMembers();
            m_matrices.append(matrix);
        }
    }
}
