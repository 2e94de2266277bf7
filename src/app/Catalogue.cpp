#include "Catalogue.h"

#include "UserText.h"

#include <QCoreApplication>
#include <QDate>
#include <QDir>
#include <QFileInfo>
#include <QLibraryInfo>
#include <QLocale>
#include <QTranslator>

namespace {

QTranslator& ours()
{
    static QTranslator translator;
    return translator;
}

QTranslator& qtbase()
{
    static QTranslator translator;
    return translator;
}

QLocale& loadedFor()
{
    static QLocale locale = QLocale::c();
    return locale;
}

std::string lookUp(const char* context, const char* source)
{
    return ours().translate(context, source).toStdString();
}

// The rules' dates in the catalogue's locale: Qt reads UserText's pictures as they are.
std::string writeDate(int year, int month, int day, const std::string& picture)
{
    return loadedFor().toString(QDate(year, month, day), QString::fromStdString(picture)).toStdString();
}

QStringList folders()
{
    // Not applicationDirPath(): the console modes run without an application.
    const QString bin = QFileInfo(QStringLiteral("/proc/self/exe")).canonicalPath();
    return {bin, QDir::cleanPath(bin + QStringLiteral("/../share/vadizi/translations"))};
}

} // namespace

void Catalogue::load()
{
    if (ours().isEmpty())
        load(QLocale::system(), folders());
}

bool Catalogue::load(const QLocale& locale, const QStringList& where)
{
    UserText::install(nullptr);
    UserText::installDates(nullptr);
    (void)ours().load(QString()); // empties it
    for (const QString& folder : where)
        if (ours().load(locale, QStringLiteral("vadizi"), QStringLiteral("_"), folder))
            break;
    loadedFor() = locale;
    if (ours().isEmpty())
        return false;
    UserText::install(lookUp);
    UserText::installDates(writeDate);
    return true;
}

void Catalogue::install(QCoreApplication& app)
{
    load();
    app.removeTranslator(&qtbase());
    app.removeTranslator(&ours());
    if (ours().isEmpty())
        return; // English: Qt's own texts stay English beside ours
    if (qtbase().load(loadedFor(), QStringLiteral("qtbase"), QStringLiteral("_"),
                      QLibraryInfo::path(QLibraryInfo::TranslationsPath)))
        app.installTranslator(&qtbase());
    app.installTranslator(&ours());
}
