/*
 * Builds up, empties and queries the central show document and keeps its selection summaries
 * current. A new selection is filtered against the owned lists, then reduced to flags for what the
 * fixtures have in common; the per-channel states of the current item are worked out from those
 * flags, and the host is told last. Teardown runs from the items that refer to others down to the
 * profiles, and a view reset then rebuilds the active universes from the fixtures that remain. The
 * host is optional, so each call to it is guarded.
 */
#include "core/projectdoc.h"

#include "base/bvverify.h"
#include "core/matrix.h"
#include "core/scene.h"
#include "core/step.h"
#include "core/stepfixture.h"
#include "profiles/patchfixture.h"
#include "profiles/projectprofile.h"

#include <QSet>
#include <algorithm>

// The initialiser reads the flag before the body sets it, so m_held is true only for the scope
// that found the document idle. An inner scope therefore ends without clearing the flag that the
// outer one still needs.
CProjectDoc::CBusyScope::CBusyScope(CProjectDoc& doc)
    : m_doc(doc)
    , m_held(!doc.m_busy)
{
    doc.m_busy = true;
}

CProjectDoc::CBusyScope::~CBusyScope()
{
    if (m_held)
        m_doc.m_busy = false;
}

CProjectDoc::CProjectDoc()
    : m_player(*this)
{
    ResetBanks();
}

CProjectDoc::~CProjectDoc()
{
    ClearAll();
}

void CProjectDoc::ResetBanks()
{
    m_active.fill(false);
    m_edit.Fill(0);
    m_output.Fill(0);
}

// Goes by the active flags, so levels in inactive universes stay, and the output bank is not
// touched.
void CProjectDoc::ClearActiveUniverses()
{
    for (int u = 0; u < CDmxBank::UniverseCount; ++u) {
        if (m_active[u])
            m_edit.FillUniverse(u, 0);
    }
}

bool CProjectDoc::SetUniverseActive(int universe, bool on)
{
    if (!CDmxBank::IsUniverse(universe))
        return false;
    m_active[universe] = on;
    return true;
}

void CProjectDoc::ClearAll()
{
    // Playback stops first, while the scenes and programs it plays still exist.
    m_player.StopAll();
    m_selectedFixtures.clear();
    m_selectedMatrices.clear();
    m_firstSelected = nullptr;
    m_firstSelectedProfile = nullptr;
    m_currentItem = nullptr;
    m_defaultStartIndex = -1;
    m_defaultStartScene = nullptr;
    m_sceneClipboard.reset();
    qDeleteAll(m_stepClipboard);
    m_stepClipboard.clear();
    // Steps and matrices refer to fixtures and profiles: they go first.
    qDeleteAll(m_scenes);
    m_scenes.clear();
    qDeleteAll(m_programs);
    m_programs.clear();
    qDeleteAll(m_matrices);
    m_matrices.clear();
    // This list only borrows patched fixtures, so it is emptied without deleting, before its
    // pointers go stale.
    m_inversions.clear();
    qDeleteAll(m_patched);
    m_patched.clear();
    qDeleteAll(m_detached);
    m_detached.clear();
    qDeleteAll(m_patchCells);
    m_patchCells.clear();
    // The table points at the cells just deleted; its slots must be nulled or a later lookup would
    // find a dead cell.
    m_cellTable.fill(nullptr);
    // Holds profiles owned by m_profiles, so it is only cleared; deleting here as well would free
    // them twice.
    m_newProfiles.clear();
    qDeleteAll(m_profiles);
    m_profiles.clear();
    m_dmxConfig.clear();
    // Needs the active flags as they were for the old show, so this must run before ResetBanks
    // clears them.
    ClearActiveUniverses();
}

void CProjectDoc::Clear()
{
    ClearAll();
    ResetView(true);
    if (m_host)
        m_host->RefreshAll();
}

// Brings the derived state in line with the lists without deleting any record. The universe flags
// are rebuilt from nothing, after ResetBanks has cleared them; with empty lists, as after
// ClearAll, no universe ends up active.
void CProjectDoc::ResetView(bool sort)
{
    m_selectionGroups.fill(0);
    m_firstSelected = nullptr;
    m_firstSelectedProfile = nullptr;
    if (sort)
        SortPatchedFixtures();
    ResetBanks();
    // Detached fixtures and single cells count too: a universe that holds only one of these still
    // becomes active.
    for (const auto* list : { &m_patched, &m_detached, &m_patchCells }) {
        for (const CPatchFixture* fixture : *list) {
            if (CDmxBank::IsUniverse(fixture->Universe()))
                m_active[fixture->Universe()] = true;
        }
    }
}

// Orders by universe, then address: universe 0 address 100 comes before universe 1 address 5. The
// stable sort keeps fixtures at the same place in their existing order.
void CProjectDoc::SortPatchedFixtures()
{
    std::stable_sort(
        m_patched.begin(), m_patched.end(), [](const CPatchFixture* a, const CPatchFixture* b) {
            if (a->Universe() != b->Universe())
                return a->Universe() < b->Universe();
            return a->Address() < b->Address();
        });
}

