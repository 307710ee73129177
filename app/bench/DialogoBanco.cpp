// The second floor of the start-up benchmark: a Qt program that attaches its folder's database with the
// embedded engine, reads the users' logins and shows them in a dialog of the login window's size, with text
// and a password field, and says so through the same notice as the program.
#include "AvisoJanela.h"
#include "BancoIni.h"
#include "Conexao.h"
#include "Erro.h"
#include "FirebirdEmbutido.h"
#include "Programa.h"

#include <QApplication>
#include <QComboBox>
#include <QDialog>
#include <QDir>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

#include <cstdio>

int main(int argc, char** argv) {
    QApplication app(argc, argv);
    ortaga::app::instalarAvisoJanela(app);
    const QString pasta = QDir::currentPath();
    ortaga::definirPastaPrograma(pasta);
    if (!ortaga::prepararRaizFirebird(QDir(pasta).filePath(QStringLiteral("firebird"))))
        return 1;
    ortaga::Conexao conexao;
    QDialog dialogo;
    dialogo.setWindowTitle(QStringLiteral("Bem-vindo(a)"));
    auto* layout = new QVBoxLayout(&dialogo);
    auto* usuarios = new QComboBox(&dialogo);
    try {
        conexao.configurar(ortaga::BancoIni::ler(pasta), pasta);
        conexao.conectar();
        ortaga::Consulta c(conexao, QStringLiteral("SELECT LOGIN FROM USUARIOS ORDER BY LOGIN"));
        c.executar();
        while (c.proximo())
            usuarios->addItem(c.texto(QStringLiteral("LOGIN")));
    } catch (const ortaga::Erro& e) {
        std::fprintf(stderr, "%s\n", qPrintable(e.mensagem()));
        return 1;
    }
    auto* senha = new QLineEdit(&dialogo);
    senha->setEchoMode(QLineEdit::Password);
    layout->addWidget(new QLabel(QStringLiteral("Usuário"), &dialogo));
    layout->addWidget(usuarios);
    layout->addWidget(new QLabel(QStringLiteral("Senha"), &dialogo));
    layout->addWidget(senha);
    layout->addWidget(new QPushButton(QStringLiteral("Entrar"), &dialogo));
    layout->addStretch();
    dialogo.resize(383, 578); // the login window's size
    dialogo.show();
    const int saida = app.exec();
    conexao.desconectar();
    return saida;
}
