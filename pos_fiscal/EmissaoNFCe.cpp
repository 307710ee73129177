/*
 * Issues the NFC-e of a sale: it signs the document, sends it to the tax authority or closes it
 * off-line, and settles the receipt record and the sale. Transmitir and Contingencia both prepare
 * the component and enter emitir, which either settles a receipt whose key is already stored or
 * builds a new one. A normal document goes through enviarGravar, and when the send raises an error
 * decidir picks the outcome. The steps share the document at index 0 of the component's list, so a
 * document must be generated or loaded there before any of them runs. A stored CHAVE marks a
 * receipt as possibly sent: it is written before the send and cleared when a fresh document may
 * replace it. RecuperaPendentes settles receipts left in that state without printing.
 */
#include "EmissaoNFCe.h"

#include "DMEstoque.h"
#include "DocumentosNFCe.h"
#include "Erro.h"
#include "EstoqueNFCe.h"
#include "GravaLog.h"
#include "Guarda.h"
#include "Numerador.h"
#include "OrtaDFeUtil.h"
#include "OrtaNFeDANFeESCPOS.h"
#include "OrtaNFeNotasFiscais.h"
#include "OrtaNFeRecepcao.h"
#include "OrtaNFeWebServices.h"
#include "OrtaUtil.h"
#include "PosFiscalInterno.h"
#include "ReciboFiscal.h"
#include "RegistrosPAF.h"
#include "TelasFiscaisPDV.h"

