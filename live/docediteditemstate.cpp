/*
 * Answers the controls' questions about the edited item by asking the project document anew on
 * each call, so nothing here can go stale.
 */
#include "live/docediteditemstate.h"

#include "core/projectdoc.h"
#include "core/scene.h"

CDocEditedItemState::CDocEditedItemState(const CProjectDoc& doc)
    : m_doc(doc)
{
    SetEditedItemState(this);
}

CDocEditedItemState::~CDocEditedItemState()
{
    // Another instance may have been installed since; its registration must survive this one.
    if (EditedItemState() == this)
        SetEditedItemState(nullptr);
}

bool CDocEditedItemState::HasCurrentItem() const
{
    return m_doc.currentItem() != nullptr;
}

bool CDocEditedItemState::IsBusy() const
{
    return m_doc.busy();
}

bool CDocEditedItemState::CurrentIsProgram() const
{
    return m_doc.currentItem() && m_doc.currentItem()->IsProgram();
}

bool CDocEditedItemState::IsHeld() const
{
    return m_doc.hold();
}

int CDocEditedItemState::CurrentStepCount() const
{
    return m_doc.currentItem() ? int(m_doc.currentItem()->Steps().size()) : 0;
}
