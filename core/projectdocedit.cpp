// Edits of the edit bank by the palettes, faders and steps table, recorded into the steps
// being edited.

#include "core/projectdoc.h"

#include "core/scene.h"
#include "core/step.h"
#include "core/stepfixture.h"
#include "profiles/patchfixture.h"
#include "profiles/projectprofile.h"

// Edits of the current item are refused while an effect editor holds the document and while a
// scene plays.
bool CProjectDoc::CanEdit() const
{
    // A true result also promises that m_currentItem is not null; the callers below dereference it
    // on the strength of this test alone.
    return m_currentItem && !m_hold && !m_player.playing();
}

void CProjectDoc::ShowCurrentStep(bool render)
{
    if (busy())
        return;
    m_busy = true;
    // While an editor holds the document the edit bank is left as it is, and only the host's views
    // are refreshed.
    if (render && !m_hold) {
        ClearActiveUniverses();
        if (m_currentItem && m_currentItem->CurrentStep())
            m_currentItem->CurrentStep()->Render(m_edit);
    }
    if (m_host) {
        m_host->RefreshView();
        m_host->RefreshPresetsOrChannels();
    }
    m_busy = false;
}

void CProjectDoc::SetChannel(CPatchFixture* fixture, int channel, quint8 value)
{
    if (busy() || !fixture || channel < 0 || channel >= FixtureChannelCount(fixture))
        return;
    // A channel whose profile gives no type passes the skip filters, since there is nothing to
    // judge it by.
    if (const CProfileChannel* type = FixtureChannel(fixture, channel)) {
        if ((m_skipColor && type->IsColor()) || (m_skipDimmer && type->Type() == ChannelDimmer)
            || (m_skipMovement && type->IsMovement()))
            return;
    }
    m_busy = true;
    // The bank takes the level before the recording, because RecordFixture is handed the whole
    // bank. When editing is refused the level still stands in the bank but reaches no step.
    m_edit.Set(fixture->Universe(), fixture->Address() + channel, value);
    if (CanEdit() && !m_currentItem->EditedSteps().isEmpty()) {
        for (CStep* step : m_currentItem->EditedSteps())
            step->RecordFixture(m_currentItem, fixture, m_edit);
        if (m_host)
            m_host->SetModified();
    }
    if (m_host)
        m_host->RefreshView();
    m_busy = false;
}

void CProjectDoc::SetDmx(int universe, int address, quint8 value)
{
    if (busy() || !CDmxBank::IsPlace(universe, address))
        return;
    m_edit.Set(universe, address, value);
    // WriteScenes also consults this mark when it picks the universes to write for a program.
    m_active[universe] = true;
    if (!CanEdit() || m_currentItem->EditedSteps().isEmpty())
        return;
    CPatchFixture* cell = PatchCell(address, universe);
    for (CStep* step : m_currentItem->EditedSteps())
        step->RecordFixture(m_currentItem, cell, m_edit);
    if (m_host)
        m_host->SetModified();
}

void CProjectDoc::ClearDmxChannel(int universe, int address)
{
    if (!CanEdit())
        return;
    m_currentItem->SetDriven(universe, address, false);
    m_edit.Set(universe, address, 0);
}

void CProjectDoc::ReleaseChannel(CPatchFixture* fixture, int channel)
{
    if (!CanEdit() || !fixture)
        return;
    ClearDmxChannel(fixture->Universe(), fixture->Address() + channel);
    // Releasing a coarse channel takes its partner along: with the fixture at address 10, a coarse
    // channel 2 and a partner of index 3, places 12 and 13 are cleared. Releasing the partner
    // itself clears just that one.
    const CProfileChannel* type = FixtureChannel(fixture, channel);
    if (type && type->Coarse() && type->Partner())
        ClearDmxChannel(fixture->Universe(), fixture->Address() + type->Partner()->Index());
}