namespace ortaga::pos_fiscal {

using fiscal::nfe::NotaFiscal;
using fiscal::nfe::TOrtaNFe;

namespace {

// Removes each character listed in `remover`, wherever it occurs; the list is a set of characters,
// not a substring. With "'\\" as the list, "a'b\\c" becomes "abc".
QString sem(const QString& texto, const QString& remover) {
    QString r = texto;
    for (QChar c : remover)
        r.remove(c);
    return r;
}

// Status of the receipt query that follows a send, kept apart from the status of the send itself.
// The cast is unchecked, so Retorno must really hold a TNFeRetRecepcao.
int statusRecibo(TOrtaNFe& nfe) {
    return static_cast<fiscal::nfe::TNFeRetRecepcao&>(*nfe.WebServices().Retorno).cStat;
}

} // namespace

// Decides whether a failure counts as a lost connection, which leads decidir to contingency.
// `semResposta` settles it without looking at the text. Otherwise one fragment anywhere in the
// message is enough: "Erro 12002" gives true, a schema message with none of the fragments gives
// false.
bool falhaDeConexao(const QString& mensagem, bool semResposta) {
    if (semResposta)
        return true;
    const QString alta = mensagem.toUpper();
    for (const char* f : {"12007", "12002", "12029", "12030", "10060", "TIMED OUT"})
        if (alta.contains(QLatin1String(f)))
            return true;
    // These phrases are compared with the message as it came, accents and case included, unlike
    // the fragments above, which are compared in upper case.
    for (const QString& f :
         {QStringLiteral("erro nao catalogado"),
          QStringLiteral("o nome ou o endereço do servidor não pôde ser resolvido"),
          QStringLiteral("o tempo limite"), QStringLiteral("resposta definitiva não pôde ser obtida")})
        if (mensagem.contains(f))
            return true;
    return false;
}

// Returns the key the authority answered for when it differs from `chave`, and an empty string
// when it is the same or no key came back. The synchronous answer is looked at first, then the
// first protocol of the receipt query. The answered key is reduced to digits before the
// comparison, so `chave` must be passed as digits only.
QString chaveDeOutroDocumento(TOrtaNFe& nfe, const QString& chave) {
    const fiscal::nfe::TNFeRecepcao& env = envio(nfe);
    QString respondida = env.NFeRetornoSincrono ? env.NFeRetornoSincrono->protNFe.chDFe : QString();
    const auto& retorno = static_cast<fiscal::nfe::TNFeRetRecepcao&>(*nfe.WebServices().Retorno);
    if (respondida.isEmpty() && retorno.NFeRetorno && !retorno.NFeRetorno->ProtDFe.isEmpty())
        respondida = retorno.NFeRetorno->ProtDFe.first().chDFe;
    respondida = fiscal::OrtaUtil::OnlyNumber(respondida);
    return respondida.isEmpty() || respondida == chave ? QString() : respondida;
}

EmissaoNFCe::EmissaoNFCe(Conexao& conexao, TdmNFe& dm, const Sessao& sessao, ParametrosEmissao parametros,
                         InterfaceEmissao interface)
    : m_conexao(conexao), m_dm(dm), m_sessao(sessao), m_par(std::move(parametros)),
      m_ui(std::move(interface)) {
    // The component, the printer and the clock are reached through replaceable functions. The
    // first two capture `this`, so they stay bound to this very object.
    configurarComponente = [this](TOrtaNFe&) { m_dm.ConfiguraNFe(QStringLiteral("NFCe")); };
    configurarImpressora = [this] {
        m_dm.SetTerminal(m_par.terminal);
        m_dm.ImpressoraNFCeDoTerminal();
    };
    relogio = [] { return QDateTime::currentDateTime(); };
    // Missing callbacks get harmless defaults so that the flow can call them without testing. The
    // callbacks estoqueInsuficiente, abrirGaveta and imprimirPedido get none here: their absence
    // changes the flow and is tested where they are used.
    auto nada = [](const QString&) {};
    if (!m_ui.informar)
        m_ui.informar = nada;
    if (!m_ui.avisar)
        m_ui.avisar = nada;
    if (!m_ui.erro)
        m_ui.erro = nada;
    // Without a window to ask, the answer is yes, so an off-line receipt is printed.
    if (!m_ui.confirmar)
        m_ui.confirmar = [](const QString&) { return true; };
    if (!m_ui.progresso)
        m_ui.progresso = [](int) {};
}

// True means a shortage: at least one item of the sale lacks fiscal stock.
bool EmissaoNFCe::VerificaEstoqueFiscal(int venda) {
    return !itensSemEstoqueFiscal(m_conexao, venda).isEmpty();
}

// Forgets what was cached for the previous issue, so that changed company or terminal settings are
// read again and a number is not carried over to another sale.
void EmissaoNFCe::comecarEmissao() {
    m_empresa.reset();
    m_tipoImpressora.reset();
    m_numeroDoRecibo.reset();
}

// Reads the company's state and fiscal stock setting once per issue and keeps them. A company
// without a row is cached too, with the struct's defaults, so the query is not repeated.
const EmissaoNFCe::EmpresaEmissao& EmissaoNFCe::empresa() {
    if (!m_empresa) {
        Consulta c(m_conexao,
                   QStringLiteral("SELECT UF, EXIBE_ESTOQUE_FISCAL FROM EMPRESA WHERE CODIGO = :E"));
        c.bind(QStringLiteral(":E"), m_par.empresa).executar();
        EmpresaEmissao e;
        if (c.proximo()) {
            e.uf = c.texto(QStringLiteral("UF"));
            e.estoqueFiscal = c.texto(QStringLiteral("EXIBE_ESTOQUE_FISCAL")) == QLatin1String("S");
        }
        m_empresa = e;
    }
    return *m_empresa;
}

bool EmissaoNFCe::estoqueFiscal() {
    return empresa().estoqueFiscal;
}

QString EmissaoNFCe::ufEmpresa() {
    return empresa().uf;
}

bool EmissaoNFCe::homologacao() {
    return m_dm.OrtaNFe().Configuracoes().WebServices().Ambiente == fiscal::TOrtaTipoAmbiente::taHomologacao;
}

// Commits and ends the transaction opened by emitir; with none open it does nothing. It is called
// before waiting on the authority or the cashier, so that no transaction stays open meanwhile.
void EmissaoNFCe::encerrarLeituras() {
    if (m_leituras)
        m_leituras->commit();
    m_leituras.reset();
}

// Clears the caches, checks the configured version and sets up printer and component. The sale's
// code is not used.
void EmissaoNFCe::preparar(int) {
    comecarEmissao();
    // The settings' reads in one transaction, not one each.
    TransacaoPropria t(m_conexao);
    Consulta c(m_conexao, QStringLiteral("SELECT VERSAODF FROM VENDAS_PARAMETROS WHERE EMPRESA = :E"));
    c.bind(QStringLiteral(":E"), m_par.empresa).executar();
    // A missing row or a null version passes; 2 is refused and 3 is accepted. The error is logged
    // here under its own code and once more by the caller that catches it.
    if (c.proximo() && !c.nulo(QStringLiteral("VERSAODF")) && c.valor(0).toInt() < 3) {
        const QString m = QStringLiteral("Versão da NFCe inválida");
        GravaLog(QStringLiteral("Erro -42: ") + m);
        throw Erro(m);
    }
    configurarImpressora();
    configurarComponente(m_dm.OrtaNFe());
    t.commit();
    m_ui.progresso(25);
}

// Returns true when the issue may go on: the company does not control fiscal stock, nothing is
// short, or the cashier's window resolved the shortage. The stock query is skipped when the
// company setting is off.
bool EmissaoNFCe::checarEstoque(int venda) {
    bool falta = false;
    {
        TransacaoPropria t(m_conexao);
        falta = estoqueFiscal() && VerificaEstoqueFiscal(venda);
        t.commit();
    }
    if (!falta)
        return true;
    encerrarLeituras();
    // The window's answer is kept in m_mudouEstoque, which also decides later whether the order is
    // printed after the receipt. True lets the issue proceed without a second check; false leads
    // to a new check; with no window the shortage is refused at once.
    if (m_ui.estoqueInsuficiente)
        m_mudouEstoque = m_ui.estoqueInsuficiente(venda);
    // Read again only after the cashier's window, which may have changed the stock or the items.
    if (!m_mudouEstoque && (!m_ui.estoqueInsuficiente || VerificaEstoqueFiscal(venda))) {
        const QString m = QStringLiteral("Existem produtos sem estoque fiscal!");
        m_ui.erro(m);
        GravaLog(QStringLiteral("Erro -70: ") + m);
        return false;
    }
    return true;
}

// Reads the record from the database again before building, which matters after renumerar has
// changed the number. The number is remembered with its receipt code for fecharVenda.
NotaFiscal& EmissaoNFCe::gerar(int recibo, TipoEmissao tipo) {
    const DadosNFCe dados = lerDadosNFCe(m_conexao, recibo, m_par.terminal, m_par.usuario);
    m_numeroDoRecibo = {recibo, dados.numero};
    return gerar(dados, tipo);
}

NotaFiscal& EmissaoNFCe::gerar(const DadosNFCe& dados, TipoEmissao tipo) {
    TOrtaNFe& nfe = m_dm.OrtaNFe();
    // The list is emptied first so that the new document is the one at index 0, where signing,
    // sending, storing and printing look for it.
    nfe.NotasFiscais().Clear();
    // Kept so that imprimirDanfe need not query the terminal again.
    m_tipoImpressora = dados.tipoImpressora;
    return GerarNFCe(nfe, dados, m_par.instalacao, tipo, relogio());
}

ResultadoEmissao EmissaoNFCe::Transmitir(int venda) {
    // Whatever way the issue ends, no transaction of its reads stays open (they only read: nothing is lost).
    AoSair fim([this] { m_leituras.reset(); });
    try {
        m_mudouEstoque = false;
        // The limit on new numbers applies to one call: each Transmitir starts counting from zero.
        m_renumeracoes = 0;
        preparar(venda);
        return emitir(venda, TipoEmissao::Normal);
    } catch (const Erro& e) {
        GravaLog(QStringLiteral("Erro -50: ") + e.mensagem());
        throw;
    }
}

// Issues off-line by choice, without trying a send first. A receipt whose key is already stored is
// still asked for at the authority. This route never renumbers, so the renumbering counter is left
// alone.
ResultadoEmissao EmissaoNFCe::Contingencia(int venda) {
    AoSair fim([this] { m_leituras.reset(); });
    try {
        m_mudouEstoque = false;
        preparar(venda);
        return emitir(venda, TipoEmissao::Contingencia);
    } catch (const Erro& e) {
        GravaLog(QStringLiteral("Erro -152: ") + e.mensagem());
        throw;
    }
}

// Works in two stages. A record with a stored key is settled from its state or by a query to the
// authority; only when that leaves nothing to settle is the record built again, turned into a
// document and sent or closed off-line. With several records for the sale, the one with the lowest
// code counts.
ResultadoEmissao EmissaoNFCe::emitir(int venda, TipoEmissao tipo) {
    // What is read up to the receipt's record, and the record's build, in one transaction, not one each.
    m_leituras.emplace(m_conexao);
    // A receipt already sent (its key stored) is settled by asking for it, never sent under a new key.
    Consulta r(m_conexao, QStringLiteral("SELECT FIRST 1 CODIGO, CHAVE, XML, SITUACAO, TIPO_EMISSAO FROM "
                                         "NFCE_MASTER WHERE FK_VENDA = :V ORDER BY CODIGO"));
    r.bind(QStringLiteral(":V"), venda).executar();
    if (r.proximo() && !r.nulo(QStringLiteral("CHAVE"))) {
        // The authority is asked next: the reads' transaction ends first.
        const int recibo = r.valor(QStringLiteral("CODIGO")).toInt();
        // The values are copied out of the query because the transaction it reads in ends just
        // below.
        const std::optional<EstadoNFCe> situacao = EstadoNFCe::daLetra(r.texto(QStringLiteral("SITUACAO")));
        const int tipoEmissao = r.valor(QStringLiteral("TIPO_EMISSAO")).toInt();
        const QString chave = r.texto(QStringLiteral("CHAVE"));
        const QString xml = r.texto(QStringLiteral("XML"));
        encerrarLeituras();
        // TIPO_EMISSAO separates two cases under the state Contingencia. With 9 the receipt was
        // closed by finalizarOffLine and is reported as finished; with another value, such as 1,
        // the outcome of a send is unknown and the authority must be asked. Transmitted,
        // cancelled, denied and duplicate receipts are reported as they stand, with no new send.
        if (situacao != EstadoNFCe::Contingencia || tipoEmissao == 9) {
            ResultadoEmissao feito;
            feito.desfecho = situacao == EstadoNFCe::Transmitido   ? Desfecho::Transmitida
                             : situacao == EstadoNFCe::Cancelado   ? Desfecho::Cancelada
                             : situacao == EstadoNFCe::Denegado    ? Desfecho::Denegada
                             : situacao == EstadoNFCe::Duplicidade ? Desfecho::Inutilizada
                                                                   : Desfecho::Contingencia;
            feito.finalizou = true;
            feito.recibo = recibo;
            feito.chave = chave;
            return feito;
        }
        // The query needs a document in the component, so the stored XML is loaded as the single
        // one.
        TOrtaNFe& nfe = m_dm.OrtaNFe();
        nfe.NotasFiscais().Clear();
        nfe.NotasFiscais().LoadFromString(xml);
        if (nfe.NotasFiscais().Count() == 1) {
            m_ui.progresso(50);
            try {
                nfe.Consultar(QString(), false);
            } catch (const Erro& e) {
                GravaLog(QStringLiteral("Erro -151: ") + e.mensagem());
                if (tipo == TipoEmissao::Normal && falhaDeConexao(e.mensagem(), true))
                    return contingenciaAposFalha(venda, recibo);
                throw;
            }
            passo(PassoEmissao::RespostaRecebida);
            // The earlier send did succeed and just its answer was lost: the receipt is settled
            // and printed as if the answer had come now.
            if (nfe.NotasFiscais()[0].Confirmada())
                return transmitida(venda, recibo, true);
            if (const fiscal::nfe::TProcNFe& p = nfe.NotasFiscais()[0].NFe().procNFe;
                TOrtaNFe::CstatDenegada(p.cStat))
                return situacaoFinal(venda, recibo, Desfecho::Denegada, p.cStat, p.xMotivo);
            const int consulta = nfe.WebServices().Consulta->cStat;
            // 217 is the answer that lets the flow go on to a new document. With any other code
            // the key stays stored and the result is Pendente, so a document still being processed
            // is not issued twice.
            if (consulta != 217) {
                ResultadoEmissao p;
                p.desfecho = Desfecho::Pendente;
                p.recibo = recibo;
                p.cStat = consulta;
                p.xMotivo = nfe.WebServices().Consulta->XMotivo;
                m_ui.erro(
                    QStringLiteral("A NFC-e enviada antes ainda não tem resposta definitiva da SEFAZ:\r\n%1 "
                                   "- %2\r\nTente novamente em alguns minutos.")
                        .arg(p.cStat)
                        .arg(p.xMotivo));
                return p;
            }
        }
        // The authority does not have it: the receipt is built and sent afresh.
        limparChave(recibo);
    }

    // The cashier has already seen the message when this fails; the caller gets a default result.
    if (!checarEstoque(venda))
        return {};
    // The record built and read back for the document in one transaction (the reads' own when it is open).
    TransacaoPropria t(m_conexao);
    const int recibo = ReciboFiscal(m_conexao, relogio).ImportaPedido(venda, m_par.terminal);
    const DadosNFCe dados = lerDadosNFCe(m_conexao, recibo, m_par.terminal, m_par.usuario);
    t.commit();
    // Ends the outer transaction when the one above merely joined it, so the record is stored
    // before signing and sending begin.
    encerrarLeituras();
    // Spares fecharVenda a query for the number.
    m_numeroDoRecibo = {recibo, dados.numero};
    // The record exists by now, but no document is generated and no key is stored, so the next
    // attempt simply builds it again.
    if (dados.itens.isEmpty()) {
        m_ui.erro(
            QStringLiteral("Não existe produto cadastrado para venda!\r\nNa tela cadastro de produtos marque "
                           "a opção Permitir Venda"));
        return {};
    }
    m_ui.progresso(50);
    gerar(dados, tipo);
    if (tipo == TipoEmissao::Contingencia)
        return finalizarOffLine(venda, recibo, true);
    return enviarGravar(venda, recibo);
}

// Must run after Assinar, since it stores the signed XML with its key. From here on emitir treats
// the receipt as possibly sent. An empty hash is passed as null, and COALESCE then keeps the value
// already in the row.
void EmissaoNFCe::gravarChave(int recibo, NotaFiscal& nota) {
    const QString hash = nota.NFe().infRespTec.hashCSRT;
    m_conexao.executar(QStringLiteral("UPDATE NFCE_MASTER SET CHAVE = :K, XML = :X, HASHCSRT = "
                                      "COALESCE(:H, HASHCSRT) WHERE CODIGO = :C"),
                       {{QStringLiteral(":K"), nota.NumID()},
                        {QStringLiteral(":X"), nota.XMLAssinado()},
                        {QStringLiteral(":H"), hash.isEmpty() ? QVariant() : QVariant(hash)},
                        {QStringLiteral(":C"), recibo}});
}

// Makes the receipt count as not sent: emitir asks the authority when CHAVE is filled and builds a
// new document when it is null.
void EmissaoNFCe::limparChave(int recibo) {
    m_conexao.executar(QStringLiteral("UPDATE NFCE_MASTER SET CHAVE = NULL, XML = NULL WHERE CODIGO = :C"),
                       {{QStringLiteral(":C"), recibo}});
}

// Signs, validates, stores the key and sends the document at index 0, in that order. Each exit
// settles the receipt, leaves it pending with its key, or reports a rejection. It can be entered
// again through decidir and renumerar, with a new document in the list.
ResultadoEmissao EmissaoNFCe::enviarGravar(int venda, int recibo) {
    TOrtaNFe& nfe = m_dm.OrtaNFe();
    NotaFiscal& nota = nfe.NotasFiscais()[0];
    // Signature and schema first: a document the schema refuses is the cashier's to mend, never a reason
    // for contingency.
    try {
        nota.Assinar();
        nota.Validar();
    } catch (const Erro& e) {
        GravaLog(QStringLiteral("Erro -236: ") + e.mensagem());
        m_ui.erro(QStringLiteral("Erro ao enviar a NFC-e!\r\n") + e.mensagem() + kSuporte);
        // Nothing was sent and this document's key was not stored, so there is nothing to ask the
        // authority about; the corrected sale is built afresh next time.
        ResultadoEmissao r;
        r.desfecho = Desfecho::Rejeitada;
        r.recibo = recibo;
        r.xMotivo = e.mensagem();
        return r;
    }
    // The key and signed XML are stored before the send, so that a cut-short send is asked for by key.
    gravarChave(recibo, nota);
    m_ui.progresso(75);
    bool ok = false;
    try {
        ok = enviarLote(nfe);
    } catch (const Erro& e) {
        // An error from the component does not mean that no answer came, so the status and text it
        // holds are logged and examined before the outcome is decided.
        fiscal::nfe::TNFeRecepcao& env = envio(nfe);
        GravaLog(QStringLiteral("Erro -150a: ") + e.mensagem());
        GravaLog(QStringLiteral("Erro -150b: %1 - %2").arg(env.cStat).arg(env.xMotivo));
        passo(PassoEmissao::RespostaRecebida);
        // An answer about another key says nothing about this document. It must not be settled
        // with that answer, so it stays pending under its own key.
        if (const QString outra = chaveDeOutroDocumento(nfe, nota.NumID()); !outra.isEmpty()) {
            const QString motivo =
                QStringLiteral("A resposta da SEFAZ se refere a outra chave de acesso (%1).").arg(outra);
            GravaLog(QStringLiteral("Erro -149: NFCe %1: ").arg(nota.NumID()) + motivo);
            return semDesfecho(recibo, env.cStat, motivo);
        }
        // No answer means that all three traces are missing: no raw response, no status for the
        // send and none for the receipt query. A single non-zero status is enough to have the
        // failure judged by its code and text instead.
        const bool semResposta = env.RetWS.isEmpty() && env.cStat == 0 && statusRecibo(nfe) == 0;
        return decidir(venda, recibo, e.mensagem(), semResposta);
    }
    passo(PassoEmissao::RespostaRecebida);
    if (ok)
        return transmitida(venda, recibo, true);
    // No final answer: what the authority said is logged without the document (the consumer's data stays
    // out of the log) and shown; the sale stays open and the next issue asks by key.
    fiscal::nfe::TNFeRecepcao& env = envio(nfe);
    // The document's own status goes before that of the batch. With 0 on the document and 104 on
    // the batch, 104 is reported.
    const int cStat = nota.cStat() ? nota.cStat() : env.cStat;
    const QString motivo = nota.Msg().isEmpty() ? env.xMotivo : nota.Msg();
    GravaLog(QStringLiteral("Erro -148: cStat: %1\r\nxMotivo: %2").arg(cStat).arg(motivo));
    return semDesfecho(recibo, cStat, motivo);
}

// Reports a document without a final answer. The receipt record and the sale are not touched, and
// the result carries the key under which the next issue will ask.
ResultadoEmissao EmissaoNFCe::semDesfecho(int recibo, int cStat, const QString& motivo) {
    // The key stays: the next issue asks the authority for this very document.
    m_ui.erro(QStringLiteral("A NFC-e não foi autorizada:\r\n%1 - %2\r\nTransmita novamente para consultar a "
                             "resposta da SEFAZ.")
                  .arg(cStat)
                  .arg(motivo));
    ResultadoEmissao r;
    r.desfecho = Desfecho::Pendente;
    r.recibo = recibo;
    r.chave = m_dm.OrtaNFe().NotasFiscais()[0].NumID();
    r.cStat = cStat;
    r.xMotivo = motivo;
    return r;
}

// Turns a failed send into an outcome by trying the evidence in order: status of the send, status
// of the receipt query, the word for duplicity in the message, signs of a lost connection. What
// matches none of these is a rejection. The order matters, since a known status must win over a
// message that also happens to look like a connection failure.
ResultadoEmissao EmissaoNFCe::decidir(int venda, int recibo, const QString& mensagem, bool semResposta) {
    TOrtaNFe& nfe = m_dm.OrtaNFe();
    fiscal::nfe::TNFeRecepcao& env = envio(nfe);
    const fiscal::nfe::TProcNFe& protocolo = nfe.NotasFiscais()[0].NFe().procNFe;
    // Handles the status codes that have an outcome of their own. An empty result means that the
    // code decides nothing and the next piece of evidence is tried.
    auto porStatus = [&](int s) -> std::optional<ResultadoEmissao> {
        if (s == 101)
            return situacaoFinal(venda, recibo, Desfecho::Cancelada, env.cStat, env.xMotivo);
        // A denial is this document's only with its own protocol; otherwise the key stays and is asked for.
        if (TOrtaNFe::CstatDenegada(s))
            return TOrtaNFe::CstatDenegada(protocolo.cStat)
                       ? situacaoFinal(venda, recibo, Desfecho::Denegada, protocolo.cStat, protocolo.xMotivo)
                       : semDesfecho(recibo, s, env.xMotivo.isEmpty() ? mensagem : env.xMotivo);
        // The authority reports a duplicate: the document may be this very one from an earlier
        // send, so it is asked for before being called rejected.
        if (s == 204 || s == 539 || s == 613)
            return consultarDuplicidade(venda, recibo, mensagem);
        // These codes concern the number and not the content, so the same sale can go again under
        // another number.
        if (s == 206 || s == 563)
            return renumerar(venda, recibo);
        return std::nullopt;
    };
    if (auto r = porStatus(env.cStat))
        return *r;
    const int ret = statusRecibo(nfe);
    // From the receipt query, 110 and 613 are not acted on here, although 613 as the status of the
    // send itself leads to the duplicity query. Those two fall through to the text checks below.
    if (ret != 110 && ret != 613)
        if (auto r = porStatus(ret))
            return *r;
    // Upper case on both sides lets the word match however the message writes it.
    if (mensagem.toUpper().contains(QLatin1String("DUPLICIDADE")))
        return consultarDuplicidade(venda, recibo, mensagem);
    if (falhaDeConexao(mensagem, semResposta)) {
        // The request may have reached the authority before the answer was lost: asked for by key first,
        // so that an authorised document never gets an off-line twin under another key.
        try {
            nfe.Consultar(QString(), false);
            if (nfe.NotasFiscais().Count() == 1 && nfe.NotasFiscais()[0].Confirmada())
                return transmitida(venda, recibo, true);
        } catch (const Erro& e) {
            GravaLog(QStringLiteral("Erro -151: ") + e.mensagem());
        }
        GravaLog(QStringLiteral("Erro -74a: ") + mensagem);
        m_ui.avisar(QStringLiteral(
            "Falha na conexão com o servidor da SEFAZ!\r\nNFCe será emitida em contingência off-line.\r\nO "
            "prazo máximo para autorizar é de até 24 horas após sua emissão.\r\nA impressão do DANFE NFC-e "
            "será "
            "em duas vias uma para entregar ao cliente e a outra guardar na empresa."));
        if (!env.xMotivo.isEmpty())
            GravaLog(QStringLiteral("Erro -75: ") + env.xMotivo);
        return contingenciaAposFalha(venda, recibo);
    }
    // A rejection: the authority did not take the document, so its key goes and the sale stays open.
    GravaLog(QStringLiteral("Erro -74b: ") + mensagem);
    m_ui.erro(QStringLiteral("Erro ao enviar a NFC-e!\r\n") + mensagem + kSuporte);
    limparChave(recibo);
    ResultadoEmissao r;
    r.desfecho = Desfecho::Rejeitada;
    r.recibo = recibo;
    r.cStat = env.cStat;
    r.xMotivo = env.xMotivo.isEmpty() ? mensagem : env.xMotivo;
    return r;
}

// Asks the authority for the document in the component. If it is confirmed, the duplicate was this
// document and the sale is closed as transmitted. Otherwise the result is a rejection, but the
// stored key is kept, so the next issue starts by asking for it again.
ResultadoEmissao EmissaoNFCe::consultarDuplicidade(int venda, int recibo, const QString& mensagem) {
    TOrtaNFe& nfe = m_dm.OrtaNFe();
    // Stays 0 when the query itself fails, and is then what the result reports.
    int status = 0;
    try {
        nfe.Consultar(QString(), false);
        status = nfe.WebServices().Consulta->cStat;
    } catch (const Erro& e) {
        GravaLog(QStringLiteral("Erro -151: ") + e.mensagem());
    }
    // The count is tested before index 0 is used.
    if (nfe.NotasFiscais().Count() == 1 && nfe.NotasFiscais()[0].Confirmada())
        return transmitida(venda, recibo, true);
    GravaLog(QStringLiteral("Erro -539: Erro duplicidade NFCe\r\n") + mensagem);
    m_ui.erro(QStringLiteral("Erro ao enviar a NFCe!\r\n") + mensagem + kSuporte);
    ResultadoEmissao r;
    r.desfecho = Desfecho::Rejeitada;
    r.recibo = recibo;
    r.cStat = status;
    r.xMotivo = mensagem;
    return r;
}

// Closes the sale with its receipt number. Its callers run it inside their own transaction, so
// that the receipt's state and the closed sale are committed together.
void EmissaoNFCe::fecharVenda(int venda, int recibo) {
    std::optional<int> numero;
    // The remembered number is used just for the receipt it belongs to. A receipt settled by key,
    // or one of several handled by RecuperaPendentes, was not built in this issue, and its number
    // is read from the record.
    if (m_numeroDoRecibo && m_numeroDoRecibo->first == recibo) {
        numero = m_numeroDoRecibo->second;
    } else {
        Consulta n(m_conexao, QStringLiteral("SELECT NUMERO FROM NFCE_MASTER WHERE CODIGO = :C"));
        n.bind(QStringLiteral(":C"), recibo).executar();
        if (n.proximo())
            numero = n.valor(0).toInt();
    }
    pos::FechaVenda(m_conexao, m_sessao).finalizar(venda, QStringLiteral("S"), m_par.turno, numero);
}

// Settles an authorised document: record, fiscal stock and sale in one transaction, then the
// drawer and the printing. It serves both a fresh answer and one obtained by query. With
// `imprimir` false it stops after the records, which is how RecuperaPendentes uses it.
ResultadoEmissao EmissaoNFCe::transmitida(int venda, int recibo, bool imprimir) {
    TOrtaNFe& nfe = m_dm.OrtaNFe();
    NotaFiscal& nota = nfe.NotasFiscais()[0];
    const fiscal::nfe::TNFe& n = nota.NFe();
    const int cStat = n.procNFe.cStat;
    ResultadoEmissao r;
    r.recibo = recibo;
    r.chave = nota.NumID();
    r.cStat = cStat;
    r.xMotivo = n.procNFe.xMotivo;
    // A second check on the protocol's status: with a code outside these three nothing is written
    // and the receipt stays pending.
    if (cStat != 100 && cStat != 104 && cStat != 150) {
        r.desfecho = Desfecho::Pendente;
        return r;
    }
    // Taken once, so that the emission and exit columns hold the same moment.
    const QDateTime agora = relogio();
    // Left invalid unless the condition below holds, which writes null to both message columns.
    QVariant cMsg, xMsg;
    if (n.Ide.tpEmis == fiscal::TOrtaTipoEmissao::teNormal && ufEmpresa() == QLatin1String("MS") &&
        n.procNFe.cMsg == 200) {
        cMsg = n.procNFe.cMsg;
        // The text is cut to 200 characters from the left. The prefix takes 18 and the separator
        // 1, so a message of 100 characters leaves room for 81 characters of the address.
        xMsg = (QStringLiteral("NOTA MS PREMIADA ;") + n.procNFe.xMsg + QLatin1Char(';') +
                m_dm.EnderecoLoteriaMS())
                   .left(200);
    }
    QString caminho, arquivo;
    // Without a file name both strings stay empty, go to the update as null, and the path and file
    // already in the record are kept.
    if (!nota.NomeArq().isEmpty()) {
        caminho = nota.CalcularPathArquivo();
        arquivo = QFileInfo(nota.NomeArq()).fileName();
    }
    const QString hash = n.infRespTec.hashCSRT;
    {
        // Receipt state, stock movement and closing of the sale belong together: an error in any
        // of them leaves before the commit, so the receipt is not marked as transmitted while its
        // sale is still open.
        Transacao tr(m_conexao);
        mudarEstadoNFCe(m_conexao, recibo, EstadoNFCe::Transmitido,
                        {QStringLiteral("CHAVE = :K, PROTOCOLO = :P, XML = :X, FLAG = 'N', ABERTO = 'N', "
                                        "TIPO_EMISSAO = 1, DATA_EMISSAO = "
                                        ":D, DATA_SAIDA = :D2, HORA_EMISSAO = :H, HORA_SAIDA = :H2, FK_VENDA "
                                        "= :V, CDV = :DV, CUF = :UF, "
                                        "CSTAT = :S, XMOTIVO = :M, CMSG = :CM, XMSG = :XM, HASHCSRT = "
                                        "COALESCE(:HS, HASHCSRT), PATH = "
                                        "COALESCE(:PA, PATH), ARQUIVO = COALESCE(:AR, ARQUIVO)"),
                         {},
                         {{QStringLiteral(":K"), nota.NumID()},
                          {QStringLiteral(":P"), n.procNFe.nProt},
                          {QStringLiteral(":X"), nota.XMLOriginal()},
                          {QStringLiteral(":D"), agora.date()},
                          {QStringLiteral(":D2"), agora.date()},
                          {QStringLiteral(":H"), agora.time()},
                          {QStringLiteral(":H2"), agora.time()},
                          {QStringLiteral(":V"), venda},
                          {QStringLiteral(":DV"), n.Ide.cDV},
                          {QStringLiteral(":UF"), n.Ide.cUF},
                          {QStringLiteral(":S"), cStat},
                          {QStringLiteral(":M"), n.procNFe.xMotivo},
                          {QStringLiteral(":CM"), cMsg},
                          {QStringLiteral(":XM"), xMsg},
                          {QStringLiteral(":HS"), hash.isEmpty() ? QVariant() : QVariant(hash)},
                          {QStringLiteral(":PA"), caminho.isEmpty() ? QVariant() : QVariant(caminho)},
                          {QStringLiteral(":AR"), arquivo.isEmpty() ? QVariant() : QVariant(arquivo)}}});
        // The stock routine runs in both cases; the company's setting is handed to it as "S" or
        // "N".
        const bool fiscal = estoqueFiscal();
        EstoqueNFCe(m_conexao, m_sessao)
            .AtualizaEstoqueFiscal(recibo, QStringLiteral("S"),
                                   fiscal ? QStringLiteral("S") : QStringLiteral("N"));
        fecharVenda(venda, recibo);
        tr.commit();
    }
    // Runs after the commit, so a failure in these records cannot undo the authorised sale.
    registrosPAF(recibo);
    r.desfecho = Desfecho::Transmitida;
    r.finalizou = true;
    m_ui.progresso(100);
    if (!imprimir)
        return r;
    if (homologacao())
        m_ui.avisar(QStringLiteral("EMITIDA EM AMBIENTE DE HOMOLOGAÇÃO - SEM VALOR FISCAL") + kSuporte);
    // The sale is already committed from here on. An error of the drawer or the printer is logged
    // and shown, not raised, and a drawer that fails does not keep the receipt from being printed.
    if (m_ui.abrirGaveta) {
        try {
            m_ui.abrirGaveta();
        } catch (const Erro& e) {
            GravaLog(QStringLiteral("Erro -232: ") + e.mensagem());
            m_ui.erro(QStringLiteral("Erro ao abrir a gaveta de dinheiro!\r\n") + e.mensagem() + kSuporte);
        }
    }
    try {
        // Puts the composed message into the document in memory so that the printout can carry it.
        // The XML was stored before this change.
        if (xMsg.isValid())
            nota.NFe().procNFe.xMsg = xMsg.toString();
        imprimirDanfe(1, false);
    } catch (const Erro& e) {
        // The terminal's setting is read here just to choose the log code; the cashier's message
        // does not depend on it.
        Consulta t(m_conexao, QStringLiteral("SELECT IMPRIME FROM VENDAS_TERMINAIS WHERE NOME = :N"));
        t.bind(QStringLiteral(":N"), m_par.terminal).executar();
        const bool imprime = t.proximo() && t.texto(QStringLiteral("IMPRIME")) == QLatin1String("S");
        GravaLog((imprime ? QStringLiteral("Erro -231: ") : QStringLiteral("Erro -230: ")) + e.mensagem());
        if (e.mensagem().contains(QStringLiteral("Porta não definida")))
            m_ui.erro(QStringLiteral(
                "Erro: Verifique se a impressora foi configurada corretamente ou está desligada"));
        else
            m_ui.erro(QStringLiteral("Erro ao imprimir!\r\nObrigatoriedade de impressão do DANFE NFCe\r\n") +
                      e.mensagem() + kSuporte);
    }
    // The order is printed when the cashier's window reported a change for a company that controls
    // fiscal stock.
    if (m_mudouEstoque && estoqueFiscal() && m_ui.imprimirPedido)
        m_ui.imprimirPedido(venda);
    return r;
}

// Closes the receipt and the sale in a final state other than authorised. No stock movement and no
// printing happen here.
ResultadoEmissao EmissaoNFCe::situacaoFinal(int venda, int recibo, Desfecho desfecho, int cStat,
                                            const QString& motivo) {
    TOrtaNFe& nfe = m_dm.OrtaNFe();
    // Inutilizada is stored as Duplicidade, and emitir translates it back the same way when it
    // finds the record again.
    const EstadoNFCe situacao = desfecho == Desfecho::Cancelada  ? EstadoNFCe::Cancelado
                                : desfecho == Desfecho::Denegada ? EstadoNFCe::Denegado
                                                                 : EstadoNFCe::Duplicidade;
    const QDateTime agora = relogio();
    {
        Transacao tr(m_conexao);
        // A cancelled document replaces the stored key, protocol and XML with those the component
        // holds after the answer.
        if (desfecho == Desfecho::Cancelada) {
            NotaFiscal& nota = nfe.NotasFiscais()[0];
            m_conexao.executar(
                QStringLiteral("UPDATE NFCE_MASTER SET CHAVE = :K, PROTOCOLO = :P, XML = :X WHERE "
                               "CODIGO = :C"),
                {{QStringLiteral(":K"), nota.NumID()},
                 {QStringLiteral(":P"), nota.NFe().procNFe.nProt},
                 {QStringLiteral(":X"), nota.XMLOriginal()},
                 {QStringLiteral(":C"), recibo}});
        }
        // A denied document keeps its signed XML and key, with the authority's protocol of the denial.
        if (desfecho == Desfecho::Denegada && !nfe.NotasFiscais()[0].NFe().procNFe.nProt.isEmpty())
            m_conexao.executar(QStringLiteral("UPDATE NFCE_MASTER SET PROTOCOLO = :P WHERE CODIGO = :C"),
                               {{QStringLiteral(":P"), nfe.NotasFiscais()[0].NFe().procNFe.nProt},
                                {QStringLiteral(":C"), recibo}});
        mudarEstadoNFCe(
            m_conexao, recibo, situacao,
            {QStringLiteral(
                 "FLAG = 'N', ABERTO = 'N', DATA_EMISSAO = :D, DATA_SAIDA = :D2, HORA_EMISSAO = :H, "
                 "HORA_SAIDA = :H2, FK_VENDA = :V, CSTAT = :CS, XMOTIVO = :M"),
             {},
             {{QStringLiteral(":D"), agora.date()},
              {QStringLiteral(":D2"), agora.date()},
              {QStringLiteral(":H"), agora.time()},
              {QStringLiteral(":H2"), agora.time()},
              {QStringLiteral(":V"), venda},
              {QStringLiteral(":CS"), cStat},
              {QStringLiteral(":M"), motivo.left(1000)}}});
        fecharVenda(venda, recibo);
        tr.commit();
    }
    // Shown after the commit, so the transaction is not held open while the cashier reads the
    // message.
    m_ui.informar(QStringLiteral("Retorno:%1 - %2").arg(cStat).arg(motivo));
    ResultadoEmissao r;
    r.desfecho = desfecho;
    r.finalizou = true;
    r.recibo = recibo;
    r.cStat = cStat;
    r.xMotivo = motivo;
    return r;
}

// Gives the receipt another number and sends it again. The new send can fail for the same reason
// and come back here through decidir, so the counter is what ends the chain.
ResultadoEmissao EmissaoNFCe::renumerar(int venda, int recibo) {
    fiscal::nfe::TNFeRecepcao& env = envio(m_dm.OrtaNFe());
    const int cStat = env.cStat ? env.cStat : statusRecibo(m_dm.OrtaNFe());
    const QString motivo = env.xMotivo;
    // The counter rises before the comparison: with a limit of 3, the third new number is still
    // tried and the fourth entry closes the receipt as Inutilizada.
    if (++m_renumeracoes > kMaxRenumeracoes)
        return situacaoFinal(venda, recibo, Desfecho::Inutilizada, cStat, motivo);
    // The number is voided at the authority: the receipt takes the series' next free number and a new
    // code, and goes again under its new key.
    {
        Transacao tr(m_conexao);
        Consulta c(m_conexao,
                   QStringLiteral("SELECT SERIE, FKEMPRESA, NUMERO FROM NFCE_MASTER WHERE CODIGO = :C"));
        c.bind(QStringLiteral(":C"), recibo).executar();
        if (!c.proximo())
            throw Erro(QStringLiteral("NFCe não encontrada!"));
        const QString serie = c.texto(QStringLiteral("SERIE"));
        const int empresa = c.valor(QStringLiteral("FKEMPRESA")).toInt();
        const int antigo = c.valor(QStringLiteral("NUMERO")).toInt();
        // One above the highest number of the series is a proposal; the number used is the one
        // reservarNumero returns. The reservation is kept per series and company, for example
        // under "SERIE=1;EMPRESA=2".
        const qint64 candidato = maiorNumeroDaSerie(m_conexao, serie, empresa) + 1;
        const qint64 numero =
            reservarNumero(m_conexao, QStringLiteral("NFCE_MASTER"), QStringLiteral("NUMERO"),
                           QStringLiteral("SERIE=%1;EMPRESA=%2").arg(serie).arg(empresa), candidato);
        // Number and code change together with the removal of the old key and XML, because the key
        // stored for the voided number no longer describes this receipt. The code is padded to
        // eight digits: 1234 is stored as "00001234".
        m_conexao.executar(
            QStringLiteral("UPDATE NFCE_MASTER SET NUMERO = :N, CNF = :CNF, CHAVE = NULL, XML = "
                           "NULL WHERE CODIGO = :C"),
            {{QStringLiteral(":N"), numero},
             {QStringLiteral(":CNF"),
              QStringLiteral("%1").arg(fiscal::OrtaDFeUtil::GerarCodigoDFe(int(numero), 8), 8, 10,
                                       QLatin1Char('0'))},
             {QStringLiteral(":C"), recibo}});
        // The new number is committed before the document is built from the record and sent, so
        // what the authority receives matches what is stored.
        tr.commit();
        GravaLog(
            QStringLiteral("Erro -206: NFCe %1 com número inutilizado (%2 - %3), enviada com o número %4")
                .arg(antigo)
                .arg(cStat)
                .arg(motivo)
                .arg(numero));
    }
    // Reading by receipt code picks up the new number and also refreshes the one remembered for
    // fecharVenda.
    gerar(recibo, TipoEmissao::Normal);
    return enviarGravar(venda, recibo);
}

ResultadoEmissao EmissaoNFCe::contingenciaAposFalha(int venda, int recibo) {
    // The emission type is part of the key: the off-line document is generated and signed again under its
    // own key before anything is stored or printed.
    gerar(recibo, TipoEmissao::Contingencia);
    return finalizarOffLine(venda, recibo, true);
}

// Closes the sale with an off-line receipt. The document at index 0 must have been generated for
// contingency already. Errors in signing, saving or recording are logged and raised; once the
// transaction is committed, drawer and printer errors are just logged and shown.
ResultadoEmissao EmissaoNFCe::finalizarOffLine(int venda, int recibo, bool imprimir) {
    try {
        TOrtaNFe& nfe = m_dm.OrtaNFe();
        NotaFiscal& nota = nfe.NotasFiscais()[0];
        nota.Assinar();
        QString erroValidacao;
        try {
            // Unlike in enviarGravar, a document that fails validation does not stop the sale
            // here: the reason goes to the log and to the ERROVALIDACAO column.
            nota.Validar();
        } catch (const Erro&) {
            // Line breaks, single quotes and backslashes are removed, so the message becomes one
            // line: "campo\r\n'x'" turns into "campox".
            erroValidacao = sem(nota.ErroValidacao(), QStringLiteral("\r\n'\\")).trimmed();
            if (!erroValidacao.isEmpty())
                GravaLog(QStringLiteral("Erro -237: ") + erroValidacao);
        }
        if (!nota.NomeArq().isEmpty() || nfe.Configuracoes().Arquivos().Salvar)
            nota.GravarXML();
        // When the component has not named a file, the full name is calculated, so the record
        // receives one either way.
        const QString arquivo =
            nota.NomeArq().isEmpty() ? nota.CalcularNomeArquivoCompleto() : nota.NomeArq();
        const fiscal::nfe::TNFe& n = nota.NFe();
        const QDateTime agora = relogio();
        fiscal::nfe::TNFeRecepcao& env = envio(nfe);
        {
            Transacao tr(m_conexao);
            // TIPO_EMISSAO 9 is what sets this receipt apart from a send without an answer: emitir
            // reports it as finished, and RecuperaPendentes leaves it out. The file name is cut
            // from the left, so a path of 300 characters loses its first 45 and keeps the file's
            // name.
            mudarEstadoNFCe(
                m_conexao, recibo, EstadoNFCe::Contingencia,
                {QStringLiteral(
                     "CHAVE = :K, XML = :X, FLAG = 'N', ABERTO = 'N', TIPO_EMISSAO = 9, DATA_EMISSAO = "
                     ":D, DATA_SAIDA = :D2, HORA_EMISSAO = :H, HORA_SAIDA = :H2, FK_VENDA = :V, "
                     "DATA_CONT = :DC, HORA_CONT = :HC, XJUST = :J, ARQUIVO = :A, ERROVALIDACAO = :E"),
                 {},
                 {{QStringLiteral(":K"), nota.NumID()},
                  {QStringLiteral(":X"), nota.XMLAssinado()},
                  {QStringLiteral(":D"), agora.date()},
                  {QStringLiteral(":D2"), agora.date()},
                  {QStringLiteral(":H"), agora.time()},
                  {QStringLiteral(":H2"), agora.time()},
                  {QStringLiteral(":V"), venda},
                  {QStringLiteral(":DC"), n.Ide.dhCont.date()},
                  {QStringLiteral(":HC"), n.Ide.dhCont.time()},
                  {QStringLiteral(":J"), n.Ide.xJust},
                  {QStringLiteral(":A"), arquivo.right(255)},
                  {QStringLiteral(":E"), erroValidacao.isEmpty() ? QVariant() : QVariant(erroValidacao)}}});
            // Keeps the authority's last status as the reason beside the contingency, but just
            // when the record has none: a code other than 0 already stored is not overwritten.
            if (env.cStat > 0)
                m_conexao.executar(
                    QStringLiteral("UPDATE NFCE_MASTER SET CSTAT = :S, XMOTIVO = :M WHERE CODIGO = :C "
                                   "AND COALESCE(CSTAT, 0) = 0"),
                    {{QStringLiteral(":S"), env.cStat},
                     {QStringLiteral(":M"), env.xMotivo.left(1000)},
                     {QStringLiteral(":C"), recibo}});
            fecharVenda(venda, recibo);
            tr.commit();
        }
    } catch (const Erro& e) {
        GravaLog(QStringLiteral("Erro -152: ") + e.mensagem());
        throw;
    }
    registrosPAF(recibo);
    m_ui.progresso(100);
    ResultadoEmissao r;
    r.desfecho = Desfecho::Contingencia;
    r.finalizou = true;
    r.recibo = recibo;
    r.chave = m_dm.OrtaNFe().NotasFiscais()[0].NumID();
    if (!imprimir)
        return r;
    // As with an authorised receipt, the sale is committed by now and a drawer error must not stop
    // the printing.
    if (m_ui.abrirGaveta) {
        try {
            m_ui.abrirGaveta();
        } catch (const Erro& e) {
            GravaLog(QStringLiteral("Erro -234: ") + e.mensagem());
            m_ui.erro(QStringLiteral("Erro ao abrir a gaveta de dinheiro!\r\n") + e.mensagem() + kSuporte);
        }
    }
    m_ui.avisar(homologacao()
                    ? QStringLiteral("EMITIDA EM AMBIENTE DE HOMOLOGAÇÃO - SEM VALOR FISCAL\r\nEMITIDA EM "
                                     "CONTINGÊNCIA - Pendente de autorização") +
                          kSuporte
                    : QStringLiteral("EMITIDA EM CONTINGÊNCIA - Pendente de autorização"));
    // With perguntarImpressao off, the confirmation is not evaluated and the receipt is printed
    // straight away.
    if (!m_par.perguntarImpressao || m_ui.confirmar(QStringLiteral("Deseja imprimir o cupom fiscal?"))) {
        try {
            // Two copies, as the notice in decidir announces: one for the customer and one for the
            // company.
            imprimirDanfe(2, true);
        } catch (const Erro& e) {
            GravaLog(QStringLiteral("Erro -235: ") + e.mensagem());
            m_ui.erro(
                QStringLiteral("Erro ao imprimir!\r\nObrigatoriedade de impressão de duas vias do DANFE "
                               "NFCe.\r\nUma via deve ser entregue ao cliente e a outra deve ser mantida no "
                               "estabelecimento, disponível para fiscalização\r\nErro: ") +
                e.mensagem() + kSuporte);
            // The result still says that the sale is finished, since just the printing failed; the
            // order is not printed in this case.
            return r;
        }
        if (m_mudouEstoque && estoqueFiscal() && m_ui.imprimirPedido)
            m_ui.imprimirPedido(venda);
    }
    return r;
}

// Writes two further records for companies in the state SC, and does nothing elsewhere. Its
// callers run it after their commit.
void EmissaoNFCe::registrosPAF(int recibo) {
    if (ufEmpresa() != QLatin1String("SC"))
        return;
    // The sale is closed already: a failure here is shown and the issue goes on.
    try {
        // Both calls share one handler: if the first fails, the second is skipped.
        GerarRegistroJ1(m_conexao, recibo);
        GerarPagamentoAcum(m_conexao, recibo);
    } catch (const Erro& e) {
        m_ui.erro(e.mensagem());
    }
}

// Prints the document at index 0 the given number of times. Errors leave as Erro, which is the
// type its callers catch to show a printing message.
void EmissaoNFCe::imprimirDanfe(int vias, bool contingencia) {
    // Empty when the receipt was settled by a query and no document was built in this issue. A
    // terminal without a row is remembered as an empty type.
    if (!m_tipoImpressora) {
        Consulta t(m_conexao, QStringLiteral("SELECT TIPOIMPRESSORA FROM VENDAS_TERMINAIS WHERE NOME = :N"));
        t.bind(QStringLiteral(":N"), m_par.terminal).executar();
        m_tipoImpressora = t.proximo() ? t.texto(QStringLiteral("TIPOIMPRESSORA")).trimmed() : QString();
    }
    const bool marcaVia = *m_tipoImpressora == QLatin1String("2");
    TOrtaNFe& nfe = m_dm.OrtaNFe();
    // The DANFE chosen when the issue began (A4 or the receipt printer); the receipt printer otherwise.
    fiscal::nfe::TOrtaDFeDANFeReport* danfe = nfe.DANFE();
    if (!danfe) {
        m_dm.DANFeBobina().SetOrtaNFE(&nfe);
        danfe = &m_dm.DANFeBobina();
    }
    // Null when the chosen report is not the receipt printer's, such as the A4 one; the copy
    // marking is then skipped.
    auto* bobina = dynamic_cast<fiscal::danfe::TOrtaNFeDANFeESCPOS*>(danfe);
    const fiscal::nfe::TNFe* doc = &nfe.NotasFiscais()[0].NFe();
    try {
        for (int via = 0; via < vias; ++via) {
            // In contingency with printer type "2", the first copy is marked as the consumer's and
            // the second is not. In the other cases each copy is marked as the consumer's.
            if (bobina)
                bobina->ViaConsumidor = contingencia && marcaVia ? via == 0 : true;
            danfe->ImprimirDANFE(doc);
        }
    } catch (const Erro&) {
        // Handled ahead of the general case so that an Erro goes on unchanged, while other
        // standard exceptions are converted below.
        throw;
    } catch (const std::exception& e) {
        throw Erro(mensagemDe(e));
    }
    if (bobina)
        bobina->ViaConsumidor = true;
}

// Asks the authority about the company's receipts that have a key but no known outcome, and
// returns how many were settled. Problems are logged and not raised, so a failure gives a lower
// count, or 0.
int EmissaoNFCe::RecuperaPendentes() {
    comecarEmissao();
    QList<std::pair<int, int>> pendentes;
    QStringList xmls;
    try {
        // The same condition that makes emitir ask by key: a stored key and an emission type other
        // than 9. A null type counts as 1 and a null model as '65', so records without these
        // values are included.
        Consulta c(m_conexao,
                   QStringLiteral("SELECT CODIGO, FK_VENDA, XML FROM NFCE_MASTER WHERE FKEMPRESA = :E AND "
                                  "SITUACAO = 'O' AND CHAVE IS NOT NULL AND COALESCE(TIPO_EMISSAO, 1) <> 9 "
                                  "AND COALESCE(MODELO, '65') = '65' ORDER BY CODIGO"));
        c.bind(QStringLiteral(":E"), m_par.empresa).executar();
        // The list is read to the end before any query to the authority, since settling a receipt
        // updates the table being read. The two lists share their index.
        while (c.proximo()) {
            pendentes.append({c.valor(0).toInt(), c.valor(1).toInt()});
            xmls << c.texto(QStringLiteral("XML"));
        }
        // With nothing pending the component is not configured at all.
        if (pendentes.isEmpty())
            return 0;
        configurarComponente(m_dm.OrtaNFe());
    } catch (const Erro& e) {
        GravaLog(QStringLiteral("Erro -153: ") + e.mensagem());
        return 0;
    }
    int recuperadas = 0;
    for (int i = 0; i < pendentes.size(); ++i) {
        const auto [recibo, venda] = pendentes[i];
        // The handler is inside the loop, so an error with one receipt is logged and the next one
        // is still tried.
        try {
            TOrtaNFe& nfe = m_dm.OrtaNFe();
            nfe.NotasFiscais().Clear();
            nfe.NotasFiscais().LoadFromString(xmls[i]);
            if (nfe.NotasFiscais().Count() != 1)
                continue;
            nfe.Consultar(QString(), false);
            const fiscal::nfe::TProcNFe& p = nfe.NotasFiscais()[0].NFe().procNFe;
            // A denial is final too: it closes the receipt and the sale and counts as recovered.
            if (TOrtaNFe::CstatDenegada(p.cStat)) {
                situacaoFinal(venda, recibo, Desfecho::Denegada, p.cStat, p.xMotivo);
                ++recuperadas;
                continue;
            }
            // Still without authorisation: the record keeps its key and is found again at the next
            // run or the next issue of its sale.
            if (!nfe.NotasFiscais()[0].Confirmada())
                continue;
            // The outcome is checked because transmitida can still answer Pendente, having written
            // nothing; such a receipt is not counted.
            if (transmitida(venda, recibo, false).desfecho == Desfecho::Transmitida)
                ++recuperadas;
        } catch (const Erro& e) {
            GravaLog(QStringLiteral("Erro -153: NFCe %1: %2").arg(recibo).arg(e.mensagem()));
        }
    }
    return recuperadas;
}

} // namespace ortaga::pos_fiscal
