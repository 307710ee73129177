/*
 * Carries each sale, cancellation or query to the device and turns the answer into document
 * models, log lines and files. A command sets fsComandoLog, takes a session number and the busy
 * flag in iniciaComando, gets its answer in executar from an event handler or the driver, and
 * finalizaComando frees the flag, parses into m_resposta and checks the session. With validation
 * on, a mismatch makes finalizaComando call ConsultarNumeroSessao, so the frame can nest. Sales
 * and cancellations are then decoded from m_resposta, not from the returned text. Inicializar must
 * come before the first command.
 */
#include "OrtaSAT.h"

#include "Programa.h"

#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>

namespace ortaga::fiscal::sat {

namespace {

const QByteArray kDeclaracao = QByteArrayLiteral("<?xml version=\"1.0\" encoding=\"UTF-8\"?>");

// Keeps ASCII digits only, so "12.345.678/0001-95" gives "12345678000195". The test below 128 is
// needed because QChar::isDigit also accepts the digits of other scripts.
QString digitos(const QString& s) {
    QString r;
    for (const QChar c : s)
        if (c.isDigit() && c.unicode() < 128)
            r += c;
    return r;
}

// Looks past leading blanks and a UTF-8 byte order mark, so a declaration behind either still
// counts and decodificarVenda does not put a second one in front.
bool temDeclaracao(const QByteArray& xml) {
    QByteArray t = xml.trimmed();
    if (t.startsWith("\xEF\xBB\xBF"))
        t = t.mid(3);
    return t.startsWith("<?xml");
}

// A key used in a file name: exactly 44 digits, so no device text can name another folder.
QString chaveArquivo(const QString& chave) {
    static const QRegularExpression re(QStringLiteral("^[0-9]{44}$"));
    if (!re.match(chave).hasMatch())
        throw EOrtaSATErro(
            QStringLiteral("Chave de acesso inválida para o nome do arquivo: \"%1\"").arg(chave));
    return chave;
}

// Throws on an empty name and on one with a slash of either kind, a NUL or two dots in a row, so
// the name stays a single component below its folder. Two dots are refused even inside a longer
// name, such as "a..b.xml".
void nomeSimples(const QString& nome) {
    if (nome.isEmpty() || nome.contains(QLatin1Char('/')) || nome.contains(QLatin1Char('\\')) ||
        nome.contains(QLatin1String("..")) || nome.contains(QChar(0)))
        throw EOrtaSATErro(QStringLiteral("Nome de arquivo inválido: \"%1\"").arg(nome));
}

// Personal data of the consumer stays out of the log: tax number digits but the last two, names but the
// first letter.
QString mascararDest(QString xml) {
    // The lazy match ends at the nearest closing tag, and the dot also takes line breaks, so an
    // indented block is found as well.
    static const QRegularExpression dest(QStringLiteral("<dest>(.*?)</dest>"),
                                         QRegularExpression::DotMatchesEverythingOption);
    static const QRegularExpression numero(QStringLiteral("<(CPF|CNPJ)>([^<]*)</\\1>"));
    static const QRegularExpression nome(QStringLiteral("<xNome>([^<]*)</xNome>"));
    qsizetype pos = 0;
    for (auto m = dest.match(xml, pos); m.hasMatch(); m = dest.match(xml, pos)) {
        QString bloco = m.captured(1);
        // Masking keeps the length, 12345678901 becoming *********01, so offsets found in the
        // unmasked block still fit the edited one.
        for (auto n = numero.globalMatch(bloco); n.hasNext();) {
            const auto c = n.next();
            QString v = c.captured(2);
            for (qsizetype i = 0; i + 2 < v.size(); ++i)
                v[i] = QLatin1Char('*');
            bloco.replace(c.capturedStart(2), c.capturedLength(2), v);
        }
        for (auto n = nome.globalMatch(bloco); n.hasNext();) {
            const auto c = n.next();
            const QString v = c.captured(1);
            bloco.replace(c.capturedStart(1), c.capturedLength(1), v.left(1) + QStringLiteral("***"));
        }
        xml.replace(m.capturedStart(1), m.capturedLength(1), bloco);
        // Resumes behind the closing dest tag, which is 7 characters long. The size of the masked
        // block is used because masking a name changes its length.
        pos = m.capturedStart(1) + bloco.size() + 7;
    }
    return xml;
}

} // namespace

// ---- Config ----

TOrtaSATConfig::TOrtaSATConfig(TOrtaSAT* owner) : m_owner(owner) {
    if (!owner)
        throw EOrtaSATErro(QStringLiteral("Dono de TOrtaSATConfig deve ser TOrtaSAT"));
    Clear();
}

// Turning UTF-8 off resets the code page only when it was 65001; another page set through
// SetPaginaDeCodigo is kept.
void TOrtaSATConfig::SetEhUTF8(bool v) {
    if (v)
        m_paginaDeCodigo = 65001;
    else if (m_paginaDeCodigo == 65001)
        m_paginaDeCodigo = 0;
}

void TOrtaSATConfig::SetXmlSignLib(TSSLXmlSignLib v) {
    m_xmlSignLib = v;
    m_owner->SSL().SetSSLXmlSignLib(v);
}

void TOrtaSATConfig::Clear() {
    // The default is above zero, so Inicializar uses it as it is. Only a value of zero or less
    // makes it ask the device for its layout version.
    infCFe_versaoDadosEnt = *Currency::parse(QStringLiteral("0.07"));
    ide_CNPJ.clear();
    ide_numeroCaixa = 0;
    ide_tpAmb = TOrtaTipoAmbiente::taHomologacao;
    emit_CNPJ.clear();
    emit_IE.clear();
    emit_IM.clear();
    emit_cRegTrib = TRegTrib::RTSimplesNacional;
    emit_cRegTribISSQN = TRegTribISSQN::RTISSMicroempresaMunicipal;
    emit_indRatISSQN = TindRatISSQN::irSim;
    m_paginaDeCodigo = 0;
    ArqSchema.clear();
    // Written directly and not through SetXmlSignLib: the constructor calls Clear while the owner
    // is still being built, before its m_ssl member exists.
    m_xmlSignLib = TSSLXmlSignLib::xsNone;
}

// ---- Files and folders ----

TOrtaSATConfigArquivos::TOrtaSATConfigArquivos(TOrtaSAT* owner) : m_owner(owner) {
    if (!owner)
        throw EOrtaSATErro(QStringLiteral("Dono de TOrtaSATConfig deve ser TOrtaSAT"));
    Clear();
}

// Emptied folders are not an error: the getters fill in their default below the program folder at
// the next read.
void TOrtaSATConfigArquivos::Clear() {
    SalvarCFe = SalvarCFeCanc = SalvarEnvio = false;
    SepararPorCNPJ = SepararPorModelo = SepararPorAno = false;
    m_porMes = m_porDia = false;
    m_pastaVenda.clear();
    m_pastaCanc.clear();
    m_pastaEnvio.clear();
    PrefixoArqCFe = QStringLiteral("AD");
    PrefixoArqCFeCanc = QStringLiteral("ADC");
}

// Together with SetSepararPorDia this keeps one rule: a day level implies a month level. Dropping
// the month drops the day, and asking for the day turns the month on.
void TOrtaSATConfigArquivos::SetSepararPorMes(bool v) {
    m_porMes = v;
    if (!v)
        m_porDia = false;
}

void TOrtaSATConfigArquivos::SetSepararPorDia(bool v) {
    m_porDia = v;
    if (v)
        m_porMes = true;
}

// Strips blanks at both ends and then all trailing slashes, so "C:/Sat//" is kept as "C:/Sat". A
// value of nothing but blanks or slashes ends empty and later reads as the default folder.
QString TOrtaSATConfigArquivos::limparPasta(const QString& v) {
    QString s = v.trimmed();
    while (s.endsWith(QLatin1Char('/')) || s.endsWith(QLatin1Char('\\')))
        s.chop(1);
    return s;
}

namespace {
// Takes the field by reference, so the default worked out at the first read is stored and later
// reads return the same folder.
QString padrao(QString& pasta, const char* nome) {
    if (pasta.isEmpty())
        pasta = QDir(pastaPrograma()).filePath(QLatin1String(nome));
    return pasta;
}
// Adds one folder level, with a slash in between only when the path does not already end in one.
void nivel(QString& caminho, const QString& texto) {
    if (!caminho.endsWith(QLatin1Char('/')))
        caminho += QLatin1Char('/');
    caminho += texto;
}
} // namespace

QString TOrtaSATConfigArquivos::PastaCFeVenda() {
    return padrao(m_pastaVenda, "Vendas");
}
QString TOrtaSATConfigArquivos::PastaCFeCancelamento() {
    return padrao(m_pastaCanc, "Cancelamentos");
}
QString TOrtaSATConfigArquivos::PastaEnvio() {
    return padrao(m_pastaEnvio, "Enviado");
}

// Appends the levels in a fixed order: tax number, model, year, month, day. An empty base falls
// back to the sales folder, also for other kinds of document. Nothing is created on disk here;
// pastaDocumento does that.
QString TOrtaSATConfigArquivos::CalcPath(const QString& base, const QString& cnpj, const QDateTime& data) {
    QString caminho = base.isEmpty() ? PastaCFeVenda() : base;
    if (SepararPorCNPJ) {
        QString d = digitos(cnpj);
        // A document without a tax number is filed under the configured issuer; if that has no
        // digits either, the level is left out.
        if (d.isEmpty())
            d = digitos(m_owner->Config().emit_CNPJ);
        if (!d.isEmpty())
            nivel(caminho, d);
    }
    if (SepararPorModelo)
        nivel(caminho, m_owner->PrefixoCFe());
    if (SepararPorAno || m_porMes || m_porDia) {
        // A document without a valid date is filed under today.
        const QDate dia = data.isValid() ? data.date() : QDate::currentDate();
        if (SepararPorAno)
            nivel(caminho, dia.toString(QStringLiteral("yyyy")));
        if (m_porMes) {
            // With a year level the month is MM, giving yyyy/MM/dd; without one it is yyyyMM,
            // giving yyyyMM/dd, so that the same month of two years does not share a folder.
            nivel(caminho, dia.toString(SepararPorAno ? QStringLiteral("MM") : QStringLiteral("yyyyMM")));
            if (m_porDia)
                nivel(caminho, dia.toString(QStringLiteral("dd")));
        }
    }
    // The handler sees the finished path and may replace it. The closing slash is ensured
    // afterwards because callers append the file name directly.
    if (m_owner->OnCalcPath)
        m_owner->OnCalcPath(caminho, cnpj, data);
    if (!caminho.endsWith(QLatin1Char('/')))
        caminho += QLatin1Char('/');
    return caminho;
}

// ---- Receipt printer link ----

TOrtaSATExtrato::~TOrtaSATExtrato() {
    // Clears the component's pointer to this printer, which would otherwise dangle.
    if (m_sat)
        m_sat->SetExtrato(nullptr);
}

// ---- Component ----

TOrtaSAT::TOrtaSAT()
    : m_config(std::make_unique<TOrtaSATConfig>(this)),
      m_configArquivos(std::make_unique<TOrtaSATConfigArquivos>(this)),
      m_driver(std::make_unique<TOrtaSATClass>(this)) {}

// Unlinks the printer first, so its destructor does not call back into a dead component. The
// driver is released here by hand because members declared after it would otherwise be destroyed
// before it, while it was built with a pointer to this object.
TOrtaSAT::~TOrtaSAT() {
    SetExtrato(nullptr);
    m_driver.reset();
}

void TOrtaSAT::SetModelo(TOrtaSATModelo v) {
    if (v == m_modelo)
        return;
    if (m_inicializado)
        throw EOrtaSATErro(QStringLiteral("Não é possível mudar o Modelo com o SAT Inicializado"));
    // The old driver is gone before the next one is built, so two drivers never exist side by
    // side. References taken through SAT() end here.
    m_driver.reset();
    switch (v) {
    case TOrtaSATModelo::satDinamico_cdecl:
        m_driver = std::make_unique<TOrtaSATDinamico_cdecl>(this);
        break;
    case TOrtaSATModelo::satDinamico_stdcall:
        m_driver = std::make_unique<TOrtaSATDinamico_stdcall>(this);
        break;
    // satNenhum gets the plain base driver, which keeps m_driver usable although Inicializar
    // refuses this model.
    default:
        m_driver = std::make_unique<TOrtaSATClass>(this);
    }
    m_modelo = v;
}

void TOrtaSAT::SetNomeDLL(const QString& v) {
    if (v == m_nomeDLL)
        return;
    // Blanks alone give "SAT.DLL", and a folder such as "C:/sat/" gives "C:/sat/SAT.DLL". The name
    // is only stored; nothing is loaded here.
    QString s = v.trimmed();
    if (s.isEmpty())
        s = QStringLiteral("SAT.DLL");
    else if (s.endsWith(QLatin1Char('/')) || s.endsWith(QLatin1Char('\\')))
        s += QStringLiteral("SAT.DLL");
    m_nomeDLL = s;
}

// Keeps the link the same on both sides. The previous printer forgets this component, and a
// printer taken from another component is removed there too, so a printer belongs to at most one
// component.
void TOrtaSAT::SetExtrato(TOrtaSATExtrato* e) {
    if (e == m_extrato)
        return;
    if (m_extrato)
        m_extrato->m_sat = nullptr;
    m_extrato = e;
    if (e) {
        if (e->m_sat && e->m_sat != this)
            e->m_sat->m_extrato = nullptr;
        e->m_sat = this;
    }
}

// Asks the handler at each call and keeps no copy in this object; without a handler the result is
// empty.
QByteArray TOrtaSAT::codigoDeAtivacao() const {
    QByteArray c;
    if (OnGetcodigoDeAtivacao)
        OnGetcodigoDeAtivacao(c);
    return c;
}

QByteArray TOrtaSAT::signAC() const {
    QByteArray s;
    if (OnGetsignAC)
        OnGetsignAC(s);
    return s;
}

// The handler goes first and ends the matter by setting `tratado`; otherwise the line is appended
// to ArqLOG, if one is set.
void TOrtaSAT::DoLog(const QString& texto) {
    bool tratado = false;
    if (OnGravarLog)
        OnGravarLog(texto, tratado);
    if (tratado || ArqLOG.isEmpty())
        return;
    QFile f(ArqLOG);
    // Must be asked before open, which creates the file; afterwards a new log could not be told
    // from an old one and the permissions would not be set.
    const bool novo = !f.exists();
    if (!f.open(QIODevice::Append | QIODevice::Text))
        return; // a log that cannot be written never stops a sale
    if (novo)   // the log holds sale data: owner and group only
        f.setPermissions(QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ReadGroup);
    const QString linha = QDateTime::currentDateTime().toString(QStringLiteral("dd/MM/yy hh:mm:ss:zzz")) +
                          QStringLiteral(" - ") + texto + QLatin1Char('\n');
    f.write(linha.toUtf8());
}

// Tells the two kinds of text apart by the field separator: without a "|" it is a command, whose
// consumer block is masked; with one it is split as an answer.
QString TOrtaSAT::textoParaLog(const QString& texto) const {
    if (!texto.contains(QLatin1Char('|')))
        return mascararDest(texto);
    // An answer: the document in Base64 is shown by its size, the consumer's tax number masked.
    QStringList campos = texto.split(QLatin1Char('|'));
    // The minimum of 200 characters keeps short fields, such as numbers and codes, readable in the
    // log.
    static const QRegularExpression base64(QStringLiteral("^[A-Za-z0-9+/=\\s]{200,}$"));
    for (QString& c : campos)
        if (base64.match(c).hasMatch())
            c = QStringLiteral("[XML em Base64: %1 caracteres]").arg(c.size());
    // Compared as a number, so leading zeros as in "06000" do not matter. The size test protects
    // the access to field 10 when an answer is cut short.
    if (campos.size() > 10 && campos[1].trimmed().toInt() == 6000) {
        QString& doc = campos[10];
        for (qsizetype i = 0; i + 2 < doc.size(); ++i)
            doc[i] = QLatin1Char('*');
    }
    return campos.join(QLatin1Char('|'));
}

// Does nothing when already initialized. A failing driver is unloaded and its exception passed on,
// leaving m_inicializado false so that the call can be repeated.
void TOrtaSAT::Inicializar() {
    if (m_inicializado)
        return;
    if (m_modelo == TOrtaSATModelo::satNenhum)
        throw EOrtaSATErro(QStringLiteral("Modelo de SAT não definido"));
    try {
        m_driver->Inicializar();
    } catch (...) {
        m_driver->DesInicializar(); // no half-bound library stays loaded
        throw;
    }
    m_aleatorio.seed(std::random_device{}());
    DoLog(QStringLiteral("OrtaSAT.Inicializado"));
    // Must precede the version query below, since iniciaComando throws while this is false.
    m_inicializado = true;
    m_aguardando = false;
    m_prefixoCFe = QStringLiteral("CFe");
    if (!(m_config->infCFe_versaoDadosEnt > Currency()))
        m_config->infCFe_versaoDadosEnt = VerificarVersaoSAT();
}

// Drops what was learned from the device, namely status, last answer and network data. The
// documents in m_cfe and m_cfeCanc stay loaded and can still be printed.
void TOrtaSAT::DesInicializar() {
    if (!m_inicializado)
        return;
    m_driver->DesInicializar();
    DoLog(QStringLiteral("OrtaSAT.DesInicializado"));
    m_inicializado = false;
    m_status.Clear();
    m_resposta.Clear();
    m_rede.Clear();
}

// The flag changes before the handler runs, so a handler reading AguardandoResposta sees the new
// state.
void TOrtaSAT::setAguardando(bool v, bool notificar) {
    m_aguardando = v;
    if (notificar && OnAguardandoRespostaChange)
        OnAguardandoRespostaChange();
}

// Opens the command frame. Whoever calls it must reach finalizaComando, directly or through
// executar, or every later command fails as busy. fsComandoLog has to be set beforehand, because
// the command is logged here.
void TOrtaSAT::iniciaComando() {
    if (!m_inicializado)
        throw EOrtaSATErro(QStringLiteral("OrtaSAT não foi inicializado corretamente"));
    if (m_aguardando)
        throw EOrtaSATErro(
            QStringLiteral("SAT ocupado!\r\nAguardando resposta da sessão %1").arg(m_numeroSessao));
    // Reset for each command; ConsultarNumeroSessao therefore stores its target only after this
    // call.
    fsSessaoAVerificar = 0;
    // Draws from 0 to 999998, both included. The handler below may replace the number, and its
    // value is not checked here.
    m_numeroSessao = std::uniform_int_distribution<int>(0, 999998)(m_aleatorio);
    if (OnGetNumeroSessao)
        OnGetNumeroSessao(m_numeroSessao);
    m_respostaComando.clear();
    QString linha = QStringLiteral("NumeroSessao: %1").arg(m_numeroSessao);
    if (!fsComandoLog.isEmpty())
        linha += QStringLiteral(" - Comando: ") + textoParaLog(fsComandoLog);
    DoLog(linha);
    setAguardando(true);
}

QString TOrtaSAT::decodificar(const QByteArray& bytes) const {
    // 65001 is UTF-8; the 8-bit code page of this system stands in for every other.
    return m_config->PaginaDeCodigo() == 65001 ? QString::fromUtf8(bytes) : QString::fromLatin1(bytes);
}

namespace {
// Inverse of decodificar. A handler's text is encoded with the configured page so that
// finalizaComando can treat it like bytes from the driver.
QByteArray codificar(const QString& s, quint16 pagina) {
    return pagina == 65001 ? s.toUtf8() : s.toLatin1();
}
} // namespace

// Runs the exchange between iniciaComando and finalizaComando. `depois` runs once the answer is in
// but before it is parsed; the sale uses it to log the elapsed time.
QString TOrtaSAT::executar(const QString& dados, const Evento& evento,
                           const std::function<QByteArray()>& driver, const std::function<void()>& depois) {
    QByteArray bruta;
    try {
        if (evento) {
            QString r;
            evento(dados, r);
            bruta = codificar(r, m_config->PaginaDeCodigo());
        }
        // The handler can stand in for the driver; when it leaves the answer empty, the driver is
        // called after all.
        if (bruta.isEmpty())
            bruta = driver();
        if (depois)
            depois();
    } catch (...) {
        // The busy flag has to be released on failure too, or the component would stay blocked.
        // `buscar` is false here, so the empty answer does not count as a lost one.
        try {
            finalizaComando(bruta, false);
        } catch (...) {
            // the first error is the one the caller sees
        }
        throw;
    }
    return finalizaComando(bruta);
}

// Closes the frame: decodes, frees the flag, logs, parses and checks the session. With validation
// on it may query the device and so re-enter itself, each failed round raising fsErrosSessaoCount
// until the limit ends it with an exception.
QString TOrtaSAT::finalizaComando(const QByteArray& bruta, bool buscar) {
    m_respostaComando = decodificar(bruta);
    const QString resultado = m_respostaComando;
    // Has to happen before the recovery further down, because the nested iniciaComando throws
    // while the flag is set.
    setAguardando(false);
    fsComandoLog.clear();
    QString linha = QStringLiteral("NumeroSessao: %1").arg(m_numeroSessao);
    if (!resultado.isEmpty())
        linha += QStringLiteral(" - Resposta:") + textoParaLog(resultado);
    DoLog(linha);
    m_resposta.SetRetornoStr(resultado);

    // Copied to locals because a nested query overwrites the members. R is the session answered, S
    // the one sent, V the one being recovered, or 0.
    const int R = m_resposta.numeroSessao;
    const int S = m_numeroSessao;
    const int V = fsSessaoAVerificar;
    // An answer that never came is no answer of this session: the device may have run the command, so it is
    // asked for the session as for an answer naming another one.
    const bool perdida = buscar && resultado.trimmed().isEmpty();
    // Sent 123 and answered 123: the answer belongs to this command. Sent 123 and answered 456:
    // with validation on, 123 is queried under a new number, say 789, and an answer naming 123
    // then matches V and counts as recovered.
    if (R == S && !perdida) {
        // During a recovery, return code 11003 in an answer to the query itself means the lost
        // session cannot be fetched, so the recovery ends in an error.
        if (m_resposta.codigoDeRetorno == 11003 && V > 0 && fsErrosSessaoCount > 0) {
            fsErrosSessaoCount = 0; // the next command starts its own count
            throw EOrtaSATErro(QStringLiteral("ERRO: SAT nao respondeu a sessao [%1]").arg(V));
        }
    } else if (perdida || R != V) {
        const QString erro =
            perdida ? QStringLiteral("ERRO: SAT não respondeu ao comando da sessão [%1].").arg(V > 0 ? V : S)
                    : QStringLiteral("ERRO: Sessao retornada pelo SAT [%1], diferente da enviada [%2].")
                          .arg(R)
                          .arg(S);
        DoLog(QStringLiteral("   ") + erro);
        if (ValidarNumeroSessaoResposta) {
            ++fsErrosSessaoCount;
            // With the default limit of 1, the first mismatch counts 1 and leads to a query; a
            // second one counts 2 and throws. The count is cleared before throwing, so the next
            // command starts afresh.
            if (fsErrosSessaoCount > NumeroTentativasValidarSessao) {
                fsErrosSessaoCount = 0;
                throw EOrtaSATErro(erro);
            }
            // Inside a recovery the target stays the original session, not the number of the query
            // that failed.
            const int recuperar = V > 0 ? V : S;
            DoLog(QStringLiteral("   Consultando Sessao [%1], tentativa: %2")
                      .arg(recuperar)
                      .arg(fsErrosSessaoCount));
            // The nested call leaves its answer in m_resposta and decodes an accepted document,
            // while the text returned here is still that of the first answer.
            ConsultarNumeroSessao(recuperar);
            return resultado;
        }
    } else if (R == V && V > 0) {
        DoLog(QStringLiteral("   Sessao [%1] recuperada com sucesso").arg(V));
    }
    fsErrosSessaoCount = 0;
    if (OnMensagemSEFAZ && (m_resposta.codigoSEFAZ > 0 || !m_resposta.mensagemSEFAZ.isEmpty()))
        OnMensagemSEFAZ(m_resposta.codigoSEFAZ, m_resposta.mensagemSEFAZ);
    return resultado;
}

QString TOrtaSAT::ConsultarSAT() {
    fsComandoLog = QStringLiteral("ConsultarSAT");
    iniciaComando();
    Evento ev;
    // The event has no data argument, so it is wrapped into the common signature; an unset event
    // leaves `ev` empty and executar goes to the driver.
    if (OnConsultarSAT)
        ev = [this](const QString&, QString& r) { OnConsultarSAT(r); };
    return executar({}, ev, [this] { return m_driver->ConsultarSAT(); });
}

QString TOrtaSAT::ConsultarStatusOperacional() {
    fsComandoLog = QStringLiteral("ConsultarStatusOperacional");
    iniciaComando();
    Evento ev;
    if (OnConsultaStatusOperacional)
        ev = [this](const QString&, QString& r) { OnConsultaStatusOperacional(r); };
    const QString r = executar({}, ev, [this] { return m_driver->ConsultarStatusOperacional(); });
    // Network data and status change only on return code 10000; after another code the previous
    // values remain.
    if (m_resposta.codigoDeRetorno == 10000) {
        const QStringList& c = m_resposta.RetornoLst;
        // A short answer gives empty texts instead of an access past the end of the list.
        const auto campo = [&](qsizetype i) { return i < c.size() ? c[i].trimmed() : QString(); };
        bool ok = false;
        m_rede.tipoLan = StrToTipoLan(ok, campo(6));
        m_rede.lanIP = campo(7);
        m_rede.lanMask = campo(9);
        m_rede.lanGW = campo(10);
        m_rede.lanDNS1 = campo(11);
        m_rede.lanDNS2 = campo(12);
        m_status.Clear();
        m_status.Preencher(c);
    }
    return r;
}

namespace {
// The data as UTF-8 with its declaration; data already declared UTF-8 is kept.
QByteArray comoUtf8(const QByteArray& dados) {
    // Only the first 50 bytes are searched, enough for a usual declaration, so the same words
    // further inside the document do not count.
    const QByteArray inicio = dados.left(50).toLower();
    const qsizetype enc = inicio.indexOf("encoding");
    if (enc >= 0 && inicio.indexOf("utf-8", enc) > enc)
        return dados;
    static const QRegularExpression decl(QStringLiteral("^\\s*<\\?xml[^>]*\\?>\\s*"));
    // Data not declared as UTF-8 is read as Latin-1: byte E9 becomes the pair C3 A9. UTF-8 text
    // must therefore come with its declaration, or its accented letters would be encoded twice.
    QString texto = QString::fromLatin1(dados);
    texto.remove(decl);
    return kDeclaracao + texto.toUtf8();
}
} // namespace

QString TOrtaSAT::EnviarDadosVenda() {
    return EnviarDadosVenda(m_cfe.GerarXML(true));
}

QString TOrtaSAT::EnviarDadosVenda(const QByteArray& dadosVenda) {
    QByteArray dados = dadosVenda.trimmed();
    fsComandoLog = QStringLiteral("EnviarDadosVenda( ") + QString::fromUtf8(dados) + QStringLiteral(" )");
    // Checked before iniciaComando, so an empty sale uses no session number and never sets the
    // busy flag.
    if (dados.isEmpty())
        throw EOrtaSATErro(QStringLiteral("Parâmetro: \"dadosVenda\" não informado"));
    dados = comoUtf8(dados);
    iniciaComando();
    try {
        if (m_configArquivos->SalvarEnvio) {
            // Named by time and session, since data still to be completed need not have a key;
            // session 1234 ends the name in "-001234". This is why the file is written after
            // iniciaComando.
            const QString nome = m_configArquivos->PrefixoArqCFe +
                                 QDateTime::currentDateTime().toString(QStringLiteral("yyyyMMddhhmmss")) +
                                 QStringLiteral("-%1").arg(m_numeroSessao, 6, 10, QLatin1Char('0'));
            const QString arq = CalcCFeNomeArq(m_configArquivos->PastaEnvio(), nome, QStringLiteral("-env"));
            gravar(arq, dados);
            DoLog(QStringLiteral("  Gravando XML Venda enviado: ") + arq);
        }
    } catch (...) {
        // The command never reached the device: the frame is closed without looking for an answer,
        // and the write error goes to the caller.
        finalizaComando({}, false);
        throw;
    }
    DoLog(QStringLiteral("  Inicio do Envio"));
    QElapsedTimer tempo;
    tempo.start();
    const QString r = executar(
        QString::fromUtf8(dados), OnEnviarDadosVenda, [&] { return m_driver->EnviarDadosVenda(dados); },
        [&] {
            DoLog(QStringLiteral("  Tempo de Processamento: %1 segundos")
                      .arg(QString::number(static_cast<double>(tempo.nsecsElapsed()) / 1e9, 'f', 3)));
        });
    // Works on m_resposta, so it also finds a sale that came in through a session recovery inside
    // executar.
    decodificarVenda();
    return r;
}

// Builds the cancellation from the sale in m_cfe, which must therefore still be the one to cancel.
QString TOrtaSAT::CancelarUltimaVenda() {
    CFe2CFeCanc();
    const QByteArray dados = m_cfeCanc.GerarXML(true);
    return CancelarUltimaVenda(m_cfeCanc.infCFe.chCanc.toLatin1(), dados);
}

QString TOrtaSAT::CancelarUltimaVenda(const QByteArray& chaveDada, const QByteArray& dadosDados) {
    const QByteArray chave = chaveDada.trimmed();
    QByteArray dados = dadosDados.trimmed();
    fsComandoLog = QStringLiteral("CancelarUltimaVenda( ") + QString::fromLatin1(chave) +
                   QStringLiteral(", ") + QString::fromUtf8(dados) + QStringLiteral(" )");
    if (chave.isEmpty())
        throw EOrtaSATErro(QStringLiteral("Parâmetro: \"chave\" não informado"));
    if (dados.isEmpty())
        throw EOrtaSATErro(QStringLiteral("Parâmetro: \"dadosCancelamento\" não informado"));
    dados = comoUtf8(dados);
    // Saved before iniciaComando, unlike a sale, since the name needs no session number; a write
    // error then leaves no busy flag behind.
    if (m_configArquivos->SalvarEnvio) {
        QString nome;
        // With no cancellation in memory the name comes from the key passed in: its 44 digits,
        // without a leading "CFe", after the prefix, as in "ADC" plus digits plus "-env.xml".
        // Otherwise `nome` stays empty and CalcCFeCancNomeArq uses m_cfeCanc.
        if (m_cfeCanc.infCFe.ID.isEmpty() && digitos(m_cfeCanc.infCFe.chCanc).isEmpty())
            nome = m_configArquivos->PrefixoArqCFeCanc + chaveArquivo(digitos(QString::fromLatin1(chave)));
        const QString arq = CalcCFeCancNomeArq(m_configArquivos->PastaEnvio(), nome, QStringLiteral("-env"));
        gravar(arq, dados);
        DoLog(QStringLiteral("  Gravando XML Cancelamento enviado: ") + arq);
    }
    iniciaComando();
    Evento ev = OnCancelarUltimaVenda;
    const QString r =
        executar(QString::fromUtf8(dados), ev, [&] { return m_driver->CancelarUltimaVenda(chave, dados); });
    decodificarCancelamento();
    return r;
}

QString TOrtaSAT::ConsultarNumeroSessao(int cNumeroDeSessao) {
    fsComandoLog = QStringLiteral("ConsultarNumeroSessao( %1 )").arg(cNumeroDeSessao);
    iniciaComando();
    // Has to follow iniciaComando, which resets it to 0; finalizaComando needs it to accept an
    // answer naming the queried session.
    fsSessaoAVerificar = cNumeroDeSessao;
    Evento ev = OnConsultarNumeroSessao;
    const QString r = executar(QString::number(cNumeroDeSessao), ev,
                               [&] { return m_driver->ConsultarNumeroSessao(cNumeroDeSessao); });
    // The answer is that of the queried command, so its return code tells whether a sale or a
    // cancellation is to be loaded and saved.
    if (m_resposta.codigoDeRetorno == 6000)
        decodificarVenda();
    else if (m_resposta.codigoDeRetorno == 7000)
        decodificarCancelamento();
    return r;
}

void TOrtaSAT::gravar(const QString& arquivo, const QByteArray& dados) {
    QFile f(arquivo);
    // A short write, as on a full disk, counts as a failure just like a failed open or flush. An
    // existing file is replaced.
    if (!f.open(QIODevice::WriteOnly | QIODevice::Truncate) || f.write(dados) != dados.size() || !f.flush())
        throw EOrtaSATErro(
            QStringLiteral("Não foi possível gravar o arquivo %1: %2").arg(arquivo, f.errorString()));
}

void TOrtaSAT::decodificarVenda() {
    if (m_resposta.codigoDeRetorno != 6000)
        return;
    // value(6) gives an empty text when the field is absent, where an index would be out of range.
    QByteArray xml = QByteArray::fromBase64(m_resposta.RetornoLst.value(6).trimmed().toLatin1());
    if (!temDeclaracao(xml))
        xml.prepend(kDeclaracao);
    // Loading comes before saving because the file name is taken from the key, issuer and date of
    // the received document.
    m_cfe.SetXMLString(xml);
    if (m_configArquivos->SalvarCFe) {
        const QString arq = CalcCFeNomeArq(m_configArquivos->PastaCFeVenda());
        m_cfe.SaveToFile(arq);
        DoLog(QStringLiteral("  Gravando XML Venda recebido: ") + arq);
    }
}

// Counterpart of decodificarVenda for return code 7000, filling m_cfeCanc and leaving m_cfe as it
// is.
void TOrtaSAT::decodificarCancelamento() {
    if (m_resposta.codigoDeRetorno != 7000)
        return;
    m_cfeCanc.SetXMLString(QByteArray::fromBase64(m_resposta.RetornoLst.value(6).trimmed().toLatin1()));
    if (m_configArquivos->SalvarCFeCanc) {
        const QString arq = CalcCFeCancNomeArq(m_configArquivos->PastaCFeCancelamento());
        m_cfeCanc.SaveToFile(arq);
        DoLog(QStringLiteral("  Gravando XML Cancelamento recebido: ") + arq);
    }
}

void TOrtaSAT::CFe2CFeCanc() {
    m_cfeCanc.Clear();
    m_cfeCanc.infCFe.versao = m_cfe.infCFe.versao;
    // The key to cancel carries the "CFe" prefix here; digitos removes it again when the key
    // becomes a file name.
    m_cfeCanc.infCFe.chCanc = QStringLiteral("CFe") + m_cfe.infCFe.ID;
    m_cfeCanc.infCFe.dEmi = m_cfe.ide.dEmi;
    m_cfeCanc.infCFe.hEmi = m_cfe.ide.hEmi;
    m_cfeCanc.ide.CNPJ = m_cfe.ide.CNPJ;
    m_cfeCanc.ide.signAC = m_cfe.ide.signAC;
    m_cfeCanc.ide.numeroCaixa = m_cfe.ide.numeroCaixa;
    m_cfeCanc.Dest.CNPJCPF = m_cfe.Dest.CNPJCPF;
}

// Wipes the document before filling in the configured values, so it must run before items or
// consumer are entered. A null pointer means the component's own m_cfe.
void TOrtaSAT::InicializaCFe(TCFe* cfe) {
    TCFe& c = cfe ? *cfe : m_cfe;
    c.Clear();
    c.ide.CNPJ = m_config->ide_CNPJ;
    c.ide.tpAmb = m_config->ide_tpAmb;
    c.ide.numeroCaixa = m_config->ide_numeroCaixa;
    c.ide.signAC = QString::fromLatin1(signAC());
    c.ide.modelo = 59;
    c.Emit.CNPJ = m_config->emit_CNPJ;
    c.Emit.IE = m_config->emit_IE;
    c.Emit.IM = m_config->emit_IM;
    c.Emit.cRegTrib = m_config->emit_cRegTrib;
    c.Emit.cRegTribISSQN = m_config->emit_cRegTribISSQN;
    c.Emit.indRatISSQN = m_config->emit_indRatISSQN;
    c.infCFe.versaoDadosEnt = m_config->infCFe_versaoDadosEnt.rounded(4);
}

void TOrtaSAT::ImprimirExtrato() {
    if (!m_extrato)
        throw EOrtaSATErro(QStringLiteral("Nenhum componente \"OrtaSATExtrato\" associado"));
    if (m_cfe.infCFe.ID.isEmpty())
        throw EOrtaSATErro(QStringLiteral("Nenhum CFe carregado na memória"));
    m_extrato->ImprimirExtrato();
}

void TOrtaSAT::ImprimirExtratoCancelamento() {
    if (!m_extrato)
        throw EOrtaSATErro(QStringLiteral("Nenhum componente \"OrtaSATExtrato\" associado"));
    // A loaded sale is enough as well; the call fails only when neither document has a key.
    if (m_cfeCanc.infCFe.ID.isEmpty() && m_cfe.infCFe.ID.isEmpty())
        throw EOrtaSATErro(QStringLiteral("Nenhum CFeCanc ou CFe carregado na memória"));
    m_extrato->ImprimirExtratoCancelamento();
}

// An invalid date is passed on as an invalid time, which CalcPath replaces with today.
QString TOrtaSAT::pastaDocumento(const QString& pasta, const QString& cnpj, const QDate& data) {
    const QString p =
        m_configArquivos->CalcPath(pasta, cnpj, data.isValid() ? QDateTime(data, QTime(0, 0)) : QDateTime());
    if (!QDir(p).exists())
        QDir().mkpath(p); // a failure surfaces when the file is written
    return p;
}

QString TOrtaSAT::CalcCFeNomeArq(const QString& pasta, const QString& nome, const QString& sufixo,
                                 const QString& extensao) {
    const QString n = nome.isEmpty() ? m_configArquivos->PrefixoArqCFe + chaveArquivo(m_cfe.infCFe.ID) : nome;
    // Checked before pastaDocumento, so a refused name creates no folder. Without a given name the
    // result is, for instance, "AD", the 44 digits and ".xml".
    nomeSimples(n + sufixo + extensao);
    return pastaDocumento(pasta, m_cfe.Emit.CNPJ, m_cfe.ide.dEmi) + n + sufixo + extensao;
}

QString TOrtaSAT::CalcCFeCancNomeArq(const QString& pasta, const QString& nome, const QString& sufixo,
                                     const QString& extensao) {
    QString n = nome;
    // Prefers the cancellation's own key; before the device has answered there is none, and the
    // key of the cancelled sale is used.
    if (n.isEmpty())
        n = m_configArquivos->PrefixoArqCFeCanc + chaveArquivo(m_cfeCanc.infCFe.ID.isEmpty()
                                                                   ? digitos(m_cfeCanc.infCFe.chCanc)
                                                                   : m_cfeCanc.infCFe.ID);
    nomeSimples(n + sufixo + extensao);
    return pastaDocumento(pasta, m_cfeCanc.Emit.CNPJ, m_cfeCanc.ide.dEmi) + n + sufixo + extensao;
}

Currency TOrtaSAT::VerificarVersaoSAT() {
    ConsultarStatusOperacional();
    if (m_resposta.codigoDeRetorno != 10000)
        throw EOrtaSATErro(QStringLiteral("VerificarVersaoSAT: Erro ao ConsultarStatusOperacional"));
    const auto v = Currency::parse(m_status.VER_LAYOUT.trimmed());
    // Unreadable text becomes -1, so the single test below rejects it along with zero and negative
    // versions.
    const Currency versao = v ? *v : Currency::fromInt(-1);
    if (!(versao > Currency()))
        throw EOrtaSATErro(QStringLiteral("VerificarVersaoSAT: Falha ao ler versão do SAT"));
    return versao;
}

} // namespace ortaga::fiscal::sat
