#pragma once
// The live board's colour panel: a colour picker whose colour, once "Live color" is ticked,
// replaces the colours of every fixture the show plays.

#include <QWidget>

class CColorPicker;
class CProjectDoc;
class CSettings;
class CTitleWnd;
class QCheckBox;

class CColorWnd : public QWidget
{
    Q_OBJECT

public:
    // settings keeps the picker's automatic-white choice (not owned; may be null).
    CColorWnd(CProjectDoc& doc, CSettings* settings, QWidget* parent = nullptr);

    CColorPicker* Picker() const { return m_picker; }
    QCheckBox* CheckBox() const { return m_check; }
    CTitleWnd* Title() const { return m_title; }
    void Retranslate();

public slots:
    // Ticked: the override takes the picker's present colour.
    void OnCheckColor(int state);
    // While the board is up, a colour picked switches the override on and becomes its colour.
    void OnColorChanged(unsigned char r, unsigned char g, unsigned char b, unsigned char w);

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    CProjectDoc& m_doc;
    CTitleWnd* m_title; // owned through the layout
    QCheckBox* m_check; // owned through the layout
    CColorPicker* m_picker; // owned through the layout
};
