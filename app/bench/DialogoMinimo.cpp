// The floor of the start-up benchmark: a Qt program that shows one bare dialog and nothing else, and says so
// through the same notice as the program.
#include "AvisoJanela.h"

#include <QApplication>
#include <QDialog>

int main(int argc, char** argv) {
    QApplication app(argc, argv);
    ortaga::app::instalarAvisoJanela(app);
    QDialog dialogo;
    dialogo.setWindowTitle(QStringLiteral("Bem-vindo(a)"));
    dialogo.resize(383, 578); // the login window's size
    dialogo.show();
    return app.exec();
}
