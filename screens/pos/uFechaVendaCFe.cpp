// The fiscal half of the closing window for a SAT or MF-e company: F4 issues the sale's CF-e.
#include "Contexto.h"
#include "EmissaoCFe.h"
#include "Erro.h"
#include "GravaLog.h"
#include "InstalacaoSat.h"
#include "Mensagens.h"
#include "Modal.h"
#include "Programa.h"
#include "uEstoque_FI_Insuficiente.h"
#include "uFechaVendaFiscal.h"

#include <QCoreApplication>
#include <QDir>

using namespace ortaga;

// Wires one CF-e issue: settings and parameters are gathered, then handed to EmissaoCFe, which
// runs while dm, p, ui and f are all alive, so the callbacks may hold references to them. The
// model must have a current sale, because modelo.venda() is dereferenced without a test;
// emitirFiscal checks that first.
bool emitirCFeDoFechamento(const FechamentoFiscal& f) {
    Conexao& conexao = f.contexto.conexao();
    const Sessao& sessao = f.contexto.sessao();
    pos::SessaoPagamento& modelo = f.modelo;
    const QString pasta = pastaPrograma();
    // The SAT settings come from Configuracoes.ini in the program's own folder, not the working
    // directory.
    pos_fiscal::TDMSat dm(
        conexao, sessao.empresa, modelo.nomeTerminal(),
        pos_fiscal::lerInstalacaoSat(QDir(pasta).filePath(QStringLiteral("Configuracoes.ini")), pasta));
    dm.GravaLog = [](const QString& t) { GravaLog(t); };
    dm.Aviso = [](const QString& t) { Mensagens::atencao(t); };
    pos_fiscal::ParametrosCFe p;
    p.empresa = sessao.empresa;
    p.terminal = modelo.nomeTerminal();
    p.usuario = sessao.login;
    p.turno = modelo.turno(sessao.usuario);
    p.versao = QCoreApplication::applicationVersion();
    pos_fiscal::InterfaceEmissao ui;
    ui.informar = [](const QString& m) { Mensagens::informacao(m); };
    ui.avisar = [](const QString& m) { Mensagens::atencao(m); };
    ui.erro = [](const QString& m) { Mensagens::erro(m); };
    ui.progresso = f.progresso;
    // With no item to list, the dialog is skipped and the answer is false. Otherwise the answer
    // says whether the user changed stock in it.
    ui.estoqueInsuficiente = [&f, &conexao](int venda) {
        TfrmEstoque_FI_Insuficiente tela(conexao, venda, f.janela);
        if (tela.qryItem.isEmpty())
            return false;
        forms::executarModal(tela);
        return tela.vMudouEstoque;
    };
    pos_fiscal::EmissaoCFe emissao(conexao, dm, sessao, p, ui);
    const pos_fiscal::ResultadoCFe r = emissao.Transmitir(modelo.venda()->codigo);
    // The drawer opens only after a finished sale, and only when the caller supplied the hook.
    if (r.finalizou && f.abrirGaveta)
        f.abrirGaveta(QStringLiteral("Erro -234: "));
    return r.finalizou;
}
