// The patch: patched fixtures, the fixtures that scenes still use after they left the patch
// (detached, identifiers -2, -3, ...), the single-channel patch cells and the LED matrices.

#include "core/projectdoc.h"

#include "core/matrix.h"
#include "core/scene.h"
#include "core/step.h"
#include "core/stepfixture.h"
#include "profiles/patchfixture.h"
#include "profiles/projectprofile.h"

#include <algorithm>

// Keeps the patched fixtures, the single-channel cells and the matrices that the document owns. A
// fixture leaving the patch is either deleted or, while a scene, a program or a clipboard still
// records it, moved to m_detached under a fresh negative identifier; lookups by id use the sign to
// pick the list. m_inversions holds plain pointers to fixtures that invert pan or tilt, so an
// entry has to go before its fixture is deleted. Cells are created on demand and stand both in
// m_patchCells and in a slot table, which must change together.
CPatchFixture* CProjectDoc::AddPatchFixture(int address, int universe, int identifier, int matrixId,
    const QString& name, CProjectProfile* profile, bool invertPan, bool invertTilt)
{
    auto* fixture = new CPatchFixture(
        address, universe, identifier, matrixId, name, profile, invertPan, invertTilt);
    m_patched.append(fixture);
    if (invertPan || invertTilt)
        m_inversions.append(fixture);
    return fixture;
}

void CProjectDoc::SetInversion(CPatchFixture* fixture, bool invertPan, bool invertTilt)
{
    // Only patched fixtures can change here; a detached one keeps its flags and its entry in
    // m_inversions.
    if (!m_patched.contains(fixture))
        return;
    fixture->SetInvertPan(invertPan);
    fixture->SetInvertTilt(invertTilt);
    const bool inverts = invertPan || invertTilt;
    // The test keeps a fixture from being listed twice when one axis is already inverted and the
    // other is switched on. It leaves the list only when both axes are off.
    if (inverts && !m_inversions.contains(fixture))
        m_inversions.append(fixture);
    else if (!inverts)
        DropInversion(fixture);
}

void CProjectDoc::DropInversion(const CPatchFixture* fixture)
{
    m_inversions.removeIf([fixture](const CPatchFixture* f) { return f == fixture; });
}

// Searches scenes, programs, the scene clipboard and the step clipboard for a record of the
// fixture. The scene passed as except is skipped by pointer, so a caller can ask whether anything
// else still needs the fixture.
bool CProjectDoc::IsFixtureHeld(const CPatchFixture* fixture, const CScene* except) const
{
    for (const auto* list : { &m_scenes, &m_programs }) {
        for (const CScene* scene : *list) {
            if (scene != except && scene->UsesFixture(fixture))
                return true;
        }
    }
    // A clipboard can be pasted again later: what it holds must stay alive.
    if (m_sceneClipboard && m_sceneClipboard.get() != except
        && m_sceneClipboard->UsesFixture(fixture))
        return true;
    return std::any_of(m_stepClipboard.begin(), m_stepClipboard.end(),
        [fixture](const CStep* step) { return step->FindRecord(fixture); });
}

void CProjectDoc::RemovePatchFixture(CPatchFixture* fixture, bool withMatrix)
{
    if (!m_patched.contains(fixture))
        return;
    // A fixture that leaves the patch can no longer be a member of a matrix; only with
    // withMatrix does the document also drop a matrix left empty.
    for (int i = m_matrices.size() - 1; i >= 0; --i) {
        CMatrix* matrix = m_matrices[i];
        if (!matrix->RemoveMember(fixture))
            continue;
        // Reads the fixture's matrix id, so this has to run before the id is reset to -1 further
        // down. Another matrix that loses its last member here stays, even with withMatrix.
        if (withMatrix && matrix->Identifier() == fixture->MatrixId()
            && matrix->Members().isEmpty()) {
            m_matrices.removeAt(i);
            m_selectedMatrices.removeAll(matrix);
            delete matrix;
        }
    }
    // The patch and the selection let go of the fixture on both paths: a detached fixture stays
    // alive but is no longer selected.
    m_patched.removeOne(fixture);
    m_selectedFixtures.removeAll(fixture);
    if (m_firstSelected == fixture) {
        m_firstSelected = nullptr;
        m_firstSelectedProfile = nullptr;
    }
    // Decides ownership: with no record left the fixture is freed here, otherwise m_detached takes
    // it over and its inversion entry remains valid.
    if (!IsFixtureHeld(fixture)) {
        DropInversion(fixture);
        delete fixture;
        return;
    }
    // The new identifier is chosen before the fixture joins m_detached, so the search compares it
    // only with the others.
    fixture->SetIdentifier(NextDetachedId());
    fixture->SetMatrixId(-1);
    m_detached.append(fixture);
}

