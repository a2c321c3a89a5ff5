#include "core/projectdoc.h"

#include "core/matrix.h"
#include "core/scene.h"
#include "core/step.h"
#include "core/stepfixture.h"
#include "profiles/patchfixture.h"
#include "profiles/projectprofile.h"

#include <algorithm>

CProjectDoc::CProjectDoc()
{
    ResetBanks();
}

CProjectDoc::~CProjectDoc()
{
    ClearAll();
}

void CProjectDoc::ResetBanks()
{
    active.fill(false);
    edit.Fill(0);
    output.Fill(0);
}

void CProjectDoc::ClearActiveUniverses()
{
    for (int u = 0; u < CDmxBank::UniverseCount; ++u) {
        if (active[u])
            edit.FillUniverse(u, 0);
    }
}

void CProjectDoc::ClearAll()
{
    EndPlayState();
    selectedFixtures.clear();
    selectedMatrices.clear();
    firstSelected = nullptr;
    firstSelectedProfile = nullptr;
    currentItem = nullptr;
    defaultStartIndex = -1;
    defaultStartScene = nullptr;
    delete sceneClipboard;
    sceneClipboard = nullptr;
    qDeleteAll(stepClipboard);
    stepClipboard.clear();
    // Steps and matrices refer to fixtures and profiles: they go first.
    qDeleteAll(scenes);
    scenes.clear();
    qDeleteAll(programs);
    programs.clear();
    qDeleteAll(matrices);
    matrices.clear();
    inversions.clear();
    inversionPresent = false;
    qDeleteAll(patched);
    patched.clear();
    qDeleteAll(detached);
    detached.clear();
    qDeleteAll(patchCells);
    patchCells.clear();
    m_cellTable.fill(nullptr);
    newProfiles.clear();
    qDeleteAll(profiles);
    profiles.clear();
    dmxConfig.clear();
    ClearActiveUniverses();
}

void CProjectDoc::Clear()
{
    ClearAll();
    ResetView(true);
    if (m_host)
        m_host->RefreshAll();
}

void CProjectDoc::ResetView(bool sort)
{
    selectionGroups.fill(0);
    firstSelected = nullptr;
    firstSelectedProfile = nullptr;
    if (sort)
        SortPatchedFixtures();
    ResetBanks();
    for (const auto* list : { &patched, &detached, &patchCells }) {
        for (const CPatchFixture* fixture : *list) {
            if (CDmxBank::IsUniverse(fixture->universe))
                active[fixture->universe] = true;
        }
    }
}

void CProjectDoc::SortPatchedFixtures()
{
    std::stable_sort(
        patched.begin(), patched.end(), [](const CPatchFixture* a, const CPatchFixture* b) {
            if (a->universe != b->universe)
                return a->universe < b->universe;
            return a->address < b->address;
        });
}

bool CProjectDoc::SelectionIsMatrixOnly() const
{
    if (selectedMatrices.isEmpty())
        return false;
    return std::all_of(selectedFixtures.begin(), selectedFixtures.end(),
        [](const CPatchFixture* fixture) { return fixture->matrixId >= 0; });
}

bool CProjectDoc::AnySelected(const QList<bool>& flags)
{
    return flags.contains(true);
}

void CProjectDoc::UpdateSelectionGroups()
{
    selectionGroups.fill(0);
    firstSelected = selectedFixtures.isEmpty() ? nullptr : selectedFixtures.first();
    firstSelectedProfile = firstSelected ? firstSelected->profile : nullptr;
    if (!firstSelected) {
        if (m_host)
            m_host->SyncTouchedAndEffects();
        return;
    }
    auto all = [this](auto test) {
        return std::all_of(selectedFixtures.begin(), selectedFixtures.end(),
            [&test](const CPatchFixture* f) { return f->profile && test(*f->profile); });
    };
    auto any = [this](auto test) {
        return std::any_of(selectedFixtures.begin(), selectedFixtures.end(),
            [&test](const CPatchFixture* f) { return f->profile && test(*f->profile); });
    };
    const CProjectProfile* first = firstSelectedProfile;
    selectionGroups[SelColor] = all([](const CProjectProfile& p) { return p.hasColorGroups; });
    selectionGroups[SelPanTilt] = all([](const CProjectProfile& p) { return p.hasPanTilt; });
    selectionGroups[SelPresets] = first && first->hasPresetChannels
        && all(
            [first](const CProjectProfile& p) { return &p == first || SameNameAndId(first, &p); });
    selectionGroups[SelCmy]
        = all([](const CProjectProfile& p) { return p.hasColorGroups && p.colorsAreCmy; });
    selectionGroups[SelWhite] = any([](const CProjectProfile& p) { return p.everyGroupHasWhite; });
    selectionGroups[Sel16Bit] = any([](const CProjectProfile& p) { return p.panTilt16Bit; });
    selectionGroups[SelMasterDimmer]
        = all([](const CProjectProfile& p) { return p.hasMasterDimmers; });
    selectionGroups[SelBeamDimmer] = all([](const CProjectProfile& p) { return p.hasBeamDimmers; });
    if (m_host)
        m_host->SyncTouchedAndEffects();
}

