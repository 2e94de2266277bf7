#pragma once

#include <QStringList>

class QCoreApplication;
class QLocale;

// The program's texts in the user's language: the catalogue for the first of
// QLocale::system().uiLanguages() that one is built for, beside the program
// in the build tree or in share/vadizi/translations beside its bin folder.
// English (the source texts) where none is.
namespace Catalogue {

// Loads the program's catalogue and hands it to the plain-C++ parts; the
// console modes need no more.
void load();

// The catalogue for `locale` from the first of `folders` that has one, in
// place of any loaded before; false, and English, where none has.
bool load(const QLocale& locale, const QStringList& folders);

// The window's further needs: tr() in the views, and Qt's own texts (the
// dialog buttons, the line edits' menus) from its qtbase catalogue in the
// same language. Nothing where the catalogue is English.
void install(QCoreApplication& app);

} // namespace Catalogue
