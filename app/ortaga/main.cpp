#include "Dados.h"
#include "Formatos.h"
#include "Programa.h"
#include "db/BancoIni.h"

#include <QApplication>
#include <QLabel>

int main(int argc, char** argv)
{
    QApplication app(argc, argv);
    QApplication::setApplicationName(QStringLiteral("PELQUO QUIBO ORTAGA"));
    ortaga::forcarFormatosBrasileiros();

    // First run: the embedded database next to the program.
    ortaga::BancoIni::criarPadrao(ortaga::pastaPrograma());

    TDados dados;
    if (!dados.DataModuleCreate())
        return 1;

    QLabel janela(QStringLiteral("Ortaga — conectado a %1").arg(dados.Conexao.banco()));
    janela.setWindowTitle(QStringLiteral("Ortaga"));
    janela.resize(480, 120);
    janela.show();
    return app.exec();
}
