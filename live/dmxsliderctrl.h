#pragma once
// One cell of the channel map: a narrow fader that shows and sets one DMX channel of the shown
// universe. A cell bound to a patched fixture's channel writes through the fixture (so that the
// channel filters and step recording apply) and names the channel; a free cell writes the
// channel directly. In program editing its toggle shows and sets the channel's part in the
// program.

#include <QColor>
#include <QList>
#include <QWidget>
#include <array>

class CBVSlider;
class CDmxPresetCtrl;
class CPatchFixture;
class CProfileChannel;
class CProjectDoc;
class CProjectProfile;
class CSliderModeCtrl;
class QLabel;
class QSpinBox;

class CDmxSliderCtrl : public QWidget
{
    Q_OBJECT

public:
    static constexpr int Width = 44;
    static const QColor FreeLight;
    static const QColor FreeDark;

    CDmxSliderCtrl(CProjectDoc& doc, int universe, int address, QWidget* parent = nullptr);

    void Bind(CPatchFixture* fixture, const CProfileChannel* channel,
        const CProjectProfile* profile, const QColor& light, const QColor& dark);
    // Back to a free cell at level 0; the document is not written.
    void ResetCell();
    void SetUniverse(int universe);
    // Shows a level without passing it to the document.
    void ShowLevel(int level);

    int Address() const { return m_address; }
    int Universe() const { return m_universe; }
    int Value() const;
    CPatchFixture* Fixture() const { return m_fixture; }
    const CProfileChannel* Channel() const { return m_channel; }
    QColor LightColor() const { return m_light; }
    QSpinBox* SpinBox() const { return m_spinBox; }
    CBVSlider* Slider() const { return m_slider; }
    CSliderModeCtrl* Toggle() const { return m_toggle; }
    CDmxPresetCtrl* PresetSquare() const { return m_preset; }
    QLabel* NameLabel() const { return m_name; }

    // Set by the channel map while it binds. Makes this cell and other the two halves of a
    // 16-bit pair.
    void PairWith(CDmxSliderCtrl* other);
    // Links the cells of one colour group (at most four, this one among them); a linked cell
    // is no half of a pair.
    void LinkGroup(const QList<CDmxSliderCtrl*>& group);

public slots:
    void OnSpinBoxValueChanged(int value);
    void OnSliderValueChanged(int value);
    void OnPresetValueChanged(int value);
    void OnActivModeChanged(bool on);
    // The common write path of every value change.
    void ApplyValue(int value);

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    void SetColors(const QColor& light, const QColor& dark);
    void MarkActive();
    static void SwitchToggle(CDmxSliderCtrl* cell, bool on);

    CProjectDoc& m_doc;
    int m_address;
    int m_universe;
    bool m_quiet = false;
    QColor m_dark = FreeDark;
    QColor m_light = FreeLight;
    QSpinBox* m_spinBox;
    CBVSlider* m_slider;
    CSliderModeCtrl* m_toggle;
    QLabel* m_name;
    QLabel* m_number;
    CPatchFixture* m_fixture = nullptr; // not owned: the document's
    const CProfileChannel* m_channel = nullptr; // not owned: a channel of the fixture's profile
    CDmxPresetCtrl* m_preset;
    CDmxSliderCtrl* m_partner = nullptr; // the other half of a 16-bit pair
    std::array<CDmxSliderCtrl*, 3> m_linked {}; // the other channels of a colour group
};
