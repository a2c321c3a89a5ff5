#pragma once
// One preset row of the channel-edit dialog: the preset's picture or colours, its name, its
// start, default and end levels, the default-preset box and a remove button. The row edits the
// name itself; levels, the default mark and removal go to the rows window through its signals,
// since the window keeps the channel's ranges in order.

#include <QPixmap>
#include <QWidget>

class CProfileChannel;
class CProfilePreset;
class QCheckBox;
class QLineEdit;
class QToolButton;

class CProfilePresetCtrl : public QWidget
{
    Q_OBJECT
public:
    // preset and channel are the rows window's (not owned); parent is the rows window.
    CProfilePresetCtrl(
        CProfilePreset* preset, CProfileChannel* channel, const QPixmap& icon, QWidget* parent);

    // Shows the preset's levels, default mark and whether its kind may be a default.
    void RefreshValues();
    void SetIcon(const QPixmap& picture);

    CProfilePreset* Preset() const { return m_preset; }
    const QPixmap& Icon() const { return m_icon; }
    bool IsSelected() const { return m_selected; }
    // Repaints on a change only.
    void SetSelected(bool selected);

signals:
    void removeClicked();
    void startEdited(int value);
    void endEdited(int value);
    void defaultEdited(int value);
    void defaultFlagChanged(bool on);

public slots:
    void OnPresetDelete();
    void OnNameChanged();
    void OnStartChanged();
    void OnDefaultChanged();
    void OnEndChanged();
    void OnDefaultPresetChanged(int state);

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    QPixmap m_icon;
    CProfilePreset* m_preset; // not owned
    CProfileChannel* m_channel; // not owned
    // The controls carry object names for tests.
    QLineEdit* m_nameEdit;
    bool m_selected = false;
    qint64 m_creationTime; // on the program's monotonic clock
    QLineEdit* m_startEdit;
    QLineEdit* m_defaultEdit;
    QLineEdit* m_endEdit;
    QCheckBox* m_defaultBox;
    QToolButton* m_removeButton;
};
