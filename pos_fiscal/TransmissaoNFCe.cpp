/*
 * Sends stored NFC-e to the authority and turns the answer into the row's next status. Transmitir
 * lets pending receipts through to enviar, which loads or builds the document, sends it and sorts
 * the status codes. A settled answer goes to gravar, a duplicate one may go through renumerar and
 * back into enviar, and a refusal leaves the status as it was. The document travels in the
 * component held by m_dm, so these methods pass a row code and find the document at index 0.
 * Fiscal stock is moved inside a transaction wherever a receipt becomes authorised.
 */
#include "TransmissaoNFCe.h"

#include "DMEstoque.h"
#include "DocumentosNFCe.h"
#include "EmissaoNFCe.h"
#include "Erro.h"
#include "EstoqueNFCe.h"
#include "GravaLog.h"
#include "Numerador.h"
#include "OrtaDFeUtil.h"
#include "OrtaNFeNotasFiscais.h"
#include "OrtaNFeRecepcao.h"
#include "OrtaNFeWebServices.h"
#include "PosFiscalInterno.h"
#include "ReciboFiscal.h"
#include "RegistrosPAF.h"

namespace ortaga::pos_fiscal {

using fiscal::nfe::NotaFiscal;
using fiscal::nfe::TOrtaNFe;

namespace {

// Compares s with the list one by one, so an empty list gives false. Status 0, the value when no
// answer came, matches none of the lists used below.
bool em(int s, std::initializer_list<int> lista) {
    for (int x : lista)
        if (s == x)
            return true;
    return false;
}

} // namespace

// Connection, data module and session are kept as references and have to outlive this object; the
// terminal name and the installation data are its own.
TransmissaoNFCe::TransmissaoNFCe(Conexao& conexao, TdmNFe& dm, const Sessao& sessao, QString terminal,
                                 InstalacaoNFCe instalacao)
    : m_conexao(conexao), m_dm(dm), m_sessao(sessao), m_terminal(std::move(terminal)),
      m_instalacao(std::move(instalacao)) {
    // The default ignores its argument and sets up the component of m_dm, which is the one
    // Transmitir passes in. The lambda holds this, so it depends on the object staying where it
    // was built.
    configurarComponente = [this](TOrtaNFe&) { m_dm.ConfiguraNFe(QStringLiteral("NFCe")); };
}

// A company without a row counts as not using fiscal stock. The flag is trimmed before the
// comparison, so blanks around the "S" do not turn it into a no.
bool TransmissaoNFCe::estoqueFiscal() {
    Consulta c(m_conexao, QStringLiteral("SELECT EXIBE_ESTOQUE_FISCAL, UF FROM EMPRESA WHERE CODIGO = :E"));
    c.bind(QStringLiteral(":E"), m_sessao.empresa).executar();
    return c.proximo() && c.texto(QStringLiteral("EXIBE_ESTOQUE_FISCAL")).trimmed() == QLatin1String("S");
}

// Opens no transaction of its own: the callers open one first and commit after it, so that a
// failure here is not followed by their commit.
void TransmissaoNFCe::moverEstoque(int codigo) {
    EstoqueNFCe(m_conexao, m_sessao)
        .AtualizaEstoqueFiscal(codigo, QStringLiteral("S"),
                               estoqueFiscal() ? QStringLiteral("S") : QStringLiteral("N"));
}

void TransmissaoNFCe::AtualizaImpostosNFCe(int codigo) {
    ReciboFiscal(m_conexao).AtualizaImpostosNFCe(codigo, m_sessao.empresa, m_terminal);
}

// The company is part of the search, so a code of another company is treated like a missing one.
// Both, like a status that is not pending, return the default result: Ignorada with an empty
// message.
ResultadoTransmissao TransmissaoNFCe::Transmitir(int codigo) {
    Consulta c(m_conexao,
               QStringLiteral("SELECT SITUACAO FROM NFCE_MASTER WHERE CODIGO = :C AND FKEMPRESA = :E"));
    c.bind(QStringLiteral(":C"), codigo).bind(QStringLiteral(":E"), m_sessao.empresa).executar();
    if (!c.proximo())
        return {};
    // A letter that daLetra does not know gives an empty optional and is ignored like a settled
    // status. The component is set up after this test, so an ignored receipt leaves its settings
    // alone.
    const std::optional<EstadoNFCe> s = EstadoNFCe::daLetra(c.texto(QStringLiteral("SITUACAO")));
    if (!s || !s->pendente())
        return {};
    configurarComponente(m_dm.OrtaNFe());
    return enviar(codigo, 0);
}

// One attempt at sending. tentativa counts the renumberings already done for this receipt:
// Transmitir starts at 0 and the duplicate path calls back with one more.
ResultadoTransmissao TransmissaoNFCe::enviar(int codigo, int tentativa, bool montada) {
    TOrtaNFe& nfe = m_dm.OrtaNFe();
    Consulta c(m_conexao, QStringLiteral("SELECT SITUACAO, XML FROM NFCE_MASTER WHERE CODIGO = :C"));
    c.bind(QStringLiteral(":C"), codigo).executar();
    c.proximo();
    const std::optional<EstadoNFCe> situacao = EstadoNFCe::daLetra(c.texto(QStringLiteral("SITUACAO")));
    const QString xml = c.texto(QStringLiteral("XML"));
    ResultadoTransmissao r;
    // Starts as Erro, so the early returns below report a failure without touching the row's
    // status.
    r.desfecho = DesfechoTransmissao::Erro;
    try {
        if (montada) {
            // Built and signed by the renumbering, as stored.
        } else if (situacao == EstadoNFCe::Contingencia && !xml.trimmed().isEmpty()) {
            // Sent as it was signed and handed to the consumer: never rebuilt from today's products.
            nfe.NotasFiscais().Clear();
            nfe.NotasFiscais().LoadFromString(xml);
            // Everything after this reads the document at index 0, so a stored XML that yields
            // none, or several, is refused before anything is sent.
            if (nfe.NotasFiscais().Count() != 1)
                throw Erro(QStringLiteral("XML da nota não pôde ser lido."));
        } else {
            // The taxes are refreshed in the rows first because the document is filled from those
            // rows; in the other order it would carry the old values.
            AtualizaImpostosNFCe(codigo);
            DocumentosNFCe(m_conexao).GerarNFCe(nfe, codigo, m_sessao.empresa, m_terminal, m_sessao.login,
                                                m_instalacao);
        }
    } catch (const std::exception& e) {
        // Nothing has been sent at this point, so the receipt stays pending and can be tried
        // again.
        r.mensagem = QStringLiteral("Erro: ") + mensagemDe(e) + kSuporte;
        GravaLog(QStringLiteral("Erro -197: ") + mensagemDe(e));
        return r;
    }
    // Refers into the component's list, which duplicidade may refill. Both places that call
    // duplicidade return its result at once, so nota is not read after that.
    NotaFiscal& nota = nfe.NotasFiscais()[0];
    QString erro;
    bool ok = false;
    try {
        // An exception does not end the attempt: an answer may already be in the component, and
        // the codes read below decide. Its text is kept for the message of the error path.
        ok = enviarLote(nfe);
    } catch (const std::exception& e) {
        erro = mensagemDe(e);
    }
    const fiscal::nfe::TNFeRecepcao& env = envio(nfe);
    // Checked before any status code is read, so that an authorisation or a cancellation of
    // another key cannot be stored on this row.
    if (const QString outra = chaveDeOutroDocumento(nfe, nota.NumID()); !outra.isEmpty()) {
        r.mensagem = QStringLiteral("A resposta da SEFAZ se refere a outra chave de acesso (%1); a NFC-e %2 "
                                    "continua pendente.")
                         .arg(outra, nota.NumID());
        GravaLog(QStringLiteral("Erro -197: ") + r.mensagem);
        r.mensagem += kSuporte;
        return r;
    }
    // Two codes are kept apart: this one belongs to the document's protocol, envioStatus to the
    // send as a whole. A send can be answered while the document has no protocol, which leaves
    // this one at 0.
    const int protocolo = nota.NFe().procNFe.cStat;
    // Either sign is enough. If enviarLote raised after the protocol had been filled with 100, ok
    // is still false but the receipt is stored as transmitted.
    if (ok || em(protocolo, {100, 150}))
        return gravar(codigo, QStringLiteral("T"), DesfechoTransmissao::Transmitida, protocolo,
                      nota.NFe().procNFe.xMotivo);
    // The send's status first, then the document's answer.
    const int envioStatus = env.cStat;
    // Settles a duplicate answer in two steps: the authority is asked about the key, and a
    // confirmed document is stored as transmitted with code 100 instead of the duplicate code.
    // Otherwise the receipt is renumbered and sent again.
    auto duplicidade = [&]() -> ResultadoTransmissao {
        try {
            nfe.Consultar(QString(), false);
        } catch (const std::exception& e) {
            GravaLog(QStringLiteral("Erro -151: ") + mensagemDe(e));
        }
        if (nfe.NotasFiscais().Count() == 1 && nfe.NotasFiscais()[0].Confirmada())
            return gravar(codigo, QStringLiteral("T"), DesfechoTransmissao::Transmitida, 100,
                          nfe.NotasFiscais()[0].NFe().procNFe.xMotivo);
        // Bounds the recursion. With a limit of three, attempts 0, 1 and 2 may renumber and
        // attempt 3 ends here with an error, leaving the status as it is.
        if (tentativa >= kMaxRenumeracoes) {
            ResultadoTransmissao d;
            d.desfecho = DesfechoTransmissao::Erro;
            d.mensagem = QStringLiteral("Erro: NFC-e em duplicidade.") + kSuporte;
            return d;
        }
        try {
            renumerar(codigo);
        } catch (const std::exception& e) {
            GravaLog(QStringLiteral("Erro -166: ") + mensagemDe(e));
            ResultadoTransmissao d;
            d.desfecho = DesfechoTransmissao::Erro;
            d.mensagem = QStringLiteral("Erro:") + mensagemDe(e) + kSuporte;
            return d;
        }
        // The flag keeps the document that renumerar has just built and signed in the component.
        // Without it enviar would load or fill the document once more.
        return enviar(codigo, tentativa + 1, true);
    };
    // From here the order of the tests decides: the send's code is tried against the final
    // outcomes before the document's, so a cancellation in envioStatus wins over whatever
    // protocolo holds.
    if (em(envioStatus, {101, 218}))
        return gravar(codigo, QStringLiteral("C"), DesfechoTransmissao::Cancelada, envioStatus, env.xMotivo);
    if (TOrtaNFe::CstatDenegada(envioStatus))
        return gravar(codigo, QStringLiteral("X"), DesfechoTransmissao::Denegada, envioStatus, env.xMotivo);
    if (em(envioStatus, {204, 539}))
        return duplicidade();
    if (envioStatus == 563)
        return gravar(codigo, QStringLiteral("D"), DesfechoTransmissao::Inutilizada, envioStatus,
                      env.xMotivo);
    // The document's own reason is preferred; the send's stands in when the protocol brought no
    // text.
    const QString motivo = nota.NFe().procNFe.xMotivo.isEmpty() ? env.xMotivo : nota.NFe().procNFe.xMotivo;
    if (em(protocolo, {101, 135, 151, 155}))
        return gravar(codigo, QStringLiteral("C"), DesfechoTransmissao::Cancelada, protocolo, motivo);
    if (em(protocolo, {102, 206, 563}))
        return gravar(codigo, QStringLiteral("D"), DesfechoTransmissao::Inutilizada, protocolo, motivo);
    // 233 and 234 are rejections (of the recipient's registration) in this layout, not denials.
    if (TOrtaNFe::CstatDenegada(protocolo))
        return gravar(codigo, QStringLiteral("X"), DesfechoTransmissao::Denegada, protocolo, motivo);
    if (em(protocolo, {204, 539}))
        return duplicidade();

    // The error path: the answer stays on the row, the status does not change.
    const int status = protocolo > 0 ? protocolo : envioStatus;
    // Line breaks, single quotes and backslashes are dropped, so the validation text is stored as
    // a single line.
    QString validacao = nota.ErroValidacaoCompleto();
    validacao.remove(QLatin1Char('\r'))
        .remove(QLatin1Char('\n'))
        .remove(QLatin1Char('\''))
        .remove(QLatin1Char('\\'));
    // A null parameter makes COALESCE keep the column's value. With no code but a validation text,
    // ERROVALIDACAO alone changes and the previous CSTAT and XMOTIVO stay; with neither, the row
    // is not written.
    if (status > 0 || !validacao.isEmpty())
        m_conexao.executar(
            QStringLiteral("UPDATE NFCE_MASTER SET CSTAT = COALESCE(:S, CSTAT), XMOTIVO = "
                           "COALESCE(:M, XMOTIVO), ERROVALIDACAO = COALESCE(:V, ERROVALIDACAO) "
                           "WHERE CODIGO = :C"),
            {{QStringLiteral(":S"), status > 0 ? QVariant(status) : QVariant()},
             {QStringLiteral(":M"), status > 0 ? QVariant(motivo.left(1000)) : QVariant()},
             {QStringLiteral(":V"), validacao.isEmpty() ? QVariant() : QVariant(validacao)},
             {QStringLiteral(":C"), codigo}});
    // The last two texts go in through one arg call, so a percent sign followed by a digit in the
    // reason is not taken for a place marker. Without an exception the reason fills both places.
    const QString texto = QStringLiteral("Retorno: %1 - %2\r\nErro: %3")
                              .arg(status)
                              .arg(motivo, erro.isEmpty() ? motivo : erro);
    GravaLog(QStringLiteral("Erro -197: ") + texto);
    r.cStat = status;
    r.xMotivo = motivo;
    r.mensagem = texto + kSuporte;
    return r;
}

// Stores a final answer for the document now in the component. The file comes first, then status
// and stock in one transaction, then the J1 record, and last the message for the user.
ResultadoTransmissao TransmissaoNFCe::gravar(int codigo, const QString& situacao,
                                             DesfechoTransmissao desfecho, int cStat, const QString& motivo) {
    TOrtaNFe& nfe = m_dm.OrtaNFe();
    NotaFiscal& nota = nfe.NotasFiscais()[0];
    const fiscal::nfe::TNFe& n = nota.NFe();
    const std::optional<EstadoNFCe> novo = EstadoNFCe::daLetra(situacao);
    const bool autorizada = novo == EstadoNFCe::Transmitido;
    if (autorizada) {
        // A failure to write the file is logged and passed over: the authority has already
        // authorised the receipt, and the row still has to say so.
        try {
            nota.GravarXML();
        } catch (const std::exception& e) {
            GravaLog(QStringLiteral("Erro -269: ") + mensagemDe(e));
        }
    }
    // Both stay null unless the issuer is in MS and the protocol carries message code 200; the
    // COALESCE of the update then keeps what the row had. The joined text is cut to 200
    // characters.
    QVariant cMsg, xMsg;
    if (autorizada && n.Emit.EnderEmit.UF == QLatin1String("MS") && n.procNFe.cMsg == 200) {
        cMsg = 200;
        xMsg = (QStringLiteral("NOTA MS PREMIADA ;") + n.procNFe.xMsg + QLatin1Char(';') +
                m_dm.EnderecoLoteriaMS())
                   .left(200);
    }
    const QDateTime emissao = n.Ide.dEmi;
    {
        Transacao tr(m_conexao);
        // The status changes by its guarded statement: the stock leaves only for the call that made it "T";
        // a receipt already in that state is left as it is.
        const std::optional<EstadoNFCe> antes = estadoNFCe(m_conexao, codigo);
        // False when the row is missing, the letter is unknown or the status is already the new
        // one. In the last case key, protocol and XML are left untouched too.
        const bool mudou = antes && novo && *antes != *novo;
        if (mudou)
            mudarEstadoNFCe(
                m_conexao, codigo, *antes, *novo,
                {QStringLiteral(
                     "CHAVE = :K, PROTOCOLO = :P, XML = :X, FLAG = 'N', ABERTO = 'N', DATA_EMISSAO = "
                     ":D, DATA_SAIDA = :D2, HORA_EMISSAO = :H, HORA_SAIDA = :H2, CDV = :DV, CUF = :UF, "
                     "CSTAT = :S, XMOTIVO = :M, CMSG = COALESCE(:CM, CMSG), XMSG = COALESCE(:XM, XMSG), "
                     "HASHCSRT = COALESCE(:HS, HASHCSRT)"),
                 {},
                 {
                     {QStringLiteral(":K"), nota.NumID()},
                     {QStringLiteral(":P"), n.procNFe.nProt},
                     {QStringLiteral(":X"), nota.XMLOriginal()},
                     {QStringLiteral(":D"), emissao.date()},
                     {QStringLiteral(":D2"), emissao.date()},
                     {QStringLiteral(":H"), emissao.time()},
                     {QStringLiteral(":H2"), emissao.time()},
                     {QStringLiteral(":DV"), n.Ide.cDV},
                     {QStringLiteral(":UF"), n.Ide.cUF},
                     {QStringLiteral(":S"), cStat},
                     {QStringLiteral(":M"), motivo.left(1000)},
                     {QStringLiteral(":CM"), cMsg},
                     {QStringLiteral(":XM"), xMsg},
                     {QStringLiteral(":HS"),
                      n.infRespTec.hashCSRT.isEmpty() ? QVariant() : QVariant(n.infRespTec.hashCSRT)},
                 }});
        // Needs both conditions: a cancelled or denied receipt takes no stock, and a second
        // authorisation of the same receipt finds mudou false.
        if (autorizada && mudou)
            moverEstoque(codigo);
        tr.commit();
    }
    Consulta uf(m_conexao, QStringLiteral("SELECT UF FROM EMPRESA WHERE CODIGO = :E"));
    uf.bind(QStringLiteral(":E"), m_sessao.empresa).executar();
    // Made for authorised receipts of companies in SC, after the commit, so a failure here leaves
    // the stored status and stock in place.
    if (autorizada && uf.proximo() && uf.texto(QStringLiteral("UF")).trimmed() == QLatin1String("SC"))
        GerarRegistroJ1(m_conexao, codigo);
    ResultadoTransmissao r;
    r.desfecho = desfecho;
    r.cStat = cStat;
    r.xMotivo = motivo;
    if (autorizada) {
        r.mensagem = QStringLiteral("NFCe transmitida com sucesso!");
    } else {
        r.mensagem = QStringLiteral("Retorno: %1 - %2").arg(cStat).arg(motivo);
        // The last digit of the log code follows the outcome: 161 for cancelled, 164 for denied,
        // 165 for a voided number. The line is logged before the support text is added for the
        // user.
        GravaLog(QStringLiteral("Erro -16%1: ")
                     .arg(desfecho == DesfechoTransmissao::Cancelada  ? 1
                          : desfecho == DesfechoTransmissao::Denegada ? 4
                                                                      : 5) +
                 r.mensagem);
        r.mensagem += kSuporte;
    }
    return r;
}

// Gives the receipt a new number and a document to match. The rows are read first; all that is
// written, from the terminal's flag to the new XML, waits for one commit at the end.
void TransmissaoNFCe::renumerar(int codigo) {
    Consulta t(m_conexao, QStringLiteral("SELECT SERIE, NUMERACAO_INICIAL, USAR_NUMERO_INICIAL FROM "
                                         "VENDAS_TERMINAIS WHERE NOME = :N"));
    t.bind(QStringLiteral(":N"), m_terminal).executar();
    Consulta m(m_conexao, QStringLiteral("SELECT SERIE FROM NFCE_MASTER WHERE CODIGO = :C"));
    m.bind(QStringLiteral(":C"), codigo).executar();
    m.proximo();
    // The receipt keeps its own series.
    const QString serie = m.texto(QStringLiteral("SERIE"));
    const bool achou = t.proximo();
    const bool usarInicial =
        achou && t.texto(QStringLiteral("USAR_NUMERO_INICIAL")).trimmed() == QLatin1String("S");
    const QString inicial = achou ? t.texto(QStringLiteral("NUMERACAO_INICIAL")).trimmed() : QString();
    Transacao tr(m_conexao);
    qint64 candidato = 0;
    // The terminal's starting number is taken once: the flag is cleared in the same transaction
    // that uses it, so a failed renumbering does not commit its loss. A text that is not a number
    // counts as 1.
    if (usarInicial) {
        bool ok = false;
        candidato = inicial.toLongLong(&ok);
        if (!ok)
            candidato = 1;
        m_conexao.executar(
            QStringLiteral("UPDATE VENDAS_TERMINAIS SET USAR_NUMERO_INICIAL = 'N' WHERE NOME = :N"),
            {{QStringLiteral(":N"), m_terminal}});
    } else {
        // Highest number plus one: 57 gives 58. A series without numbers starts at the terminal's
        // NUMERACAO_INICIAL, and an empty text there converts to 0, which the test below raises to
        // 1.
        const qint64 n = maiorNumeroDaSerie(m_conexao, serie, m_sessao.empresa);
        candidato = n != 0 ? n + 1 : inicial.toLongLong();
    }
    if (candidato < 1)
        candidato = 1;
    // The candidate is a proposal within one series and company; the row takes the number that
    // reservarNumero returns.
    const qint64 numero =
        reservarNumero(m_conexao, QStringLiteral("NFCE_MASTER"), QStringLiteral("NUMERO"),
                       QStringLiteral("SERIE=%1;EMPRESA=%2").arg(serie).arg(m_sessao.empresa), candidato);
    // Written before the document is built, because GerarNFCe is given the row's code and not the
    // number. CNF is padded to eight digits: 1234 is stored as 00001234.
    m_conexao.executar(QStringLiteral("UPDATE NFCE_MASTER SET NUMERO = :N, CNF = :CNF WHERE CODIGO = :C"),
                       {{QStringLiteral(":N"), numero},
                        {QStringLiteral(":CNF"),
                         QStringLiteral("%1").arg(fiscal::OrtaDFeUtil::GerarCodigoDFe(int(numero), 8), 8, 10,
                                                  QLatin1Char('0'))},
                        {QStringLiteral(":C"), codigo}});
    // The number is part of the key: the document is built again and signed, and the row keeps the key and
    // the XML of the number it now holds (an off-line receipt is no longer the one it was).
    TOrtaNFe& nfe = m_dm.OrtaNFe();
    NotaFiscal& nota = DocumentosNFCe(m_conexao).GerarNFCe(nfe, codigo, m_sessao.empresa, m_terminal,
                                                           m_sessao.login, m_instalacao);
    nota.Assinar();
    // Has to follow Assinar, as it stores the signed XML. SITUACAO is not changed here; the answer
    // to the next send decides it.
    m_conexao.executar(QStringLiteral("UPDATE NFCE_MASTER SET CHAVE = :K, XML = :X WHERE CODIGO = :C"),
                       {{QStringLiteral(":K"), nota.NumID()},
                        {QStringLiteral(":X"), nota.XMLAssinado()},
                        {QStringLiteral(":C"), codigo}});
    // Reached after signing succeeded, so an error in building or signing does not commit a number
    // without its document.
    tr.commit();
}

// Sends nothing: a protocol already on the row is taken as proof of authorisation. The codes are
// collected before the first update, so the loop does not change rows the query is still reading.
int TransmissaoNFCe::ContingenciasComProtocolo() {
    QList<int> codigos;
    Consulta c(m_conexao,
               QStringLiteral("SELECT CODIGO FROM NFCE_MASTER WHERE FKEMPRESA = :E AND SITUACAO = 'O' "
                              "AND PROTOCOLO IS NOT NULL AND PROTOCOLO <> ''"));
    c.bind(QStringLiteral(":E"), m_sessao.empresa).executar();
    while (c.proximo())
        codigos << c.valor(0).toInt();
    int n = 0;
    for (int codigo : codigos) {
        // One transaction per receipt: an error at the third leaves the first two committed. A
        // refused change commits with nothing moved, and the loop goes on; other exceptions end
        // it.
        Transacao tr(m_conexao);
        // Another terminal's pass may have taken it first: then it is not counted twice.
        bool mudou = true;
        try {
            mudarEstadoNFCe(m_conexao, codigo, EstadoNFCe::Contingencia, EstadoNFCe::Transmitido);
        } catch (const TransicaoRecusada&) {
            mudou = false;
        }
        if (mudou) {
            moverEstoque(codigo);
            ++n;
        }
        tr.commit();
    }
    return n;
}

bool TransmissaoNFCe::Consultar(int codigo) {
    Consulta c(m_conexao,
               QStringLiteral("SELECT SITUACAO, XML, TRIB_FED, TRIB_IMP, TRIB_EST, TRIB_MUN FROM NFCE_MASTER "
                              "WHERE CODIGO = :C AND FKEMPRESA = :E"));
    c.bind(QStringLiteral(":C"), codigo).bind(QStringLiteral(":E"), m_sessao.empresa).executar();
    if (!c.proximo())
        throw Erro(QStringLiteral("NFCe não encontrada!"));
    // Read before RecuperaNFe, which may change the status; afterwards a receipt authorised just
    // now would look like one authorised earlier.
    const bool jaAutorizada =
        EstadoNFCe::daLetra(c.texto(QStringLiteral("SITUACAO"))) == EstadoNFCe::Transmitido;
    // Federal and import taxes go in as one amount: 4.20 and 1.30 are passed as 5.50, while state
    // and municipal ones stay apart.
    const bool ok = m_dm.RecuperaNFe(
        codigo, c.texto(QStringLiteral("XML")),
        c.moeda(QStringLiteral("TRIB_FED")) + c.moeda(QStringLiteral("TRIB_IMP")),
        c.moeda(QStringLiteral("TRIB_EST")), c.moeda(QStringLiteral("TRIB_MUN")), QStringLiteral("NFCe"));
    // A document authorised before (its stock left then) moves nothing again.
    if (ok && !jaAutorizada) {
        // Covers the stock alone, as the query has finished by now.
        Transacao tr(m_conexao);
        moverEstoque(codigo);
        tr.commit();
    }
    return ok;
}

} // namespace ortaga::pos_fiscal