CProjectProfile* CProjectDoc::AdoptProfile(std::unique_ptr<CProjectProfile> profile)
{
    BV_VERIFY(profile && !m_profiles.contains(profile.get()))
    {
        return nullptr;
    }
    // Appended before release, so the unique_ptr still owns the profile should the append throw.
    m_profiles.append(profile.get());
    return profile.release();
}

CProjectProfile* CProjectDoc::AdoptNewProfile(std::unique_ptr<CProjectProfile> profile)
{
    CProjectProfile* adopted = AdoptProfile(std::move(profile));
    if (adopted)
        m_newProfiles.append(adopted);
    return adopted;
}

// Keeps the caller's order, which matters because the first fixture kept supplies the first
// selected profile. Unlisted items and repeats are dropped: given A, B, A, the selection becomes
// A, B.
void CProjectDoc::SetSelection(
    const QList<CPatchFixture*>& fixtures, const QList<CMatrix*>& matrices)
{
    // Built aside: the arguments may be the selection itself.
    const QSet<const CPatchFixture*> patched(m_patched.cbegin(), m_patched.cend());
    QSet<const CPatchFixture*> taken;
    QList<CPatchFixture*> selectedFixtures;
    for (CPatchFixture* fixture : fixtures) {
        if (patched.contains(fixture) && !taken.contains(fixture)) {
            taken.insert(fixture);
            selectedFixtures.append(fixture);
        }
    }
    QList<CMatrix*> selectedMatrices;
    for (CMatrix* matrix : matrices) {
        if (m_matrices.contains(matrix) && !selectedMatrices.contains(matrix))
            selectedMatrices.append(matrix);
    }
    m_selectedFixtures = selectedFixtures;
    m_selectedMatrices = selectedMatrices;
    UpdateSelectionGroups();
}

bool CProjectDoc::SelectionIsMatrixOnly() const
{
    if (m_selectedMatrices.isEmpty())
        return false;
    // all_of is true for an empty list, so a selected matrix with no selected fixtures also
    // counts.
    return std::all_of(m_selectedFixtures.begin(), m_selectedFixtures.end(),
        [](const CPatchFixture* fixture) { return fixture->MatrixId() >= 0; });
}

bool CProjectDoc::AnySelected(const QList<bool>& flags)
{
    return flags.contains(true);
}

void CProjectDoc::UpdateSelectionGroups()
{
    m_selectionGroups.fill(0);
    m_firstSelected = m_selectedFixtures.isEmpty() ? nullptr : m_selectedFixtures.first();
    m_firstSelectedProfile = m_firstSelected ? m_firstSelected->Profile() : nullptr;
    // With nothing selected all groups stay 0 and the program group states keep their previous
    // values, but the host is still told.
    if (!m_firstSelected) {
        NotifySelectionChanged();
        return;
    }
    // A fixture without a profile makes this test fail for the whole selection, whereas the any
    // test below just passes over it.
    auto all = [this](auto test) {
        return std::all_of(m_selectedFixtures.begin(), m_selectedFixtures.end(),
            [&test](const CPatchFixture* f) { return f->Profile() && test(*f->Profile()); });
    };
    auto any = [this](auto test) {
        return std::any_of(m_selectedFixtures.begin(), m_selectedFixtures.end(),
            [&test](const CPatchFixture* f) { return f->Profile() && test(*f->Profile()); });
    };
    const CProjectProfile* first = m_firstSelectedProfile;
    m_selectionGroups[SelColor] = all([](const CProjectProfile& p) { return p.HasColorGroups(); });
    m_selectionGroups[SelPanTilt] = all([](const CProjectProfile& p) { return p.HasPanTilt(); });
    // Profiles match by path and mode, not only by pointer, so two loaded copies of one profile
    // still share their presets.
    m_selectionGroups[SelPresets] = first && first->HasPresetChannels()
        && all(
            [first](const CProjectProfile& p) { return &p == first || SameNameAndId(first, &p); });
    m_selectionGroups[SelCmy]
        = all([](const CProjectProfile& p) { return p.HasColorGroups() && p.ColorsAreCmy(); });
    m_selectionGroups[SelWhite] = m_selectionGroups[SelColor]
        && any([](const CProjectProfile& p) { return p.EveryGroupHasWhite(); });
    m_selectionGroups[Sel16Bit] = m_selectionGroups[SelPanTilt]
        && any([](const CProjectProfile& p) { return p.PanTilt16Bit(); });
    m_selectionGroups[SelMasterDimmer]
        = all([](const CProjectProfile& p) { return p.HasMasterDimmers(); });
    // With one common profile its own plain dimmers decide.
    m_selectionGroups[SelBeamDimmer] = m_selectionGroups[SelPresets]
        ? first->HasBeamDimmers()
        : all([](const CProjectProfile& p) { return p.HasBeamDimmers(); });
    // Must come after the groups are filled, since the program states are worked out from them.
    if (m_host && m_host->ProgramsTabCurrent())
        UpdateProgramGroupStates();
    NotifySelectionChanged();
}

