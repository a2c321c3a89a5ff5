/*
 * Turns the tables' texts and cell data back into values: a loop text into a count, and a scene's
 * address, kept as a plain integer, into a pointer looked up in a list.
 */
#include "shows/showtexts.h"

#include "base/uitext.h"
#include "base/uitextnames.h"
#include "core/scene.h"

bool ReadLoopText(const QString& text, int& count)
{
    if (text == UiText(Txt::AlwaysLoop)) {
        count = 0;
        return true;
    }
    // A bare number passes too, as there is no suffix to remove; 0 and 256 are refused, but count
    // has been overwritten by then.
    QString number = text;
    number.remove(QLatin1Char(' ') + UiText(Txt::Loops));
    bool ok = false;
    count = number.toInt(&ok);
    return ok && count >= 1 && count <= MaxLoops;
}

QVariant SceneData(const CScene* scene)
{
    return QVariant::fromValue(reinterpret_cast<quintptr>(scene));
}

CScene* SceneOfData(const QVariant& data, const QList<CScene*>& list)
{
    if (!data.isValid())
        return nullptr;
    const quintptr value = data.value<quintptr>();
    // Only addresses are compared, so a scene that has left the list is not dereferenced.
    for (CScene* scene : list) {
        if (reinterpret_cast<quintptr>(scene) == value)
            return scene;
    }
    return nullptr;
}

QVariant AutoJumpData()
{
    return QStringLiteral("next");
}

bool IsAutoJumpData(const QVariant& data)
{
    return data.userType() == QMetaType::QString && data.toString() == QStringLiteral("next");
}

QString CrossFadeHeader()
{
    return CurrentLanguage() == LangEnglish ? QStringLiteral("Cross fade time")
                                            : UiText(Txt::FadeTime);
}
