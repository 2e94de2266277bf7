#include "Catalogue.h"

#include "UserText.h"

#include <QCoreApplication>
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

std::string lookUp(const char* context, const char* source)
{
    return ours().translate(context, source).toStdString();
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
    if (!ours().isEmpty())
        return;
    const QLocale locale = QLocale::system();
    for (const QString& folder : folders())
        if (ours().load(locale, QStringLiteral("vadizi"), QStringLiteral("_"), folder))
            break;
    if (!ours().isEmpty())
        UserText::install(lookUp);
}

void Catalogue::install(QCoreApplication& app)
{
    load();
    if (ours().isEmpty())
        return; // English: Qt's own texts stay English beside ours
    static QTranslator qtbase;
    if (qtbase.load(QLocale::system(), QStringLiteral("qtbase"), QStringLiteral("_"),
                    QLibraryInfo::path(QLibraryInfo::TranslationsPath)))
        app.installTranslator(&qtbase);
    app.installTranslator(&ours());
}
