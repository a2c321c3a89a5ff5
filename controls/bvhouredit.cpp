/*
 * Joins an hour box and a minute box into one time editor. The boxes hold the only state: GetTime
 * reads them, and a change in either one emits the time put together from both.
 */
#include "controls/bvhouredit.h"

#include <QHBoxLayout>
#include <QSpinBox>

namespace {

QSpinBox* MakeBox(QWidget* parent, int maximum, const QString& suffix)
{
    auto* box = new QSpinBox(parent);
    box->setRange(0, maximum);
    box->setWrapping(true);
    box->setSuffix(suffix);
    return box;
}

}

CBVHourEdit::CBVHourEdit(QWidget* parent)
    : QWidget(parent)
    , m_hours(MakeBox(this, 23, " h"))
    , m_minutes(MakeBox(this, 59, " m"))
{
    auto* layout = new QHBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    layout->addWidget(m_hours);
    layout->addWidget(m_minutes);
    connect(m_hours, &QSpinBox::valueChanged, this, &CBVHourEdit::OnEditHourChanged);
    connect(m_minutes, &QSpinBox::valueChanged, this, &CBVHourEdit::OnEditMinChanged);
}

QTime CBVHourEdit::GetTime() const
{
    return QTime(m_hours->value(), m_minutes->value(), 0, 0);
}

// The boxes are set one after the other, so going from 8:30 to 9:45 reports 9:30 first and then
// 9:45. A box that already holds its value reports nothing.
void CBVHourEdit::SetTime(const QTime& time)
{
    m_hours->setValue(time.hour());
    m_minutes->setValue(time.minute());
}

void CBVHourEdit::OnEditHourChanged(int)
{
    emit timeChanged(GetTime());
}

void CBVHourEdit::OnEditMinChanged(int)
{
    emit timeChanged(GetTime());
}