// Returns the first gap counting down from -2: with -2 and -4 in use it gives -3. It never hands
// out -1.
int CProjectDoc::NextDetachedId() const
{
    for (int id = -2;; --id) {
        const bool used = std::any_of(m_detached.begin(), m_detached.end(),
            [id](const CPatchFixture* f) { return f->Identifier() == id; });
        if (!used)
            return id;
    }
}

CPatchFixture* CProjectDoc::FindFixtureById(int id) const
{
    const QList<CPatchFixture*>& list = id < 0 ? m_detached : m_patched;
    for (CPatchFixture* fixture : list) {
        if (fixture->Identifier() == id)
            return fixture;
    }
    return nullptr;
}

QHash<int, CPatchFixture*> CProjectDoc::FixturesById() const
{
    // As FindFixtureById looks: a negative id among the detached fixtures, any other among the
    // patched ones, the first of a list that holds it twice.
    QHash<int, CPatchFixture*> byId;
    byId.reserve(m_patched.size() + m_detached.size());
    for (const QList<CPatchFixture*>* list : { &m_patched, &m_detached }) {
        const bool detached = list == &m_detached;
        for (CPatchFixture* fixture : *list) {
            const int id = fixture->Identifier();
            // The sign must match the list, so a patched fixture with a negative id is left out.
            // The contains test keeps the first of two equal ids, where a plain insert would keep
            // the last.
            if ((id < 0) == detached && !byId.contains(id))
                byId.insert(id, fixture);
        }
    }
    return byId;
}

// Flattens a place into an index of m_cellTable: universe 2, address 5 becomes 2 * ChannelCount +
// 5. Callers must test for -1 before they index the table.
int CProjectDoc::CellSlot(int universe, int address) const
{
    return CDmxBank::IsPlace(universe, address) ? universe * CDmxBank::ChannelCount + address : -1;
}

// Returns the cell already at this place or creates it, so repeated calls give the same pointer.
// The document keeps ownership, and a place outside the bank gives null.
CPatchFixture* CProjectDoc::PatchCell(int address, int universe)
{
    const int slot = CellSlot(universe, address);
    if (slot < 0)
        return nullptr;
    if (!m_cellTable[slot]) {
        auto* cell = new CPatchFixture(address, universe);
        m_patchCells.append(cell);
        m_cellTable[slot] = cell;
        m_active[universe] = true;
    }
    return m_cellTable[slot];
}

// Covers the same four places that IsFixtureHeld searches, so the fixture can be deleted
// afterwards without a record there pointing to it.
void CProjectDoc::RemoveRecordsEverywhere(const CPatchFixture* fixture)
{
    for (const auto* list : { &m_scenes, &m_programs }) {
        for (CScene* scene : *list)
            scene->RemoveFixture(fixture);
    }
    if (m_sceneClipboard)
        m_sceneClipboard->RemoveFixture(fixture);
    for (CStep* step : m_stepClipboard)
        step->RemoveFixture(fixture);
}

void CProjectDoc::RemovePatchCell(int index)
{
    if (index < 0 || index >= m_patchCells.size())
        return;
    CPatchFixture* cell = m_patchCells.takeAt(index);
    // The records have to go while the cell still exists; the delete comes last.
    RemoveRecordsEverywhere(cell);
    const int slot = CellSlot(cell->Universe(), cell->Address());
    // Clears the slot only if it holds this very cell. A stale pointer left there would be
    // returned by the next PatchCell call.
    if (slot >= 0 && m_cellTable[slot] == cell)
        m_cellTable[slot] = nullptr;
    delete cell;
}

