#pragma once
// The colour tab: a colour picker over the standard colours, the half colour and the automatic
// half colour. The picker recolours the chosen item of the list last clicked.

#include "profileeditor/presettab.h"

class CColorPicker;
class CColorsList;
class CHalfColorAutoCtrl;
class CHalfColorCtrl;

class CColorTab : public CPresetTab
{
    Q_OBJECT
public:
    explicit CColorTab(QWidget* parent = nullptr);

    CColorPicker* picker; // child widget
    CColorsList* colorList; // child widget
    CHalfColorCtrl* halfColorCtrl; // child widget
    CHalfColorAutoCtrl* halfColorAutoCtrl; // child widget

public slots:
    void OnColorSelChanged(QListWidgetItem* item);
    void OnHalfColorSelChanged(QListWidgetItem* item);
    void OnHalfColorAutoSelChanged(QListWidgetItem* item);
    void OnColorChanged(
        unsigned char red, unsigned char green, unsigned char blue, unsigned char white);

private:
    void MakeCurrent(CColorsList* list, QListWidgetItem* item);
};
