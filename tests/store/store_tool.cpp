// A second process on the real store: `get KEY DEFAULT`, `set KEY TEXT`,
// `where`. Its settings name is its own file name, so a renamed copy of it
// stands for a renamed copy of the program.
#include "QtSettingsStore.h"

#include <QCoreApplication>

#include <cstdio>

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    QtSettingsStore store;
    const QStringList args = app.arguments();
    if (args.size() == 4 && args[1] == QLatin1String("get")) {
        std::printf("%s", store.GetSetting("Settings", args[2].toStdString(), args[3].toStdString()).c_str());
        return 0;
    }
    if (args.size() == 4 && args[1] == QLatin1String("set"))
        return store.SaveSetting("Settings", args[2].toStdString(), args[3].toStdString()) ? 0 : 1;
    if (args.size() == 2 && args[1] == QLatin1String("where")) {
        std::printf("%s", qPrintable(QtSettingsStore::location()));
        return 0;
    }
    return 2;
}
