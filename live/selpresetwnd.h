#pragma once
// The pickers of the selection palette. A picker shows one profile channel's presets as an
// icon list beside a value control (MSB and LSB controls for a 16-bit channel) with an
// activation toggle under them; every change is written through the document to all selected
// fixtures. A dimmer picker drives a whole dimmer group, scaling its 0..255 value into each
// dimmer's "Dimmer" preset range.

#include <QListWidget>
#include <QWidget>

class CPatchFixture;
class CPresetModeCtrl;
class CProfileChannel;
class CProfilePreset;
class CProjectDoc;
class CProjectProfile;
class CSliderCtrl;
class QLabel;

class CSelPresetsList : public QListWidget
{
    Q_OBJECT

public:
    explicit CSelPresetsList(QWidget* parent = nullptr);
};

class CSelPresetWnd : public QWidget
{
    Q_OBJECT

public:
    // `profile` may be null; it only gives the preset pictures.
    CSelPresetWnd(CProjectDoc& doc, const CProfileChannel* channel, const CProjectProfile* profile,
        QWidget* parent = nullptr);

    const CProfileChannel* Channel() const { return m_channel; }
    CSelPresetsList* List() const { return m_list; }
    CSliderCtrl* ValueCtrl() const { return m_value; }
    CSliderCtrl* FineCtrl() const { return m_fine; }
    CPresetModeCtrl* Toggle() const { return m_toggle; }
    QListWidgetItem* CurrentItem() const { return m_current; }
    // The preset of a list row (the list shows the presets last first), -1 for none.
    int PresetOfRow(int row) const;
    void SetTitle(const QString& title);
    // Sets the toggle's state, repainting only a change.
    void SetToggleState(int state);
    // Tighter margins, where the presets window is short of room.
    void SetCompact(bool compact);

public slots:
    virtual void OnPresetChanged(QListWidgetItem* item);
    virtual void OnPresetValueChanged(int value);
    virtual void OnPresetMValueChanged(int value);
    virtual void OnActivModeChanged(bool on);

public:
    // Shows the fixture's level of the channel, without writing anything.
    virtual void UpdateFromFixture(const CPatchFixture* fixture);

protected:
    void paintEvent(QPaintEvent* event) override;
    // The value just set in an edited program makes the channel part of it again.
    void MarkActive();
    void ClearChoice();
    int LevelOf(const CPatchFixture* fixture, const CProfileChannel* channel) const;

    CProjectDoc& m_doc;
    CSelPresetsList* m_list = nullptr; // a child; null when the channel has no presets
    CSliderCtrl* m_value = nullptr;
    CSliderCtrl* m_fine = nullptr; // only for the coarse half of a 16-bit pair
    CPresetModeCtrl* m_toggle = nullptr;
    QLabel* m_title = nullptr;
    QListWidgetItem* m_current = nullptr; // owned by the list
    bool m_filling = false; // the controls are being set: their signals change nothing
    const CProfileChannel* m_channel; // not owned

private:
    void AddPresetItem(int preset, const CProjectProfile* profile);
};

class CDimmerPresetWnd : public CSelPresetWnd
{
    Q_OBJECT

public:
    // master: the dimmers of several beams; else those of one beam.
    CDimmerPresetWnd(
        CProjectDoc& doc, const CProfileChannel* channel, bool master, QWidget* parent = nullptr);

    bool IsMaster() const { return m_master; }
    // The channel whose level is shown and the "Dimmer" preset its range is read from (a
    // group's first channel and its preset).
    void SetSource(const CProfileChannel* levelChannel, const CProfilePreset* preset);
    const CProfileChannel* LevelChannel() const { return m_levelChannel; }

public slots:
    void OnPresetChanged(QListWidgetItem* item) override;
    void OnPresetValueChanged(int value) override;
    void OnPresetMValueChanged(int value) override;
    // The picker's own channel stands for a group: on or off acts on every dimmer of the
    // group of each selected fixture.
    void OnActivModeChanged(bool on) override;

public:
    void UpdateFromFixture(const CPatchFixture* fixture) override;

private:
    bool m_master;
    const CProfileChannel* m_levelChannel; // not owned
    const CProfilePreset* m_dimmerPreset = nullptr; // not owned
};
