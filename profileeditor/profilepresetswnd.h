#pragma once
// The preset rows of one channel, lowest range at the bottom. Presets come in from the preset
// palettes by drag and drop or the dialog's Add, move or copy by dragging a row, are retyped
// by a drop with Ctrl held, and keep their ranges in order through CPresetRanges.

#include "profiles/presetranges.h"

#include <QList>
#include <QPixmap>
#include <QWidget>
#include <memory>

class CEditChannelDlg;
class CProfilePresetCtrl;
class QVBoxLayout;

class CProfilePresetsWnd : public QWidget
{
    Q_OBJECT
public:
    // channel: the dialog's working copy (not owned); owner may be null.
    CProfilePresetsWnd(CProfileChannel* channel, CEditChannelDlg* owner);
    ~CProfilePresetsWnd() override;

    // Makes a preset of a palette entry and places it at index (-1: above all). Returns the
    // index it got, or -1 when there was no room (the user is told).
    int CreatePreset(int index, int kind, const QString& name, const QString& icon, int variant,
        QRgb color, QRgb color2, const QPixmap& picture);
    // Retypes preset index; nothing for an index outside the list.
    void UpdatePreset(int index, int kind, const QString& icon, int variant, QRgb color,
        QRgb color2, const QPixmap& picture);
    // Places a preset and its row at index (-1 or past the end: above all) and sets index to
    // their place, which becomes the selected row. Without room the user is told, nothing
    // changes and the caller keeps both.
    bool InsertPreset(int& index, std::unique_ptr<CProfilePreset>& preset, CProfilePresetCtrl* row,
        bool autoHalfColors);
    // Deletes a preset and its row; nothing for a row not in the list.
    void RemovePreset(CProfilePresetCtrl* row);
    // A row for a preset, showing the picture of its path or the given one; the window hears
    // the row's edits.
    CProfilePresetCtrl* MakeRow(CProfilePreset* preset);
    CProfilePresetCtrl* MakeRow(CProfilePreset* preset, const QPixmap& picture);

    int RowCount() const { return int(m_rows.size()); }
    CProfilePresetCtrl* Row(int index) const { return m_rows.value(index); }
    int CurrentIndex() const { return m_currentIndex; }
    CPresetRanges& Ranges() { return m_ranges; }
    QRect DropIndicator() const { return m_dropIndicator; }

    // Hit tests in window coordinates.
    int SelectAt(const QPoint& point);
    int DropIndexAt(const QPoint& point) const;
    QRect DropIndicatorAt(const QPoint& point) const;

    // Edits typed in a row.
    void EditStart(CProfilePresetCtrl* row, int value);
    void EditEnd(CProfilePresetCtrl* row, int value);
    void EditDefault(CProfilePresetCtrl* row, int value);
    void EditDefaultFlag(CProfilePresetCtrl* row, bool on);

    // A drag of row index in two halves around the platform's drag loop: the first takes the
    // row out (or, copying, leaves it), the second puts it back unless a drop consumed it.
    void BeginRowDrag(int index, bool copy);
    void EndRowDrag();

signals:
    void selChanged(int index);

protected:
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void paintEvent(QPaintEvent* event) override;
    void dragEnterEvent(QDragEnterEvent* event) override;
    void dragMoveEvent(QDragMoveEvent* event) override;
    void dragLeaveEvent(QDragLeaveEvent* event) override;
    void dropEvent(QDropEvent* event) override;

private:
    void RebuildLayout();
    void RefreshRows();
    void SetSelection(int index);
    void SetDropIndicator(const QRect& indicator);
    void DropPending(int index);
    void ClearPending();

    QVBoxLayout* m_layout;
    QList<CProfilePresetCtrl*> m_rows; // child widgets; m_rows[i] shows preset i
    int m_currentIndex = -1;
    bool m_dragStarted = false;
    bool m_copyDrag = false;
    CEditChannelDlg* m_owner; // not owned
    CProfileChannel* m_channel; // not owned
    CPresetRanges m_ranges;
    QRect m_dropIndicator;
    // The drag in progress: its row and old place; a moved preset is owned here until dropped.
    int m_pendingIndex = -1;
    CProfilePresetCtrl* m_pendingRow = nullptr; // child widget
    std::unique_ptr<CProfilePreset> m_pendingPreset;
    const CProfilePreset* m_copySource = nullptr; // a copy drag's preset, still in the list
};
