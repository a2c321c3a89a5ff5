#pragma once
// The colour tab: a colour picker over the standard colours, the half colour and the automatic
// half colour. The picker recolours the chosen item of the list last clicked.

#include "profileeditor/presettab.h"

class CColorPicker;
class CColorsList;
class CHalfColorAutoCtrl;
class CHalfColorCtrl;
class CSettings;

class CColorTab : public CPresetTab
{
    Q_OBJECT
public:
    // settings keeps the picker's saved colours (not owned; may be null).
    explicit CColorTab(CSettings* settings, QWidget* parent = nullptr);

    CColorPicker* Picker() const { return m_picker; }
    CColorsList* ColorList() const { return m_colorList; }
    CHalfColorCtrl* HalfColorCtrl() const { return m_halfColorCtrl; }
    CHalfColorAutoCtrl* HalfColorAutoCtrl() const { return m_halfColorAutoCtrl; }

public slots:
    void OnColorSelChanged(QListWidgetItem* item);
    void OnHalfColorSelChanged(QListWidgetItem* item);
    void OnHalfColorAutoSelChanged(QListWidgetItem* item);
    void OnColorChanged(
        unsigned char red, unsigned char green, unsigned char blue, unsigned char white);

private:
    void MakeCurrent(CColorsList* list, QListWidgetItem* item);

    CColorPicker* m_picker; // child widget
    CColorsList* m_colorList; // child widget
    CHalfColorCtrl* m_halfColorCtrl; // child widget
    CHalfColorAutoCtrl* m_halfColorAutoCtrl; // child widget
};
