/*
 * Shows the scene options of a canvas in controls and lets the caller read the choices back. The
 * constructor copies the canvas's look, scene size and item extent into the controls and connects
 * the signals last; nothing here writes to the canvas, so cancelling needs no undo. The accessors
 * read the controls directly, except for the colour, which lives in m_color and is only mirrored
 * by the swatch.
 */
#include "patch/viewoptionsdlg.h"

#include "base/dialogservice.h"
#include "base/uitext.h"
#include "base/uitextnames.h"
#include "controls/themepalette.h"
#include "patch/fixturesview.h"

#include <QCheckBox>
#include <QColorDialog>
#include <QComboBox>
#include <QDialogButtonBox>
#include <QFileInfo>
#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSpinBox>
#include <QVBoxLayout>
#include <algorithm>
#include <utility>

namespace {
// A side of the scene: from what the items need (never past the largest scene) to the largest.
QSpinBox* SideSpin(int value, int needed, QWidget* parent)
{
    auto* spin = new QSpinBox(parent);
    // The range must be set before the value, because a spin box clamps its value to the range it
    // has, 0 to 99 by default. The inner clamp keeps the lower bound between 1 and the largest
    // side, so a needed side of 0 becomes 1 and the range never turns upside down.
    spin->setRange(std::clamp(needed, 1, CFixturesView::MaxSceneSide), CFixturesView::MaxSceneSide);
    spin->setSingleStep(50);
    spin->setMinimumWidth(70);
    spin->setValue(value);
    return spin;
}
}

CViewOptionsDlg::CViewOptionsDlg(const CFixturesView& canvas, QWidget* parent)
    : QDialog(parent)
    , m_color(canvas.Look().background)
{
    setWindowTitle(UiText(Txt::Options));
    setPalette(ThemePalette(parent));
    setAutoFillBackground(true);
    const QRect extent = canvas.ItemsExtent();
    const QRect scene = canvas.SceneRect();

    auto* size = new QGroupBox(UiText(Txt::SceneSize), this);
    auto* sizeForm = new QFormLayout(size);
    // QRect's right and bottom are the last pixels inside, hence the + 1: items that reach pixel
    // 99 need a side of 100.
    m_widthSpin = SideSpin(scene.width(), extent.right() + 1, size);
    m_heightSpin = SideSpin(scene.height(), extent.bottom() + 1, size);
    sizeForm->addRow(UiText(Txt::Width), m_widthSpin);
    sizeForm->addRow(UiText(Txt::Height), m_heightSpin);

    auto* properties = new QGroupBox(UiText(Txt::Properties), this);
    auto* propertiesLayout = new QVBoxLayout(properties);
    m_gridCheck = new QCheckBox(UiText(Txt::DrawGrid), properties);
    m_gridCheck->setChecked(canvas.Look().gridShown);
    m_magneticCheck = new QCheckBox(UiText(Txt::MagneticGrid), properties);
    m_magneticCheck->setChecked(canvas.Look().magneticGrid);
    // Magnetism can be chosen only while the grid is drawn. Disabling the box keeps its tick, so
    // MagneticGrid() reports the tick whether or not the grid is shown.
    m_magneticCheck->setEnabled(canvas.Look().gridShown);
    propertiesLayout->addWidget(m_gridCheck);
    propertiesLayout->addWidget(m_magneticCheck);

    auto* back = new QGroupBox(UiText(Txt::Background), this);
    auto* backLayout = new QVBoxLayout(back);
    auto* colorRow = new QHBoxLayout;
    m_colorButton = new QPushButton(
        QIcon(QStringLiteral(":/BVProject/Images/Icons/Color.png")), QString(), back);
    m_colorButton->setFixedSize(32, 32);
    m_swatch = new QLabel(back);
    m_swatch->setFrameStyle(QFrame::Panel | QFrame::Sunken);
    m_swatch->setFixedHeight(30);
    m_swatch->setAlignment(Qt::AlignCenter);
    // The label paints its Window colour only with this flag on; ShowColor relies on it.
    m_swatch->setAutoFillBackground(true);
    colorRow->addWidget(m_colorButton);
    colorRow->addWidget(m_swatch, 1);
    backLayout->addLayout(colorRow);
    auto* imageRow = new QHBoxLayout;
    m_imageCheck = new QCheckBox(UiText(Txt::Image), back);
    m_imageCheck->setChecked(canvas.Look().imageShown);
    m_modeCombo = new QComboBox(back);
    // The icons, the three consecutive texts from FirstBackgroundMode and the combo's indexes
    // share one order, and ImageMode() returns that index as the mode. A change of order here
    // changes what a stored mode means.
    const char* icons[] = { "ImageStretch.png", "ImageAdjust.png", "ImageCenter.png" };
    for (int mode = 0; mode < 3; ++mode)
        m_modeCombo->addItem(QIcon(QStringLiteral(":/BVProject/Images/Icons/") + icons[mode]),
            UiText(Txt::FirstBackgroundMode + mode));
    // A mode outside the list still selects an entry: -1 becomes 0 and 5 becomes 2, so ImageMode()
    // does not start at the -1 of an empty selection.
    m_modeCombo->setCurrentIndex(std::clamp(canvas.Look().imageMode, 0, 2));
    imageRow->addWidget(m_imageCheck);
    imageRow->addWidget(m_modeCombo, 1);
    backLayout->addLayout(imageRow);
    auto* fileRow = new QHBoxLayout;
    m_browseButton = new QPushButton(QStringLiteral("..."), back);
    m_browseButton->setFixedWidth(std::max(26, m_browseButton->sizeHint().width()));
    m_imageEdit = new QLineEdit(canvas.Look().imageFile, back);
    fileRow->addWidget(m_browseButton);
    fileRow->addWidget(m_imageEdit, 1);
    backLayout->addLayout(fileRow);
    const std::pair<QWidget*, const char*> named[] = { { m_widthSpin, "SceneWidth" },
        { m_heightSpin, "SceneHeight" }, { m_gridCheck, "DrawGrid" },
        { m_magneticCheck, "MagneticGrid" }, { m_colorButton, "ChooseColor" },
        { m_swatch, "ColorSwatch" }, { m_imageCheck, "ShowImage" }, { m_modeCombo, "ImageMode" },
        { m_browseButton, "BrowseImage" }, { m_imageEdit, "ImageFile" } };
    // The names let a control be found with findChild, so they have to stay as they are for
    // whoever looks them up.
    for (const auto& [control, name] : named)
        control->setObjectName(QLatin1String(name));
    // Called by hand because the signals are connected only further down; without it the picture
    // controls would start enabled even when no picture is shown.
    OnCheckImage(canvas.Look().imageShown ? Qt::Checked : Qt::Unchecked);
    ShowColor();

    auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, this);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(size);
    layout->addWidget(properties);
    layout->addWidget(back);
    layout->addWidget(buttons);
    // 240 x 310 at the least, larger where the font needs it: a smaller box drew the picture
    // row over the colour button.
    setFixedSize(sizeHint().expandedTo(QSize(240, 310)));

    connect(m_gridCheck, &QCheckBox::stateChanged, this, &CViewOptionsDlg::OnCheckGrid);
    connect(m_imageCheck, &QCheckBox::stateChanged, this, &CViewOptionsDlg::OnCheckImage);
    connect(m_colorButton, &QPushButton::clicked, this, &CViewOptionsDlg::OnColor);
    connect(m_browseButton, &QPushButton::clicked, this, &CViewOptionsDlg::OnBrowseImage);
    // accept() and reject() only close the dialog with a result; the choices stay readable in the
    // controls until the dialog is destroyed.
    connect(buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
}

