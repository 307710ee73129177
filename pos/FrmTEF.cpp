/*
 * Runs the card payments of a sale through the component OrtaTEFD1 and plays the fiscal printer
 * that the component talks to. ConfigurarTEF and AtivarTEF prepare it, AdicionarPagamento charges
 * one payment line, and FinalizarVenda prints what is pending or undoes it when printing throws.
 * The component calls back through the events bound in ligarEventos, which fill mImpressao and
 * mLog and pass confirmed or undone transactions to m_pagamentos. StatusVenda is moved by methods
 * and events alike, and EstadoECF turns it into the letter the component asks for. A reference
 * text set before the charge ties a transaction to its payment line.
 */
#include "FrmTEF.h"

#include "ArquivoIni.h"
#include "Erro.h"
#include "GravaLog.h"
#include "OrtaTagProcessor.h"
#include "PosInterno.h"
#include "Programa.h"
#include "Segredos.h"

#include <QDir>
#include <QLocale>

namespace ortaga::pos {

using namespace ortaga::tef;

namespace {

QString referencia(int linha, const QString& indice) {
    return QStringLiteral("VENDAS_FPG=%1;INDICE=%2").arg(linha).arg(indice);
}

// The payment line and payment code a pending transaction was approved for; 0 when it names none.
std::pair<int, QString> daReferencia(const QString& ref) {
    // Parts are recognised by their prefix, so their order does not matter and unknown parts are
    // skipped. The offsets 11 and 7 are the lengths of the two prefixes; a number that toInt
    // cannot read also leaves 0.
    int linha = 0;
    QString indice;
    for (const QString& parte : ref.split(QLatin1Char(';'))) {
        if (parte.startsWith(QLatin1String("VENDAS_FPG=")))
            linha = parte.mid(11).toInt();
        else if (parte.startsWith(QLatin1String("INDICE=")))
            indice = parte.mid(7);
    }
    return {linha, indice};
}

// Rounds four decimals to two, ties to even.
Currency arredondaPar(Currency v) {
    // The raw value counts ten-thousandths, so q is in cents and r is what is left below one cent.
    const std::int64_t raw = v.raw();
    std::int64_t q = raw / 100, r = raw % 100;
    // Division truncates towards zero, so a negative value leaves a negative remainder. Moving r
    // into 0..99 and lowering q makes one test serve both signs: -1.2350 gives q -123 and r -50,
    // which become -124 and 50, and the even -124 stays.
    if (r < 0) {
        r += 100;
        --q;
    }
    // On an exact half only an odd q moves up: 1.2350 has q 123 and becomes 1.24, while 1.2450 has
    // q 124 and stays 1.24.
    if (r > 50 || (r == 50 && (q % 2 != 0)))
        ++q;
    return Currency::fromRaw(q * 100);
}

QString simNao(bool b) {
    return b ? QStringLiteral("SIM") : QStringLiteral("NAO");
}

} // namespace

OpcoesTEF lerOpcoesTEF(const QString& arquivoIni) {
    ArquivoIni ini(arquivoIni);
    const QString pasta = pastaPrograma();
    OpcoesTEF o;
    o.raizTroca = ini.ler(QStringLiteral("TEF"), QStringLiteral("RaizTroca"),
                          QDir(pasta).filePath(QStringLiteral("tef")));
    o.pastaPendentes = ini.ler(QStringLiteral("TEF"), QStringLiteral("PastaPendentes"),
                               QDir(pasta).filePath(QStringLiteral("tef/pendentes")));
    o.pinPadIdentificador = ini.ler(QStringLiteral("TEF"), QStringLiteral("PinPadIdentificador"));
    // The stored text is kept beside the decrypted key, because the test below needs to know in
    // which form the file held it.
    const QString gravada = ini.ler(QStringLiteral("TEF"), QStringLiteral("PinPadChaveAcesso"));
    try {
        o.pinPadChaveAcesso = decifrarSegredo(gravada);
        // An empty setting is left alone, and a key already encrypted is not encrypted a second
        // time.
        if (!gravada.isEmpty() && !segredoCifrado(gravada)) {
            ini.escrever(QStringLiteral("TEF"), QStringLiteral("PinPadChaveAcesso"),
                         cifrarSegredo(o.pinPadChaveAcesso));
            // A file that cannot be written costs only a log entry; the key that was read is still
            // used in this run.
            if (!ini.gravar())
                GravaLog(QStringLiteral("TEF: não foi possível cifrar a chave do pin pad em ") + arquivoIni);
        }
    } catch (const Erro& e) {
        // An Erro from any step above ends here, including one raised while encrypting a key that
        // was read well. The key is left empty and the other settings are still returned.
        o.pinPadChaveAcesso.clear();
        GravaLog(QStringLiteral("TEF: chave do pin pad ilegível: ") + e.mensagem());
    }
    return o;
}

// m_pagamentos is bound to the object inside m_proprios, so m_proprios must stay declared before
// it in the class: members are built in declaration order.
TFrmTEF::TFrmTEF(Conexao& conexao, TelaTEF& tela, const OpcoesTEF& opcoes, std::function<QDateTime()> relogio)
    : m_proprios(std::in_place, conexao), m_pagamentos(*m_proprios), m_tela(tela), m_opcoes(opcoes),
      m_relogio(std::move(relogio)) {
    preparar();
}

// Here m_proprios stays empty. The payment service and the screen are held by reference, so both
// must outlive this object.
TFrmTEF::TFrmTEF(PagamentosTEF& pagamentos, TelaTEF& tela, const OpcoesTEF& opcoes,
                 std::function<QDateTime()> relogio)
    : m_pagamentos(pagamentos), m_tela(tela), m_opcoes(opcoes), m_relogio(std::move(relogio)) {
    preparar();
}

void TFrmTEF::preparar() {
    // Calling an empty std::function throws, so a missing clock is replaced before the component
    // receives it and before agora can be called.
    if (!m_relogio)
        m_relogio = [] { return QDateTime::currentDateTime(); };
    OrtaTEFD1.EsperaSTS = 7;
    OrtaTEFD1.RaizTroca = m_opcoes.raizTroca;
    OrtaTEFD1.PastaPendentes = m_opcoes.pastaPendentes;
    OrtaTEFD1.Relogio = m_relogio;
    ligarEventos();
}

QDateTime TFrmTEF::agora() const {
    return m_relogio();
}

void TFrmTEF::log(const QString& linha) {
    mLog << linha;
}

// A null text leaves its panel as it was, while a text that is not null replaces it. That is why
// callers blank a panel with a single space: the trimmed text is empty, so the panel hides, yet
// the argument still counts as given. Both stored texts are sent on each call.
void TFrmTEF::MensagemTEF(const QString& operador, const QString& cliente) {
    if (!operador.isNull())
        pMensagemOperador = operador;
    if (!cliente.isNull())
        pMensagemCliente = cliente;
    m_tela.paineis(pMensagemOperador, pMensagemCliente);
    // Gives the screen a chance to paint the new text before control goes back to a component that
    // may keep the thread busy.
    m_tela.processaEventos();
}

// Iniciar and Administrativo call this before AtivarTEF, so the component already has the
// terminal's values when it is initialised.
void TFrmTEF::ConfigurarTEF(const TerminalTEF& t) {
    OrtaTEFD1.ArqLOG = t.log;
    OrtaTEFD1.ImprimirViaClienteReduzida = t.viaReduzida;
    OrtaTEFD1.TrocoMaximo = t.trocoMaximo;
    OrtaTEFD1.MultiplosCartoes = t.multiplosCartoes;
    OrtaTEFD1.NumeroMaximoCartoes = t.maxCartoes;
    OrtaTEFD1.Identificacao.RazaoSocial = t.softHouse;
    OrtaTEFD1.Identificacao.RegistroCertificacao = t.registro;
    OrtaTEFD1.Identificacao.NomeAplicacao = t.aplicacao;
    OrtaTEFD1.Identificacao.VersaoAplicacao = t.versao;
    // From here on the values are the same for all terminals; those above come from the terminal's
    // row.
    OrtaTEFD1.SuportaDesconto = true;
    OrtaTEFD1.SuportaSaque = true;
    // PayGo's own settings; harmless for the other managers, which ignore them.
    OrtaTEFD1.SuportaReajusteValor = true;
    OrtaTEFD1.SuportaNSUEstendido = true;
    OrtaTEFD1.SuportaViasDiferenciadas = true;
    OrtaTEFD1.AutoEfetuarPagamento = false;
    OrtaTEFD1.AutoFinalizarCupom = false;
}

void TFrmTEF::AtivarTEF(int gerenciador) {
    log(QStringLiteral("- AtivarTEF"));
    // The number in the terminal's row is used directly as the enumerator, so the values of
    // TOrtaTEFTipo are tied to stored data.
    const auto gp = static_cast<TOrtaTEFTipo>(gerenciador);
    // Must be set before Inicializar, because transactions left by an earlier run are settled
    // there: Iniciar makes no further call for them. The flag is true for PayGoWeb alone.
    OrtaTEFD1.ConfirmarTransacoesPendentes = gp == gpPayGoWeb;
    OrtaTEFD1.Inicializar(gp);
}

void TFrmTEF::VerificarTestePayGo() {
    const QString caso = QStringLiteral("00 - Livre");
    FTestePayGo = caso.left(caso.indexOf(QStringLiteral(" - "))).toInt();
}

void TFrmTEF::StatusPagamento() {
    StatusVenda = stsEmPagamento;
}

// Charges one payment line and tells whether it was approved. The kind of card is announced in the
// way the active manager expects, and an exception from the charge goes on to the caller after the
// shared state is put back.
bool TFrmTEF::AdicionarPagamento(const QString& indice, Currency valor, Currency, Currency, int linha) {
    // OnAntesFinalizarRequisicao reads this while CRT runs and then clears it, so it has to be set
    // before the charge.
    FIndicePagto = indice;
    const TOrtaTEFTipo gp = OrtaTEFD1.GPAtual();
    // The settings of the previous charge are dropped first; otherwise a code other than 03 and 04
    // would go out with the last card's kind.
    if (gp == gpPayGoWeb)
        OrtaTEFD1.ParametrosAdicionais.clear();
    else if (gp == gpCliSiTef)
        OrtaTEFD1.OperacaoCRT = 0;
    // Code 03 is credit card and 04 is debit card. Other codes leave the choice open.
    const bool credito = indice == QLatin1String("03");
    if (credito || indice == QLatin1String("04")) {
        if (gp == gpPayGoWeb) {
            // Credit and debit differ in parameter 41 alone; parameter 59 is the same for both.
            OrtaTEFD1.ParametrosAdicionais.insert(41, credito ? QStringLiteral("01") : QStringLiteral("02"));
            OrtaTEFD1.ParametrosAdicionais.insert(59, QStringLiteral("01"));
        } else if (gp == gpCliSiTef) {
            OrtaTEFD1.OperacaoCRT = credito ? 3 : 2;
        }
    }
    bool aprovado = false;
    // Set just for the duration of CRT and cleared on both ways out, so that a later operation is
    // not taken for a payment of this line.
    OrtaTEFD1.Referencia = referencia(linha, indice);
    try {
        aprovado = OrtaTEFD1.CRT(valor, QStringLiteral("01"), QString(), 0);
    } catch (...) {
        OrtaTEFD1.Referencia.clear();
        // While waiting for the pin pad OnAguardaResp may have moved the status to
        // stsAguardandoTEF; the sale is back in payment whether the charge succeeded or threw.
        StatusVenda = stsEmPagamento;
        throw;
    }
    OrtaTEFD1.Referencia.clear();
    StatusVenda = stsEmPagamento;
    // The transaction just approved is the last of the pending ones. It is written to its line at
    // once, without waiting for the sale to close.
    if (aprovado && !OrtaTEFD1.RespostasPendentes().isEmpty())
        GravaTEF(OrtaTEFD1.RespostasPendentes().last(), indice, linha);
    return aprovado;
}

void TFrmTEF::GravaTEF(const TRespostaTEF& r, const QString& indice, int linha) {
    // The values are matched by position, in the same order as in OnDepoisConfirmarTransacoes, so
    // a change to AprovacaoTEF affects both places.
    m_pagamentos.gravarAprovacao({linha, r.NSU, indice, r.Rede, r.NFCeSAT.CNPJCredenciadora});
}

void TFrmTEF::TVenda(int venda, const QString& colunas, Currency pagoTEF, Currency totalCartao) {
    FVenda.venda = venda;
    FVenda.colunas = colunas;
    FVenda.pagoTEF = pagoTEF;
    FVenda.totalCartao = totalCartao;
    // Emptied first, so that a sale without a paid card line does not show the item of the sale
    // before it.
    FItens.clear();
    const QList<PagamentoTEF> pagas = m_pagamentos.pagas(venda);
    if (!pagas.isEmpty()) // only the last line stays
        FItens = {{pagas.last().rede, pagas.last().valor}};
}

void TFrmTEF::CancelarVenda() {
    log(QStringLiteral("- CancelarVenda"));
    // The payment lines follow through OnDepoisCancelarTransacoes. If this call throws,
    // StatusVenda keeps its former value.
    OrtaTEFD1.CancelarTransacoesPendentes();
    StatusVenda = stsCancelada;
}

void TFrmTEF::FinalizarVenda() {
    // The print events append to this buffer during the call below, so slips of an earlier
    // operation must be gone before it.
    mImpressao.clear();
    // Set before printing, so a question about the printer's state during the print is answered
    // "L" and no longer "P".
    StatusVenda = stsFinalizada;
    try {
        OrtaTEFD1.ImprimirTransacoesPendentes();
    } catch (...) {
        // A sale whose slips could not be produced is not left charged: the pending transactions
        // are undone, the status ends as stsCancelada and the error still reaches the caller.
        CancelarVenda();
        throw;
    }
}

QString TFrmTEF::SolicitaCPF() {
    // The pin-pad identifier and key are handed over just before the request, and only when
    // CliSiTef is the active manager.
    if (OrtaTEFD1.GPAtual() == gpCliSiTef) {
        OrtaTEFD1.PinPadIdentificador = m_opcoes.pinPadIdentificador;
        OrtaTEFD1.PinPadChaveAcesso = m_opcoes.pinPadChaveAcesso;
    }
    return OrtaTEFD1.CDP(QStringLiteral("F"));
}

void TFrmTEF::Administrativo(const TerminalTEF& terminal) {
    log(QStringLiteral("- btAdministrativoClick"));
    FTempoDeEspera = 0;
    // The buffer may still hold the last sale's slips; only this operation's are to be printed now.
    mImpressao.clear();
    // This status lets the event that closes a slip recognise an administrative operation and
    // finish it without touching the status of a sale.
    StatusVenda = stsOperacaoTEF;
    try {
        ConfigurarTEF(terminal);
        AtivarTEF(terminal.gerenciador);
        VerificarTestePayGo();
        OrtaTEFD1.ADM();
    } catch (...) {
        // The status is released on failure too, so an operation that threw does not look as if it
        // were still running.
        StatusVenda = stsFinalizada;
        throw;
    }
    StatusVenda = stsFinalizada;
}

void TFrmTEF::Iniciar(const TerminalTEF& terminal) {
    if (!terminal.usaTef)
        return;
    // A manager that fails must not stop the program from starting, so an Erro is written to both
    // logs and goes no further. Other kinds of exception still go up.
    try {
        ConfigurarTEF(terminal);
        AtivarTEF(terminal.gerenciador);
    } catch (const Erro& e) {
        // The pending files stay: the next card payment run resolves them.
        log(QStringLiteral("Inicio: ") + e.mensagem());
        GravaLog(QStringLiteral("TEF: ") + e.mensagem());
    }
}

// An empty text blanks the panel, a negative time writes to it, and zero or more opens a box; zero
// leaves the box open until OK. A target other than 1 counts as the customer.
void TFrmTEF::PayGoWebExibeMensagem(const QString& texto, int alvo, int tempoMs) {
    if (texto.isEmpty()) {
        if (alvo == 1)
            MensagemTEF(QStringLiteral(" "), QString());
        else
            MensagemTEF(QString(), QStringLiteral(" "));
    } else if (tempoMs < 0) {
        if (alvo == 1)
            MensagemTEF(texto, QString());
        else
            MensagemTEF(QString(), texto);
    } else {
        m_tela.exibeMensagem(texto, tempoMs);
    }
}

QString TFrmTEF::EstadoECF() const {
    // The last case covers a free, cancelled or finished sale and an administrative operation.
    switch (StatusVenda) {
    case stsIniciada:
        return QStringLiteral("V");
    case stsEmPagamento:
        return QStringLiteral("P");
    case stsAguardandoTEF:
        return QStringLiteral("O");
    default:
        return QStringLiteral("L");
    }
}

// Takes the transactions already approved off FTotalPago: with 100.00 and pending approvals of
// 30.00 and 20.00 the component is told 50.00.
Currency TFrmTEF::TotalAPagar() const {
    Currency aprovadas;
    for (const TRespostaTEF& r : OrtaTEFD1.RespostasPendentes())
        aprovadas += r.ValorTotal;
    return arredondaPar(FTotalPago - aprovadas);
}

// Both constructors end up here. The events capture this object's address, so it must stay in one
// place as long as the component can call them.
void TFrmTEF::ligarEventos() {
    ligarEventosECF();
    ligarEventosTransacoes();
    ligarEventosTela();
}

// The commands and questions of the component to the fiscal printer side of the sale.
void TFrmTEF::ligarEventosECF() {
    TOrtaTEFD& t = OrtaTEFD1;
    // An exception inside an ECF event answers failure to the component.
    const auto protegido = [this](const std::function<void()>& f) {
        try {
            f();
            return 1;
        } catch (const std::exception& e) {
            log(QStringLiteral("Erro: ") + QString::fromUtf8(e.what()));
            return 0;
        }
    };
    t.OnComandaECF = [this, protegido](TOperacaoECF op) {
        return protegido([this, op] {
            log(QStringLiteral("OrtaTEFD1ComandaECF: ") + NomeOperacaoECF(op));
            switch (op) {
            case opeAbreGerencial:
                // Layout tags are added as they are; only text supplied by the manager is escaped,
                // in OnComandaECFImprimeVia.
                mImpressao << QStringLiteral("</zera>");
                break;
            case opePulaLinhas:
                mImpressao << QStringLiteral("</pular_linhas>") << QStringLiteral("</corte>");
                break;
            case opeSubTotalizaCupom:
                // Moves forward from stsIniciada alone, so a subtotal that arrives later cannot
                // pull the sale back into payment.
                if (StatusVenda == stsIniciada)
                    StatusVenda = stsEmPagamento;
                break;
            case opeFechaCupom:
                // When printing fails, FinalizarVenda undoes the transactions and throws again, so
                // the component receives 0 for a sale that is already cancelled.
                FinalizarVenda();
                break;
            case opeCancelaCupom:
                CancelarVenda();
                break;
            case opeFechaGerencial:
            case opeFechaVinculado:
                mImpressao << QStringLiteral("</pular_linhas>") << QStringLiteral("</corte>");
                // Only an administrative operation ends with its slip; the slip of a sale leaves
                // the status alone.
                if (StatusVenda == stsOperacaoTEF)
                    StatusVenda = stsFinalizada;
                break;
            case opeImprimePagamentos:
                break;
            }
        });
    };
    t.OnComandaECFAbreVinculado = [this, protegido](const QString& coo, const QString& indice,
                                                    Currency valor) {
        return protegido([&] {
            log(QStringLiteral("OrtaTEFD1ComandaECFAbreVinculado, COO:") + coo +
                QStringLiteral(" IndiceECF: ") + indice + QStringLiteral(" Valor: ") + valor.toBrazilian());
            mImpressao << QStringLiteral("</zera>") << QStringLiteral("</linha_dupla>");
        });
    };
    t.OnComandaECFImprimeVia = [this, protegido](TTipoRelatorio, int via, const QStringList& linhas) {
        return protegido([&] {
            log(QStringLiteral("OrtaTEFD1ComandaECFImprimeVia: ") + QString::number(via));
            // The manager's text prints as given: none of it can act as a tag of the receipt language.
            for (const QString& l : linhas)
                mImpressao << OrtaEscaparTags(l);
        });
    };
    t.OnComandaECFPagamento = [this, protegido](const QString& indice, Currency valor) {
        return protegido([&] {
            // Logged and accepted, nothing more: the payment line is written by GravaTEF once the
            // charge returns approved.
            log(QStringLiteral("OrtaTEFD1ComandaECFPagamento, IndiceECF: ") + indice +
                QStringLiteral(" Valor: ") + valor.toBrazilian());
        });
    };
    t.OnComandaECFSubtotaliza = [this, protegido](Currency descAcre) {
        return protegido([&] {
            log(QStringLiteral("OrtaTEFD1ComandaECFSubtotaliza: DescAcre: ") + descAcre.toBrazilian());
            if (StatusVenda == stsIniciada)
                StatusVenda = stsEmPagamento;
        });
    };
    t.OnInfoECF = [this](TInfoECF info) {
        switch (info) {
        case ineSubTotal:
            return FTotalVenda.toString(2);
        case ineEstadoECF:
            return EstadoECF();
        case ineTotalAPagar:
            return TotalAPagar().toString(2);
        }
        return QString();
    };
}

// Before a request goes out and after transactions are confirmed or undone.
void TFrmTEF::ligarEventosTransacoes() {
    TOrtaTEFD& t = OrtaTEFD1;
    t.OnAntesFinalizarRequisicao = [this](TRequisicaoTEF& req) {
        log(QStringLiteral("Enviando: ") + req.Header + QStringLiteral(" ID: ") + QString::number(req.ID));
        FTempoDeEspera = 0;
        // PayGo takes the kind of card as fields of the charge request itself. Credit and debit
        // differ in field 731 alone, 1 against 2.
        if (OrtaTEFD1.GPAtual() == gpPayGo && req.Header == QLatin1String("CRT")) {
            if (FIndicePagto == QLatin1String("03")) {
                req.GravaInformacao(730, 0, QStringLiteral("1"));
                req.GravaInformacao(731, 0, QStringLiteral("1"));
                req.GravaInformacao(732, 0, QStringLiteral("1"));
            } else if (FIndicePagto == QLatin1String("04")) {
                req.GravaInformacao(730, 0, QStringLiteral("1"));
                req.GravaInformacao(731, 0, QStringLiteral("2"));
                req.GravaInformacao(732, 0, QStringLiteral("1"));
            }
        }
        // The code serves one request; a later one must not be marked with the card of this
        // payment.
        FIndicePagto.clear();
    };
    t.OnDepoisConfirmarTransacoes = [this](const QList<TRespostaTEF>& lista) {
        const QLocale br(QLocale::Portuguese, QLocale::Brazil);
        QList<AprovacaoTEF> linhas;
        for (const TRespostaTEF& r : lista) {
            log(QStringLiteral("Confirmado: ") + r.Header + QStringLiteral(" ID: ") + QString::number(r.ID));
            log(QStringLiteral("- Rede: ") + r.Rede + QStringLiteral(", NSU: ") + r.NSU);
            log(QStringLiteral("- É Débito: ") + QString::fromLatin1(r.Debito ? "True" : "False") +
                QStringLiteral(", É Crédito: ") + QString::fromLatin1(r.Credito ? "True" : "False") +
                QStringLiteral(", Valor: ") + r.ValorTotal.toBrazilian(2));
            // A transaction of an earlier run confirmed now: its payment line must say so (it may have been
            // approved just before the program ended, before the line was written).
            const auto [linha, indice] = daReferencia(r.Referencia);
            linhas.append({linha, r.NSU, indice, r.Rede, r.NFCeSAT.CNPJCredenciadora});
        }
        m_pagamentos.confirmadas(linhas);
    };
    // An undone transaction no longer pays its line: the line goes back to be charged, so that the sale is
    // never closed as card-paid without a charge.
    t.OnDepoisCancelarTransacoes = [this](const QList<TRespostaTEF>& lista) {
        QList<AprovacaoTEF> linhas;
        for (const TRespostaTEF& r : lista) {
            log(QStringLiteral("Desfeito: ") + r.Header + QStringLiteral(" ID: ") + QString::number(r.ID) +
                QStringLiteral(" NSU: ") + r.NSU);
            AprovacaoTEF a;
            a.linha = daReferencia(r.Referencia).first;
            a.nsu = r.NSU;
            linhas.append(a);
        }
        m_pagamentos.desfeitas(linhas);
    };
}

// Messages, waiting, keyboard lock and the log.
void TFrmTEF::ligarEventosTela() {
    TOrtaTEFD& t = OrtaTEFD1;
    // The result is the answer given to the component, and it depends on the cashier only for
    // opmYesNo.
    t.OnExibeMsg = [this](TOperacaoMensagem op, const QString& msg) {
        switch (op) {
        case opmOK:
            // With PayGoWeb the box closes itself after five seconds; with the other managers it
            // waits for OK.
            m_tela.exibeMensagem(msg, OrtaTEFD1.GPAtual() == gpPayGoWeb ? 5000 : 0);
            return true;
        case opmYesNo:
            return m_tela.confirma(msg);
        case opmExibirMsgOperador:
            MensagemTEF(msg, QString());
            return true;
        case opmRemoverMsgOperador:
            MensagemTEF(QStringLiteral(" "), QString());
            return true;
        case opmExibirMsgCliente:
            MensagemTEF(QString(), msg);
            return true;
        case opmRemoverMsgCliente:
            MensagemTEF(QString(), QStringLiteral(" "));
            return true;
        case opmDestaqueVia: {
            const QString guardado = pMensagemOperador;
            const QDateTime fim = agora().addMSecs(3000);
            // Counts three seconds down on the operator panel. Adding 999 rounds up, so 3000 ms
            // shows 3, 2000 shows 2 and 1 still shows 1. The loop ends by the clock given to the
            // constructor, which therefore has to advance.
            for (qint64 resta = agora().msecsTo(fim); resta > 0; resta = agora().msecsTo(fim)) {
                MensagemTEF(msg + QStringLiteral(" ") + QString::number((resta + 999) / 1000), QString());
                m_tela.processaEventos(200);
            }
            MensagemTEF(guardado, QString());
            return true;
        }
        }
        return true;
    };
    t.OnAguardaResp = [this](const QString& arquivo, int segundos) {
        const TOrtaTEFTipo gp = OrtaTEFD1.GPAtual();
        // These managers pass a code in place of a file name. On code 23 the input is released so
        // that the cashier can press ESC; once released, the second condition keeps this from
        // being repeated on later calls.
        if (gp == gpCliSiTef || gp == gpVeSPague || gp == gpPayGoWeb) {
            if (arquivo == QLatin1String("23") && OrtaTEFD1.MouseTecladoBloqueados()) {
                OrtaTEFD1.BloquearMouseTeclado(false);
                StatusVenda = stsAguardandoTEF;
                log(QStringLiteral("Aguardando Resposta do Pinpad.  Pressione <ESC> para Cancelar"));
            }
        } else if (segundos != FTempoDeEspera) {
            log(QStringLiteral("Aguardando: ") + arquivo + QStringLiteral(" ") + QString::number(segundos));
            FTempoDeEspera = segundos;
        }
        m_tela.processaEventos();
    };
    t.OnBloqueiaMouseTeclado = [this](bool bloqueia) {
        m_tela.bloqueia(bloqueia);
        log(QStringLiteral("BloqueiaMouseTeclado = ") + simNao(bloqueia));
    };
    t.OnGravarLog = [this](const QString& linha) { log(linha); };
}

} // namespace ortaga::pos
