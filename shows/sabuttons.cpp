/*
 * Shows which scene each front-panel button starts and turns drops and the "Remove" menu into
 * requests to the page. The scene array is a copy of the scenes' own triggers: LoadScenes rebuilds
 * it, while a drop or a removal changes a slot only once the scene's trigger shows that the page
 * agreed. The scenes are not owned, so one must be taken off before it is deleted, or painting
 * would read a dead pointer. The hover index, set during a drag, picks both the highlighted
 * picture and the drop target.
 */
#include "shows/sabuttons.h"

#include "base/dialogservice.h"
#include "base/uitext.h"
#include "base/uitextnames.h"
#include "core/projectdoc.h"
#include "core/scene.h"
#include "shows/standalonewnd.h"

#include <QDragEnterEvent>
#include <QMouseEvent>
#include <QPainter>

namespace {

// The pictures, pens and fonts of every grid, made at the first paint.
struct CButtonPictures
{
    QPixmap button { ":/BVProject/Images/StandAlone/Button.png" };
    QPixmap disabled { ":/BVProject/Images/StandAlone/ButtonDisable.png" };
    QPixmap hover { ":/BVProject/Images/StandAlone/ButtonSel.png" };
    QPen grey { QColor(160, 160, 160) };
    QPen black { Qt::black };
    QFont number { "Arial", 12 };
    QFont name { "Arial", 8 };
};

// The static is built on the first call, which has to come after the application object exists,
// since QPixmap needs it.
const CButtonPictures& Pictures()
{
    static const CButtonPictures pictures;
    return pictures;
}

} // namespace

CSaButtons::CSaButtons(CStandAloneWnd* page)
    : QWidget(page)
    , m_page(page)
{
    setObjectName("SaButtons");
    setAcceptDrops(true);
    m_geometry = SaButtonsGeometry(rect());
    LoadScenes(false);
}

void CSaButtons::SetEnabled(bool on)
{
    if (on == m_enabled)
        return;
    m_enabled = on;
    setEnabled(on);
    update();
}

void CSaButtons::RemoveScene(const CScene* scene, bool repaint)
{
    // The pointer is only compared, never followed, and the loop goes on after a match, so no slot
    // keeps the scene.
    for (CScene*& held : m_scenes) {
        if (held == scene)
            held = nullptr;
    }
    if (repaint)
        update();
}

void CSaButtons::ClearScenes()
{
    m_scenes.fill(nullptr);
    update();
}

void CSaButtons::LoadScenes(bool repaint)
{
    // Emptied first, so that a scene which lost its trigger or its steps since the last load
    // disappears.
    m_scenes.fill(nullptr);
    for (CScene* scene : m_page->Document().scenes()) {
        const int button = scene->SaTrigger().button;
        // The range test guards the array index: a trigger of -1 or of 10 claims no slot.
        if (scene->InMemory() && !scene->Steps().isEmpty() && button >= 0
            && button < CSaButtonsGeometry::ButtonCount)
            m_scenes[size_t(button)] = scene;
    }
    if (repaint)
        update();
}

CScene* CSaButtons::SceneOf(int button) const
{
    if (button < 0 || button >= CSaButtonsGeometry::ButtonCount)
        return nullptr;
    return m_scenes[size_t(button)];
}

void CSaButtons::OnRemoveScene(int button)
{
    CScene* scene = SceneOf(button);
    if (!scene)
        return;
    // The page may decline, so the trigger is read again afterwards and the slot is emptied only
    // when it has become negative.
    m_page->ClearSceneButton(scene);
    if (scene->SaTrigger().button >= 0)
        return; // the page refused: it is writing the interfaces
    m_scenes[size_t(button)] = nullptr;
    update();
}

