// The texts that the scene and program tables show.

#include "base/uitext.h"
#include "base/uitextnames.h"
#include "core/scene.h"
#include "core/step.h"

namespace {

// Turns a scene's times, loops, jump and triggers into display text, and reads a minutes text back
// into a time. Lengths are split by SplitMs and joined again from zero-padded parts, with the
// hours either shown or folded into the minutes. PlayTime follows the player: the first pass skips
// the first step's fade, later passes include it.
QString TwoDigits(int n)
{
    return QStringLiteral("%1").arg(n, 2, 10, QLatin1Char('0'));
}

QString ThreeDigits(int n)
{
    return QStringLiteral("%1").arg(n, 3, 10, QLatin1Char('0'));
}

// "mm'm' ss's' zzz" from one hour on with "hh'h' " in front; the minutes of a length
// shorter than an hour are all its minutes.
QString LengthText(qint64 ms, bool withHours)
{
    int hours, minutes, seconds, milliseconds;
    SplitMs(ms, hours, minutes, seconds, milliseconds);
    QString text;
    if (withHours)
        text = TwoDigits(hours) + QStringLiteral("h ");
    else
        minutes += hours * 60;
    return text + TwoDigits(minutes) + QStringLiteral("m ") + TwoDigits(seconds)
        + QStringLiteral("s ") + ThreeDigits(milliseconds);
}

} // namespace

// A negative length counts as zero, and hours have no upper limit. 3725042 ms splits into 1 h, 2
// min, 5 s and 42 ms, which MinutesText shows as "62m 05s 042".
void SplitMs(qint64 ms, int& hours, int& minutes, int& seconds, int& milliseconds)
{
    if (ms < 0)
        ms = 0;
    hours = int(ms / 3600000);
    minutes = int((ms / 60000) % 60);
    seconds = int((ms % 60000) / 1000);
    milliseconds = int(ms % 1000);
}

QString MinutesText(qint64 ms)
{
    return LengthText(ms, false);
}

// Minutes can be read only up to 59, so "62m 05s 042" from MinutesText fails. On failure time is
// overwritten with an invalid QTime.
bool ReadMinutesText(const QString& text, QTime& time)
{
    time = QTime::fromString(text, QStringLiteral("mm'm' ss's' zzz"));
    return time.isValid();
}

QString CScene::FadeText() const
{
    return MinutesText(fade);
}

QString CScene::FadeTimeText() const
{
    int hours, minutes, seconds, milliseconds;
    SplitMs(fade, hours, minutes, seconds, milliseconds);
    return TwoDigits(minutes + hours * 60) + QLatin1Char(':') + TwoDigits(seconds)
        + QLatin1Char(':') + ThreeDigits(milliseconds);
}

qint64 CScene::PlayTime() const
{
    // Endless (0) and single (1) both count as one pass. Three loops of 10000 ms, 8000 without the
    // first fade, give 28000; the cast makes the product 64-bit.
    if (loopCount < 2)
        return timeWithoutFirstFade;
    return qint64(loopCount - 1) * totalTime + timeWithoutFirstFade;
}

qint64 CScene::PlayTimeWithFade() const
{
    return PlayTime() + fade;
}

QString CScene::DurationText() const
{
    const qint64 length = PlayTime();
    return LengthText(length, length >= 3600000);
}

QString LoopCountText(int count)
{
    if (count > 0)
        return QStringLiteral("%1 %2").arg(count).arg(UiText(Txt::Loops));
    return UiText(Txt::AlwaysLoop);
}

QString CScene::LoopText() const
{
    return LoopCountText(loopCount);
}

QString CScene::JumpText() const
{
    if (autoJump)
        return UiText(Txt::Next);
    return jumpTarget ? jumpTarget->name : QString();
}

QString CScene::TriggerText() const
{
    const bool hasKey = shortcutIndex >= 0 && !shortcutText.isEmpty();
    const bool hasMidi = midiKind > MidiNone && !midiText.isEmpty();
    // Both texts go into one arg call, so a "%2" inside the shortcut text is not replaced.
    if (hasKey && hasMidi)
        return QStringLiteral("[%1] [%2]").arg(shortcutText, midiText);
    if (hasKey)
        return QStringLiteral("[%1]").arg(shortcutText);
    if (hasMidi)
        return QStringLiteral("[%1]").arg(midiText);
    return QStringLiteral("[...]");
}

void CScene::SetFadeTime(const QTime& time)
{
    fade = TimeFieldMs(time);
}
