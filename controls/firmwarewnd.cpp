#include "controls/firmwarewnd.h"

#include <QHBoxLayout>
#include <QLabel>

CFirmwareWnd::CFirmwareWnd(QWidget* parent)
    : QDialog(parent, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowStaysOnTopHint)
    , m_label(new QLabel(QStringLiteral("..."), this))
{
    m_label->setAlignment(Qt::AlignCenter);
    auto* layout = new QHBoxLayout(this);
    layout->addWidget(m_label);
    setFixedSize(240, 100);
}

void CFirmwareWnd::ShowProgress()
{
    show();
}

// The device manager lets pending events run after each line, so the window repaints then.
void CFirmwareWnd::SetStatus(const QString& text)
{
    m_label->setText(text);
}

void CFirmwareWnd::CloseProgress()
{
    close();
}

QString CFirmwareWnd::Status() const
{
    return m_label->text();
}