void CSaButtons::mousePressEvent(QMouseEvent* event)
{
    if (!m_enabled || event->button() != Qt::RightButton)
        return;
    const int button = m_geometry.ButtonAt(event->position().toPoint());
    // Between the buttons ButtonAt gives -1, for which SceneOf returns null, so the menu opens
    // only on a button that holds a scene.
    if (!SceneOf(button))
        return;
    const int chosen = Dialogs().Menu(this, event->globalPosition().toPoint(),
        { { ":/BVProject/Images/Icons/Remove.png", UiText(Txt::Remove) } });
    if (chosen == 0)
        OnRemoveScene(button);
}

void CSaButtons::resizeEvent(QResizeEvent*)
{
    m_geometry = SaButtonsGeometry(rect());
    update();
}

void CSaButtons::paintEvent(QPaintEvent*)
{
    const CButtonPictures& pictures = Pictures();
    QPainter painter(this);
    for (int i = 0; i < CSaButtonsGeometry::ButtonCount; ++i) {
        const QRect& button = m_geometry.buttons[size_t(i)];
        const QRect& box = m_geometry.nameBoxes[size_t(i)];
        // Disabled wins over hover, so a highlight left from a drag does not show on a disabled
        // grid.
        const QPixmap& picture
            = !m_enabled ? pictures.disabled : (i == m_hover ? pictures.hover : pictures.button);
        painter.drawPixmap(button.topLeft(), picture);
        painter.setPen(pictures.black);
        painter.setFont(pictures.number);
        painter.drawText(button, Qt::AlignCenter, QStringLiteral("%1").arg(i + 1));
        if (m_enabled && m_scenes[size_t(i)]) {
            painter.setFont(pictures.name);
            // A long name is cut with an ellipsis rather than at both ends of its box.
            const QString name = painter.fontMetrics().elidedText(
                m_scenes[size_t(i)]->Name(), Qt::ElideRight, box.width() - 4);
            painter.drawText(box, Qt::AlignCenter, name);
        }
        painter.setPen(pictures.grey);
        // drawRect paints one pixel past the rectangle's width and height, so it is shrunk by one
        // to keep the frame inside the box.
        painter.drawRect(box.adjusted(0, 0, -1, -1));
    }
    painter.setPen(pictures.grey);
    painter.drawRect(rect().adjusted(0, 0, -1, -1));
}

bool CSaButtons::TakesDrag() const
{
    return m_enabled && m_page->DragSource() != CStandAloneWnd::DragNone;
}

void CSaButtons::SetHover(int button)
{
    if (button == m_hover)
        return;
    m_hover = button;
    update();
}

void CSaButtons::dragEnterEvent(QDragEnterEvent* event)
{
    if (TakesDrag())
        event->accept();
    else
        event->ignore();
}

void CSaButtons::dragMoveEvent(QDragMoveEvent* event)
{
    if (!TakesDrag()) {
        event->ignore();
        return;
    }
    // The drag is accepted between the buttons too, where the hover is -1 and a drop changes
    // nothing.
    SetHover(m_geometry.ButtonAt(event->position().toPoint()));
    event->accept();
}

void CSaButtons::dragLeaveEvent(QDragLeaveEvent* event)
{
    SetHover(-1);
    event->accept();
}

void CSaButtons::dropEvent(QDropEvent* event)
{
    // Read before the drag source is cleared on the next line, after which TakesDrag would be
    // false.
    const bool takes = TakesDrag();
    m_page->SetDragSource(CStandAloneWnd::DragNone);
    CScene* scene = m_page->CurrentScene();
    if (takes && m_hover >= 0 && scene) {
        // The page keeps the rule (one scene per button, the scene put into memory); the
        // grid follows only what it accepted.
        m_page->SetSceneButton(m_hover);
        if (scene->SaTrigger().button == m_hover) {
            // The scene leaves its former button first, so it is not shown on two.
            RemoveScene(scene, false);
            m_scenes[size_t(m_hover)] = scene;
        }
    }
    // No leave event follows a drop, so the highlight is cleared here.
    m_hover = -1;
    update();
    if (takes)
        event->accept();
    else
        event->ignore();
}
