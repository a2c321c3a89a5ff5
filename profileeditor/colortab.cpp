/*
 * Joins one colour picker to three colour lists, of which one at a time is the target. A click in
 * a list goes through MakeCurrent, which records that list in the base class, clears the selection
 * in the other two and reports the change. A new colour from the picker then goes to the recorded
 * list. The target thus follows the last click, not the keyboard focus.
 */
#include "profileeditor/colortab.h"

#include "base/uitext.h"
#include "base/uitextnames.h"
#include "controls/colorpicker.h"
#include "controls/colorslist.h"
#include "controls/halfcolorautolist.h"
#include "controls/halfcolorctrl.h"
#include "controls/halfcolorlist.h"
#include "controls/titlewnd.h"

#include <QHBoxLayout>
#include <QVBoxLayout>

// The widgets get this tab as their parent, which deletes them. They are created before the body
// because the layouts and connections use them, including the lists inside the two half-colour
// controls.
CColorTab::CColorTab(CSettings* settings, QWidget* parent)
    : CPresetTab(parent)
    , m_picker(new CColorPicker(true, false, false, settings, this))
    , m_colorList(new CColorsList(24, true, this))
    , m_halfColorCtrl(new CHalfColorCtrl(this))
    , m_halfColorAutoCtrl(new CHalfColorAutoCtrl(this))
{
    m_picker->setFixedSize(386, 238);

    auto* left = new QVBoxLayout;
    left->setSpacing(0);
    left->addWidget(new CTitleWnd(UiText(Txt::Color), this));
    left->addWidget(m_colorList);
    auto* right = new QVBoxLayout;
    right->setSpacing(0);
    right->addWidget(new CTitleWnd(UiText(Txt::HalfColor), this));
    right->addWidget(m_halfColorCtrl);
    right->addSpacing(6);
    right->addWidget(new CTitleWnd(UiText(Txt::HalfColorAuto), this));
    right->addWidget(m_halfColorAutoCtrl);
    auto* lists = new QHBoxLayout;
    lists->setSpacing(6);
    lists->addLayout(left);
    lists->addLayout(right);
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(4, 4, 4, 4);
    column->addWidget(m_picker);
    column->addLayout(lists);

    // itemClicked comes from mouse clicks, not from selection changes made in code, so clearing
    // the other lists in MakeCurrent doesn't call these slots again.
    connect(m_colorList, &QListWidget::itemClicked, this, &CColorTab::OnColorSelChanged);
    connect(m_halfColorCtrl->List(), &QListWidget::itemClicked, this,
        &CColorTab::OnHalfColorSelChanged);
    connect(m_halfColorAutoCtrl->List(), &QListWidget::itemClicked, this,
        &CColorTab::OnHalfColorAutoSelChanged);
    connect(m_picker, &CColorPicker::colorChanged, this, &CColorTab::OnColorChanged);
}

void CColorTab::MakeCurrent(CColorsList* list, QListWidgetItem* item)
{
    // Set before the signal is emitted, so that a receiver asking for the current list already
    // gets the new one.
    SetCurrentList(list);
    // A braced list needs one element type, hence the casts of both half-colour lists to
    // CColorsList.
    for (CColorsList* other : { m_colorList, static_cast<CColorsList*>(m_halfColorCtrl->List()),
             static_cast<CColorsList*>(m_halfColorAutoCtrl->List()) }) {
        // The clicked list is skipped, or the click would lose its own selection.
        if (other != list)
            other->clearSelection();
    }
    emit selChanged(item != nullptr);
}

void CColorTab::OnColorSelChanged(QListWidgetItem* item)
{
    MakeCurrent(m_colorList, item);
}

void CColorTab::OnHalfColorSelChanged(QListWidgetItem* item)
{
    MakeCurrent(m_halfColorCtrl->List(), item);
}

void CColorTab::OnHalfColorAutoSelChanged(QListWidgetItem* item)
{
    MakeCurrent(m_halfColorAutoCtrl->List(), item);
}

void CColorTab::OnColorChanged(
    unsigned char red, unsigned char green, unsigned char blue, unsigned char)
{
    // The cast gives null when there is no current list or it is not a colour list, and the colour
    // is then dropped. The fourth value of the signal is ignored, so the colour passed on is
    // opaque.
    if (auto* list = qobject_cast<CColorsList*>(CurrentList()))
        list->SetCurrentColor(QColor(red, green, blue));
}
