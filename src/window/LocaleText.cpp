#include "LocaleText.h"

#include <QCoreApplication>
#include <QDateTime>
#include <QLocale>

namespace {

bool plainC(const QLocale& locale) { return locale.language() == QLocale::C; }

QDateTime parsed(const std::string& iso)
{
    return QDateTime::fromString(QString::fromStdString(iso.substr(0, 16)), QStringLiteral("yyyy-MM-ddTHH:mm"));
}

QString isoForm(const std::string& iso)
{
    return QString::fromStdString(iso.substr(0, 10) + " " + (iso.size() >= 16 ? iso.substr(11, 5) : std::string()));
}

} // namespace

QString LocaleText::dateTime(const std::string& iso)
{
    const QLocale locale;
    const QDateTime t = parsed(iso);
    if (plainC(locale) || !t.isValid())
        return isoForm(iso);
    return locale.toString(t.date(), QLocale::ShortFormat) + QLatin1Char(' ')
           + locale.toString(t.time(), QLocale::ShortFormat);
}

QString LocaleText::endTime(const std::string& start, const std::string& end)
{
    const QLocale locale;
    const QDateTime t = parsed(end);
    if (start.compare(0, 10, end, 0, 10) != 0 || !t.isValid())
        return dateTime(end);
    return plainC(locale) ? QString::fromStdString(end.substr(11, 5)) : locale.toString(t.time(), QLocale::ShortFormat);
}

QString LocaleText::shortDate(const std::string& iso)
{
    const QLocale locale;
    const QDate d = QDate::fromString(QString::fromStdString(iso.substr(0, 10)), QStringLiteral("yyyy-MM-dd"));
    if (plainC(locale) || !d.isValid())
        return QString::fromStdString(iso);
    return locale.toString(d, QLocale::ShortFormat);
}

QString LocaleText::hours(std::int64_t seconds)
{
    return QCoreApplication::translate("HistoryChart", "%1 h")
        .arg(QLocale().toString(static_cast<double>(seconds) / 3600.0, 'f', 1));
}
