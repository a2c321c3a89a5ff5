#pragma once
// A picture shown whole, scaled to the widget keeping its aspect ratio, on grey with a light
// frame: the media editor's picture, and the video's latest frame while it plays.

#include <QImage>
#include <QWidget>

class CPictureViewer : public QWidget
{
    Q_OBJECT

public:
    explicit CPictureViewer(QWidget* parent = nullptr);

    // Reads the picture from the file; a file that does not read leaves a null picture.
    void Load(const QString& file);
    // Shows a picture that is not read from a file (a video frame).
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
