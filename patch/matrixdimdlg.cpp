/*
 * Builds a small window with two linked drop-down lists and keeps rows x columns equal to the
 * fixture count. The constructor makes the widgets, fills the lists and only then connects them,
 * so the first fill triggers no slot. After that, a change in either list stores its own side and
 * lets Complement look up and show the other. Signals of the list set by code are blocked, so the
 * two slots do not call each other in turn.
 */
#include "patch/matrixdimdlg.h"

#include "base/uitext.h"
#include "base/uitextnames.h"
#include "controls/textbuttonbox.h"
#include "controls/themepalette.h"

#include <QComboBox>
#include <QDialogButtonBox>
#include <QGridLayout>
#include <QLabel>
#include <QPushButton>
#include <QSignalBlocker>
#include <algorithm>

// A negative count becomes 0, so the rest has two cases only: no fixture, or N of at least 1.
CMatrixDimDlg::CMatrixDimDlg(int count, QWidget* parent)
    : QDialog(parent, Qt::Tool)
    , m_rowsCombo(new QComboBox(this))
    , m_columnsCombo(new QComboBox(this))
    , m_count(std::max(count, 0))
{
    setWindowTitle(UiText(Txt::Matrix));
    setPalette(ThemePalette(parent));
    auto* layout = new QGridLayout(this);
    auto* rowsLabel = new QLabel(UiText(Txt::Rows), this);
    rowsLabel->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    auto* times = new QLabel(QStringLiteral("x"), this);
    times->setAlignment(Qt::AlignCenter);
    auto* columnsLabel = new QLabel(UiText(Txt::Columns), this);
    columnsLabel->setAlignment(Qt::AlignLeft | Qt::AlignVCenter);
    m_rowsCombo->setMinimumWidth(70);
    m_columnsCombo->setMinimumWidth(70);
    layout->addWidget(rowsLabel, 0, 0);
    layout->addWidget(m_rowsCombo, 0, 1);
    layout->addWidget(times, 0, 2);
    layout->addWidget(m_columnsCombo, 0, 3);
    layout->addWidget(columnsLabel, 0, 4);
    auto* buttons = new CTextButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, this);
    m_ok = buttons->button(QDialogButtonBox::Ok);
    connect(buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
    layout->addWidget(buttons, 1, 0, 1, 5);
    Fill();
    // 180 x 90 at the least, larger where the labels or the numbers need it.
    setFixedSize(sizeHint().expandedTo(QSize(180, 90)));
    connect(m_rowsCombo, &QComboBox::currentIndexChanged, this, &CMatrixDimDlg::OnNbRowsChanged);
    connect(
        m_columnsCombo, &QComboBox::currentIndexChanged, this, &CMatrixDimDlg::OnNbColumnsChanged);
}

void CMatrixDimDlg::Fill()
{
    m_rowsCombo->clear();
    m_columnsCombo->clear();
    // No fixture, no rectangle: OK would lay out nothing in 0 x 0.
    m_ok->setEnabled(m_count > 0);
    if (m_count == 0)
        return;
    // Both lists get the same divisors in rising order: 12 gives 1, 2, 3, 4, 6, 12.
    for (int d = 1; d <= m_count; ++d) {
        if (m_count % d == 0) {
            m_rowsCombo->addItem(QString::number(d));
            m_columnsCombo->addItem(QString::number(d));
        }
    }
    // Divisors pair up around the middle, so the start is as near to a square as N allows: for 12,
    // index 3 is 4 rows, leaving 3 columns; 9 gives 3 x 3, the prime 7 gives 7 x 1.
    const int middle = m_rowsCombo->count() / 2;
    const QSignalBlocker blocker(m_rowsCombo);
    m_rowsCombo->setCurrentIndex(middle);
    // Called by hand because the blocked signal does not do it; this sets both sizes and the
    // columns list.
    OnNbRowsChanged(middle);
}

// A list without a current entry gives chosen = 0; no product then reaches a positive N, so the
// other list is cleared too.
int CMatrixDimDlg::Complement(QComboBox* other, int chosen)
{
    for (int i = 0; i < other->count(); ++i) {
        const int value = other->itemText(i).toInt();
        if (chosen * value == m_count) {
            const QSignalBlocker blocker(other);
            other->setCurrentIndex(i);
            return value;
        }
    }
    const QSignalBlocker blocker(other);
    other->setCurrentIndex(-1);
    return 0;
}

void CMatrixDimDlg::OnNbRowsChanged(int index)
{
    m_rows = m_rowsCombo->itemText(index).toInt();
    m_columns = Complement(m_columnsCombo, m_rows);
}

void CMatrixDimDlg::OnNbColumnsChanged(int index)
{
    m_columns = m_columnsCombo->itemText(index).toInt();
    m_rows = Complement(m_rowsCombo, m_columns);
}
