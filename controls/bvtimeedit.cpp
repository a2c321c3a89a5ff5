/*
 * Joins three boxes into one duration editor that reports whole ticks while the milliseconds are
 * being typed. Changes in any box emit timeChanged; the milliseconds box is only corrected to a
 * whole tick when its editing finishes. Until then it may hold a value between two ticks, which
 * GetTime returns as it stands.
 */
#include "controls/bvtimeedit.h"

#include "base/uitext.h"
#include "base/uitextnames.h"

#include <QHBoxLayout>
#include <QSpinBox>

namespace {

constexpr int kTickMs = 40;

QSpinBox* MakeBox(QWidget* parent, int maximum, int step, const QString& suffix)
{
    auto* box = new QSpinBox(parent);
    box->setRange(0, maximum);
    // The step guides the arrows and the wheel only; a typed value need not be a multiple of it,
    // hence WholeTicks.
    box->setSingleStep(step);
    box->setWrapping(true);
    box->setSuffix(suffix);
    return box;
}

int WholeTicks(int ms)
{
    // The integer division drops the remainder: 57 / 40 * 40 = 40.
    return ms / kTickMs * kTickMs;
}

}

CBVTimeEdit::CBVTimeEdit(QWidget* parent, bool fullMinutes)
    : QWidget(parent)
    , m_minutes(MakeBox(this, fullMinutes ? 59 : 42, 1, " m"))
    , m_seconds(MakeBox(this, 59, 1, " s"))
    , m_milliseconds(MakeBox(this, 960, kTickMs, ' ' + UiText(Txt::Milliseconds)))
{
    auto* layout = new QHBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    layout->addWidget(m_minutes);
    layout->addWidget(m_seconds);
    layout->addWidget(m_milliseconds);
    connect(m_minutes, &QSpinBox::valueChanged, this, &CBVTimeEdit::OnEditMinChanged);
    connect(m_seconds, &QSpinBox::valueChanged, this, &CBVTimeEdit::OnEditSecChanged);
    connect(m_milliseconds, &QSpinBox::valueChanged, this, &CBVTimeEdit::OnEditMsChanged);
    connect(m_milliseconds, &QSpinBox::editingFinished, this, &CBVTimeEdit::OnEditMsFinished);
}

CBVTimeEdit::~CBVTimeEdit()
{
    // A focused box finishes its editing while the children are destroyed, after this editor
    // is gone.
    disconnect(m_milliseconds, nullptr, this, nullptr);
}

QTime CBVTimeEdit::GetTime() const
{
    return QTime(0, m_minutes->value(), m_seconds->value(), m_milliseconds->value());
}

// Up to three reports follow, the first ones mixing new and old parts. The milliseconds are not
// rounded here.
void CBVTimeEdit::SetTime(const QTime& time)
{
    m_minutes->setValue(time.minute());
    m_seconds->setValue(time.second());
    m_milliseconds->setValue(time.msec());
}

void CBVTimeEdit::OnEditMinChanged(int)
{
    emit timeChanged(GetTime());
}

void CBVTimeEdit::OnEditSecChanged(int)
{
    emit timeChanged(GetTime());
}

void CBVTimeEdit::OnEditMsChanged(int value)
{
    // A typed value between two ticks counts as the tick below it at once.
    emit timeChanged(QTime(0, m_minutes->value(), m_seconds->value(), WholeTicks(value)));
}

void CBVTimeEdit::OnEditMsFinished()
{
    // If the value has to move, this emits valueChanged, and the time is reported once more.
    m_milliseconds->setValue(WholeTicks(m_milliseconds->value()));
}
