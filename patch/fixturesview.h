#pragma once
// The 2D scene: a background (colour, picture, grid), the fixture and matrix items on it, a
// rubber band and tooltips. Clicks and bands select beams, selected items are dragged (on the
// magnetic grid when it is on), and the selected fixtures are arranged in a line, a circle or
// rows. Every selection change ends with selChanged(); every change of the layout with
// itemsMoved(). Items live in scene units: the widget is the scene times the zoom.
//
// The main window's 2D view holds one canvas on the show. The profile page holds another in
// preview mode, as its beam preview: bare numbered items on a grid, moved with the mouse.

#include "patch/picturereader.h"
#include "profileeditor/beampreview.h"

#include <QColor>
#include <QList>
#include <QPixmap>
#include <QRect>
#include <QString>
#include <QWidget>

#include <atomic>
#include <memory>

class C2DItem;
class CFixtureItem;
class CMatrixItem;
class CProjectDoc;
class CSettings;

// How the canvas draws its background and whether its items move; the show keeps it.
struct CCanvasLook
{
    bool locked = false;
    bool gridShown = false;
    bool magneticGrid = false;
    bool imageShown = false;
    QColor background = Qt::white;
    QString imageFile;
    int imageMode = 0; // a CFixturesView::ImageMode
};

class CFixturesView : public QWidget, public CBeamPreview
{
    Q_OBJECT
public:
    static constexpr int GridStep = 10;
    static constexpr int DefaultSceneWidth = 600;
    static constexpr int DefaultSceneHeight = 400;
    // What the options dialog offers, and all a show file may ask for.
    static constexpr int MaxSceneSide = 10000;
    // The largest background picture a picture reader may give (128 MB once decoded).
    static constexpr qint64 MaxImagePixels = 32 * 1024 * 1024;
    static constexpr float MinZoom = 0.1f;
    static constexpr float MaxZoom = 3.0f;
    enum ImageMode { ImageStretch = 0, ImageAdjust = 1, ImageCenter = 2 };

    // The main window's canvas on the show; the document and the settings outlive it. A zoom
    // off the ladder's range is held to it (1 when it is no number).
    CFixturesView(
        CProjectDoc& doc, const CSettings& settings, float zoom, QWidget* parent = nullptr);
    // The profile page's preview: zoom 1, grid and magnetic grid on, no tooltips.
    explicit CFixturesView(QWidget* parent = nullptr);
    ~CFixturesView() override;

    // Items; the canvas owns them. Removing deletes the item.
    void AddItem(CFixtureItem* item);
    void AddMatrixItem(CMatrixItem* item);
    void RemoveFixtureItem(CFixtureItem* item);
    void RemoveMatrixItem(CMatrixItem* item);
    // Deletes every item and repaints.
    void UpdateLayout();
    const QList<CFixtureItem*>& FixtureItems() const { return m_fixtureItems; }
    const QList<CMatrixItem*>& MatrixItems() const { return m_matrixItems; }
    bool Holds(const CFixtureItem* item) const;
    // (0, 0) to the largest right and bottom of the items; (0, 0, -1, -1) without items.
    QRect ItemsExtent() const;

    // Scene and zoom. Sides are held to 1..MaxSceneSide.
    void SetSceneSize(int width, int height);
    QRect SceneRect() const { return m_scene; }
    // The widget takes the scene's size times the zoom and repaints.
    void UpdateSize();
    // Preview mode: a scene twice the items' larger side (at least 100 x 60).
    void ResetSize();
    float Zoom() const { return m_zoom; }
    void SetZoom(float zoom);
    // The scene point under a widget point.
    QPoint ScenePoint(const QPointF& widgetPoint) const;

    // A tick while the view shows live colours: only the items whose colours changed are
    // painted again (all of them when most did, or behind a picture).
    void UpdateLiveLevels();

