#pragma once
// A picture shown whole, scaled to the widget keeping its aspect ratio, on grey with a light
// frame: the media editor's picture, and the video's latest frame while it plays. The viewer
// reads no file: it is given the picture, already brought to about its size.

#include <QImage>
#include <QWidget>

class CPictureViewer : public QWidget
{
    Q_OBJECT

public:
    explicit CPictureViewer(QWidget* parent = nullptr);

    // Shows the picture under the file's name; a null picture shows only the grey and frame.
    void SetPicture(const QString& name, const QImage& picture);
    const QString& FileName() const { return m_fileName; }
    const QImage& Picture() const { return m_picture; }

    // Where a picture of that size is drawn in an area of that size: as wide as the area and
    // centred vertically when the area is relatively wider, else as high and centred
    // sideways; empty when either has no pixels.
    static QRect FitRect(QSize area, QSize picture);

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    QString m_fileName;
    QImage m_picture;
};
