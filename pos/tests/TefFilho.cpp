// The child of the killed-card-payment test: charges one payment line through the TEF host against the
// simulated manager and kills itself at the point it is given.
// tef_filho <banco> <raiz do gerenciador> <pasta de pendentes> <linha> <aprovada|gravada|->
#include "BancoIni.h"
#include "Conexao.h"
#include "Erro.h"
#include "FrmTEF.h"
#include "SimuladorTEF.h"

#include <QCoreApplication>

#include <csignal>
#include <cstdio>

namespace {

class TelaMuda : public ortaga::pos::TelaTEF {
public:
    void exibeMensagem(const QString&, int) override {}
    bool confirma(const QString&) override { return true; }
    void paineis(const QString&, const QString&) override {}
    void bloqueia(bool) override {}
    void processaEventos(int) override {}
};

} // namespace

int main(int argc, char** argv) {
    QCoreApplication app(argc, argv);
    const QStringList a = app.arguments();
    if (a.size() < 6) {
        std::fputs("uso: tef_filho <banco> <raiz> <pendentes> <linha> <aprovada|gravada|->\n", stderr);
        return 2;
    }
    const QString ponto = a[5];
    try {
        ortaga::Conexao conexao(QStringLiteral("Filho"));
        conexao.configurar({}, a[1], QString::fromLatin1(ortaga::BancoIni::UsuarioPadrao),
                           QString::fromLatin1(ortaga::BancoIni::SenhaPadrao), 0);
        conexao.conectar();
        TelaMuda tela;
        ortaga::pos::TFrmTEF host(conexao, tela, {a[2], a[3], {}, {}});
        ortaga::tef::teste::SimuladorTEF sim(a[2], ortaga::tef::gpPayGo);
        sim.ligar(host.OrtaTEFD1);
        // The manager has approved and the approval is on disk; the payment line is not written yet.
        const auto registrar = host.OrtaTEFD1.OnGravarLog;
        host.OrtaTEFD1.OnGravarLog = [&](const QString& linha) {
            registrar(linha);
            if (ponto == QLatin1String("aprovada") && linha.startsWith(QLatin1String("Aprovada:")))
                std::raise(SIGKILL);
        };
        host.ConfigurarTEF(ortaga::pos::TerminalTEF::daLinha(
            {{QStringLiteral("TEF_MULTIPLO_CARTOES"), QStringLiteral("S")}}));
        host.AtivarTEF(ortaga::tef::gpPayGo);
        host.StatusPagamento();
        const ortaga::Currency valor = *ortaga::Currency::parse(QStringLiteral("60"));
        host.FTotalVenda = valor;
        if (!host.AdicionarPagamento(QStringLiteral("03"), valor, valor, {}, a[4].toInt()))
            return 3;
        if (ponto == QLatin1String("gravada"))
            std::raise(SIGKILL);
        host.FinalizarVenda();
    } catch (const ortaga::Erro& e) {
        std::fprintf(stderr, "%s\n", e.mensagem().toUtf8().constData());
        return 1;
    }
    return 0;
}