QSize CViewOptionsDlg::SceneSize() const
{
    return QSize(m_widthSpin->value(), m_heightSpin->value());
}

bool CViewOptionsDlg::GridShown() const
{
    return m_gridCheck->isChecked();
}

bool CViewOptionsDlg::MagneticGrid() const
{
    return m_magneticCheck->isChecked();
}

bool CViewOptionsDlg::ImageShown() const
{
    return m_imageCheck->isChecked();
}

int CViewOptionsDlg::ImageMode() const
{
    return m_modeCombo->currentIndex();
}

QString CViewOptionsDlg::ImageFile() const
{
    return m_imageEdit->text();
}

void CViewOptionsDlg::OnCheckGrid(int state)
{
    // Runs on every change of the grid box and follows the same rule the constructor applies at
    // the start.
    m_magneticCheck->setEnabled(state == Qt::Checked);
}

void CViewOptionsDlg::OnCheckImage(int state)
{
    const bool on = state == Qt::Checked;
    // The path and the mode keep their values while disabled, so unticking and ticking the picture
    // again loses nothing.
    for (QWidget* control :
        std::initializer_list<QWidget*> { m_imageEdit, m_browseButton, m_modeCombo })
        control->setEnabled(on);
}

void CViewOptionsDlg::OnColor()
{
    // The chooser starts from the current colour. Cancelling it or ending without a valid colour
    // leaves m_color and the swatch as they were.
    QColorDialog chooser(m_color, this);
    if (Dialogs().Exec(&chooser) != QDialog::Accepted || !chooser.selectedColor().isValid())
        return;
    m_color = chooser.selectedColor();
    ShowColor();
}

void CViewOptionsDlg::ShowColor()
{
    // The swatch shows the colour as #rrggbb text on a ground of that same colour.
    m_swatch->setText(m_color.name());
    QPalette palette = m_swatch->palette();
    palette.setColor(QPalette::Window, m_color);
    // Lightness runs from 0 to 255, and the text takes the opposite end to stay readable: a grey
    // of 100 gets white text, a grey of 200 black.
    palette.setColor(QPalette::WindowText, m_color.lightness() < 128 ? Qt::white : Qt::black);
    m_swatch->setPalette(palette);
}

void CViewOptionsDlg::OnBrowseImage()
{
    // The chooser opens where the current picture is.
    const QString folder = ImageFile().isEmpty() ? QString() : QFileInfo(ImageFile()).path();
    const QString file = Dialogs().OpenFileName(
        this, QStringLiteral("Images"), folder, QStringLiteral("Images (*.jpg *.bmp *.png)"));
    // An empty name means that no file was chosen, and the old path stays. A chosen one goes into
    // the edit field, which ImageFile() reads.
    if (!file.isEmpty())
        m_imageEdit->setText(file);
}
