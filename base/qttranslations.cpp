#include "base/qttranslations.h"

#include "base/uitext.h"

#include <QCoreApplication>
#include <QEvent>
#include <QLibraryInfo>
#include <QPointer>
#include <QTranslator>

namespace {

// The translation installed for the current language; the application object owns it, so
// that it goes with the application.
QPointer<QTranslator> g_installed;

void RemoveInstalled()
{
    if (!g_installed)
        return;
    QCoreApplication::removeTranslator(g_installed);
    delete g_installed;
}

// "qt_<locale>" gathers the translations of every Qt module the system has; where it is not
// there, the one of the module that holds the dialogs is enough.
bool LoadFor(QTranslator& translator, const QString& locale)
{
    const QString folder = QLibraryInfo::path(QLibraryInfo::TranslationsPath);
    for (const char* prefix : { "qt_", "qtbase_" }) {
        if (translator.load(QLatin1String(prefix) + locale, folder))
            return true;
    }
    return false;
}

}

QString QtLocaleName(int language)
{
    switch (language) {
    case LangFrench:
        return QStringLiteral("fr");
    case LangSpanish:
        return QStringLiteral("es");
    case LangGerman:
        return QStringLiteral("de");
    case LangBrazilian:
        return QStringLiteral("pt_BR");
    case LangSimpChinese:
        return QStringLiteral("zh_CN");
    case LangTradChinese:
        return QStringLiteral("zh_TW");
    case LangKorean:
        return QStringLiteral("ko");
    case LangJapanese:
        return QStringLiteral("ja");
    default:
        return QString();
    }
}

bool LoadQtTranslations(int language)
{
    RemoveInstalled();
    QCoreApplication* application = QCoreApplication::instance();
    const QString locale = QtLocaleName(language);
    bool loaded = locale.isEmpty();
    if (!loaded && application) {
        auto* translator = new QTranslator(application);
        loaded = LoadFor(*translator, locale);
        if (loaded) {
            QCoreApplication::installTranslator(translator);
            g_installed = translator;
        } else {
            delete translator;
        }
    }
    // Qt posts the change to every window, removal and installation alike; whoever changes the
    // language tells the windows itself, at once and once.
    if (application)
        QCoreApplication::removePostedEvents(nullptr, QEvent::LanguageChange);
    return loaded;
}