namespace {

// The first channel of a program group in a profile, null when it has none.
const CProfileChannel* GroupChannel(const CProjectProfile* profile, int group)
{
    if (!profile)
        return nullptr;
    auto first = [](const QList<CProfileChannel*>& list) {
        return list.isEmpty() ? nullptr : list.first();
    };
    switch (group) {
    case CProjectDoc::GroupRed:
        return first(profile->firstColors);
    case CProjectDoc::GroupGreen:
        return first(profile->secondColors);
    case CProjectDoc::GroupBlue:
        return first(profile->thirdColors);
    case CProjectDoc::GroupWhite:
        return first(profile->whites);
    case CProjectDoc::GroupPan:
        return first(profile->pans);
    case CProjectDoc::GroupTilt:
        return first(profile->tilts);
    case CProjectDoc::GroupMasterDimmer:
        return first(profile->masterDimmers);
    case CProjectDoc::GroupBeamDimmer:
        return first(profile->beamDimmers);
    default:
        return nullptr;
    }
}

} // namespace

void CProjectDoc::UpdateProgramGroupStates()
{
    if (!currentItem || selectedFixtures.isEmpty())
        return;
    programGroupStates.fill(GroupInactive);
    const int groupOf[ProgramGroupCount] = { SelColor, SelColor, SelColor, SelWhite, SelPanTilt,
        SelPanTilt, SelMasterDimmer, SelBeamDimmer };
    for (int group = 0; group < ProgramGroupCount; ++group) {
        if (!selectionGroups[groupOf[group]])
            continue;
        bool haveFirst = false;
        for (const CPatchFixture* fixture : selectedFixtures) {
            const CProfileChannel* channel = GroupChannel(fixture->profile, group);
            if (!channel)
                continue;
            const int state
                = currentItem->activation.At(fixture->universe, fixture->address + channel->index)
                ? GroupActive
                : GroupInactive;
            if (!haveFirst) {
                programGroupStates[group] = state;
                haveFirst = true;
            } else if (state != programGroupStates[group]) {
                programGroupStates[group] = GroupMixed;
                break;
            }
        }
    }
}

QString CProjectDoc::NewProfileName() const
{
    for (int n = 1;; ++n) {
        const QString name = QStringLiteral("Untitled%1.vxp").arg(n);
        const bool used = std::any_of(profiles.begin(), profiles.end(),
            [&name](const CProjectProfile* p) { return p->path == name; });
        if (!used)
            return name;
    }
}

bool CProjectDoc::SameNameAndId(const CProjectProfile* profile, const CProjectProfile* other)
{
    return profile && other && profile->path == other->path
        && profile->currentMode == other->currentMode;
}

void CProjectDoc::StoreViewSettings()
{
    if (!m_host)
        return;
    m_host->ReadViewSettings(viewSettings);
    for (CPatchFixture* fixture : patched) {
        QPoint position(fixture->x, fixture->y);
        if (fixture->matrixId >= 0) {
            if (const CMatrix* matrix = FindMatrixById(fixture->matrixId))
                position = matrix->MemberCell(fixture);
        } else if (fixture->item) {
            m_host->ItemTopLeft(fixture->item, position);
        }
        fixture->x = position.x();
        fixture->y = position.y();
    }
    for (CMatrix* matrix : matrices) {
        QPoint position(matrix->x, matrix->y);
        if (matrix->item && m_host->ItemTopLeft(matrix->item, position)) {
            matrix->x = position.x();
            matrix->y = position.y();
        }
    }
}

void CProjectDoc::EnterEffectMode()
{
    if (effectMode)
        return;
    effectMode = true;
    if (m_host)
        m_host->SetViewEditing(false);
}

void CProjectDoc::LeaveEffectMode()
{
    if (!effectMode)
        return;
    effectMode = false;
    if (m_host)
        m_host->SetViewEditing(true);
}
