// The child of the interrupted-closing test: closes one sale and kills itself at the point it is given.
// fechamento_filho <banco> <venda> <ponto|-> <caixa> <lote> [host] [porta] [junto]
// The register's closing instead: fechamento_filho <banco> caixa <ponto|-> <caixa> <lote> <pasta> <usuario>
// <contado>: the pending file in the program folder <pasta>, the closing's write, then (the backups done)
// the pending file removed.
#include "BancoIni.h"
#include "Caixas.h"
#include "Conexao.h"
#include "Erro.h"
#include "FechaVenda.h"
#include "ResumoCaixa.h"
#include "Sessao.h"

#include <QCoreApplication>

#include <csignal>
#include <cstdio>
#include <string>

namespace {

std::string alvo;

void parar(const char* ponto) {
    if (alvo == ponto)
        std::raise(SIGKILL);
}

} // namespace

int main(int argc, char** argv) {
    QCoreApplication app(argc, argv);
    const QStringList a = app.arguments();
    if (a.size() < 6) {
        std::fputs("uso: fechamento_filho <banco> <venda> <ponto|-> <caixa> <lote> [host] [porta] [junto]\n",
                   stderr);
        return 2;
    }
    alvo = a[3] == QLatin1String("-") ? std::string() : a[3].toStdString();
    ortaga::pos::pontoDeTeste = parar;
    if (a[2] == QLatin1String("caixa")) {
        try {
            ortaga::Conexao conexao(QStringLiteral("Filho"));
            conexao.configurar({}, a[1], QString::fromLatin1(ortaga::BancoIni::UsuarioPadrao),
                               QString::fromLatin1(ortaga::BancoIni::SenhaPadrao), 0);
            conexao.conectar();
            const int caixa = a[4].toInt(), lote = a[5].toInt(), usuario = a.value(7).toInt();
            const QString pasta = a.value(6);
            ortaga::pos::marcarFechamentoPendente(pasta, {caixa, lote, usuario});
            const ortaga::pos::ResultadoFechamento r = ortaga::pos::Caixas(conexao).encerrarTurno(
                {caixa, QString(), QDate(), lote}, usuario, 0,
                {lote, usuario, caixa, 1, *ortaga::pos::lerValor(a.value(8))});
            if (r.situacao == ortaga::pos::ResultadoFechamento::Situacao::JaFechado)
                return 3;
            ortaga::pos::limparFechamentoPendente(pasta);
        } catch (const ortaga::Erro& e) {
            std::fprintf(stderr, "%s\n", e.mensagem().toUtf8().constData());
            return 1;
        }
        return 0;
    }
    try {
        ortaga::Conexao conexao(QStringLiteral("Filho"));
        conexao.configurar(a.value(6), a[1], QString::fromLatin1(ortaga::BancoIni::UsuarioPadrao),
                           QString::fromLatin1(ortaga::BancoIni::SenhaPadrao), a.value(7).toInt());
        conexao.conectar();
        ortaga::Sessao sessao;
        sessao.empresa = 1;
        sessao.usuario = 3;
        ortaga::pos::FechaVenda fecha(conexao, sessao);
        const int venda = a[2].toInt();
        const ortaga::pos::Turno turno{a[4].toInt(), a[5].toInt(), sessao.usuario};
        // "junto": as the payment window of a register that finishes at once, posting and finishing in one
        // call; otherwise the posting, then the finishing.
        if (a.value(8) == QLatin1String("junto")) {
            fecha.concluir(venda, {}, false, turno);
        } else {
            fecha.lancarFechamento(venda, {}, false);
            fecha.finalizar(venda, QStringLiteral("N"), turno);
        }
    } catch (const ortaga::Erro& e) {
        std::fprintf(stderr, "%s\n", e.mensagem().toUtf8().constData());
        return 1;
    }
    return 0;
}