    // What reads the background pictures (not owned; it outlives the view); null for the
    // default, which reads none.
    void SetPictureReader(CPictureReader* reader);
    // The background picture from imageFile, through the picture reader: at once for a file
    // cheap to read, else once it is read, the view showing none meanwhile. An empty name, or
    // a file the reader refuses, leaves none (why is logged). A reading asked for before and
    // not done is stopped.
    void LoadImage();
    bool HasImage() const { return !m_image.isNull(); }
    // A picture asked for by LoadImage is still being read.
    bool ReadingImage() const { return m_imageStop != nullptr; }
    // Where the picture is drawn, in scene units, by the image mode.
    QRectF ImageTarget() const;

    // Selection commands; each but DeselectAll ends with selChanged().
    void DeselectAll(bool repaint);
    void SelectAll();
    void SelectAlternate();
    void InvertSelection();
    // The fixtures with a level above 0 in the edit bank.
    void SelectActive();

    // Arrangements of the selected fixture items (matrices stay); nothing while locked.
    void ArrangeLine();
    void ArrangeCircle();
    // Asks for the rows and columns, then ArrangeInColumns.
    void ArrangeMatrix();
    void ArrangeInColumns(int columns);
    // Moves an item from its drag origin, onto the grid when snapping, inside the scene.
    void MoveItem(CFixtureItem* item, int dx, int dy);
    void ClampToScene(CFixtureItem* item) const;
    // Writes where an item stands into the document's record of its fixture or matrix (the
    // place the show saves); nothing in preview mode.
    void StorePosition(const CFixtureItem* item);

    // The tooltip of the item at a scene point; empty over the background.
    QString TooltipAt(const QPoint& scenePoint) const;

    // CBeamPreview (the profile page).
    QWidget* Widget() override { return this; }
    void ClearItems() override;
    void AddItem(int shape, int number, const QPoint& topLeft) override;
    QList<QPoint> ItemPositions() const override;
    void SizeToItems() override;

    // Set by the 2D window and the options dialog; repaints. The picture is read by LoadImage.
    const CCanvasLook& Look() const { return m_look; }
    void SetLook(const CCanvasLook& look);
    bool Locked() const { return m_look.locked; }
    void SetLocked(bool locked) { m_look.locked = locked; }
    // A scene plays or an effect editor previews: live colours. Repaints.
    bool Playing() const { return m_playing; }
    void SetPlaying(bool playing);

signals:
    void selChanged();
    // Items moved by a drag or an arrangement: the show's layout changed.
    void itemsMoved();

protected:
    void paintEvent(QPaintEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;

private:
    QList<CFixtureItem*> AllItems() const;
    QList<CFixtureItem*> SelectedFixtureItems() const;
    void DeselectAllBut(const CFixtureItem* kept);
    void StartDrag();
    void EndBand(bool toggle, bool all);
    void ShowTooltip(const QPointF& widgetPoint, const QPoint& globalPoint);
    void PaintImage(QPainter& painter, const QRect& exposed) const;
    void PaintGrid(QPainter& painter, const QRect& exposed) const;
    void PaintItems(QPainter& painter, const QRegion& exposed);
    // The widget pixels an item's painting may touch.
    QRect ItemArea(const CFixtureItem* item) const;
    void PaintBand(QPainter& painter) const;
    // The arranged items' places go into the document; the show is marked.
    void Arranged(const QList<CFixtureItem*>& items);
    // The reading under way, if any, is told that nobody waits for it any more.
    void StopImageReading();
    void TakeImage(const QString& file, const QImage& picture, const QString& problem);

    CProjectDoc* m_doc = nullptr; // not owned; none in preview mode
    const CSettings* m_settings = nullptr; // not owned; none in preview mode
    const bool m_previewMode = false;
    const bool m_showTooltips = true;
    float m_zoom = 1.0f;
    QRect m_scene { 0, 0, DefaultSceneWidth, DefaultSceneHeight };
    QRect m_band { 0, 0, -1, -1 }; // widget pixels
    QPoint m_press;
    bool m_bandActive = false;
    bool m_dragging = false;
    QPixmap m_image;
    CPictureReader* m_pictureReader; // not owned
    std::shared_ptr<std::atomic<bool>> m_imageStop; // shared with the reading under way
    QList<CFixtureItem*> m_fixtureItems; // owned
    QList<CMatrixItem*> m_matrixItems; // owned
    CCanvasLook m_look;
    bool m_playing = false;
};