void CProjectDoc::RemapPatch(const QList<int>& oldUniverses, const QList<int>& oldAddresses,
    const QList<int>& newUniverses, const QList<int>& newAddresses, const QList<int>& counts)
{
    if (oldUniverses.isEmpty())
        return;
    // Only programs are remapped, not scenes. The five lists are handed on together as one
    // description of the moves.
    for (CScene* program : m_programs)
        program->RemapActivation(oldUniverses, oldAddresses, newUniverses, newAddresses, counts);
    for (int i = m_patchCells.size() - 1; i >= 0; --i) {
        const CPatchFixture* cell = m_patchCells[i];
        // A cell is covered when its address lies in the half-open range of a fixture in the same
        // universe: a fixture at 10 with 4 channels covers 10 to 13, not 14. Such a cell goes
        // together with its records.
        const bool covered
            = std::any_of(m_patched.begin(), m_patched.end(), [cell](const CPatchFixture* f) {
                  return f->Universe() == cell->Universe() && f->Address() <= cell->Address()
                      && cell->Address() < f->Address() + FixtureChannelCount(f);
              });
        if (covered)
            RemovePatchCell(i);
    }
}

// Only patched fixtures occupy an address; detached fixtures and patch cells do not count.
bool CProjectDoc::AddressIsFree(int address, int universe) const
{
    return std::none_of(m_patched.begin(), m_patched.end(), [=](const CPatchFixture* f) {
        return f->Universe() == universe && f->Address() <= address
            && address < f->Address() + FixtureChannelCount(f);
    });
}

// Gives the address just past the last used channel: a fixture at 10 with 4 channels gives 14, an
// unused universe 0. Detached fixtures count here, unlike in AddressIsFree.
int CProjectDoc::UniverseEnd(int universe) const
{
    int end = 0;
    for (const auto* list : { &m_patched, &m_detached }) {
        for (const CPatchFixture* fixture : *list) {
            if (fixture->Universe() == universe)
                end = std::max(end, fixture->Address() + FixtureChannelCount(fixture));
        }
    }
    return end;
}

CMatrix* CProjectDoc::AddMatrix(CProjectProfile* profile, int identifier, int columns, int rows)
{
    auto* matrix = new CMatrix(profile, identifier, columns, rows);
    m_matrices.append(matrix);
    return matrix;
}

void CProjectDoc::RemoveMatrix(CMatrix* matrix)
{
    // Doubles as the ownership test: a matrix that is not in the list is neither touched nor
    // deleted.
    if (!m_matrices.removeOne(matrix))
        return;
    m_selectedMatrices.removeAll(matrix);
    delete matrix;
}

CMatrix* CProjectDoc::FindMatrixById(int id) const
{
    for (CMatrix* matrix : m_matrices) {
        if (matrix->Identifier() == id)
            return matrix;
    }
    return nullptr;
}

void CProjectDoc::SetPosition(CPatchFixture* fixture, const QPoint& topLeft)
{
    if (!fixture)
        return;
    fixture->SetPosition(topLeft);
}

void CProjectDoc::SetPosition(CMatrix* matrix, const QPoint& topLeft)
{
    if (!matrix)
        return;
    matrix->SetPosition(topLeft);
}

bool CProjectDoc::AnyFixtureWithWhite() const
{
    return std::any_of(m_patched.begin(), m_patched.end(),
        [](const CPatchFixture* f) { return f->Profile() && f->Profile()->EveryGroupHasWhite(); });
}

void CProjectDoc::DropUnusedNewProfiles()
{
    // Detached fixtures count as users too, since they still point to their profile after leaving
    // the patch.
    auto used = [this](const CProjectProfile* profile) {
        for (const auto* list : { &m_patched, &m_detached }) {
            for (const CPatchFixture* fixture : *list) {
                if (fixture->Profile() == profile)
                    return true;
            }
        }
        return std::any_of(m_matrices.begin(), m_matrices.end(),
            [profile](const CMatrix* matrix) { return matrix->Profile() == profile; });
    };
    // The list is emptied up front, so a profile is judged once: one in use now stays in
    // m_profiles and is no longer regarded as new.
    const QList<CProjectProfile*> added = m_newProfiles;
    m_newProfiles.clear();
    for (CProjectProfile* profile : added) {
        // Both tests only compare pointers, so an entry that has already left m_profiles is
        // skipped without being dereferenced.
        if (used(profile) || !m_profiles.contains(profile))
            continue;
        m_profiles.removeOne(profile);
        if (m_firstSelectedProfile == profile)
            m_firstSelectedProfile = nullptr;
        delete profile;
    }
}
