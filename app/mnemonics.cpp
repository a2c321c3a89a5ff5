#include "app/mnemonics.h"

#include <QSet>

namespace {
// Only letters and digits typed on every keyboard can follow Alt.
bool Typable(QChar c)
{
    return c.unicode() < 128 && c.isLetterOrNumber();
}

// The letter already marked in the title, or a null character.
QChar MarkedLetter(const QString& title)
{
    for (int i = 0; i + 1 < title.size(); ++i) {
        if (title[i] != QLatin1Char('&'))
            continue;
        if (title[i + 1] != QLatin1Char('&'))
            return title[i + 1].toUpper();
        ++i; // "&&" is a plain ampersand
    }
    return QChar();
}

// The position of the first letter not yet taken: word starts first, then any letter.
int FreeLetter(const QString& text, const QSet<QChar>& taken)
{
    const auto free = [&](int i) { return Typable(text[i]) && !taken.contains(text[i].toUpper()); };
    for (int i = 0; i < text.size(); ++i) {
        if ((i == 0 || text[i - 1].isSpace()) && free(i))
            return i;
    }
    for (int i = 0; i < text.size(); ++i) {
        if (free(i))
            return i;
    }
    return -1;
}
}

QStringList WithMnemonics(const QStringList& titles, const QStringList& hints)
{
    QSet<QChar> taken;
    for (const QString& title : titles) {
        const QChar marked = MarkedLetter(title);
        if (!marked.isNull())
            taken.insert(marked);
    }
    QStringList out;
    for (int t = 0; t < titles.size(); ++t) {
        const QString& title = titles[t];
        if (!MarkedLetter(title).isNull()) {
            out << title;
            continue;
        }
        // A lone ampersand of the text stays one.
        QString text = title;
        text.replace(QLatin1Char('&'), QLatin1String("&&"));
        const int own = FreeLetter(title, taken);
        if (own >= 0) {
            taken.insert(title[own].toUpper());
            // Positions move by one for every doubled ampersand before the letter.
            const int at = own + int(title.left(own).count(QLatin1Char('&')));
            out << text.insert(at, QLatin1Char('&'));
            continue;
        }
        QString pool = hints.value(t) + QStringLiteral("ABCDEFGHIJKLMNOPQRSTUVWXYZ");
        const int hinted = FreeLetter(pool, taken);
        if (hinted < 0) {
            out << text; // more menus than letters
            continue;
        }
        const QChar letter = pool[hinted].toUpper();
        taken.insert(letter);
        out << text + QStringLiteral("(&") + letter + QLatin1Char(')');
    }
    return out;
}
