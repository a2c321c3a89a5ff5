#pragma once
// A panel of the live board for one live level from 0 to 100, 50 being normal: a title, a
// slider with its spin box, and a button back to 50. The live dimmer and the live speed are
// panels of this kind (CDimmerWnd, CSpeedWnd).

#include <QWidget>

class CSliderCtrl;
class CTitleWnd;
class QPushButton;

class CLiveLevelWnd : public QWidget
{
    Q_OBJECT

public:
    static constexpr int Normal = 50;
    static constexpr int Step = 10;
    // The slider keeps room to be dragged on a small windowed board.
    static constexpr int MinimumSliderHeight = 150;
    static constexpr int DefaultTipText = 734;

    CSliderCtrl* Control() const { return m_control; }
    QPushButton* DefaultButton() const { return m_default; }
    CTitleWnd* Title() const { return m_title; }
    void Retranslate();

    // The level moves by a step and stays within 0..100; the spin box follows.
    void StepUp();
    void StepDown();

public slots:
    void OnDefault();

protected:
    // The panel, titled with UI text titleText and explained by hintText, starts at the
    // document's present level.
    CLiveLevelWnd(int titleText, int hintText, int level, QWidget* parent);
    // Where the level is kept.
    virtual int Level() const = 0;
    virtual void StoreLevel(int level) = 0;

private:
    void Show(int level);

    int m_titleText;
    int m_hintText;
    CTitleWnd* m_title; // owned through the layout
    CSliderCtrl* m_control; // owned through the layout
    QPushButton* m_default; // owned through the layout
};
