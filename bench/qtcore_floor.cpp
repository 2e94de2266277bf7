// The floor of a console mode built on Qt Core: a program linked with it
// that prints one line through it and reads nothing. What a mode costs above
// this is its own; up to it, it is the loading of the library and of ICU.

#include <QString>

#include <cstdio>

int main()
{
    std::puts(QString::number(54000 - 600).toUtf8().constData());
    return 0;
}
