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

namespace {
// A side of the scene: from what the items need (never past the largest scene) to the largest.
QSpinBox* SideSpin(int value, int needed, QWidget* parent)
{
    auto* spin = new QSpinBox(parent);
    spin->setRange(std::clamp(needed, 1, CFixturesView::MaxSceneSide), CFixturesView::MaxSceneSide);
    spin->setSingleStep(50);
    spin->setMinimumWidth(70);
    spin->setValue(value);
    return spin;
}
}

CViewOptionsDlg::CViewOptionsDlg(const CFixturesView& canvas, QWidget* parent)
    : QDialog(parent)
    , m_color(canvas.background)
{
    setWindowTitle(UiText(Txt::Options));
    setPalette(ThemePalette());
    setAutoFillBackground(true);
    const QRect extent = canvas.ItemsExtent();
    const QRect scene = canvas.SceneRect();

    auto* size = new QGroupBox(UiText(Txt::SceneSize), this);
    auto* sizeForm = new QFormLayout(size);
    widthSpin = SideSpin(scene.width(), extent.right() + 1, size);
    heightSpin = SideSpin(scene.height(), extent.bottom() + 1, size);
    sizeForm->addRow(UiText(Txt::Width), widthSpin);
    sizeForm->addRow(UiText(Txt::Height), heightSpin);

    auto* properties = new QGroupBox(UiText(Txt::Properties), this);
    auto* propertiesLayout = new QVBoxLayout(properties);
    gridCheck = new QCheckBox(UiText(Txt::DrawGrid), properties);
    gridCheck->setChecked(canvas.gridShown);
    magneticCheck = new QCheckBox(UiText(Txt::MagneticGrid), properties);
    magneticCheck->setChecked(canvas.magneticGrid);
    magneticCheck->setEnabled(canvas.gridShown);
    propertiesLayout->addWidget(gridCheck);
    propertiesLayout->addWidget(magneticCheck);

    auto* back = new QGroupBox(UiText(Txt::Background), this);
    auto* backLayout = new QVBoxLayout(back);
    auto* colorRow = new QHBoxLayout;
    colorButton = new QPushButton(
        QIcon(QStringLiteral(":/BVProject/Images/Icons/Color.png")), QString(), back);
    colorButton->setFixedSize(32, 32);
    swatch = new QLabel(back);
    swatch->setFrameStyle(QFrame::Panel | QFrame::Sunken);
    swatch->setFixedHeight(30);
    swatch->setAlignment(Qt::AlignCenter);
    swatch->setAutoFillBackground(true);
    colorRow->addWidget(colorButton);
    colorRow->addWidget(swatch, 1);
    backLayout->addLayout(colorRow);
    auto* imageRow = new QHBoxLayout;
    imageCheck = new QCheckBox(UiText(Txt::Image), back);
    imageCheck->setChecked(canvas.imageShown);
    modeCombo = new QComboBox(back);
    const char* icons[] = { "ImageStretch.png", "ImageAdjust.png", "ImageCenter.png" };
    for (int mode = 0; mode < 3; ++mode)
        modeCombo->addItem(QIcon(QStringLiteral(":/BVProject/Images/Icons/") + icons[mode]),
            UiText(Txt::FirstBackgroundMode + mode));
    modeCombo->setCurrentIndex(std::clamp(canvas.imageMode, 0, 2));
    imageRow->addWidget(imageCheck);
    imageRow->addWidget(modeCombo, 1);
    backLayout->addLayout(imageRow);
    auto* fileRow = new QHBoxLayout;
    browseButton = new QPushButton(QStringLiteral("..."), back);
    browseButton->setFixedWidth(std::max(26, browseButton->sizeHint().width()));
    imageEdit = new QLineEdit(canvas.imageFile, back);
    fileRow->addWidget(browseButton);
    fileRow->addWidget(imageEdit, 1);
    backLayout->addLayout(fileRow);
    OnCheckImage(canvas.imageShown ? Qt::Checked : Qt::Unchecked);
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

    connect(gridCheck, &QCheckBox::stateChanged, this, &CViewOptionsDlg::OnCheckGrid);
    connect(imageCheck, &QCheckBox::stateChanged, this, &CViewOptionsDlg::OnCheckImage);
    connect(colorButton, &QPushButton::clicked, this, &CViewOptionsDlg::OnColor);
    connect(browseButton, &QPushButton::clicked, this, &CViewOptionsDlg::OnBrowseImage);
    connect(buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
}

QString CViewOptionsDlg::ImageFile() const
{
    return imageEdit->text();
}

void CViewOptionsDlg::OnCheckGrid(int state)
{
    magneticCheck->setEnabled(state == Qt::Checked);
}

void CViewOptionsDlg::OnCheckImage(int state)
{
    const bool on = state == Qt::Checked;
    for (QWidget* control : std::initializer_list<QWidget*> { imageEdit, browseButton, modeCombo })
        control->setEnabled(on);
}

void CViewOptionsDlg::OnColor()
{
    QColorDialog chooser(m_color, this);
    if (Dialogs().Exec(&chooser) != QDialog::Accepted || !chooser.selectedColor().isValid())
        return;
    m_color = chooser.selectedColor();
    ShowColor();
}

void CViewOptionsDlg::ShowColor()
{
    swatch->setText(m_color.name());
    QPalette palette = swatch->palette();
    palette.setColor(QPalette::Window, m_color);
    palette.setColor(QPalette::WindowText, m_color.lightness() < 128 ? Qt::white : Qt::black);
    swatch->setPalette(palette);
}

void CViewOptionsDlg::OnBrowseImage()
{
    // The chooser opens where the current picture is.
    const QString folder = ImageFile().isEmpty() ? QString() : QFileInfo(ImageFile()).path();
    const QString file = Dialogs().OpenFileName(
        this, QStringLiteral("Images"), folder, QStringLiteral("Images (*.jpg *.bmp *.png)"));
    if (!file.isEmpty())
        imageEdit->setText(file);
}