void CProjectDoc::NotifySelectionChanged()
{
    if (!m_host)
        return;
    // The palettes show the new selection's levels while the document is busy, so that
    // nothing they set in answer is written back.
    CBusyScope scope(*this);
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
        return first(profile->FirstColors());
    case CProjectDoc::GroupGreen:
        return first(profile->SecondColors());
    case CProjectDoc::GroupBlue:
        return first(profile->ThirdColors());
    case CProjectDoc::GroupWhite:
        return first(profile->Whites());
    case CProjectDoc::GroupPan:
        return first(profile->Pans());
    case CProjectDoc::GroupTilt:
        return first(profile->Tilts());
    case CProjectDoc::GroupMasterDimmer:
        return first(profile->MasterDimmers());
    case CProjectDoc::GroupBeamDimmer:
        return first(profile->BeamDimmers());
    default:
        return nullptr;
    }
}

} // namespace

// Returns early without a current item or selection, leaving the earlier states in place.
// Otherwise each group starts inactive and is settled by comparing the selected fixtures one by
// one.
void CProjectDoc::UpdateProgramGroupStates()
{
    if (!m_currentItem || m_selectedFixtures.isEmpty())
        return;
    m_programGroupStates.fill(GroupInactive);
    // Indexed by ProgramGroup, so the entries must follow that enum's order; red, green and blue
    // all depend on SelColor.
    const int groupOf[ProgramGroupCount] = { SelColor, SelColor, SelColor, SelWhite, SelPanTilt,
        SelPanTilt, SelMasterDimmer, SelBeamDimmer };
    for (int group = 0; group < ProgramGroupCount; ++group) {
        if (!m_selectionGroups[groupOf[group]])
            continue;
        bool haveFirst = false;
        for (const CPatchFixture* fixture : m_selectedFixtures) {
            const CProfileChannel* channel = GroupChannel(fixture->Profile(), group);
            // Fixtures lacking the channel have no say. This happens with white, whose group needs
            // only some of the fixtures to have it.
            if (!channel)
                continue;
            // The channel index is an offset from the fixture's address: address 10 with index 3
            // looks up slot 13.
            const int state = m_currentItem->Activation().At(
                                  fixture->Universe(), fixture->Address() + channel->Index())
                ? GroupActive
                : GroupInactive;
            if (!haveFirst) {
                m_programGroupStates[group] = state;
                haveFirst = true;
            } else if (state != m_programGroupStates[group]) {
                // One differing fixture settles the group: active then inactive gives mixed, and
                // no later fixture can change that.
                m_programGroupStates[group] = GroupMixed;
                break;
            }
        }
    }
}

// Takes the lowest free number, so gaps are reused: with Untitled1.vxp and Untitled3.vxp present,
// the result is Untitled2.vxp.
QString CProjectDoc::NewProfileName() const
{
    for (int n = 1;; ++n) {
        const QString name = QStringLiteral("Untitled%1.vxp").arg(n);
        const bool used = std::any_of(m_profiles.begin(), m_profiles.end(),
            [&name](const CProjectProfile* p) { return p->Path() == name; });
        if (!used)
            return name;
    }
}

// Null on either side gives false, even when both are null.
bool CProjectDoc::SameNameAndId(const CProjectProfile* profile, const CProjectProfile* other)
{
    return profile && other && profile->Path() == other->Path()
        && profile->CurrentModeIndex() == other->CurrentModeIndex();
}

void CProjectDoc::StoreViewSettings()
{
    if (!m_host)
        return;
    m_host->ReadViewSettings(m_viewSettings);
    // Free fixtures and matrices hold the places the view gave them; a member is saved at its
    // cell.
    for (CPatchFixture* fixture : m_patched) {
        if (fixture->MatrixId() < 0)
            continue;
        // A fixture whose matrix id matches no matrix keeps the position it has.
        if (const CMatrix* matrix = FindMatrixById(fixture->MatrixId()))
            SetPosition(fixture, matrix->MemberCell(fixture));
    }
}

void CProjectDoc::SetChannelFilters(bool skipColor, bool skipDimmer, bool skipMovement)
{
    m_skipColor = skipColor;
    m_skipDimmer = skipDimmer;
    m_skipMovement = skipMovement;
}

// Does nothing when the mode is already on, so the host hears of each change once. Calls do not
// nest: a single LeaveEffectMode ends the mode however often it was entered.
void CProjectDoc::EnterEffectMode()
{
    if (m_effectMode)
        return;
    m_effectMode = true;
    if (m_host)
        m_host->SetViewEditing(false);
}

void CProjectDoc::LeaveEffectMode()
{
    if (!m_effectMode)
        return;
    m_effectMode = false;
    if (m_host)
        m_host->SetViewEditing(true);
}
