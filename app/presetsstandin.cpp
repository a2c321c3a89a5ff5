#include "app/presetsstandin.h"

#include "controls/colorpicker.h"
#include "core/projectdoc.h"

#include <QHBoxLayout>

CPresetsStandIn::CPresetsStandIn(QWidget* parent)
    : CPlaceholderWnd("PresetsWnd", false, parent)
    , m_picker(new CColorPicker(true, false, true, this))
{
    auto* layout = new QHBoxLayout(this);
    // Below the placeholder's title bar.
    layout->setContentsMargins(8, 30, 8, 6);
    layout->addWidget(m_picker, 0, Qt::AlignTop | Qt::AlignLeft);
    layout->addStretch();
    m_picker->hide();
}

void CPresetsStandIn::SyncTouched(const CProjectDoc& document)
{
    if (document.selectionGroups()[CProjectDoc::SelColor])
        ShowColorPanel();
    else
        HideColorPanel();
}

CColorPicker* CPresetsStandIn::ColorPanel() const
{
    return m_picker->isHidden() ? nullptr : m_picker;
}

void CPresetsStandIn::ShowColorPanel()
{
    if (!m_picker->isHidden())
        return;
    m_picker->LoadPresets();
    m_picker->show();
}

void CPresetsStandIn::HideColorPanel()
{
    m_picker->hide();
}
