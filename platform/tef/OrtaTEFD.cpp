/*
 * Talks to a card payment manager: numbers a request, hands it over through exchange files or a
 * TCP socket, and turns the "key = value" answer into a response object. Inicializar must succeed
 * first, since it picks the manager, proves it is active and settles transactions saved by an
 * earlier run. An approved sale from CRT is written to PastaPendentes and kept in m_pendentes
 * until ImprimirTransacoesPendentes confirms it or CancelarTransacoesPendentes undoes it. Both end
 * in resolver, which deletes the saved copy after the manager takes the message. Screen, printer,
 * clock and waiting are reached through replaceable callbacks.
 */
#include "OrtaTEFD.h"

#include <QDir>
#include <QFile>
#include <QSaveFile>
#include <QTcpSocket>
#include <QTextStream>
#include <QThread>

#include <array>

namespace ortaga::tef {

namespace {

// Indexed by the enumerator's value, so the order must follow TOrtaTEFTipo. The names also go into
// the pending files' names: after renaming one, files already saved under the old name are no
// longer found.
constexpr std::array<const char*, gpTefElgin + 1> NomesGerenciador = {"gpNenhum",     "gpTefDial",
                                                                      "gpTefDisc",    "gpHiperTef",
                                                                      "gpCliSiTef",   "gpTefGpu",
                                                                      "gpVeSPague",   "gpBanese",
                                                                      "gpTefAuttar",  "gpGoodCard",
                                                                      "gpFoxWin",     "gpCliDTEF",
                                                                      "gpPetrocard",  "gpCrediShop",
                                                                      "gpTicketCar",  "gpConvCard",
                                                                      "gpCappta",     "gpPayGo",
                                                                      "gpPayGoWeb",   "gpCliSiTefModular",
                                                                      "gpTefDirecao", "gpTefDialScopeGetcard",
                                                                      "gpTefElgin"};

// Ties a manager to its paths, relative to RaizTroca. In each row the temporary file and the
// request share a folder, which enviarArquivo relies on when it creates one folder and renames
// inside it.
struct Troca {
    TOrtaTEFTipo gp;
    ArquivosTEF arquivos;
};

// The exchange files of the file managers, their Windows paths with "/" and without the drive.
const Troca TabelaTroca[] = {
    {gpPayGo,
     {"PAYGO/REQ/intpos.001", "PAYGO/REQ/intpos.tmp", "PAYGO/RESP/intpos.sts", "PAYGO/RESP/intpos.001", ""}},
    {gpTefDial,
     {"TEF_DIAL/req/intpos.001", "TEF_DIAL/req/intpos.tmp", "TEF_DIAL/resp/intpos.sts",
      "TEF_DIAL/resp/intpos.001", "TEF_DIAL/tef_dial.exe"}},
    {gpTefDisc,
     {"TEF_Disc/req/intpos.001", "TEF_Disc/req/intpos.tmp", "TEF_Disc/resp/intpos.sts",
      "TEF_Disc/resp/intpos.001", "TEF_Disc/tef_Disc.exe"}},
    {gpHiperTef,
     {"HiperTEF/req/IntPos.001", "HiperTEF/req/IntPos.tmp", "HiperTEF/resp/IntPos.sts",
      "HiperTEF/resp/IntPos.001", "HiperTEF/HiperTEF.exe"}},
    {gpTefGpu,
     {"TEF_GPU/req/intpos.001", "TEF_GPU/req/intpos.tmp", "TEF_GPU/resp/intpos.sts",
      "TEF_GPU/resp/intpos.001", "TEF_GPU/GPU.exe"}},
    {gpBanese,
     {"bcard/req/pergunta.txt", "bcard/req/pergunta.tmp", "bcard/resp/status.txt", "bcard/resp/resposta.txt",
      ""}},
    {gpTefAuttar,
     {"Auttar_TefIP/req/intpos.001", "Auttar_TefIP/req/intpos.tmp", "Auttar_TefIP/resp/intpos.sts",
      "Auttar_TefIP/resp/intpos.001", "Program Files (x86)/Auttar/IntegradorTEF-IP.exe"}},
    {gpGoodCard,
     {"good/getreq.dat", "good/gettemp.dat", "good/getstat.dat", "good/getresp.dat", "good/GETGoodMed.exe"}},
    {gpFoxWin,
     {"FwTEF/req/intpos.001", "FwTEF/req/intpos.tmp", "FwTEF/rsp/intpos.sts", "FwTEF/rsp/intpos.001",
      "FwTEF/bin/FwTEF.exe"}},
    {gpPetrocard,
     {"CardTech/req/intpos.001", "CardTech/req/intpos.tmp", "CardTech/resp/intpos.sts",
      "CardTech/resp/intpos.001", "CardTech/sac.exe"}},
    {gpCrediShop,
     {"tef_cshp/req/intpos.001", "tef_cshp/req/intpos.tmp", "tef_cshp/resp/intpos.sts",
      "tef_cshp/resp/intpos.001", "tef_cshp/vpos_tef.exe"}},
    {gpTicketCar,
     {"TCS/TX/INTTCS.001", "TCS/TX/INTTCS.tmp", "TCS/RX/INTTCS.RET", "TCS/RX/INTTCS.001", "TCS/tcs.exe"}},
    {gpConvCard,
     {"ger_convenio/tx/crtsol.001", "ger_convenio/tx/crtsol.tmp", "ger_convenio/rx/crtsol.ok",
      "ger_convenio/rx/crtsol.001", "ger_convcard/convcard.exe"}},
    {gpCliSiTefModular,
     {"Client/req/intpos.001", "Client/req/intpos.tmp", "Client/resp/intpos.sts", "Client/resp/intpos.001",
      "Client/ClientSiTef.exe"}},
    {gpTefDirecao,
     {"TEF_DIAL/req/intpos.001", "TEF_DIAL/req/intpos.tmp", "TEF_DIAL/resp/intpos.sts",
      "TEF_DIAL/resp/intpos.001", "DPOS8/Bin/GPDirecao.exe"}},
};

// Transaction names of the socket manager.
QString nomeSocket(const QString& header) {
    if (header == QLatin1String("CRT"))
        return QStringLiteral("Cartao Vender");
    if (header == QLatin1String("CHQ"))
        return QStringLiteral("Cheque Consultar");
    if (header == QLatin1String("ADM"))
        return QStringLiteral("Administracao Cancelar");
    // Confirming and undoing share one name here; enviarSocket adds field 027-001 to tell them
    // apart.
    if (header == QLatin1String("CNF") || header == QLatin1String("NCN"))
        return QStringLiteral("Administracao Pendente");
    // Headers without a special name, such as ATV and CDP, go out unchanged.
    return header;
}

// Pads both numbers to three digits: chave(3, 0) gives "003-000". The fixed width of seven
// characters is what TRespostaTEF::ler looks for, and it makes the text order of a QMap the
// numeric order.
QString chave(int campo, int sequencia) {
    return QStringLiteral("%1-%2")
        .arg(campo, 3, 10, QLatin1Char('0'))
        .arg(sequencia, 3, 10, QLatin1Char('0'));
}

// One value per line: line breaks inside a value would make new fields.
QString umaLinha(QString v) {
    v.replace(QLatin1Char('\r'), QLatin1Char(' '));
    v.replace(QLatin1Char('\n'), QLatin1Char(' '));
    return v;
}

// Reads a block of lines whose count is in sequence 000 of one field and whose text is in
// sequences 001 onward of another. With 710-000 = 2 the result is 711-001 and 711-002. A missing
// or non-numeric count gives an empty list, a missing line stays as an empty one, and 999 is the
// last sequence that fits the key.
QStringList linhasDe(const QMap<QString, QString>& c, int campoQtd, int campoLinha) {
    QStringList r;
    const int n = c.value(chave(campoQtd, 0)).toInt();
    for (int i = 1; i <= n && i <= 999; ++i) {
        QString l = c.value(chave(campoLinha, i));
        // Strips one pair of enclosing quotes, keeping the spaces inside them. The size test stops
        // a lone quote from counting as both ends.
        if (l.size() >= 2 && l.startsWith(QLatin1Char('"')) && l.endsWith(QLatin1Char('"')))
            l = l.mid(1, l.size() - 2);
        r << l;
    }
    return r;
}

// A file that cannot be opened yields empty text, which ler turns into a response without header
// or number; the polling loops therefore take it as "not there yet".
QString lerArquivo(const QString& caminho) {
    QFile f(caminho);
    if (!f.open(QIODevice::ReadOnly))
        return {};
    return QString::fromLatin1(f.read(1 << 20)); // the managers write Windows-1252; a huge file is cut
}

} // namespace

// A value outside the table becomes its number as text, so messages about an unknown manager still
// have something to show.
QString NomeGerenciador(TOrtaTEFTipo gp) {
    return gp >= 0 && gp <= gpTefElgin ? QString::fromLatin1(NomesGerenciador[gp]) : QString::number(int(gp));
}

// The operation's value is used directly as the index: it must be one of these eight, and the list
// must keep the enum's order.
QString NomeOperacaoECF(TOperacaoECF op) {
    static const char* const nomes[] = {"opeAbreGerencial",  "opePulaLinhas",       "opeSubTotalizaCupom",
                                        "opeFechaCupom",     "opeCancelaCupom",     "opeFechaGerencial",
                                        "opeFechaVinculado", "opeImprimePagamentos"};
    return QString::fromLatin1(nomes[op]);
}

// Being in the table is what makes a manager a file manager: porArquivo and GerenciadorDisponivel
// both decide by this result.
std::optional<ArquivosTEF> ArquivosPadrao(TOrtaTEFTipo gp) {
    for (const Troca& t : TabelaTroca)
        if (t.gp == gp)
            return t.arquivos;
    return std::nullopt;
}

// gpVeSPague has no exchange files and is accepted by name; its requests take the socket route.
bool GerenciadorDisponivel(TOrtaTEFTipo gp) {
    return ArquivosPadrao(gp).has_value() || gp == gpVeSPague;
}

// A field set twice keeps its first position and takes the last value, so a key appears once in
// the request. New fields are sent in the order they were added.
void TRequisicaoTEF::GravaInformacao(int campo, int sequencia, const QString& valor) {
    const QString k = chave(campo, sequencia);
    for (auto& c : Campos)
        if (c.first == k) {
            c.second = umaLinha(valor);
            return;
        }
    Campos.append({k, umaLinha(valor)});
}

// Header and number come first and 999-999 last. That last line is the end mark by which a reader
// knows the text is complete.
QString TRequisicaoTEF::texto() const {
    QString t = QStringLiteral("000-000 = %1\r\n001-000 = %2\r\n").arg(Header).arg(ID);
    for (const auto& c : Campos)
        t += c.first + QStringLiteral(" = ") + c.second + QStringLiteral("\r\n");
    return t + QStringLiteral("999-999 = 0\r\n");
}

// Parses leniently: lines of another shape are skipped and absent fields read as empty, zero or
// not approved. Callers must check ID, and 999-999 where completeness matters.
TRespostaTEF TRespostaTEF::ler(const QString& texto) {
    TRespostaTEF r;
    for (const QString& linha : texto.split(QLatin1Char('\n'))) {
        const qsizetype igual = linha.indexOf(QStringLiteral(" = "));
        // The separator has to follow a seven-character key: "003-000 = 1050" splits into
        // "003-000" and "1050", which starts at position 10. The first separator decides, so a
        // value may itself contain " = ".
        if (igual != 7)
            continue;
        QString v = linha.mid(10);
        if (v.endsWith(QLatin1Char('\r')))
            v.chop(1);
        // When a key is repeated, the last line wins.
        r.Campos.insert(linha.left(7), v);
    }
    const auto& c = r.Campos;
    r.Header = c.value(QStringLiteral("000-000"));
    r.ID = c.value(QStringLiteral("001-000")).toInt();
    // Just the exact text "0" is approval; a missing status field counts as refused.
    r.Aprovada = c.value(QStringLiteral("009-000")) == QLatin1String("0");
    r.Rede = c.value(QStringLiteral("010-000"));
    r.NSU = c.value(QStringLiteral("012-000"));
    r.Autorizacao = c.value(QStringLiteral("013-000"));
    r.TextoEspecialOperador = c.value(QStringLiteral("030-000"));
    r.TextoEspecialCliente = c.value(QStringLiteral("031-000"));
    r.NFCeSAT.CNPJCredenciadora = c.value(QStringLiteral("600-000"));
    const QString tipo = c.value(QStringLiteral("011-000"));
    r.Credito = tipo == QLatin1String("C");
    r.Debito = tipo == QLatin1String("D");
    bool ok = false;
    // The amount arrives in cents while Currency's raw value has four decimals: "1050" becomes raw
    // 105000, or 10.50. Text that is no number, a negative amount or one of 100,000,000,000 cents
    // or more leaves ValorTotal untouched.
    const qlonglong centavos = c.value(QStringLiteral("003-000")).toLongLong(&ok);
    if (ok && centavos >= 0 && centavos < 100'000'000'000LL)
        r.ValorTotal = Currency::fromRaw(centavos * 100);
    r.ImagemComprovante1aVia = linhasDe(c, 710, 711);
    r.ImagemComprovante2aVia = linhasDe(c, 712, 713);
    // Without separate slips for the two copies, the single slip in 028/029 serves as both.
    if (r.ImagemComprovante1aVia.isEmpty() && r.ImagemComprovante2aVia.isEmpty()) {
        r.ImagemComprovante1aVia = linhasDe(c, 28, 29);
        r.ImagemComprovante2aVia = r.ImagemComprovante1aVia;
    }
    // Fields 990 and 991 are the ones texto() adds when a transaction is saved, so they survive a
    // restart.
    r.Gerenciador = c.value(QStringLiteral("990-000"));
    r.Referencia = c.value(QStringLiteral("991-000"));
    return r;
}

// Writes back the fields as received, so ler can rebuild the transaction from the saved file.
// Apart from Gerenciador and Referencia, changes made to the members do not reach this text.
QString TRespostaTEF::texto() const {
    QString t;
    QMap<QString, QString> c = Campos;
    c.insert(QStringLiteral("990-000"), umaLinha(Gerenciador));
    c.insert(QStringLiteral("991-000"), umaLinha(Referencia));
    // Taken out of the map so that the end mark is written once, as the last line.
    c.remove(QStringLiteral("999-999"));
    for (auto i = c.cbegin(); i != c.cend(); ++i)
        t += i.key() + QStringLiteral(" = ") + i.value() + QStringLiteral("\r\n");
    return t + QStringLiteral("999-999 = 0\r\n");
}

// Time limits are measured with Relogio and waited out with Esperar. Whoever replaces them must
// let the clock advance while waiting, or the polling loops do not end by timeout.
TOrtaTEFD::TOrtaTEFD()
    : Relogio([] { return QDateTime::currentDateTimeUtc(); }), Esperar([](int ms) { QThread::msleep(ms); }) {}

QDateTime TOrtaTEFD::agora() const {
    return Relogio();
}

void TOrtaTEFD::esperar() {
    Esperar(100);
}

// The callback gets the bare line even when no log file is set; the date and time are added for
// the file alone.
void TOrtaTEFD::log(const QString& linha) {
    if (OnGravarLog)
        OnGravarLog(linha);
    if (ArqLOG.isEmpty())
        return;
    QFile f(ArqLOG);
    if (f.open(QIODevice::Append | QIODevice::Text))
        f.write(
            (agora().toString(QStringLiteral("dd/MM/yy hh:mm:ss ")) + linha + QLatin1Char('\n')).toUtf8());
}

// Blank text is dropped here, so callers can pass on the manager's operator text without testing
// it.
void TOrtaTEFD::mensagem(TOperacaoMensagem op, const QString& texto) {
    if (OnExibeMsg && !texto.trimmed().isEmpty())
        OnExibeMsg(op, texto);
}

void TOrtaTEFD::BloquearMouseTeclado(bool bloqueia) {
    m_bloqueado = bloqueia;
    if (OnBloqueiaMouseTeclado)
        OnBloqueiaMouseTeclado(bloqueia);
}

bool TOrtaTEFD::porArquivo() const {
    return ArquivosPadrao(m_gp).has_value();
}

QString TOrtaTEFD::caminho(const QString& relativo) const {
    return QDir(RaizTroca).filePath(relativo);
}

void TOrtaTEFD::Inicializar(TOrtaTEFTipo gp) {
    if (gp == gpNenhum)
        throw ETEFException(QStringLiteral("Nenhum gerenciador TEF escolhido para este terminal."));
    if (!GerenciadorDisponivel(gp))
        throw ETEFException(QStringLiteral("O gerenciador TEF %1 não está disponível neste sistema.")
                                .arg(NomeGerenciador(gp)));
    log(QStringLiteral("Inicializar: ") + NomeGerenciador(gp));
    // Set before the ATV request because enviar refuses to work with gpNenhum and chooses its
    // route by m_gp.
    m_gp = gp;
    if (const auto a = ArquivosPadrao(gp))
        m_arquivos = *a;
    TRequisicaoTEF atv;
    atv.Header = QStringLiteral("ATV");
    if (!enviar(atv, false)) {
        // Back to no manager, so that later requests are refused instead of going to one that did
        // not answer.
        m_gp = gpNenhum;
        throw ETEFException(QStringLiteral("Gerenciador Padrão não está ativo!"));
    }
    // Leftovers of an earlier run are settled before a new sale can add its own pending
    // transactions.
    resolverAnteriores();
}

// An empty result means that no usable answer came; a refusal by the manager is a response with
// Aprovada false.
std::optional<TRespostaTEF> TOrtaTEFD::enviar(TRequisicaoTEF req, bool esperaResposta) {
    if (m_gp == gpNenhum)
        throw ETEFException(QStringLiteral("O TEF não foi inicializado."));
    const qint64 base = agora().toSecsSinceEpoch() % 100'000'000;
    // Numbers follow the clock but rise at least by one. At 1,712,345,678 seconds the base is
    // 12,345,678; a second request within that second gets 12,345,679. Answers are matched by this
    // number, so two requests must not share it.
    m_proximoId = std::max<qint64>(m_proximoId + 1, base);
    req.ID = m_proximoId;
    // Runs after numbering and before either route writes, so the request already carries its ID.
    if (OnAntesFinalizarRequisicao)
        OnAntesFinalizarRequisicao(req);
    // The socket route has no status step and waits for the full answer even when esperaResposta
    // is false.
    return porArquivo() ? enviarArquivo(req, esperaResposta) : enviarSocket(req);
}

std::optional<TRespostaTEF> TOrtaTEFD::enviarArquivo(const TRequisicaoTEF& req, bool esperaResposta) {
    const QString arqReq = caminho(m_arquivos.requisicao), arqTmp = caminho(m_arquivos.temporario),
                  arqSts = caminho(m_arquivos.status), arqResp = caminho(m_arquivos.resposta);
    // Leftover status and response files go first, so that an old answer is not read as the new
    // one.
    QFile::remove(arqSts);
    QFile::remove(arqResp);
    QDir().mkpath(QFileInfo(arqTmp).absolutePath());
    {
        // The inner block closes the file, and so flushes it, before the rename below.
        QFile tmp(arqTmp);
        if (!tmp.open(QIODevice::WriteOnly | QIODevice::Truncate) || tmp.write(req.texto().toLatin1()) < 0)
            throw ETEFException(
                QStringLiteral("Não foi possível gravar o arquivo de requisição do TEF: %1").arg(arqTmp));
    }
    // QFile::rename does not replace an existing file, so an old request must be removed first.
    // Writing under the temporary name and renaming keeps the manager from seeing a half-written
    // request.
    QFile::remove(arqReq);
    if (!QFile::rename(arqTmp, arqReq))
        throw ETEFException(
            QStringLiteral("Não foi possível gravar o arquivo de requisição do TEF: %1").arg(arqReq));

    // The manager takes the request by answering in the status file within EsperaSTS seconds.
    const QDateTime limiteSts = agora().addSecs(EsperaSTS);
    for (;;) {
        const TRespostaTEF sts = TRespostaTEF::ler(lerArquivo(arqSts));
        // Number and header must both match; a status still being written fails this test and is
        // read again on the next turn.
        if (sts.ID == req.ID && sts.Header == req.Header)
            break;
        const qint64 resta = agora().secsTo(limiteSts);
        if (resta < 0) {
            // Withdraws the request, so that a manager starting later does not carry out what the
            // caller was told had failed.
            QFile::remove(arqReq);
            log(QStringLiteral("Sem status do gerenciador: ") + req.Header);
            return std::nullopt;
        }
        if (OnAguardaResp)
            OnAguardaResp(arqSts, int(resta));
        esperar();
    }
    QFile::remove(arqSts);
    // For ATV, CNF and NCN the status is enough. The response made here holds just header and
    // number; its callers test whether there is a result, not Aprovada.
    if (!esperaResposta) {
        TRespostaTEF r;
        r.Header = req.Header;
        r.ID = req.ID;
        return r;
    }

    // The time for the answer starts after the manager took the request and does not include the
    // wait for the status.
    const QDateTime limite = agora().addSecs(EsperaResposta);
    for (;;) {
        if (QFile::exists(arqResp)) {
            TRespostaTEF r = TRespostaTEF::ler(lerArquivo(arqResp));
            // Without the end mark the file is still being written: it stays in place and is read
            // again.
            if (r.Campos.contains(QStringLiteral("999-999"))) {
                QFile::remove(arqResp);
                // An answer to another request is already deleted at this point; waiting goes on
                // under the same deadline.
                if (r.ID == req.ID)
                    return r;
                log(QStringLiteral("Resposta de outra requisição descartada: %1").arg(r.ID));
            }
        }
        const qint64 resta = agora().secsTo(limite);
        if (resta < 0) {
            log(QStringLiteral("Sem resposta do gerenciador: ") + req.Header);
            return std::nullopt;
        }
        if (OnAguardaResp)
            OnAguardaResp(arqResp, int(resta));
        esperar();
    }
}

std::optional<TRespostaTEF> TOrtaTEFD::enviarSocket(const TRequisicaoTEF& req) {
    QTcpSocket s;
    s.connectToHost(EnderecoSocket, quint16(PortaSocket));
    const QDateTime limiteSts = agora().addSecs(EsperaSTS);
    while (s.state() != QAbstractSocket::ConnectedState) {
        // A refused connection ends the wait at once instead of using up EsperaSTS.
        if (s.state() == QAbstractSocket::UnconnectedState || agora().secsTo(limiteSts) < 0) {
            log(QStringLiteral("Gerenciador não atende em %1:%2").arg(EnderecoSocket).arg(PortaSocket));
            return std::nullopt;
        }
        s.waitForConnected(100);
        if (OnAguardaResp)
            OnAguardaResp(QStringLiteral("%1:%2").arg(EnderecoSocket).arg(PortaSocket),
                          int(agora().secsTo(limiteSts)));
    }
    // Works on a copy because req.Header is still needed for the tests below and is put back into
    // the response.
    TRequisicaoTEF r = req;
    r.Header = nomeSocket(req.Header);
    // Sequence 1 of field 27 carries "1" to confirm or "0" to undo. Sequence 0, filled by resolver
    // with the transaction's number, is a separate key and stays.
    if (req.Header == QLatin1String("CNF") || req.Header == QLatin1String("NCN"))
        r.GravaInformacao(27, 1,
                          req.Header == QLatin1String("CNF") ? QStringLiteral("1") : QStringLiteral("0"));
    // Text travels as UTF-8 in both directions here, while the exchange files use Latin-1.
    s.write(r.texto().toUtf8());
    s.flush();
    QByteArray recebido;
    const QDateTime limite = agora().addSecs(EsperaResposta);
    while (!recebido.contains("999-999 = ")) {
        // Gives up on more than 1 MiB without an end mark, on the deadline, or on a closed
        // connection with nothing left to read.
        if (recebido.size() > (1 << 20) || agora().secsTo(limite) < 0 ||
            (s.state() != QAbstractSocket::ConnectedState && s.bytesAvailable() == 0)) {
            log(QStringLiteral("Sem resposta do gerenciador: ") + req.Header);
            return std::nullopt;
        }
        if (s.waitForReadyRead(100))
            recebido += s.readAll();
        else if (OnAguardaResp)
            OnAguardaResp(QStringLiteral("%1:%2").arg(EnderecoSocket).arg(PortaSocket),
                          int(agora().secsTo(limite)));
    }
    TRespostaTEF resp = TRespostaTEF::ler(QString::fromUtf8(recebido));
    if (resp.ID != req.ID)
        return std::nullopt;
    resp.Header = req.Header;
    return resp;
}

// Returns true just for an approved sale, which is then pending and must later be printed and
// confirmed or cancelled. An amount of zero or less throws; the other obstacles show a message and
// return false.
bool TOrtaTEFD::CRT(Currency valor, const QString& indiceECF, const QString& documentoVinculado, int moeda) {
    if (valor <= Currency())
        throw ETEFException(QStringLiteral("Valor inválido para o TEF: %1").arg(valor.toBrazilian()));
    // Counts the approved cards not yet settled. A maximum of 0 means no limit.
    if (MultiplosCartoes && NumeroMaximoCartoes > 0 && m_pendentes.size() >= NumeroMaximoCartoes) {
        mensagem(opmOK, QStringLiteral("Número máximo de cartões atingido: %1").arg(NumeroMaximoCartoes));
        return false;
    }
    if (!MultiplosCartoes && !m_pendentes.isEmpty()) {
        mensagem(opmOK, QStringLiteral("Há uma transação TEF pendente: finalize ou cancele a venda."));
        return false;
    }
    // State "V" is first moved on by subtotalling, then the state is asked again and must be "P".
    // Without OnInfoECF neither check applies.
    if (OnInfoECF && OnInfoECF(ineEstadoECF) == QLatin1String("V") && OnComandaECF)
        OnComandaECF(opeSubTotalizaCupom);
    if (OnInfoECF && OnInfoECF(ineEstadoECF) != QLatin1String("P")) {
        mensagem(opmOK, QStringLiteral("O cupom não está em fase de pagamento."));
        return false;
    }
    TRequisicaoTEF req;
    req.Header = QStringLiteral("CRT");
    req.GravaInformacao(2, 0, documentoVinculado);
    // Cents without a separator: 10.50 has raw 105000 and is sent as "1050".
    req.GravaInformacao(3, 0, QString::number(valor.rounded(2).raw() / 100));
    req.GravaInformacao(4, 0, QString::number(moeda));
    req.GravaInformacao(717, 0, indiceECF);
    if (m_gp == gpCliSiTef || m_gp == gpCliSiTefModular)
        req.GravaInformacao(800, 0, QString::number(OperacaoCRT));
    // Extra parameters replace the fields set above, but the fields written after this loop
    // replace theirs.
    for (auto i = ParametrosAdicionais.cbegin(); i != ParametrosAdicionais.cend(); ++i)
        req.GravaInformacao(i.key(), 0, i.value());
    // One bit per supported feature: discount, withdrawal and separate copies together give 1 + 2
    // + 16 = 19.
    req.GravaInformacao(706, 0,
                        QString::number((SuportaDesconto ? 1 : 0) | (SuportaSaque ? 2 : 0) |
                                        (SuportaReajusteValor ? 4 : 0) | (SuportaNSUEstendido ? 8 : 0) |
                                        (SuportaViasDiferenciadas ? 16 : 0)));
    req.GravaInformacao(708, 0, QString::number(TrocoMaximo.rounded(2).raw() / 100));
    req.GravaInformacao(716, 0, Identificacao.RazaoSocial);
    req.GravaInformacao(701, 0,
                        Identificacao.NomeAplicacao + QLatin1Char(' ') + Identificacao.VersaoAplicacao);
    req.GravaInformacao(738, 0, Identificacao.RegistroCertificacao);
    log(QStringLiteral("CRT: %1").arg(valor.toBrazilian()));
    const auto r = enviar(req);
    if (!r) {
        mensagem(opmOK, QStringLiteral("Gerenciador Padrão não está ativo!"));
        return false;
    }
    mensagem(opmOK, r->TextoEspecialOperador);
    if (!r->Aprovada)
        return false;
    TRespostaTEF p = *r;
    // When the answer brings no usable amount, the requested one is taken as approved.
    if (p.ValorTotal == Currency())
        p.ValorTotal = valor;
    p.Gerenciador = NomeGerenciador(m_gp);
    p.Referencia = Referencia;
    // Saved to disk before it enters the list, so a program ending from here on leaves the
    // transaction to resolverAnteriores. Gerenciador must be set by now, because it is part of the
    // file name.
    gravarPendente(p);
    m_pendentes.append(p);
    log(QStringLiteral("Aprovada: Rede %1, NSU %2").arg(p.Rede, p.NSU));
    return true;
}

bool TOrtaTEFD::ADM() {
    TRequisicaoTEF req;
    req.Header = QStringLiteral("ADM");
    log(QStringLiteral("ADM"));
    const auto r = enviar(req);
    if (!r) {
        mensagem(opmOK, QStringLiteral("Gerenciador Padrão não está ativo!"));
        return false;
    }
    mensagem(opmOK, r->TextoEspecialOperador);
    const QStringList via1 = r->ImagemComprovante1aVia, via2 = r->ImagemComprovante2aVia;
    // Without slips there is nothing to print or confirm, so the approval is the result.
    if (!r->Aprovada || (via1.isEmpty() && via2.isEmpty()))
        return r->Aprovada;
    // An operation with slips is confirmed once they are collected; until then it is kept as pending, so
    // that a program ending here leaves it to the next start.
    TRespostaTEF c = *r;
    c.Gerenciador = NomeGerenciador(m_gp);
    gravarPendente(c);
    const auto ok = [](int resultado) { return resultado == 1; };
    // Callbacks report success with 1, and a missing callback counts as success. After the first
    // failure the remaining steps are skipped.
    bool impresso = !OnComandaECF || ok(OnComandaECF(opeAbreGerencial));
    if (impresso && OnComandaECFImprimeVia) {
        if (!via1.isEmpty())
            impresso = ok(OnComandaECFImprimeVia(trGerencial, 1, via1));
        if (impresso && !via2.isEmpty())
            impresso = ok(OnComandaECFImprimeVia(trGerencial, 2, via2));
    }
    impresso = impresso && (!OnComandaECF || ok(OnComandaECF(opeFechaGerencial)));
    // Confirms what was printed and undoes what was not. It comes before the exception, so the
    // manager learns of the failure too. This transaction is not in m_pendentes; resolver just
    // deletes its file.
    resolver(c, impresso);
    if (!impresso)
        throw ETEFException(QStringLiteral("Erro ao imprimir o comprovante do TEF."));
    return true;
}

// No answer, a refusal and an empty field 501-000 all give empty text.
QString TOrtaTEFD::CDP(const QString& tipo) {
    TRequisicaoTEF req;
    req.Header = QStringLiteral("CDP");
    req.GravaInformacao(500, 0, tipo);
    log(QStringLiteral("CDP: ") + tipo);
    const auto r = enviar(req);
    if (!r || !r->Aprovada)
        return {};
    return r->Campos.value(QStringLiteral("501-000")).trimmed();
}

// One file per transaction, such as "gpPayGo-12345678.tef"; apagarPendente builds the same name
// and resolverAnteriores searches by its prefix. QSaveFile puts the file in place at commit, so an
// interrupted write leaves no partial one. An empty PastaPendentes turns saving off.
void TOrtaTEFD::gravarPendente(const TRespostaTEF& r) {
    if (PastaPendentes.isEmpty())
        return;
    QDir().mkpath(PastaPendentes);
    QSaveFile f(QDir(PastaPendentes).filePath(QStringLiteral("%1-%2.tef").arg(r.Gerenciador).arg(r.ID)));
    if (!f.open(QIODevice::WriteOnly) || f.write(r.texto().toUtf8()) < 0 || !f.commit())
        throw ETEFException(
            QStringLiteral("Não foi possível gravar a transação TEF pendente em %1").arg(PastaPendentes));
}

void TOrtaTEFD::apagarPendente(const TRespostaTEF& r) {
    if (!PastaPendentes.isEmpty())
        QFile::remove(
            QDir(PastaPendentes).filePath(QStringLiteral("%1-%2.tef").arg(r.Gerenciador).arg(r.ID)));
}

// Confirms or undoes one approved transaction with the manager; it leaves the pending list only when the
// manager took the message, so that nothing approved is forgotten.
void TOrtaTEFD::resolver(TRespostaTEF r, bool confirmar) {
    TRequisicaoTEF req;
    req.Header = confirmar ? QStringLiteral("CNF") : QStringLiteral("NCN");
    req.GravaInformacao(10, 0, r.Rede);
    req.GravaInformacao(12, 0, r.NSU);
    // The message gets a number of its own from enviar, so the number of the original transaction
    // travels in field 27.
    req.GravaInformacao(27, 0, QString::number(r.ID));
    // Throws before the file and the list are touched, so the transaction can be settled by a
    // later attempt.
    if (!enviar(req, false))
        throw ETEFException(
            QStringLiteral("O gerenciador TEF não respondeu: a transação NSU %1 continua pendente.")
                .arg(r.NSU));
    apagarPendente(r);
    // Number and manager together identify a transaction. Stepping back after a removal keeps the
    // next element from being skipped.
    for (qsizetype i = 0; i < m_pendentes.size(); ++i)
        if (m_pendentes[i].ID == r.ID && m_pendentes[i].Gerenciador == r.Gerenciador)
            m_pendentes.removeAt(i--);
    if (confirmar) {
        log(QStringLiteral("Confirmada: NSU ") + r.NSU);
        if (OnDepoisConfirmarTransacoes)
            OnDepoisConfirmarTransacoes({r});
    } else {
        log(QStringLiteral("Desfeita: NSU ") + r.NSU);
        mensagem(opmOK,
                 QStringLiteral("Última transação TEF foi cancelada.\r\nRede: %1\r\nNSU: %2\r\nValor: %3")
                     .arg(r.Rede, r.NSU, r.ValorTotal.toBrazilian()));
        if (OnDepoisCancelarTransacoes)
            OnDepoisCancelarTransacoes({r});
    }
}

void TOrtaTEFD::resolverAnteriores() {
    if (PastaPendentes.isEmpty())
        return;
    const QDir d(PastaPendentes);
    // The hyphen in the filter keeps managers apart whose names start alike: "gpPayGo-*" does not
    // match files of gpPayGoWeb.
    for (const QString& nome :
         d.entryList({NomeGerenciador(m_gp) + QStringLiteral("-*.tef")}, QDir::Files, QDir::Name)) {
        // lerArquivo maps each byte to one character, so toLatin1 restores the saved bytes, which
        // are then decoded as the UTF-8 they were written in.
        TRespostaTEF r = TRespostaTEF::ler(QString::fromUtf8(lerArquivo(d.filePath(nome)).toLatin1()));
        bool emAndamento = false;
        for (const TRespostaTEF& p : m_pendentes)
            emAndamento = emAndamento || p.ID == r.ID;
        // Transactions of the sale in progress also have files here; they are left for that sale
        // to settle when Inicializar is called again.
        if (emAndamento)
            continue;
        // Set from the current manager so that apagarPendente arrives at the name of this file.
        r.Gerenciador = NomeGerenciador(m_gp);
        log(QStringLiteral("Transação pendente de uma execução anterior: NSU ") + r.NSU);
        // One setting decides for all leftovers. If the manager does not answer, the exception
        // leaves this and the remaining files for the next Inicializar.
        resolver(r, ConfirmarTransacoesPendentes);
    }
}

// Prints the slips of every pending transaction before confirming the first. A printing failure
// throws while nothing is confirmed, so the whole sale can still be cancelled.
void TOrtaTEFD::ImprimirTransacoesPendentes() {
    const auto falhou = [](int r) { return r != 1; };
    for (const TRespostaTEF& r : QList<TRespostaTEF>(m_pendentes)) {
        if (OnComandaECFAbreVinculado &&
            falhou(OnComandaECFAbreVinculado(QString(), QStringLiteral("01"), r.ValorTotal)))
            throw ETEFException(QStringLiteral("Erro ao abrir o comprovante do TEF."));
        const QStringList via1 = r.ImagemComprovante1aVia;
        const QStringList via2 = r.ImagemComprovante2aVia;
        if (OnComandaECFImprimeVia) {
            if (!via1.isEmpty() && falhou(OnComandaECFImprimeVia(trVinculado, 1, via1)))
                throw ETEFException(QStringLiteral("Erro ao imprimir o comprovante do TEF."));
            if (!via2.isEmpty() && falhou(OnComandaECFImprimeVia(trVinculado, 2, via2)))
                throw ETEFException(QStringLiteral("Erro ao imprimir o comprovante do TEF."));
        }
        if (OnComandaECF && falhou(OnComandaECF(opeFechaVinculado)))
            throw ETEFException(QStringLiteral("Erro ao fechar o comprovante do TEF."));
    }
    // Goes through a copy because resolver removes entries from m_pendentes.
    for (const TRespostaTEF& r : QList<TRespostaTEF>(m_pendentes))
        resolver(r, true);
}

// Undoes one transaction at a time, again over a copy. If the manager stops answering, those not
// yet undone stay pending.
void TOrtaTEFD::CancelarTransacoesPendentes() {
    for (const TRespostaTEF& r : QList<TRespostaTEF>(m_pendentes))
        resolver(r, false);
}

} // namespace ortaga::tef
