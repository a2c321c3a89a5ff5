#pragma once
// The live board's tool bar: blackout, beam on, next scene and pause. Each button shows the
// state of the document's live control it sets; the board's keys, remote codes and leaving go
// through the same handlers, so the icons always follow the document.

#include <QWidget>

class CProjectDoc;
class QPushButton;

class CLiveToolBarWnd : public QWidget
{
    Q_OBJECT

public:
    explicit CLiveToolBarWnd(CProjectDoc& doc, QWidget* parent = nullptr);

    enum Button { BlackOut, BeamOn, Next, Pause, ButtonCount };
    static constexpr int FirstTipText = 728; // the tooltips, in the buttons' order
    QPushButton* ButtonAt(int button) const { return m_buttons[button]; }
    // The picture a button shows, e.g. "BlackOutSel".
    QString Picture(int button) const;
    // The buttons' tooltips in the current language.
    void Retranslate();

public slots:
    // Blackout and beam on exclude each other: setting one clears the other.
    void OnBlackOut();
    void OnBeamOn();
    // The next scene shown on the board after the main scene, when one plays.
    void OnNext();
    void OnPause();

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    void Show(int button, const QString& picture);

    CProjectDoc& m_doc;
    QPushButton* m_buttons[ButtonCount] = {}; // owned through the layout
};
