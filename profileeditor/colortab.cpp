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

CColorTab::CColorTab(QWidget* parent)
    : CPresetTab(parent)
    , picker(new CColorPicker(true, false, false, this))
    , colorList(new CColorsList(24, true, this))
    , halfColorCtrl(new CHalfColorCtrl(this))
    , halfColorAutoCtrl(new CHalfColorAutoCtrl(this))
{
    picker->setFixedSize(386, 238);

    auto* left = new QVBoxLayout;
    left->setSpacing(0);
    left->addWidget(new CTitleWnd(UiText(Txt::Color), this));
    left->addWidget(colorList);
    auto* right = new QVBoxLayout;
    right->setSpacing(0);
    right->addWidget(new CTitleWnd(UiText(Txt::HalfColor), this));
    right->addWidget(halfColorCtrl);
    right->addSpacing(6);
    right->addWidget(new CTitleWnd(UiText(Txt::HalfColorAuto), this));
    right->addWidget(halfColorAutoCtrl);
    auto* lists = new QHBoxLayout;
    lists->setSpacing(6);
    lists->addLayout(left);
    lists->addLayout(right);
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(4, 4, 4, 4);
    column->addWidget(picker);
    column->addLayout(lists);

    connect(colorList, &QListWidget::itemClicked, this, &CColorTab::OnColorSelChanged);
    connect(
        halfColorCtrl->list, &QListWidget::itemClicked, this, &CColorTab::OnHalfColorSelChanged);
    connect(halfColorAutoCtrl->list, &QListWidget::itemClicked, this,
        &CColorTab::OnHalfColorAutoSelChanged);
    connect(picker, &CColorPicker::colorChanged, this, &CColorTab::OnColorChanged);
}

void CColorTab::MakeCurrent(CColorsList* list, QListWidgetItem* item)
{
    currentList = list;
    for (CColorsList* other : { colorList, static_cast<CColorsList*>(halfColorCtrl->list),
             static_cast<CColorsList*>(halfColorAutoCtrl->list) }) {
        if (other != list)
            other->clearSelection();
    }
    emit selChanged(item != nullptr);
}

void CColorTab::OnColorSelChanged(QListWidgetItem* item)
{
    MakeCurrent(colorList, item);
}

void CColorTab::OnHalfColorSelChanged(QListWidgetItem* item)
{
    MakeCurrent(halfColorCtrl->list, item);
}

void CColorTab::OnHalfColorAutoSelChanged(QListWidgetItem* item)
{
    MakeCurrent(halfColorAutoCtrl->list, item);
}

void CColorTab::OnColorChanged(
    unsigned char red, unsigned char green, unsigned char blue, unsigned char)
{
    if (auto* list = qobject_cast<CColorsList*>(currentList))
        list->SetCurrentColor(QColor(red, green, blue));
}
