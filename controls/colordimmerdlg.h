#pragma once
// The "Color Dimmer" dialog: the two colours of a colour-dimmer channel, as the ends of a
// gradient strip, edited with a colour picker. The caller runs it modally and, when accepted,
// reads the strip's end 0 into the channel's first colour and end 1 into its second.

#include <QDialog>

class CColorPicker;
class CGradientColorCtrl;
class CSettings;

class CColorDimmerDlg : public QDialog
{
    Q_OBJECT

public:
    // settings keeps the picker's saved colours (not owned; may be null).
    CColorDimmerDlg(
        const QColor& first, const QColor& second, CSettings* settings, QWidget* parent = nullptr);

    CColorPicker* Picker() const { return m_picker; }
    CGradientColorCtrl* Strip() const { return m_strip; }
    QColor FirstColor() const;
    QColor SecondColor() const;

public slots:
    void OnColorChanged(unsigned char r, unsigned char g, unsigned char b, unsigned char w);
    void OnSelChanged(const QColor& color);

private:
    CColorPicker* m_picker;
    CGradientColorCtrl* m_strip;
};
