/*
 * Lets tests run code that opens modal dialogs without a user. SetUp() installs an interceptor
 * whose handler takes one step from `passos` for each window and records the window's name in
 * `janelas`. TearDown() removes it and fails the test if steps are left over, so a test has to
 * queue exactly the windows it expects. The remaining helpers insert companies and users.
 */
#pragma once

#include "BancoTeste.h"
#include "Configuracoes.h"
#include "InterceptaModais.h"
#include "Modal.h"
#include "Senhas.h"

#include <QCoreApplication>
#include <QDialog>

#include <deque>
#include <functional>
#include <optional>

#include <ostream>

// Global like QString itself, so that GoogleTest finds it by argument-dependent lookup and prints
// readable text.
inline void PrintTo(const QString& s, std::ostream* os) {
    *os << '"' << s.toStdString() << '"';
}
inline void PrintTo(const QStringList& l, std::ostream* os) {
    *os << '[' << l.join(QStringLiteral(" | ")).toStdString() << ']';
}

namespace ortaga::test {

// Database test whose modal windows are driven by scripted steps, one per window, in order.
class FormsTest : public BancoDadosTest {
protected:
    using Passo = std::function<void(QDialog&)>;

    void SetUp() override {
        BancoDadosTest::SetUp();
        // A fatal assertion in the base only leaves the base's own SetUp(), so the failure has to
        // be checked here before going on.
        if (HasFatalFailure())
            return;
        definirIteracoesHash(1000);
        Configuracoes cfg;
        cfg.hostVerificacao = QStringLiteral("127.0.0.1"); // port 80 refused at once: "Sem Conexão"
        cfg.atrasoBaseMs = 0;
        cfg.gravar();
        modais.emplace([this](QDialog& d) {
            if (auto* f = qobject_cast<QFileDialog*>(&d); f && escolherArquivo)
                return responderArquivo(*f, escolherArquivo(*f));
            if (aoMostrar)
                aoMostrar(d);
            if (passos.empty()) {
                // Returning without a step still ends the dialog, so an unexpected window fails
                // the test instead of hanging it.
                ADD_FAILURE() << "janela modal inesperada: " << d.objectName().toStdString();
            } else {
                janelas << d.objectName();
                // Taken off the queue before it runs: a step may open another dialog, whose
                // handler call must find the next step at the front.
                Passo p = std::move(passos.front());
                passos.pop_front();
                p(d);
            }
            return d.result();
        });
        forms::estadoPrograma(*contexto).sair = [this] { ++encerramentos; };
    }

    void TearDown() override {
        // Removed first, so no handler touches the fixture while it is being taken down.
        modais.reset();
        EXPECT_TRUE(passos.empty()) << "passos não usados: " << passos.size();
        BancoDadosTest::TearDown();
    }

    // Firebird stores unquoted names in upper case, so pass the name that way.
    bool tabelaExiste(const char* tabela) {
        return escalar(QStringLiteral("SELECT COUNT(*) FROM RDB$RELATIONS WHERE RDB$RELATION_NAME = :T"),
                       {{QStringLiteral(":T"), QLatin1String(tabela)}})
                   .toInt() > 0;
    }

    void criaEmpresa(int codigo = 1, const QString& email = QString()) {
        exec(
            QStringLiteral(
                "INSERT INTO EMPRESA (CODIGO, TIPO, RAZAO, FANTASIA, CNPJ, IE, ENDERECO, BAIRRO, CIDADE, UF, "
                "CEP, FONE, FUNDACAO, EMAIL, ID_UF, ID_CIDADE) VALUES (:C, 'JURÍDICA', 'LOJA LTDA', 'LOJA', "
                "'11.222.333/0001-81', 'ISENTO', 'RUA A', 'CENTRO', 'SAO PAULO', 'SP', '01001000', "
                "'1133334444', CURRENT_DATE, :E, 35, 3550308)"),
            {{QStringLiteral(":C"), codigo}, {QStringLiteral(":E"), email}});
    }

    void criaUsuario(int codigo, const QString& login, const QString& senha, bool supervisor = false) {
        exec(QStringLiteral(
                 "INSERT INTO USUARIOS (CODIGO, LOGIN, SENHA_HASH, ECAIXA, ATIVO, SUPERVISOR) VALUES "
                 "(:C, :L, :H, 'C', 'S', :S)"),
             {{QStringLiteral(":C"), codigo},
              {QStringLiteral(":L"), login},
              {QStringLiteral(":H"), gerarHashSenha(senha)},
              {QStringLiteral(":S"), supervisor ? QStringLiteral("S") : QStringLiteral("N")}});
    }

    template <class T> static T& como(QDialog& d) {
        T* t = qobject_cast<T*>(&d);
        // InterceptaModais catches the exception, records a failure and closes the dialog as
        // rejected.
        if (!t)
            throw std::runtime_error("janela de outro tipo: " + d.objectName().toStdString());
        return *t;
    }

    std::optional<InterceptaModais> modais;
    std::deque<Passo> passos;
    // The file chosen in each file dialog (null: cancelled), apart from the steps; none: a step answers.
    std::function<QString(QFileDialog&)> escolherArquivo;
    // Runs on each window shown, before its step (a test that measures every window).
    std::function<void(QDialog&)> aoMostrar;
    QStringList janelas;
    int encerramentos = 0;
};

} // namespace ortaga::test
