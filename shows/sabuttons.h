#pragma once
// The picture of an interface's ten front-panel buttons on the stand-alone page. A scene row
// dragged from one of the page's tables onto a button makes the button start that scene when
// the interface plays by itself; the context menu's "Remove" takes it off again. The grid
// mirrors the scenes' own button triggers, which the page keeps.

#include "shows/sabuttonsgeometry.h"

#include <QWidget>
#include <array>

class CScene;
class CStandAloneWnd;

class CSaButtons : public QWidget
{
    Q_OBJECT

public:
    // Built by the page, its parent, with the buttons of the document's memory scenes.
    explicit CSaButtons(CStandAloneWnd* page);

    // The grid takes drops and menus and shows the scenes' names only while enabled.
    void SetEnabled(bool on);
    bool IsEnabled() const { return m_enabled; }
    // Clears every button that holds the scene; repaints when asked, changed or not.
    void RemoveScene(const CScene* scene, bool repaint);
    void ClearScenes();
    // The buttons as the memory scenes with steps claim them, a later scene winning.
    void LoadScenes(bool repaint);

    CScene* SceneOf(int button) const;
    int HoverIndex() const { return m_hover; }
    const CSaButtonsGeometry& Geometry() const { return m_geometry; }

public slots:
    // The context menu's "Remove" for a button.
    void OnRemoveScene(int button);

protected:
    void mousePressEvent(QMouseEvent* event) override;
    void paintEvent(QPaintEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void dragEnterEvent(QDragEnterEvent* event) override;
    void dragMoveEvent(QDragMoveEvent* event) override;
    void dragLeaveEvent(QDragLeaveEvent* event) override;
    void dropEvent(QDropEvent* event) override;

private:
    // Only scene rows dragged from the page's own tables are taken, and only while enabled.
    bool TakesDrag() const;
    void SetHover(int button);

    int m_hover = -1;
    bool m_enabled = true;
    CStandAloneWnd* m_page; // the parent
    CSaButtonsGeometry m_geometry;
    std::array<CScene*, CSaButtonsGeometry::ButtonCount> m_scenes {};
};
