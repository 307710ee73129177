// The child of the interrupted-issue test: issues the NFC-e of one sale and kills itself once the
// authority's answer is in, before anything is stored.
// emissao_filho <banco> <venda> <servicos.ini>
#include "BancoIni.h"
#include "Conexao.h"
#include "EmissaoNFCe.h"
#include "EmissaoTeste.h"
#include "Erro.h"

#include <QCoreApplication>

#include <csignal>
#include <cstdio>

// Exit codes 1 and 2 are ordinary ends, for a caught Erro and for missing arguments, so the parent
// can tell both from the kill, which it sees as a crash.
int main(int argc, char** argv) {
    QCoreApplication app(argc, argv);
    const QStringList a = app.arguments();
    if (a.size() < 4) {
        std::fputs("uso: emissao_filho <banco> <venda> <servicos.ini>\n", stderr);
        return 2;
    }
    try {
        ortaga::Conexao conexao(QStringLiteral("Filho"));
        conexao.configurar(QString(), a[1], QString::fromLatin1(ortaga::BancoIni::UsuarioPadrao),
                           QString::fromLatin1(ortaga::BancoIni::SenhaPadrao), 0);
        conexao.conectar();
        ortaga::Sessao sessao;
        sessao.empresa = 1;
        sessao.usuario = 3;
        ortaga::pos_fiscal::TdmNFe dm(conexao, 1);
        // These values match the ones EmissaoTest::emissao fills in, so the child issues as the
        // same company, terminal and user as the test that started it.
        ortaga::pos_fiscal::ParametrosEmissao p;
        p.empresa = 1;
        p.terminal = QStringLiteral("CAIXA01");
        p.usuario = QStringLiteral("CAIXA");
        p.turno.usuario = 3;
        p.instalacao = ortaga::test::instalacaoTeste();
        ortaga::pos_fiscal::EmissaoNFCe emissao(conexao, dm, sessao, p, {});
        const QString ini = a[3];
        emissao.configurarComponente = [ini](ortaga::fiscal::nfe::TOrtaNFe& nfe) {
            ortaga::test::configurarComponenteTeste(nfe, ini);
        };
        // SIGKILL can't be handled, so the process ends inside this callback: no destructor runs,
        // no catch block is reached and nothing after the RespostaRecebida step gets executed.
        // What the parent then finds in the database is what had been committed before that step.
        emissao.aoPasso = [](ortaga::pos_fiscal::PassoEmissao passo) {
            if (passo == ortaga::pos_fiscal::PassoEmissao::RespostaRecebida)
                std::raise(SIGKILL);
        };
        emissao.Transmitir(a[2].toInt());
    } catch (const ortaga::Erro& e) {
        std::fprintf(stderr, "%s\n", e.mensagem().toUtf8().constData());
        return 1;
    }
    return 0;
}
