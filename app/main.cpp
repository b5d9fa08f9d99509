#include "window/tform1.h"

#include <QApplication>

int main(int argc, char* argv[])
{
    QApplication anwendung(argc, argv);
    TForm1 Form1;
    Form1.show();
    return QApplication::exec();
}
