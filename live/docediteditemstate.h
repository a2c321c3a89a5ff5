#pragma once
// The project document seen by the activation toggles and the colour picker: whether a press
// may switch a channel's part in the edited program. The main window installs one over its
// document.

#include "controls/editeditemstate.h"

class CProjectDoc;

class CDocEditedItemState : public CEditedItemState
{
public:
    // Installs itself; uninstalls itself when destroyed.
    explicit CDocEditedItemState(const CProjectDoc& doc);
    ~CDocEditedItemState() override;
    CDocEditedItemState(const CDocEditedItemState&) = delete;
    CDocEditedItemState& operator=(const CDocEditedItemState&) = delete;

    bool HasCurrentItem() const override;
    bool IsBusy() const override;
    bool CurrentIsProgram() const override;
    bool IsHeld() const override;
    int CurrentStepCount() const override;

private:
    const CProjectDoc& m_doc;
};
