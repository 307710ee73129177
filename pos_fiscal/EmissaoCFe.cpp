/*
 * Issues a sale as a CF-e through the SAT device and records the outcome. Transmitir drives the
 * run: it starts the device, builds the receipt and its document (GerarCFe, which leaves the field
 * mapping to preencherCFe), sends it (EnviarCFe) and stores the result together with the sale's
 * closing (GravarCFe). The steps hand data on through the component in m_dm, whose current CF-e
 * and last Resposta() belong to the latest device call, so their order matters. The session number
 * kept in NFCE_MASTER outlives an interrupted send and lets the next attempt ask for the outcome
 * first.
 */
#include "EmissaoCFe.h"

#include "CFeCodigos.h"
#include "DMEstoque.h"
#include "DocumentosNFCe.h"
#include "Erro.h"
#include "EstoqueNFCe.h"
#include "GravaLog.h"
#include "PosFiscalInterno.h"
#include "ReciboFiscal.h"
#include "TelasFiscaisPDV.h"

#include <QScopeGuard>

namespace ortaga::pos_fiscal {

using fiscal::sat::TCFe;
using fiscal::sat::TOrtaSAT;
namespace codigos = fiscal::sat::codigos;

namespace {

// Raised by preencherCFe, GerarCFe and EnviarCFe alike, so a document without items gives the same
// message wherever it is noticed.
const QString kSemItens = QStringLiteral("Não existe produto cadastrado para venda!\r\nNa tela cadastro de "
                                         "produtos marque a opção Permitir Venda");

Currency absoluto(Currency c) {
    return c < Currency() ? -c : c;
}

// The parse result is dereferenced unchecked, so pass only a well-formed decimal literal such as
// "0.08".
Currency versao(const char* v) {
    return *Currency::parse(QString::fromLatin1(v));
}

// A CPF or CNPJ given for the receipt: filled and not the blank CPF.
bool documentoInformado(const QString& cpf) {
    return !cpf.trimmed().isEmpty() && digitos(cpf) != QLatin1String("00000000000");
}

// Must not return: codigoDoItem relies on it to end each failed check. Code "999" of type "CSOSN"
// on product 12 reads: Código CSOSN "999" inválido para o item "12 - ...".
[[noreturn]] void codigoInvalido(const char* tipo, const QString& codigo, const ItemNFCe& i) {
    throw Erro(QStringLiteral("Código %1 \"%2\" inválido para o item \"%3 - %4\"")
                   .arg(QString::fromUtf8(tipo), codigo, QString::number(i.produto), i.descricao));
}

// Strict reading of a code table for an item: an empty or unknown code names the item.
template <typename E, typename Tabela>
E codigoDoItem(const Tabela& tabela, const char* tipo, const QString& codigo, const ItemNFCe& i,
               std::optional<E> vazio = std::nullopt) {
    // Only the lookup uses the trimmed code; the error message quotes the text as the item holds
    // it.
    const QString c = codigo.trimmed();
    if (c.isEmpty())
        codigoInvalido(tipo, codigo, i);
    E valor{};
    try {
        valor = tabela.ler(c);
    } catch (const Erro&) {
        // The table's own error is replaced because it cannot say which item carries the bad code.
        codigoInvalido(tipo, codigo, i);
    }
    // Some enums have a member for "empty" that the table may read without complaint. Callers with
    // such a member (CSOSN and the ICMS CST) pass it as `vazio` so that it is refused too; PIS and
    // COFINS pass none.
    if (vazio && valor == *vazio)
        codigoInvalido(tipo, codigo, i);
    return valor;
}

// Payment letters to payment means; none for a letter without one.
std::optional<fiscal::TCodigoMP> meioDePagamento(const QString& letra) {
    using fiscal::TCodigoMP;
    // Several letters share mpOutros, so the mapping cannot be reversed. A letter missing here
    // makes preencherCFe leave that payment out of the document.
    static const struct {
        char letra;
        TCodigoMP meio;
    } tabela[] = {
        {'D', TCodigoMP::mpDinheiro},
        {'Q', TCodigoMP::mpCheque},
        {'T', TCodigoMP::mpOutros},
        {'C', TCodigoMP::mpCartaodeCredito},
        {'E', TCodigoMP::mpCartaodeDebito},
        {'F', TCodigoMP::mpCreditoLoja},
        {'N', TCodigoMP::mpOutros},
        {'X', TCodigoMP::mpOutros},
        {'R', TCodigoMP::mpValeRefeicao},
        {'V', TCodigoMP::mpOutros},
        {'P', TCodigoMP::mpPagamentoInstantaneo},
        {'B', TCodigoMP::mpBoletoBancario},
    };
    // Case and surrounding blanks do not matter: " d " finds 'D'. A longer text is not matched by
    // its first letter, so "DX" finds nothing.
    const QString l = letra.trimmed().toUpper();
    if (l.size() != 1)
        return std::nullopt;
    for (const auto& t : tabela)
        if (l[0] == QLatin1Char(t.letra))
            return t.meio;
    return std::nullopt;
}

} // namespace

// Fills `cfe` from data already read; it touches neither database nor device. Det is appended to,
// not cleared, so the caller hands over a document without items. An Erro raised midway leaves
// `cfe` partly filled, which GerarCFe answers by clearing it.
void preencherCFe(TCFe& cfe, const DadosNFCe& dados, const EntradaCFe& entrada) {
    if (dados.itens.isEmpty())
        throw Erro(kSemItens);
    const Currency v = entrada.versaoDadosEnt;
    cfe.ide.numeroCaixa = entrada.numeroCaixa;

    // Consumer.
    if (dados.clienteVenda == dados.clientePadrao) {
        // A sale to the default customer carries the document typed for the receipt under a
        // generic name, never the default customer's own data. Nothing typed leaves the consumer
        // fields untouched.
        if (documentoInformado(dados.cpfNota)) {
            const QString d = digitos(dados.cpfNota);
            // The length is taken from the text as typed, punctuation included: 8 characters give
            // an empty document, 9 or more give its digits.
            cfe.Dest.CNPJCPF = dados.cpfNota.trimmed().size() >= 9 ? d : QString();
            cfe.Dest.xNome = QStringLiteral("CONSUMIDOR FINAL");
        }
    } else {
        // A registered customer is named only when a document was given for this receipt;
        // otherwise the consumer stays unnamed.
        if (documentoInformado(dados.cpfNota)) {
            cfe.Dest.CNPJCPF = digitos(dados.cpfNota);
            cfe.Dest.xNome = dados.cliente.razao;
        }
        // The address needs both conditions: the sale came from the DELIVERY screen and its state
        // is Entrega. It does not depend on the CPF, so an unnamed consumer can still have a
        // delivery address.
        if (dados.tela.trimmed() == QLatin1String("DELIVERY") &&
            pos::SituacaoVenda::daLetra(dados.situacaoVenda.trimmed()) ==
                pos::SituacaoVenda::Valor::Entrega) {
            cfe.Entrega.xLgr = dados.cliente.endereco;
            cfe.Entrega.nro = dados.cliente.numero;
            cfe.Entrega.xCpl = dados.cliente.complemento;
            cfe.Entrega.xBairro = dados.cliente.bairro;
            cfe.Entrega.xMun = dados.cliente.municipio;
            cfe.Entrega.UF = dados.cliente.uf;
        }
    }

    // Items.
    int n = 0;
    Currency frete, cargaAproximada;
    for (const ItemNFCe& i : dados.itens) {
        auto& det = cfe.Det.New();
        det.nItem = ++n;
        auto& p = det.Prod;
        // Fields are gated by layout version, and `!(v < x)` means "from x on". With 0.07 neither
        // this default nor the CEST below is written, with 0.08 only the CEST, with 0.10 both. The
        // default comes first so that a real barcode can replace it on the next lines.
        if (!(v < versao("0.10")))
            p.cEAN = QStringLiteral("SEM GTIN");
        if (dados.empresa.informarGtin && i.codBarra.trimmed() != QLatin1String("SEM GTIN"))
            p.cEAN = i.codBarra.trimmed();
        p.cProd = QString::number(i.produto);
        p.xProd = i.descricao;
        p.NCM = i.ncm;
        p.CFOP = i.cfop;
        p.uCom = i.unidade;
        p.indRegra = fiscal::TindRegra::irArredondamento;
        p.qCom = i.qtd;
        p.vUnCom = i.preco;
        p.vDesc = absoluto(i.desconto);
        p.vOutro = absoluto(i.outros);
        if (!(v < versao("0.08")))
            p.CEST = i.cest;
        det.infAdProd.clear();
        frete += i.frete;
        // Fuel items carry two observation pairs, the CST text and the ANP product code. The list
        // is cleared first so that it holds just these two.
        if (i.combustivel) {
            p.obsFiscoDet.Clear();
            auto& cst = p.obsFiscoDet.New();
            cst.xCampoDet = QStringLiteral("CST");
            cst.xTextoDet = QStringLiteral("61");
            auto& anp = p.obsFiscoDet.New();
            anp.xCampoDet = QStringLiteral("Cod. Produto ANP");
            anp.xTextoDet = i.anp;
        }

        auto& icms = det.Imposto.ICMS;
        bool ok = false;
        icms.orig = codigos::Origem.lerTolerante(ok, QString::number(i.origem));
        // The tolerant reading reports through `ok` instead of raising, which lets this message
        // name the item. A negative origin is refused whatever the table answered.
        if (!ok || i.origem < 0)
            throw Erro(QStringLiteral("Código origem \"%1\" inválida para o item \"%2 - %3\"")
                           .arg(i.origem)
                           .arg(i.produto)
                           .arg(i.descricao));
        // The tax regime decides which code the item needs: CSOSN under Simples Nacional, CST
        // under the others. Only the one in use is read, so a blank in the other raises nothing.
        if (entrada.regime == fiscal::TRegTrib::RTSimplesNacional) {
            // A monofasico item gets CSOSN 900 with zero rate and value, and its own CSOSN is not
            // consulted, so it may be blank.
            if (i.monofasico) {
                icms.CSOSN = fiscal::TCSOSNIcms::csosn900;
                icms.pICMS = Currency();
                icms.vICMS = Currency();
            } else {
                icms.CSOSN = codigoDoItem<fiscal::TCSOSNIcms>(codigos::CSOSN, "CSOSN", i.csosn, i,
                                                              fiscal::TCSOSNIcms::csosnVazio);
            }
        } else {
            // The item's CST starts with the origin digit, already written to icms.orig, so only
            // the two characters after it are looked up: "060" gives "60".
            icms.CST = codigoDoItem<fiscal::TCSTIcms>(codigos::CSTICMS, "do CST", i.cst.mid(1, 2), i,
                                                      fiscal::TCSTIcms::cstVazio);
            icms.pICMS = i.aliqIcms;
        }

        auto& pis = det.Imposto.PIS;
        pis.CST = codigoDoItem<fiscal::TCSTPis>(codigos::CSTPIS, "do CST do PIS", i.cstPis, i);
        // Base and rate are written only for a positive rate. The item holds a percentage and the
        // document takes a fraction: 1.65 becomes 0.0165. COFINS below works the same way, while
        // the ICMS rate above goes in undivided.
        if (i.aliqPis > Currency()) {
            pis.vBC = i.basePis;
            pis.pPIS = i.aliqPis / Currency::fromInt(100);
        }
        auto& cofins = det.Imposto.COFINS;
        cofins.CST = codigoDoItem<fiscal::TCSTCofins>(codigos::CSTCOFINS, "do CST da COFINS", i.cstCofins, i);
        if (i.aliqCofins > Currency()) {
            cofins.vBC = i.baseCofins;
            cofins.pCOFINS = i.aliqCofins / Currency::fromInt(100);
        }
        // The total is summed from the values written per item, so vCFeLei12741 agrees with the
        // items.
        det.Imposto.vItem12741 = i.cargaAproximada();
        cargaAproximada += det.Imposto.vItem12741;
    }

    // The items already carry the sale's discount and surcharge; the delivery fee, which no item field
    // holds, goes on the subtotal.
    cfe.Total.DescAcrEntr.vDescSubtot = Currency();
    cfe.Total.DescAcrEntr.vAcresSubtot = frete;
    cfe.Total.vCFeLei12741 = cargaAproximada;

    // Payments.
    cfe.Pagto.Clear();
    // The sale's payment lines fit the document only when the receipt covers the whole sale. For a
    // sale of 100.00 with a receipt of 60.00 they would add up to the wrong amount, so the other
    // branch declares one cash payment of 60.00.
    if (dados.total == dados.totalVenda) {
        for (const pos::LinhaPagamento& l : entrada.pagamentos) {
            if (!(l.valor > Currency()))
                continue;
            const auto meio = meioDePagamento(l.tipo);
            if (!meio)
                continue;
            auto& mp = cfe.Pagto.New();
            mp.cMP = *meio;
            // Cash takes its amount from the receipt's data instead of the payment line; the other
            // means keep the line's value.
            mp.vMP = *meio == fiscal::TCodigoMP::mpDinheiro ? dados.dinheiro : l.valor;
            if ((*meio == fiscal::TCodigoMP::mpCartaodeCredito ||
                 *meio == fiscal::TCodigoMP::mpCartaodeDebito) &&
                !(v < versao("0.09"))) {
                // From layout 0.09 on, a card payment must name its administrator by number. An
                // empty or non-numeric code refuses the whole document; earlier layouts do not
                // look at it.
                bool numero = false;
                mp.cAdmC = l.codigoFiscal.trimmed().toInt(&numero);
                if (!numero)
                    throw Erro(QStringLiteral("'%1' não é um valor inteiro válido").arg(l.codigoFiscal));
            }
        }
    } else {
        auto& mp = cfe.Pagto.New();
        mp.cMP = fiscal::TCodigoMP::mpDinheiro;
        mp.vMP = dados.total;
    }

    // Additional information.
    QString inf;
    // When either text is filled, both are joined by a line break. When both are blank `inf` stays
    // empty and the program text below starts without a leading ";".
    if (!dados.observacoes.trimmed().isEmpty() || !dados.empresa.obsNfce.trimmed().isEmpty())
        inf = dados.observacoes + QStringLiteral("\r\n") + dados.empresa.obsNfce;
    const QString programa =
        QStringLiteral("Quibo PDV versão: ") + entrada.versao.trimmed() + QStringLiteral("  ") + entrada.site;
    inf += (inf.isEmpty() ? QString() : QStringLiteral(";")) + programa;
    inf += QStringLiteral(";Terminal: ") + dados.terminal + QStringLiteral("  Usuário: ") + dados.usuario;
    cfe.InfAdic.infCpl = inf;
    cfe.InfAdic.obsFisco.Clear();
    cfe.obsFisco.Clear();
}

// Callbacks that merely report get a do-nothing default, so the methods call them untested.
// estoqueInsuficiente and imprimirPedido stay as given and must be tested before each use.
EmissaoCFe::EmissaoCFe(Conexao& conexao, TDMSat& dm, const Sessao& sessao, ParametrosCFe parametros,
                       InterfaceEmissao interface)
    : m_conexao(conexao), m_dm(dm), m_sessao(sessao), m_par(std::move(parametros)),
      m_ui(std::move(interface)) {
    // A replaceable clock: GerarCFe passes it to ReciboFiscal, so setting another one changes the
    // time the receipt is built with.
    relogio = [] { return QDateTime::currentDateTime(); };
    auto nada = [](const QString&) {};
    if (!m_ui.informar)
        m_ui.informar = nada;
    if (!m_ui.avisar)
        m_ui.avisar = nada;
    if (!m_ui.erro)
        m_ui.erro = nada;
    if (!m_ui.progresso)
        m_ui.progresso = [](int) {};
}

// A company without a row counts as not controlling fiscal stock.
bool EmissaoCFe::estoqueFiscal() {
    Consulta c(m_conexao, QStringLiteral("SELECT EXIBE_ESTOQUE_FISCAL FROM EMPRESA WHERE CODIGO = :E"));
    c.bind(QStringLiteral(":E"), m_par.empresa).executar();
    return c.proximo() && c.texto(QStringLiteral("EXIBE_ESTOQUE_FISCAL")) == QLatin1String("S");
}

// False means the sale must not go on, and the user has already been told. Companies that do not
// control fiscal stock pass at once.
bool EmissaoCFe::checarEstoque(int venda) {
    if (!estoqueFiscal())
        return true;
    // The callback's answer is kept in m_mudouEstoque. True lets the sale pass without another
    // look and makes Transmitir call imprimirPedido at the end. False leads to a second query
    // below, so stock corrected during the callback still counts.
    if (!itensSemEstoqueFiscal(m_conexao, venda).isEmpty() && m_ui.estoqueInsuficiente)
        m_mudouEstoque = m_ui.estoqueInsuficiente(venda);
    if (!m_mudouEstoque && !itensSemEstoqueFiscal(m_conexao, venda).isEmpty()) {
        const QString m = QStringLiteral("Existem produtos sem estoque fiscal!");
        m_ui.erro(m);
        GravaLog(QStringLiteral("Erro -70: ") + m);
        return false;
    }
    return true;
}

// Stops the device, applies the configuration, then starts it, so that the new settings are in
// force at the start. Failures here only warn; Transmitir decides later, by Inicializado() after
// reiniciar.
void EmissaoCFe::preparar() {
    TOrtaSAT& sat = m_dm.OrtaSAT1();
    try {
        sat.DesInicializar();
    } catch (const Erro& e) {
        GravaLog(QStringLiteral("Erro -137: ") + e.mensagem());
        m_ui.avisar(e.mensagem() + kSuporte);
    }
    m_dm.ConfiguraSAT();
    try {
        sat.Inicializar();
    } catch (const Erro& e) {
        GravaLog(QStringLiteral("Erro -138: ") + e.mensagem());
        m_ui.avisar(e.mensagem() + kSuporte);
    }
}

void EmissaoCFe::reiniciar() {
    TOrtaSAT& sat = m_dm.OrtaSAT1();
    try {
        sat.DesInicializar();
        sat.Inicializar();
    } catch (const Erro& e) {
        GravaLog(QStringLiteral("Erro -138: ") + e.mensagem());
    }
    // The component's state decides, not the exception: a failed stop or start is only logged
    // above, and the user is warned only if the device is really not running.
    if (!sat.Inicializado()) {
        GravaLog(QStringLiteral("Erro - 239: Equipamento SAT não inicializado!"));
        m_ui.avisar(QStringLiteral("Equipamento SAT não inicializado!") + kSuporte);
    }
}

// Returns only for a device in operation and raises otherwise. Transmitir calls it before
// GerarCFe, so a device out of operation leaves no new receipt behind.
void EmissaoCFe::consultar() {
    TOrtaSAT& sat = m_dm.OrtaSAT1();
    // The parsed return code, not the text: a session number holding "8000" is no device in operation.
    sat.ConsultarSAT();
    if (sat.Resposta().codigoDeRetorno == 8000)
        return;
    GravaLog(QStringLiteral("Erro -53: ") + sat.ConsultarSAT());
    throw Erro(sat.ConsultarSAT());
}

// Three ways out: a result with finalizou set for an accepted CF-e, a default result when stock or
// device start stopped the sale (already reported), and an Erro for the rest.
ResultadoCFe EmissaoCFe::Transmitir(int venda) {
    try {
        // The member survives between calls; a true left by the previous sale would let this one
        // skip its stock check.
        m_mudouEstoque = false;
        // A sale whose CF-e the device accepted is never sent again.
        Consulta r(m_conexao, QStringLiteral("SELECT FIRST 1 CODIGO, CHAVE FROM NFCE_MASTER WHERE FK_VENDA = "
                                             ":V AND SITUACAO IN ('T', 'C') AND CHAVE IS NOT NULL ORDER BY "
                                             "CODIGO"));
        r.bind(QStringLiteral(":V"), venda).executar();
        // An accepted sale returns its stored receipt and key before the device is touched, so
        // nothing is printed or recorded again.
        if (r.proximo()) {
            ResultadoCFe feito;
            feito.finalizou = true;
            feito.recibo = r.valor(0).toInt();
            feito.chave = r.texto(QStringLiteral("CHAVE"));
            return feito;
        }
        preparar();
        m_ui.progresso(25);
        if (!checarEstoque(venda))
            return {};
        reiniciar();
        // A device that did not start was already said, with its cause: nothing more is asked of it.
        if (!m_dm.OrtaSAT1().Inicializado())
            return {};
        consultar();
        m_dm.ConferirIdentificacao();
        TOrtaSAT& sat = m_dm.OrtaSAT1();
        // A send cut short (its session stored, no outcome recorded) is asked for by its session first: the
        // device may hold the CF-e already, and a second send would issue it twice.
        int recibo = 0;
        if (const auto [pendente, sessao] = sessaoPendente(venda); pendente > 0) {
            try {
                sat.ConsultarNumeroSessao(sessao);
            } catch (const Erro& e) {
                GravaLog(QStringLiteral("Erro -55: ") + e.mensagem());
                semResposta(sessao);
            }
            // 6000 means the device holds the CF-e: the pending receipt goes straight to
            // GravarCFe, which reads the document from the component. GerarCFe must not run in
            // between, since it clears that document. Any other non-zero code settles the session
            // as not issued, and the sale is sent anew.
            if (sat.Resposta().codigoDeRetorno == 6000)
                recibo = pendente;
            else if (sat.Resposta().codigoDeRetorno == 0)
                semResposta(sessao); // still unknown: sending again could issue it twice
        }
        if (recibo == 0) {
            recibo = GerarCFe(venda);
            EnviarCFe(recibo);
            // recusada raises on every path; the return only satisfies the result type.
            if (sat.Resposta().codigoDeRetorno != 6000)
                return recusada(recibo);
        }
        // Recorded before the print: a printer fault never leaves an accepted CF-e unrecorded.
        GravarCFe(venda, recibo);
        ResultadoCFe feito;
        feito.finalizou = true;
        feito.recibo = recibo;
        feito.chave = sat.CFe().infCFe.ID;
        // The CF-e is already recorded, so a print failure is reported and swallowed; raising it
        // would tell the caller that an issued sale had failed.
        try {
            sat.ImprimirExtrato();
        } catch (const Erro& e) {
            GravaLog(QStringLiteral("Erro -51: ") + e.mensagem());
            m_ui.erro(QStringLiteral("Erro ao imprimir o cupom fiscal SAT!\r\n") + e.mensagem() + kSuporte);
        } catch (const std::exception& e) {
            GravaLog(QStringLiteral("Erro -51: ") + mensagemDe(e));
            m_ui.erro(QStringLiteral("Erro ao imprimir o cupom fiscal SAT!\r\n") + mensagemDe(e) + kSuporte);
        }
        if (m_mudouEstoque && m_ui.imprimirPedido)
            m_ui.imprimirPedido(venda);
        return feito;
    } catch (const Erro& e) {
        GravaLog(QStringLiteral("Erro -50: ") + e.mensagem());
        throw;
    }
}

// Always raises, and callers count on it. The stored session and the empty CSTAT stay as they are,
// which is how sessaoPendente finds the receipt on the next attempt.
void EmissaoCFe::semResposta(int sessao) {
    m_ui.progresso(0);
    const QString m = QStringLiteral("O SAT não respondeu ao envio do CFe (sessão %1).\r\nA venda continua "
                                     "aberta: tente novamente; antes de enviar outra vez o programa consulta "
                                     "o SAT por esta sessão.")
                          .arg(sessao);
    GravaLog(QStringLiteral("Erro -52: sem resposta do SAT à sessão %1").arg(sessao));
    throw Erro(m);
}

// Gives 0 when the receipt is missing or has no session stored.
int EmissaoCFe::sessaoDoRecibo(int recibo) {
    Consulta c(m_conexao, QStringLiteral("SELECT NUMERO_SESSAO FROM NFCE_MASTER WHERE CODIGO = :C"));
    c.bind(QStringLiteral(":C"), recibo).executar();
    return c.proximo() ? c.valor(0).toInt() : 0;
}

ResultadoCFe EmissaoCFe::recusada(int recibo) {
    const auto& resp = m_dm.OrtaSAT1().Resposta();
    // An answer without a result code settles nothing: the device may hold the CF-e.
    if (resp.codigoDeRetorno == 0 && resp.codigoDeErro == 0)
        semResposta(sessaoDoRecibo(recibo));
    m_ui.progresso(0);
    // The device's error code takes precedence over the return code, both in CSTAT and in the
    // message raised.
    const bool erro = resp.codigoDeErro > 0;
    const int codigo = erro ? resp.codigoDeErro : resp.codigoDeRetorno;
    // A non-zero CSTAT settles the stored session: sessaoPendente passes over this receipt and the
    // next attempt sends again.
    m_conexao.executar(QStringLiteral("UPDATE NFCE_MASTER SET CSTAT = :S, XMOTIVO = :M WHERE CODIGO = :C"),
                       {{QStringLiteral(":S"), codigo},
                        {QStringLiteral(":M"), resp.mensagemRetorno.left(1000)},
                        {QStringLiteral(":C"), recibo}});
    GravaLog(
        (erro ? QStringLiteral("Erro -52: codigoDeErro: ") : QStringLiteral("Erro -52: codigoDeRetorno: ")) +
        QString::number(codigo) + QStringLiteral("\r\nmensagemRetorno: ") + resp.mensagemRetorno);
    throw Erro(QStringLiteral("%1 - %2").arg(codigo).arg(resp.mensagemRetorno));
}

// Creates or refreshes the sale's receipt, then fills the component's CF-e from it and returns the
// receipt's code. The receipt is written before the document is built, so an Erro from the filling
// does not by itself undo it.
int EmissaoCFe::GerarCFe(int venda) {
    const int recibo = ReciboFiscal(m_conexao, relogio).ImportaPedido(venda, m_par.terminal);
    const DadosNFCe dados = lerDadosNFCe(m_conexao, recibo, m_par.terminal, m_par.usuario);
    TOrtaSAT& sat = m_dm.OrtaSAT1();
    // The component's previous CF-e goes first, so that an empty receipt can never send it again.
    sat.CFe().Clear();
    if (dados.itens.isEmpty()) {
        m_ui.erro(kSemItens);
        throw Erro(kSemItens);
    }
    m_ui.progresso(50);
    try {
        sat.Config().ide_numeroCaixa = m_par.turno.caixa;
        sat.InicializaCFe();
        EntradaCFe e;
        e.versaoDadosEnt = sat.Config().infCFe_versaoDadosEnt;
        e.regime = sat.Config().emit_cRegTrib;
        // Payments come from the sale while the rest comes from the receipt, which is why
        // preencherCFe compares the two totals before using them.
        e.pagamentos = pos::FechaVenda(m_conexao, m_sessao).linhas(venda);
        e.numeroCaixa = m_par.turno.caixa;
        e.versao = m_par.versao;
        e.site = m_par.site;
        preencherCFe(sat.CFe(), dados, e);
    } catch (const Erro& e) {
        // A partly filled document must not stay in the component: EnviarCFe checks only that
        // there are items and would send it.
        sat.CFe().Clear();
        GravaLog(QStringLiteral("Erro -56: ") + e.mensagem());
        throw Erro(e.mensagem() + kSuporte);
    }
    return recibo;
}

// Returns the receipt and session of a send without outcome, or {0, 0}. A refusal drops out by its
// non-zero CSTAT, an acceptance by its key and state. COALESCE is needed because NOT IN is not
// true for a NULL state, which would hide the row.
std::pair<int, int> EmissaoCFe::sessaoPendente(int venda) {
    Consulta c(m_conexao,
               QStringLiteral("SELECT FIRST 1 CODIGO, NUMERO_SESSAO FROM NFCE_MASTER WHERE FK_VENDA = "
                              ":V AND NUMERO_SESSAO IS NOT NULL AND (CSTAT IS NULL OR CSTAT = 0) AND "
                              "CHAVE IS NULL "
                              "AND COALESCE(SITUACAO, '') NOT IN ('T', 'C') ORDER BY CODIGO"));
    c.bind(QStringLiteral(":V"), venda).executar();
    if (!c.proximo())
        return {0, 0};
    return {c.valor(0).toInt(), c.valor(1).toInt()};
}

// A normal return means only that the device answered; the caller must still check for 6000. The
// outcome of an earlier attempt is wiped before sending, because an old non-zero CSTAT would hide
// the new session from sessaoPendente.
void EmissaoCFe::EnviarCFe(int recibo) {
    TOrtaSAT& sat = m_dm.OrtaSAT1();
    if (sat.CFe().Det.Count() == 0)
        throw Erro(kSemItens);
    // The session is stored (and committed) before the device sees the sale, so that a send cut short can be
    // asked for by it; the refusal or acceptance recorded afterwards settles it.
    m_conexao.executar(
        QStringLiteral(
            "UPDATE NFCE_MASTER SET CSTAT = NULL, XMOTIVO = NULL, NUMERO_SESSAO = NULL WHERE CODIGO = :C"),
        {{QStringLiteral(":C"), recibo}});
    // Only the sale's own session: the component's recovery queries draw sessions of their own.
    sat.OnGetNumeroSessao = [this, recibo, gravada = false](int& sessao) mutable {
        // `gravada` lives in the handler, so each send stores the first session drawn and ignores
        // later ones. Overwriting it would make the next attempt ask about the wrong session.
        if (gravada)
            return;
        gravada = true;
        m_conexao.executar(QStringLiteral("UPDATE NFCE_MASTER SET NUMERO_SESSAO = :S WHERE CODIGO = :C"),
                           {{QStringLiteral(":S"), sessao}, {QStringLiteral(":C"), recibo}});
    };
    // The component outlives this call, so the handler is removed on every exit, exceptions
    // included; otherwise a later session would be written to this receipt.
    const auto semEvento = qScopeGuard([&sat] { sat.OnGetNumeroSessao = nullptr; });
    try {
        sat.EnviarDadosVenda();
    } catch (const Erro& e) {
        const auto& resp = sat.Resposta();
        // An error code is an outcome and settles the session. Without one CSTAT stays NULL and
        // the receipt remains pending.
        if (resp.codigoDeErro > 0)
            m_conexao.executar(
                QStringLiteral("UPDATE NFCE_MASTER SET CSTAT = :S, XMOTIVO = :M WHERE CODIGO = :C"),
                {{QStringLiteral(":S"), resp.codigoDeErro},
                 {QStringLiteral(":M"), resp.mensagemRetorno.left(1000)},
                 {QStringLiteral(":C"), recibo}});
        GravaLog(QStringLiteral("Erro -55: ") + e.mensagem() +
                 QStringLiteral(" codigoDeErro: %1 mensagemRetorno: %2")
                     .arg(resp.codigoDeErro)
                     .arg(resp.mensagemRetorno));
        // With a session stored and both codes zero, the outcome is unknown and semResposta
        // raises. With no session stored there is nothing to ask the device about, so the ordinary
        // error below applies, as it does when a code names the cause.
        if (const int sessao = sessaoDoRecibo(recibo);
            sessao > 0 && resp.codigoDeErro == 0 && resp.codigoDeRetorno == 0)
            semResposta(sessao);
        throw Erro(QStringLiteral("Ocorreu o seguinte erro ao tentar enviar o CFe:\r\n") + e.mensagem() +
                   QStringLiteral("\r\n\r\n%1 - %2").arg(resp.codigoDeErro).arg(resp.mensagemRetorno));
    }
}

// Needs the accepted CF-e still in the component. Receipt state, fiscal stock and the sale's
// closing share one transaction, so an accepted document and an open sale are not committed apart.
void EmissaoCFe::GravarCFe(int venda, int recibo) {
    m_ui.progresso(100);
    TOrtaSAT& sat = m_dm.OrtaSAT1();
    const TCFe& cfe = sat.CFe();
    // The identifier carries a text prefix; the column takes only the digits of the key.
    const QString chave = digitos(cfe.infCFe.ID);
    Consulta a(m_conexao, QStringLiteral("SELECT AMBIENTE FROM VENDAS_PARAMETROS WHERE EMPRESA = :E"));
    a.bind(QStringLiteral(":E"), m_par.empresa).executar();
    const QVariant ambiente = a.proximo() ? a.valor(0) : QVariant();
    Transacao tr(m_conexao);
    // Dates, times and numbers come from the accepted document, not the local clock. COALESCE
    // keeps the session stored by EnviarCFe, as the component's current one may belong to a
    // recovery query. CSTAT and XMOTIVO are cleared so that no earlier refusal stays on an issued
    // receipt.
    mudarEstadoNFCe(
        m_conexao, recibo, EstadoNFCe::Transmitido,
        {QStringLiteral(
             "PROTOCOLO = '', XML = :X, CHAVE = :K, SAT_NUMERO_CFE = :N, SAT_NUMERO_SERIE = :NS, FLAG = "
             "'N', ABERTO = 'N', DATA_EMISSAO = :D, DATA_SAIDA = :D2, HORA_EMISSAO = :H, HORA_SAIDA = "
             ":H2, FK_VENDA = :V, AMBIENTE = :A, CNF = :CNF, CDV = :DV, CUF = :UF, NUMERO_SESSAO = "
             "COALESCE(NUMERO_SESSAO, :S), CSTAT = NULL, XMOTIVO = NULL"),
         {},
         {{QStringLiteral(":X"), QString::fromUtf8(cfe.XMLOriginal())},
          {QStringLiteral(":K"), chave},
          {QStringLiteral(":N"), cfe.ide.nCFe},
          {QStringLiteral(":NS"), QString::number(cfe.ide.nserieSAT)},
          {QStringLiteral(":D"), cfe.ide.dEmi},
          {QStringLiteral(":D2"), cfe.ide.dEmi},
          {QStringLiteral(":H"), cfe.ide.hEmi},
          {QStringLiteral(":H2"), cfe.ide.hEmi},
          {QStringLiteral(":V"), venda},
          {QStringLiteral(":A"), ambiente},
          {QStringLiteral(":CNF"), QString::number(cfe.ide.cNF)},
          {QStringLiteral(":DV"), cfe.ide.cDV},
          {QStringLiteral(":UF"), cfe.ide.cUF},
          {QStringLiteral(":S"), sat.numeroSessao()}}});
    // The CF-e takes its items out of the fiscal stock, as the NFC-e does; its cancellation brings them back.
    EstoqueNFCe(m_conexao, m_sessao)
        .AtualizaEstoqueFiscal(recibo, QStringLiteral("S"),
                               estoqueFiscal() ? QStringLiteral("S") : QStringLiteral("N"));
    // The sale is closed with the receipt's own NUMERO, not the device's nCFe, which went to
    // SAT_NUMERO_CFE above.
    Consulta n(m_conexao, QStringLiteral("SELECT NUMERO FROM NFCE_MASTER WHERE CODIGO = :C"));
    n.bind(QStringLiteral(":C"), recibo).executar();
    const std::optional<int> numero = n.proximo() ? std::optional<int>(n.valor(0).toInt()) : std::nullopt;
    pos::FechaVenda(m_conexao, m_sessao).finalizar(venda, QStringLiteral("S"), m_par.turno, numero);
    tr.commit();
}

} // namespace ortaga::pos_fiscal
