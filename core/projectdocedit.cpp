// Edits of the edit bank by the palettes, faders and steps table, recorded into the steps
// being edited.

#include "core/projectdoc.h"

#include "core/scene.h"
#include "core/step.h"
#include "core/stepfixture.h"
#include "profiles/patchfixture.h"
#include "profiles/projectprofile.h"

bool CProjectDoc::CanEdit() const
{
    return currentItem && !hold;
}

void CProjectDoc::ShowCurrentStep(bool render)
{
    if (busy)
        return;
    busy = true;
    if (render && !hold) {
        ClearActiveUniverses();
        if (currentItem && currentItem->currentStep)
            currentItem->currentStep->Render(edit);
    }
    if (m_host) {
        m_host->RefreshView();
        m_host->RefreshPresetsOrChannels();
    }
    busy = false;
}

void CProjectDoc::SetChannel(CPatchFixture* fixture, int channel, quint8 value)
{
    if (busy || !fixture || channel < 0 || channel >= FixtureChannelCount(fixture))
        return;
    if (const CProfileChannel* type = FixtureChannel(fixture, channel)) {
        if ((skipColor && type->IsColor()) || (skipDimmer && type->type == ChannelDimmer)
            || (skipMovement && type->IsMovement()))
            return;
    }
    busy = true;
    edit.Set(fixture->universe, fixture->address + channel, value);
    if (CanEdit() && !currentItem->editedSteps.isEmpty()) {
        for (CStep* step : currentItem->editedSteps)
            step->RecordFixture(currentItem, fixture, edit);
        if (m_host)
            m_host->SetModified();
    }
    if (m_host)
        m_host->RefreshView();
    busy = false;
}

void CProjectDoc::SetDmx(int universe, int address, quint8 value)
{
    if (busy || !CDmxBank::IsPlace(universe, address))
        return;
    edit.Set(universe, address, value);
    active[universe] = true;
    if (!CanEdit() || currentItem->editedSteps.isEmpty())
        return;
    CPatchFixture* cell = PatchCell(address, universe);
    for (CStep* step : currentItem->editedSteps)
        step->RecordFixture(currentItem, cell, edit);
    if (m_host)
        m_host->SetModified();
}

void CProjectDoc::ClearDmxChannel(int universe, int address)
{
    if (!CanEdit())
        return;
    currentItem->activation.Set(universe, address, 0);
    edit.Set(universe, address, 0);
}

void CProjectDoc::ReleaseChannel(CPatchFixture* fixture, int channel)
{
    if (!CanEdit() || !fixture)
        return;
    ClearDmxChannel(fixture->universe, fixture->address + channel);
    const CProfileChannel* type = FixtureChannel(fixture, channel);
    if (type && type->coarse && type->partner)
        ClearDmxChannel(fixture->universe, fixture->address + type->partner->index);
}
