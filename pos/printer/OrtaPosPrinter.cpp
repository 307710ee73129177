/*
 * Drives a receipt printer through a dialect object that knows the command bytes and a device
 * object that moves them. Text collects in a line buffer; Imprimir joins it, encodes it to the
 * code page, unifies the line breaks, has the tags turned into commands and hands the bytes to
 * enviarStringDevice, which opens the port and puts the initialisation command in front when it is
 * still due. Commands go through ImprimirCmd, which prints the pending buffer first so that paper
 * order follows call order. Tag callbacks and direct methods share FonteStatus, Inicializada and
 * the Config blocks, so a tag changes how later tags and calls behave. Without ControlePorta,
 * Ativar must come before printing; with it, the port opens on demand and closes after each send.
 */
#include "OrtaPosPrinter.h"

#include "Guarda.h"
#include "OrtaCodePages.h"

#include <QCoreApplication>
#include <QDateTime>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>
#include <QThread>

#include <cmath>

namespace ortaga::pos {

namespace {

using F = TOrtaPosTipoFonte;

// A brand and the factory for its USB hook. marca is stored trimmed and in upper case by
// Registrar, which lets configurarHookUSB compare it with a plain ==.
struct RegistroHook {
    QString marca;
    TOrtaPosPrinterHookUSB::Fabrica fabrica;
};
// Line breaks of the text as the dialect's line feed. The usual "\n" takes one pass; other line feeds keep
// the three replacements in their order.
QByteArray trocarQuebras(QByteArray b, const QByteArray& lf) {
    if (lf == "\n") {
        if (!b.contains('\r'))
            return b;
        qsizetype j = 0;
        // The text is compacted in place: j advances at most as fast as i, so a write never lands
        // on a byte still to be read. "a\r\nb\rc" becomes "a\nb\nc": the pair counts as one break
        // because the extra ++i skips its '\n'.
        for (qsizetype i = 0; i < b.size(); ++i) {
            const char c = b[i];
            if (c == '\r') {
                b[j++] = '\n';
                if (i + 1 < b.size() && b[i + 1] == '\n')
                    ++i;
            } else {
                b[j++] = c;
            }
        }
        b.truncate(j);
        return b;
    }
    if (lf != "\r\n")
        b.replace("\r\n", lf);
    if (lf != "\r")
        b.replace("\r", lf);
    b.replace("\n", lf);
    return b;
}

std::vector<RegistroHook>& registroHooks() {
    // A function-local static is built on first use, so a brand can be registered from a static
    // initialiser of another source file whatever the order in which those run.
    static std::vector<RegistroHook> r;
    return r;
}

// Integer content of a settings block; `padrao` when it is no integer.
int inteiroDe(const QByteArray& s, int padrao) {
    // The whole trimmed content must be a decimal number that fits an int. Empty content, "12a"
    // and "99999999999" all leave ok false and give padrao.
    bool ok = false;
    const int v = s.trimmed().toInt(&ok);
    return ok ? v : padrao;
}

// Integer content of a settings block held inside the range of the command field it goes to: a number
// cut to the field's low bits would become another, arbitrary setting.
int inteiroEntre(const QByteArray& s, int padrao, int minimo, int maximo) {
    // With 0..65535, "70000" gives 65535 and "-5" gives 0, while a number too big for int falls
    // back to padrao. The default passes through the same limits.
    return qBound(minimo, inteiroDe(s, padrao), maximo);
}

// A number for a one-byte field, held at 0..255.
std::uint8_t umByte(int v) {
    // The limit comes before the cast because the cast alone would wrap: 300 gives 255 here, not
    // 44.
    return std::uint8_t(qBound(0, v, 255));
}

// Largest value of an unsigned two-byte field, the upper limit for the page mode positions and
// sizes.
constexpr int DoisBytes = 65535;

// Numbers are tried first and any non-zero one is true, so "-1" is true. The words "true" and
// "false" match in any case; other content, empty included, keeps padrao.
bool booleanoDe(const QByteArray& s, bool padrao) {
    const QByteArray t = s.trimmed().toLower();
    bool ok = false;
    const int v = t.toInt(&ok);
    if (ok)
        return v != 0;
    if (t == "true")
        return true;
    if (t == "false")
        return false;
    return padrao;
}

// Keeps the bytes the filter accepts, in their order. The cast to unsigned char matters where char
// is signed: a byte such as 0xE7 would arrive negative and pass the "c < 128" test used for
// <code93>.
QByteArray apenas(const QByteArray& s, const std::function<bool(unsigned char)>& aceita) {
    QByteArray r;
    for (char c : s)
        if (aceita((unsigned char)c))
            r += c;
    return r;
}

bool digito(unsigned char c) {
    return c >= '0' && c <= '9';
}

// Extra digits are cut from the right and missing ones are filled with zeros on the left. For a
// size of 7, "123" gives "0000123"; for 12, the thirteen digits "7891234567895" give
// "789123456789".
QByteArray ajustarDigitos(const QByteArray& s, int tamanho) {
    QByteArray d = apenas(s, digito);
    if (d.size() > tamanho)
        return d.left(tamanho);
    return QByteArray(tamanho - d.size(), '0') + d;
}

// Blocks the calling thread, so no Qt events are handled in it meanwhile.
void esperar(int ms) {
    QThread::msleep(ms);
}

} // namespace

// The enum value is the index into the table. A new model needs its name at the same position as
// in the enum.
QString ModeloNome(TOrtaPosPrinterModelo m) {
    static const char* nomes[] = {"ppTexto",      "ppEscPosEpson", "ppEscBematech", "ppEscDaruma",
                                  "ppEscVox",     "ppEscDiebold",  "ppEscEpsonP2",  "ppCustomPos",
                                  "ppEscPosStar", "ppEscZJiang",   "ppEscGPrinter", "ppEscDatecs",
                                  "ppEscSunmi",   "ppExterno"};
    return QString::fromLatin1(nomes[static_cast<int>(m)]);
}

// Indexed by the enum value like ModeloNome. LerStatusImpressora walks the same enum up to stBOF,
// so a new state must be added to the table and considered in that loop too.
QString StatusNome(TOrtaPosTipoStatus s) {
    static const char* nomes[] = {
        "stErro",       "stApenasEscrita",  "stPoucoPapel",  "stSemPapel",    "stGavetaAberta",
        "stImprimindo", "stOffLine",        "stTampaAberta", "stErroLeitura", "stSlip",
        "stMICR",       "stAguardandoSlip", "stTOF",         "stBOF"};
    return QString::fromLatin1(nomes[static_cast<int>(s)]);
}

// 65001 is the Windows number of UTF-8. pcNone has no page and gives 0.
int PaginaCodigoNumero(TOrtaPosPaginaCodigo pc) {
    switch (pc) {
    case TOrtaPosPaginaCodigo::pc437:
        return 437;
    case TOrtaPosPaginaCodigo::pc850:
        return 850;
    case TOrtaPosPaginaCodigo::pc852:
        return 852;
    case TOrtaPosPaginaCodigo::pc860:
        return 860;
    case TOrtaPosPaginaCodigo::pcUTF8:
        return 65001;
    case TOrtaPosPaginaCodigo::pc1252:
        return 1252;
    case TOrtaPosPaginaCodigo::pcNone:
        break;
    }
    return 0;
}

// Registration order matters: configurarHookUSB takes the first entry that matches, so of two
// entries for one brand the earlier wins, and a port without a brand is probed in this order.
void TOrtaPosPrinterHookUSB::Registrar(const QString& marca, Fabrica fabrica) {
    registroHooks().push_back({marca.trimmed().toUpper(), std::move(fabrica)});
}

// Drops the factories alone. A hook that a printer has already created belongs to that printer and
// stays in use.
void TOrtaPosPrinterHookUSB::LimparRegistro() {
    registroHooks().clear();
}

// ---------------------------------------------------------------- creation

TOrtaPosPrinter::TOrtaPosPrinter() {
    // The device settings and the text dialect are in place before the tag callbacks are
    // connected. The callbacks capture this, so they are tied to this object's address.
    m_device.Nome = QStringLiteral("OrtaDevice");
    m_device.TimeOut = 300;
    m_device.HardwareEsperado = device::TOrtaDeviceHardware::dhPosPrinter;
    criarDialeto(TOrtaPosPrinterModelo::ppTexto);
    m_tags.RegistrarTagsPadrao();
    m_tags.OnTraduzirTag = [this](const QByteArray& t, QByteArray& r) { doTraduzirTag(t, r); };
    m_tags.OnTraduzirTagBloco = [this](const QByteArray& t, const QByteArray& c, QByteArray& r) {
        doTraduzirTagBloco(t, c, r);
    };
    // m_dialeto is read when the callback runs, so changing the model needs no new connection.
    m_tags.OnAdicionarBlocoResposta = [this](const QByteArray& p) { m_dialeto->AdicionarBlocoResposta(p); };
    // applicationDirPath needs an application object. When none exists yet, no folder is added
    // here, and arquivoImagemPermitido refuses image files until PastasImagens gets one.
    if (QCoreApplication::instance())
        PastasImagens << QCoreApplication::applicationDirPath();
}

TOrtaPosPrinter::~TOrtaPosPrinter() {
    // An exception leaving a destructor would end the program, so a failing close is swallowed.
    // The hooks are cleared after Desativar because closing a hook port goes through them, and
    // they hold a raw pointer to m_hook.
    try {
        Desativar();
    } catch (...) {
    }
    m_device.LimparHooks();
}

// m_dialeto is the pointer the rest of the class uses; m_proprio owns the object behind it, except
// for ppExterno, where the dialect belongs to the caller. Assigning a new m_proprio destroys the
// former dialect, so a pointer or reference into it must not be kept across this call. m_modelo is
// left to the caller.
void TOrtaPosPrinter::criarDialeto(TOrtaPosPrinterModelo m) {
    using M = TOrtaPosPrinterModelo;
    switch (m) {
    case M::ppEscPosEpson:
        m_proprio = std::make_unique<TOrtaEscPosEpson>(this);
        break;
    case M::ppEscBematech:
        m_proprio = std::make_unique<TOrtaEscBematech>(this);
        break;
    case M::ppEscDaruma:
        m_proprio = std::make_unique<TOrtaEscDaruma>(this);
        break;
    case M::ppEscVox:
        m_proprio = std::make_unique<TOrtaEscElgin>(this);
        break;
    case M::ppEscDiebold:
        m_proprio = std::make_unique<TOrtaEscDiebold>(this);
        break;
    case M::ppEscEpsonP2:
        m_proprio = std::make_unique<TOrtaEscEpsonP2>(this);
        break;
    case M::ppCustomPos:
        m_proprio = std::make_unique<TOrtaEscCustomPos>(this);
        break;
    case M::ppEscPosStar:
        m_proprio = std::make_unique<TOrtaEscPosStar>(this);
        break;
    case M::ppEscZJiang:
        m_proprio = std::make_unique<TOrtaEscZJiang>(this);
        break;
    case M::ppEscGPrinter:
        m_proprio = std::make_unique<TOrtaEscGPrinter>(this);
        break;
    case M::ppEscDatecs:
        m_proprio = std::make_unique<TOrtaEscDatecs>(this);
        break;
    case M::ppEscSunmi:
        m_proprio = std::make_unique<TOrtaEscSunmi>(this);
        break;
    case M::ppExterno:
        m_proprio.reset();
        m_dialeto = m_externo;
        return;
    case M::ppTexto:
        m_proprio = std::make_unique<TOrtaPosPrinterClass>(this);
        // With both ratios at 1.0, condensed and expanded text have as many columns as normal
        // text.
        m_proprio->RazaoColunaFonte.Condensada = 1.0;
        m_proprio->RazaoColunaFonte.Expandida = 1.0;
        break;
    }
    m_dialeto = m_proprio.get();
}

// An active printer is closed by a change of model and stays closed until the next Ativar. Ativar
// itself calls this through the hook or USB detection, at a point where m_ativo is still false, so
// nothing is closed then.
void TOrtaPosPrinter::setModelo(TOrtaPosPrinterModelo m) {
    if (m == m_modelo)
        return;
    if (m_ativo)
        Desativar();
    GravarLog(QStringLiteral("SetModelo(%1)").arg(ModeloNome(m)));
    // Checked before anything of the model is replaced, so after this exception the former model
    // and dialect are still in place.
    if (m == TOrtaPosPrinterModelo::ppExterno && !m_externo)
        throw EPosPrinterException(QStringLiteral("Nenhum Modelo Externo atribuído"));
    // Puts back the send handler that setModeloExterno saved. A handler assigned while the
    // external model was in use is dropped here.
    if (m_modelo == TOrtaPosPrinterModelo::ppExterno)
        OnEnviarStringDevice = m_onEnviarOriginal;
    criarDialeto(m);
    m_modelo = m;
}

// The dialect is not owned: the caller must keep it alive until it is replaced or removed with a
// null pointer.
void TOrtaPosPrinter::setModeloExterno(TOrtaPosPrinterClass* dialeto) {
    if (dialeto == m_externo)
        return;
    GravarLog(QStringLiteral("SetModeloExterno()"));
    if (!dialeto) {
        // The switch to ppTexto comes before the pointer is forgotten, so m_dialeto does not go on
        // pointing at the dialect that is being removed.
        const bool eraExterno = m_modelo == TOrtaPosPrinterModelo::ppExterno;
        if (eraExterno)
            setModelo(TOrtaPosPrinterModelo::ppTexto);
        m_externo = nullptr;
        return;
    }
    if (m_ativo)
        Desativar();
    // Saved when coming from a built-in model. Going from one external dialect to another keeps
    // the first saved handler; saving again would overwrite it with one set during external use.
    if (m_modelo != TOrtaPosPrinterModelo::ppExterno)
        m_onEnviarOriginal = OnEnviarStringDevice;
    m_proprio.reset();
    m_externo = dialeto;
    m_dialeto = dialeto;
    m_modelo = TOrtaPosPrinterModelo::ppExterno;
    // Ativar calls Configurar again once the device is open, so an external dialect must accept
    // being configured more than once.
    dialeto->Configurar();
}

// The old port is closed while the device still knows it. The printer then stays inactive; setting
// the same port again leaves it open.
void TOrtaPosPrinter::setPorta(const QString& porta) {
    if (m_ativo && porta != m_device.Porta())
        Desativar();
    m_device.setPorta(porta);
}

// ---------------------------------------------------------------- columns and buffer

int TOrtaPosPrinter::ColunasFonteCondensada() const {
    // Truncated so that a partial column is not counted: 48 normal columns with a ratio of 0.7
    // give 68.57, hence 68.
    return int(std::trunc(ColunasFonteNormal / m_dialeto->RazaoColunaFonte.Condensada));
}
int TOrtaPosPrinter::ColunasFonteExpandida() const {
    return int(std::trunc(ColunasFonteNormal / m_dialeto->RazaoColunaFonte.Expandida));
}
int TOrtaPosPrinter::Colunas() const {
    // Condensed is tested first and decides the width when expanded is on as well. The result
    // follows FonteStatus, so it changes while tags are being decoded.
    if (FonteStatus.contem(F::ftCondensado))
        return ColunasFonteCondensada();
    if (FonteStatus.contem(F::ftExpandido))
        return ColunasFonteExpandida();
    return ColunasFonteNormal;
}

// Adding a line can print: once the buffer passes its limit, the exceptions of Imprimir can come
// out of this call.
void TOrtaPosPrinter::AdicionarLinhaBuffer(const QString& linha) {
    m_buffer << linha;
    verificarBuffer();
}

void TOrtaPosPrinter::LimparBuffer() {
    m_buffer.clear();
}

void TOrtaPosPrinter::verificarBuffer() {
    // A LinhasBuffer of 0 or less sets no limit; with 10, the eleventh line prints all eleven. The
    // flag keeps a line added by a handler during that print from starting a second one inside it,
    // and the guard lowers it again if Imprimir throws.
    if (LinhasBuffer > 0 && m_buffer.size() > LinhasBuffer && !m_imprimindoBuffer) {
        m_imprimindoBuffer = true;
        ortaga::AoSair fim([this] { m_imprimindoBuffer = false; });
        GravarLog(QStringLiteral("Esvaziando Buffer: %1 linhas").arg(m_buffer.size()));
        Imprimir();
    }
}

// ---------------------------------------------------------------- log

QString TOrtaPosPrinter::ArqLogDiario(const QString& pasta, const QDate& dia) {
    // Year, month and day in this order make the file names sort by day.
    return QDir(pasta).filePath(
        QStringLiteral("POSPRINTER_%1.TXT").arg(dia.toString(QStringLiteral("yyyyMMdd"))));
}

void TOrtaPosPrinter::GravarLog(const QString& texto, bool traduz, bool adicionaTempo) {
    if (!logLigado())
        return;
    // Text to be shown with readable control bytes goes to the byte overload as Windows-1252, one
    // byte per character; other text goes as UTF-8. The overload decodes by the same flag, so both
    // sides must agree.
    if (traduz)
        GravarLog(OrtaParaWindows1252(texto), true, adicionaTempo);
    else
        GravarLog(texto.toUtf8(), false, adicionaTempo);
}

void TOrtaPosPrinter::GravarLog(const QByteArray& texto, bool traduz, bool adicionaTempo) {
    if (!logLigado())
        return;
    const QString linha = traduz ? QString::fromLatin1(TraduzirControles(texto)) : QString::fromUtf8(texto);
    bool tratado = false;
    // The handler comes first and can take the line over by setting tratado, which skips the file.
    // An empty ArqLOG also means no file.
    if (OnGravarLog)
        OnGravarLog(linha, tratado);
    if (tratado || ArqLOG.isEmpty())
        return;
    // Masking runs before the time stamp is put in front, so the stamp's digits cannot be taken
    // for the document.
    QString saida = mascararLog(linha);
    if (adicionaTempo)
        saida.prepend(QStringLiteral("-- ") +
                      QDateTime::currentDateTime().toString(QStringLiteral("dd/MM hh:mm:ss:zzz")) +
                      QStringLiteral(" - "));
    QFile f(ArqLOG);
    // Opening in append mode creates the file but not its folders.
    QDir().mkpath(QFileInfo(ArqLOG).absolutePath());
    // Read before open, because open creates the file. The permissions are set on creation alone,
    // so a later change to them is kept. When open fails, the line is dropped and printing goes
    // on.
    const bool novo = !f.exists();
    if (f.open(QIODevice::Append | QIODevice::WriteOnly)) {
        if (novo)
            f.setPermissions(QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ReadGroup);
        f.write(saida.toUtf8() + '\n');
    }
}

// Sets what mascararLog hides from now on; empty values turn the masking off. isDigit also accepts
// digits of other scripts, and the second test leaves 0 to 9, the ones the mask's pattern looks
// for.
void TOrtaPosPrinter::DadosPessoaisNoLog(const QString& documento, const QString& nome) {
    m_documentoLog.clear();
    for (const QChar c : documento)
        if (c.isDigit() && c.unicode() < 128)
            m_documentoLog += c;
    m_nomeLog = nome.trimmed();
}

QString TOrtaPosPrinter::mascararLog(QString linha) const {
    // The last two digits stay readable, so a document of two digits or fewer leaves nothing to
    // hide.
    if (m_documentoLog.size() > 2) {
        // The digits in order, any of ". - / " between them, not inside a longer number.
        QString padrao = QStringLiteral("(?<![0-9])");
        for (qsizetype i = 0; i < m_documentoLog.size(); ++i)
            padrao += (i ? QStringLiteral("[./ -]?") : QString()) + m_documentoLog[i];
        padrao += QStringLiteral("(?![0-9])");
        const QRegularExpression re(padrao);
        // Digits turn into '*' one for one and separators stay, so the line keeps its length and
        // capturedEnd is still the right place to search on.
        for (auto m = re.match(linha); m.hasMatch(); m = re.match(linha, m.capturedEnd())) {
            QString trecho = m.captured();
            // Walks from the right and spares the first two digits met: "123.456.789-01" becomes
            // "***.***.***-01".
            qsizetype manter = 2;
            for (qsizetype i = trecho.size() - 1; i >= 0; --i) {
                if (!trecho[i].isDigit())
                    continue;
                if (manter > 0)
                    --manter;
                else
                    trecho[i] = QLatin1Char('*');
            }
            linha.replace(m.capturedStart(), m.capturedLength(), trecho);
        }
    }
    // A stored name ABC appears as A***, whatever its case in the line. A single character is not
    // replaced, since it would match inside ordinary words.
    if (m_nomeLog.size() > 1)
        linha.replace(m_nomeLog, m_nomeLog.left(1) + QStringLiteral("***"), Qt::CaseInsensitive);
    return linha;
}

// ---------------------------------------------------------------- activation

void TOrtaPosPrinter::configurarHookUSB() {
    // The port is no longer a hook port. The device's functions hold a raw pointer to m_hook, so
    // they are cleared together with it.
    if (m_device.Tipo() != device::TOrtaDeviceType::dtHook) {
        if (m_hook) {
            m_hook.reset();
            m_device.LimparHooks();
        }
        return;
    }
    const QString porta = m_device.Porta();
    // The brand is what follows the first ':' of the port, trimmed and in upper case. With no ':'
    // or nothing after it, the first registered hook whose PodeIniciar answers true gives the
    // brand; the object used for the probe is discarded and a new one is made below.
    const int dp = porta.indexOf(QLatin1Char(':'));
    QString marca = dp >= 0 ? porta.mid(dp + 1).trimmed().toUpper() : QString();
    if (marca.isEmpty()) {
        for (const auto& r : registroHooks()) {
            auto h = r.fabrica();
            if (h && h->PodeIniciar()) {
                marca = r.marca;
                break;
            }
        }
        if (marca.isEmpty())
            throw EPosPrinterException(QStringLiteral("Nenhuma biblioteca de modo USB encontrada"));
    }
    // A hook of the same brand is kept across activations. For another brand, the old functions
    // are cleared before the new hook is made.
    if (!m_hook || m_hook->Marca().toUpper() != marca) {
        m_hook.reset();
        m_device.LimparHooks();
        for (const auto& r : registroHooks())
            if (r.marca == marca) {
                m_hook = r.fabrica();
                break;
            }
        if (!m_hook)
            throw EPosPrinterException(QStringLiteral("Marca %1, não tem suporte em modo USB").arg(marca));
    }
    // The hook's model replaces the one chosen before. This runs ahead of the opening of the
    // device, so Configurar later reaches the right dialect.
    setModelo(m_hook->Modelo());
    m_hook->Iniciar();
    // The functions use this raw pointer, valid as long as m_hook keeps the same object. Any new
    // place that resets m_hook must call LimparHooks too.
    TOrtaPosPrinterHookUSB* h = m_hook.get();
    m_device.HookAtivar = [h](const QString& p) { h->Open(p); };
    m_device.HookDesativar = [h] { h->Close(); };
    m_device.HookEnviaString = [h](const QByteArray& b) { h->WriteData(b); };
    m_device.HookLeString = [h](int n, int t) { return h->ReadData(n, t); };
}

void TOrtaPosPrinter::Ativar() {
    if (m_ativo)
        return;
    // Logged before opening, so a failed activation still leaves its port settings in the log. The
    // model shown is the one in force before the USB hook or detection replaces it.
    const QString linha80(80, QLatin1Char('-'));
    QString bloco =
        QLatin1Char('\n') + linha80 + QLatin1Char('\n') + QStringLiteral("ATIVAR - ") +
        QDateTime::currentDateTime().toString(QStringLiteral("dd/MM/yy hh:mm:ss:zzz")) + QLatin1Char('\n') +
        QStringLiteral("  - Modelo.: ") + m_dialeto->ModeloStr + QLatin1Char('\n') +
        QStringLiteral("  - TimeOut: %1 milissegundos\n").arg(m_device.TimeOut) +
        QStringLiteral("  - Porta..: ") + m_device.Porta() + QLatin1Char('\n') +
        QStringLiteral("  - Tipo...: ") + OrtaDeviceTypeName(m_device.Tipo()).mid(2) + QLatin1Char('\n');
    if (m_device.IsSerialPort())
        bloco += QStringLiteral("  - Params.: ") + m_device.DeviceToString() + QLatin1Char('\n');
    bloco += linha80 + QLatin1Char('\n');
    GravarLog(bloco);

    // Must run before m_device.Ativar, which needs the hook functions in place for a hook port.
    configurarHookUSB();
    if (m_device.Tipo() == device::TOrtaDeviceType::dtUSB) {
        // A device recognised as something other than a printer is refused. The detected dialect
        // number is cast to the model enum, so the numbers the device reports must follow the
        // order of that enum; a negative one keeps the current model.
        const auto d = m_device.DetectarTipoEProtocoloDispositivoUSB();
        if (d.hardware == device::TOrtaDeviceHardware::dhOutro)
            throw EPosPrinterException(
                QStringLiteral("Porta: %1 não está conectada a uma Impressora").arg(m_device.Porta()));
        if (d.dialeto >= 0)
            setModelo(static_cast<TOrtaPosPrinterModelo>(d.dialeto));
    }
    try {
        m_device.Ativar();
    } catch (const device::EOrtaDeviceException& e) {
        throw EPosPrinterException(e.mensagem());
    }
    // Set once the device is open, so a failed opening leaves the printer inactive. Device errors
    // are turned into EPosPrinterException here and in the other port methods, which gives callers
    // one type to catch.
    m_ativo = true;
    m_dialeto->Configurar();
    Inicializada = false;
    // -2 means not asked yet. The port may now lead to another printer, so answers from an earlier
    // connection are forgotten.
    m_guilhotina = m_cheque = m_autenticacao = m_micr = -2;
}

void TOrtaPosPrinter::Desativar() {
    if (!m_ativo)
        return;
    const QString linha80(80, QLatin1Char('-'));
    GravarLog(QLatin1Char('\n') + linha80 + QLatin1Char('\n') + QStringLiteral("DESATIVAR - ") +
              QDateTime::currentDateTime().toString(QStringLiteral("dd/MM/yy hh:mm:ss:zzz")) +
              QLatin1Char('\n') + linha80 + QLatin1Char('\n'));
    // The state is cleared before the device is closed, so the printer counts as inactive even
    // when the close throws, and a second call does nothing.
    m_ativo = false;
    Inicializada = false;
    m_guilhotina = m_cheque = m_autenticacao = m_micr = -2;
    try {
        m_device.Desativar();
    } catch (const device::EOrtaDeviceException& e) {
        throw EPosPrinterException(e.mensagem());
    }
}

void TOrtaPosPrinter::abrirPorta() {
    // The device can be closed while the printer is active: under ControlePorta, m_ativo stays
    // true between sends and this reopens the port for the next one.
    if (m_device.Ativo())
        return;
    GravarLog(QStringLiteral("Ativando a porta: ") + m_device.Porta(), false, true);
    try {
        m_device.Ativar();
    } catch (const device::EOrtaDeviceException& e) {
        throw EPosPrinterException(e.mensagem());
    }
}

void TOrtaPosPrinter::fecharPorta() {
    GravarLog(QStringLiteral("Desativando a porta: ") + m_device.Porta(), false, true);
    // On ports other than serial, the next opening counts as a new session, and enviarStringDevice
    // puts the initialisation in front again. A serial port keeps the flag, so reopening it does
    // not repeat the command.
    if (!m_device.IsSerialPort())
        Inicializada = false;
    try {
        m_device.Desativar();
    } catch (const device::EOrtaDeviceException& e) {
        throw EPosPrinterException(e.mensagem());
    }
}

// ---------------------------------------------------------------- printing

void TOrtaPosPrinter::Imprimir(const QString& texto, bool pulaLinha, bool decodificarTags,
                               bool codificarPagina, int copias) {
    const QByteArray lf = m_dialeto->Cmd.PuloDeLinha;
    {
        // A print that cannot start drops what was buffered for it.
        ortaga::AoFalhar descarta([this] { m_buffer.clear(); });
        // With ControlePorta the printer activates itself; otherwise the caller must have done so.
        // The methods built on ImprimirCmd follow the same rule.
        if (!ControlePorta && !m_ativo)
            throw EPosPrinterException(QStringLiteral("Não está Ativo"));
        if (!m_ativo)
            Ativar();
        // The first state found decides the message, so an open cover hides missing paper. A
        // failed status read, stErroLeitura, is not in the list and does not stop the print.
        if (VerificarImpressora) {
            const TOrtaPosPrinterStatus st = LerStatusImpressora(1);
            QString erro;
            using S = TOrtaPosTipoStatus;
            if (st.contem(S::stTampaAberta))
                erro = QStringLiteral("com Tampa Aberta");
            else if (st.contem(S::stSemPapel))
                erro = QStringLiteral("Sem Papel");
            else if (st.contem(S::stOffLine))
                erro = QStringLiteral("Desligada");
            else if (st.contem(S::stErro))
                erro = QStringLiteral("em Erro");
            if (!erro.isEmpty())
                throw EPosPrinterException(QStringLiteral("Impressora ") + erro);
        }
    }
    // join puts a line feed between the buffered lines and none after the last; texto follows
    // directly. The buffer is emptied before sending, so a failed send does not leave the same
    // lines to be printed again.
    QString t = m_buffer.join(QString::fromLatin1(lf));
    m_buffer.clear();
    t += texto;

    if (logLigado()) {
        GravarLog(QStringLiteral("Imprimir, Copias:%1, DecodificarTags:%2, TraduzirTags:%3")
                      .arg(copias)
                      .arg(decodificarTags ? QStringLiteral("SIM") : QStringLiteral("NAO"))
                      .arg(TraduzirTags() ? QStringLiteral("SIM") : QStringLiteral("NAO")),
                  false, true);
        GravarLog(t, true, true);
    }

    // The order matters: line breaks are unified before the tags become commands, because a
    // command may contain the bytes 13 or 10 as plain values and would be damaged by the
    // replacement.
    QByteArray b = trocarQuebras(codificarPagina ? OrtaConverterPagina(t, PaginaDeCodigo) : t.toLatin1(), lf);
    if (pulaLinha)
        b += lf;
    if (decodificarTags)
        b = DecodificarTagsFormatacao(b);
    // Tags are decoded once and the same bytes are sent for each copy, so changes of font or
    // settings happen once. With copias at 0 nothing is sent, though the tags have already taken
    // effect.
    for (int i = 0; i < copias; ++i)
        enviarStringDevice(b);
}

void TOrtaPosPrinter::ImprimirLinha(const QString& texto) {
    // The dialect's line feed is part of the text here, hence false for pulaLinha.
    Imprimir(texto + QString::fromLatin1(m_dialeto->Cmd.PuloDeLinha), false, true, true, 1);
}

void TOrtaPosPrinter::ImprimirCmd(const QByteArray& cmd) {
    // Prints the pending text first, so a cut or a drawer command follows the text added before
    // it. The command itself goes out raw, with no code page or tag step. An empty one, for a
    // function the dialect lacks, still flushes the buffer.
    Imprimir();
    if (!cmd.isEmpty())
        enviarStringDevice(cmd);
}

QByteArray TOrtaPosPrinter::DecodificarTagsFormatacao(const QByteArray& texto) {
    QByteArray t = texto;
    // The dialect sees the whole text before the tags are decoded and all the bytes afterwards,
    // and may change both.
    m_dialeto->AntesDecodificar(t);
    QByteArray r = m_tags.DecodificarTagsFormatacao(t);
    m_dialeto->DepoisDecodificar(r);
    return r;
}

void TOrtaPosPrinter::enviarStringDevice(QByteArray dados) {
    if (dados.isEmpty())
        return;
    // Under ControlePorta each send closes its port again, also when opening or sending fails.
    ortaga::AoSair fecha([this] {
        if (ControlePorta)
            fecharPorta();
    });
    try {
        abrirPorta();
        if (!Inicializada) {
            const QByteArray ini = m_dialeto->ComandoInicializa();
            // Data that already carries the initialisation, as the </zera> tag produces, is not
            // given a second one. A bare Cmd.Zera goes out alone and leaves the flag down, since a
            // reset would undo an initialisation sent before it. Anything else gets the command in
            // front: a first "abc" leaves as ini + "abc", the next one as "abc".
            if (ini.isEmpty() || dados.contains(ini)) {
                Inicializada = true;
            } else if (dados != m_dialeto->Cmd.Zera) {
                GravarLog(QByteArray("EnviarStringDevice - Inicializando: ") + ini, true, true);
                dados.prepend(ini);
                Inicializada = true;
            }
        }
        bool tratado = false;
        // The handler receives the final bytes, initialisation included. Setting tratado keeps
        // them from the device, though the port has been opened by then.
        if (OnEnviarStringDevice)
            OnEnviarStringDevice(dados, tratado);
        if (tratado) {
            if (logLigado())
                GravarLog(QByteArray("OnEnviarStringDevice(") + dados + ')', true, true);
        } else {
            if (logLigado())
                GravarLog(QByteArray("EnviarStringDevice(") + dados + ')', true, true);
            m_device.EnviaString(dados);
        }
    } catch (const device::EOrtaDeviceException& e) {
        throw EPosPrinterException(e.mensagem());
    }
}

QByteArray TOrtaPosPrinter::TxRx(const QByteArray& cmd, int bytesToRead, int timeOut,
                                 bool waitForTerminator) {
    m_device.Limpar();
    GravarLog(QByteArray("TX -> ") + cmd, true, true);
    int to = timeOut == 0 ? m_device.TimeOut : timeOut;
    // Network answers get at least 1500 ms: the 300 ms set in the constructor become 1500 on TCP,
    // while a requested 2000 stays. The port must already be open, which LerStatusImpressora and
    // LerInfoImpressora see to before asking the dialect.
    if (m_device.IsTCPPort())
        to = qMax(to, 1500);
    const int toAntigo = m_device.TimeOut;
    const int intervaloAntigo = m_device.IntervaloAposBytes;
    QByteArray r;
    // The device keeps its settings between calls, so both are put back on every way out, an
    // exception included.
    ortaga::AoSair restaura([&] {
        m_device.TimeOut = toAntigo;
        m_device.IntervaloAposBytes = intervaloAntigo;
    });
    try {
        m_device.TimeOut = to;
        // An empty cmd skips the sending and reads what arrives, which lets a caller collect the
        // rest of an answer.
        if (!cmd.isEmpty()) {
            m_device.IntervaloAposBytes = 0;
            m_device.EnviaString(cmd);
            esperar(10);
        }
        // bytesToRead changes its meaning with the flag: it is the terminator's byte value when
        // waiting for one, and a count otherwise.
        r = waitForTerminator ? m_device.LeString(to, 0, bytesToRead) : m_device.LeString(to, bytesToRead);
    } catch (const device::EOrtaDeviceException& e) {
        throw EPosPrinterException(e.mensagem());
    }
    GravarLog(QByteArray("RX <- ") + r, true, true);
    return r;
}

void TOrtaPosPrinter::ImprimirTags() {
    QStringList lista;
    m_tags.RetornarTags(lista, true);
    // Discards pending lines. The list goes straight into m_buffer, past verificarBuffer, so a
    // small LinhasBuffer cannot split the text between the opening and the closing of the
    // <ignorar_tags> block.
    m_buffer.clear();
    m_buffer << QStringLiteral("</zera><c><ignorar_tags>") << lista << QStringLiteral("</ignorar_tags>")
             << QStringLiteral("</corte_total>");
    Imprimir();
}

void TOrtaPosPrinter::Zerar() {
    GravarLog(QStringLiteral("Zerar"), false, true);
    ImprimirCmd(m_dialeto->Cmd.Zera);
    // Lowered before Inicializar, whose data is the initialisation command itself;
    // enviarStringDevice recognises it and sends it once.
    Inicializada = false;
    FonteStatus = TOrtaPosFonte{F::ftNormal};
    Inicializar();
}

void TOrtaPosPrinter::Inicializar() {
    GravarLog(QStringLiteral("Inicializar"), false, true);
    ImprimirCmd(m_dialeto->ComandoInicializa());
    Inicializada = true;
}

// Unlike Zerar, sends no initialisation, which then goes in front of the next print, and keeps
// font B in FonteStatus.
void TOrtaPosPrinter::Reset() {
    GravarLog(QStringLiteral("Reset"), false, true);
    ImprimirCmd(m_dialeto->Cmd.Zera);
    Inicializada = false;
    const bool fonteB = FonteStatus.contem(F::ftFonteB);
    FonteStatus = TOrtaPosFonte{F::ftNormal};
    FonteStatus.definir(F::ftFonteB, fonteB);
}

void TOrtaPosPrinter::PularLinhas(int numLinhas) {
    GravarLog(QStringLiteral("PularLinhas(%1)").arg(numLinhas), false, true);
    // 0 stands for the configured distance between receipts, LinhasEntreCupons; other values go to
    // the dialect as given.
    ImprimirCmd(m_dialeto->ComandoPuloLinhas(numLinhas == 0 ? LinhasEntreCupons : numLinhas));
}

void TOrtaPosPrinter::CortarPapel(bool parcial) {
    GravarLog(
        QStringLiteral("CortarPapel(%1)").arg(parcial ? QStringLiteral("Parcial") : QStringLiteral("Total")),
        false, true);
    // Cuts even when CortaPapel is false and feeds no paper first. The cut tags in doTraduzirTag
    // differ on both points.
    ImprimirCmd(parcial ? m_dialeto->Cmd.CorteParcial : m_dialeto->Cmd.CorteTotal);
    // Holds the caller for half a second, so the next command does not follow at once.
    esperar(500);
}

void TOrtaPosPrinter::AbrirGaveta(int numGaveta) {
    GravarLog(QStringLiteral("AbrirGaveta"), false, true);
    ImprimirCmd(m_dialeto->ComandoGaveta(numGaveta));
    esperar(500);
}

// ---------------------------------------------------------------- status and information

bool TOrtaPosPrinter::PodeLerDaPorta() const {
    // Files, the parallel port and the raw print queue are treated as write-only. The methods that
    // wait for an answer ask here first, so they do not sit out a timeout on such ports.
    switch (m_device.Tipo()) {
    case device::TOrtaDeviceType::dtFile:
    case device::TOrtaDeviceType::dtParallel:
    case device::TOrtaDeviceType::dtRawPrinter:
        return false;
    default:
        return true;
    }
}

// Failures to open or read do not leave as exceptions; they come back as stErroLeitura. A
// write-only port answers stApenasEscrita without being opened.
TOrtaPosPrinterStatus TOrtaPosPrinter::LerStatusImpressora(int tentativas) {
    using S = TOrtaPosTipoStatus;
    const int n = qMax(tentativas, 1);
    GravarLog(QStringLiteral("LerStatusImpressora( %1 )").arg(n), false, true);
    TOrtaPosPrinterStatus st;
    if (!PodeLerDaPorta()) {
        st.incluir(S::stApenasEscrita);
    } else {
        // Remembered so that the query leaves the printer as it found it: one that was inactive is
        // deactivated again, and an active one under ControlePorta has its port closed.
        const bool eraAtivo = m_ativo;
        try {
            Ativar();
            abrirPorta();
            for (int i = 0; i < n; ++i) {
                // Cleared on each try, so flags of a failed read do not mix with the next answer.
                // A tentativas below 1 counts as one try.
                st.limpar();
                m_dialeto->LerStatus(st);
                if (!st.contem(S::stErroLeitura))
                    break;
            }
            // With an inverted sensor the closed drawer is reported as open, so the flag is turned
            // round.
            if (ConfigGaveta.SinalInvertido)
                st.definir(S::stGavetaAberta, !st.contem(S::stGavetaAberta));
        } catch (...) {
            st.incluir(S::stErroLeitura);
        }
        // The answer is already in st, so an error while closing is ignored.
        try {
            if (!eraAtivo)
                Desativar();
            else if (ControlePorta && m_device.Ativo())
                fecharPorta();
        } catch (...) {
        }
    }
    QString nomes = QStringLiteral("   ");
    // Relies on stBOF being the last value of the enum.
    for (int i = 0; i <= static_cast<int>(S::stBOF); ++i)
        if (st.contem(static_cast<S>(i)))
            nomes += StatusNome(static_cast<S>(i)) + QStringLiteral(", ");
    GravarLog(nomes, false, true);
    return st;
}

QString TOrtaPosPrinter::LerInfoImpressora() {
    GravarLog(QStringLiteral("LerInfoImpressora"), false, true);
    if (!PodeLerDaPorta())
        throw EPosPrinterException(QStringLiteral("Leitura de Informações não disponível na porta: ") +
                                   OrtaDeviceTypeName(m_device.Tipo()));
    const bool eraAtivo = m_ativo;
    // Restores the former state like LerStatusImpressora, but errors of opening and reading reach
    // the caller.
    ortaga::AoSair volta([&] {
        if (!eraAtivo)
            Desativar();
        else if (ControlePorta && m_device.Ativo())
            fecharPorta();
    });
    Ativar();
    abrirPorta();
    const QString r = m_dialeto->LerInfo();
    GravarLog(QStringLiteral("   ") + r, false, true);
    return r;
}

void TOrtaPosPrinter::lerCapacidades() {
    // Set to -1 first, so a port that cannot be read answers "cannot tell" with no query sent.
    m_guilhotina = m_cheque = m_autenticacao = m_micr = -1;
    if (!PodeLerDaPorta())
        return;
    QStringList linhas;
    try {
        linhas = LerInfoImpressora().split(QLatin1Char('\n'));
    } catch (...) {
        return;
    }
    // The answer holds lines such as "Cheque=1". Searching for the name with its '=' keeps a
    // longer name with the same beginning from matching. A missing line or a value that is no
    // number gives 0.
    auto valor = [&](const QString& nome) {
        for (const QString& l : linhas)
            if (l.startsWith(nome + QLatin1Char('=')))
                return l.mid(nome.size() + 1).toInt();
        return 0;
    };
    m_guilhotina = valor(QStringLiteral("Guilhotina"));
    m_cheque = valor(QStringLiteral("Cheque"));
    m_autenticacao = valor(QStringLiteral("Autenticacao"));
    m_micr = valor(QStringLiteral(" MICR"));
}

int TOrtaPosPrinter::TemGuilhotina() {
    // The four getters share one query: the first to find -2 fills in all four values, and the
    // others then return what is stored.
    if (m_guilhotina == -2)
        lerCapacidades();
    return m_guilhotina;
}
int TOrtaPosPrinter::TemCheque() {
    if (m_cheque == -2)
        lerCapacidades();
    return m_cheque;
}
int TOrtaPosPrinter::TemAutenticacao() {
    if (m_autenticacao == -2)
        lerCapacidades();
    return m_autenticacao;
}
int TOrtaPosPrinter::TemMICR() {
    if (m_micr == -2)
        lerCapacidades();
    return m_micr;
}

// ---------------------------------------------------------------- images and logo

bool TOrtaPosPrinter::ValidaLogoBmp(const QString& pathLogo) const {
    const QString p = pathLogo.trimmed();
    if (p.isEmpty() || !QFileInfo(p).isFile())
        return false;
    QFile f(p);
    if (!f.open(QIODevice::ReadOnly))
        return false;
    try {
        // Decodes the whole bitmap as a test and throws the result away; an exception is what
        // marks the file as unusable.
        OrtaBmpParaRaster(f.readAll(), false);
        return true;
    } catch (...) {
        return false;
    }
}

void TOrtaPosPrinter::ImprimirImagemStream(const QByteArray& bmp) {
    GravarLog(QStringLiteral("ImprimirImagemStream( %1 bytes )").arg(bmp.size()), false, true);
    ImprimirCmd(m_dialeto->ComandoImprimirImagemStream(bmp));
}

void TOrtaPosPrinter::ImprimirImagemArquivo(const QString& arquivoBmp) {
    // A missing or invalid file is logged and skipped without an exception, and the pending buffer
    // is not flushed either.
    if (!ValidaLogoBmp(arquivoBmp)) {
        GravarLog(QStringLiteral("ImprimirImagemArquivo( %1 ) é inválido").arg(arquivoBmp), false, true);
        return;
    }
    GravarLog(QStringLiteral("ImprimirImagemArquivo( %1 )").arg(arquivoBmp), false, true);
    ImprimirCmd(m_dialeto->ComandoImprimirImagemArquivo(arquivoBmp));
}

void TOrtaPosPrinter::ImprimirImagemRasterStr(const QByteArray& raster, int largura, int altura) {
    GravarLog(QStringLiteral("ImprimirImagemRasterStr( %1 bytes, %2, %3 )")
                  .arg(raster.size())
                  .arg(largura)
                  .arg(altura),
              false, true);
    ImprimirCmd(m_dialeto->ComandoImprimirImagemRasterStr(raster, largura, altura));
}

void TOrtaPosPrinter::ImprimirLogo(int kc1, int kc2, int fatorX, int fatorY) {
    GravarLog(QStringLiteral("ImprimirLogo( %1, %2, %3, %4 )").arg(kc1).arg(kc2).arg(fatorX).arg(fatorY),
              false, true);
    // A negative argument keeps the current setting; others are held at 0..255. The values stay in
    // ConfigLogo and so apply to later </logo> tags as well, and the command must be built after
    // them.
    if (kc1 >= 0)
        ConfigLogo.KeyCode1 = umByte(kc1);
    if (kc2 >= 0)
        ConfigLogo.KeyCode2 = umByte(kc2);
    if (fatorX >= 0)
        ConfigLogo.FatorX = umByte(fatorX);
    if (fatorY >= 0)
        ConfigLogo.FatorY = umByte(fatorY);
    ImprimirCmd(m_dialeto->ComandoLogo());
}

void TOrtaPosPrinter::GravarLogoStream(const QByteArray& bmp, int kc1, int kc2) {
    GravarLog(QStringLiteral("GravarLogoStream( %1 bytes, %2, %3 )").arg(bmp.size()).arg(kc1).arg(kc2), false,
              true);
    // The keys are stored before the command is built and remain selected, so a </logo> printed
    // afterwards uses the same ones.
    if (kc1 >= 0)
        ConfigLogo.KeyCode1 = umByte(kc1);
    if (kc2 >= 0)
        ConfigLogo.KeyCode2 = umByte(kc2);
    ImprimirCmd(m_dialeto->ComandoGravarLogoStream(bmp));
}

void TOrtaPosPrinter::GravarLogoArquivo(const QString& arquivoBmp, int kc1, int kc2) {
    GravarLog(QStringLiteral("GravarLogoArquivo( %1, %2, %3 )").arg(arquivoBmp).arg(kc1).arg(kc2), false,
              true);
    if (kc1 >= 0)
        ConfigLogo.KeyCode1 = umByte(kc1);
    if (kc2 >= 0)
        ConfigLogo.KeyCode2 = umByte(kc2);
    ImprimirCmd(m_dialeto->ComandoGravarLogoArquivo(arquivoBmp));
}

void TOrtaPosPrinter::ApagarLogo(int kc1, int kc2) {
    GravarLog(QStringLiteral("ApagarLogo( %1, %2 )").arg(kc1).arg(kc2), false, true);
    // The keys chosen for deletion also stay in ConfigLogo for later calls.
    if (kc1 >= 0)
        ConfigLogo.KeyCode1 = umByte(kc1);
    if (kc2 >= 0)
        ConfigLogo.KeyCode2 = umByte(kc2);
    ImprimirCmd(m_dialeto->ComandoApagarLogo());
}

// ---------------------------------------------------------------- calculations

int TOrtaPosPrinter::CalcularAlturaTexto(int linhas) const {
    // A spacing of 0 counts as 60. Three lines give 3 * 62 = 186 at 0 and 3 * 32 = 96 at 30.
    return linhas * ((EspacoEntreLinhas == 0 ? 60 : EspacoEntreLinhas) + 2);
}

int TOrtaPosPrinter::CalcularLinhasAltura(int altura) const {
    return int(std::lround(double(altura) / (EspacoEntreLinhas + 2)));
}

int TOrtaPosPrinter::CalcularAlturaQRCodeAlfaNumM(const QByteArray& dados) {
    // Each size band adds 32 to the height. Some limits belong to their band and some to the next,
    // so the comparisons must stay as they are: 37 bytes give 280, 38 and 60 both give 312, and 61
    // give 344. From 600 bytes on it throws.
    const qsizetype l = dados.size();
    if (l < 20)
        return 248;
    if (l < 38)
        return 280;
    if (l <= 60)
        return 312;
    if (l < 90)
        return 344;
    if (l < 122)
        return 376;
    if (l < 154)
        return 408;
    if (l < 178)
        return 440;
    if (l <= 220)
        return 472;
    if (l < 262)
        return 504;
    if (l <= 310)
        return 536;
    if (l < 366)
        return 568;
    if (l < 419)
        return 600;
    if (l < 483)
        return 632;
    if (l < 528)
        return 664;
    if (l < 600)
        return 696;
    throw EPosPrinterException(QStringLiteral("QRCode muito grande"));
}

QString TOrtaPosPrinter::ConfigurarRegiaoModoPagina(int esquerda, int topo, int altura, int largura,
                                                    TOrtaPosDirecao direcao) const {
    // Derives the closing tag from the opening one: "<mp_topo>" with 30 gives
    // "<mp_topo>30</mp_topo>".
    auto bloco = [](const QString& tag, int v) {
        QString fecha = tag;
        fecha.replace(QLatin1String("<"), QLatin1String("</"));
        return tag + QString::number(v) + fecha;
    };
    // Returns tag text and sends nothing; it takes effect when the caller prints it.
    // </mp_configurar> must stay last, because it builds the command from the values the blocks
    // before it have stored in ConfigModoPagina.
    return bloco(QStringLiteral("<mp_direcao>"), static_cast<int>(direcao)) +
           bloco(QStringLiteral("<mp_esquerda>"), esquerda) + bloco(QStringLiteral("<mp_topo>"), topo) +
           bloco(QStringLiteral("<mp_altura>"), altura) + bloco(QStringLiteral("<mp_largura>"), largura) +
           bloco(QStringLiteral("<mp_espaco>"), EspacoEntreLinhas) + QStringLiteral("</mp_configurar>");
}

QByteArray TOrtaPosPrinter::AjustarCodBarras(const QByteArray& codigo, const QByteArray& tag) const {
    QByteArray r;
    // The fixed lengths are one short of the full UPC-A, EAN-13 and EAN-8 codes, so the check
    // digit of a complete code is left out. Tags not listed, such as <code128>, pass their content
    // on unchanged.
    if (tag == "<upca>")
        r = ajustarDigitos(codigo, 11);
    else if (tag == "<ean13>")
        r = ajustarDigitos(codigo, 12);
    else if (tag == "<ean8>")
        r = ajustarDigitos(codigo, 7);
    else if (tag == "<upce>" || tag == "<code128c>" || tag == "<std>" || tag == "<code11>" || tag == "<msi>")
        r = apenas(codigo, digito);
    else if (tag == "<code39>")
        r = apenas(codigo, [](unsigned char c) {
            // Lower-case letters are dropped, not converted: "ab12" becomes "12".
            return c == ' ' || c == '$' || c == '%' || c == '*' || c == '+' || c == '-' || c == '.' ||
                   c == '/' || digito(c) || (c >= 'A' && c <= 'Z');
        });
    else if (tag == "<code93>")
        r = apenas(codigo, [](unsigned char c) { return c < 128; });
    else if (tag == "<inter>") {
        r = apenas(codigo, digito);
        // Interleaved codes carry digits in pairs, so an odd count gets a leading zero: "123"
        // becomes "0123".
        if (r.size() % 2)
            r.prepend('0');
    } else if (tag == "<codabar>")
        r = apenas(codigo, [](unsigned char c) {
            // A to D, in either case, are the start and stop characters of Codabar.
            return c == '$' || c == '+' || c == '-' || c == '.' || c == '/' || c == ':' || digito(c) ||
                   (c >= 'A' && c <= 'D') || (c >= 'a' && c <= 'd');
        });
    else
        r = codigo;
    return r;
}

// ---------------------------------------------------------------- tag translation

void TOrtaPosPrinter::doTraduzirTag(const QByteArray& tag, QByteArray& r) {
    // Starts empty, so a tag that is unsupported or has no translation disappears from the print.
    r.clear();
    if (m_dialeto->TagsNaoSuportadas.contains(tag))
        return;
    // The dialect has the first say. When it handles a tag, the code below is skipped with its
    // updates of FonteStatus, Alinhamento and ModoPagina, so the dialect must make those itself if
    // the tag changes them.
    if (!m_dialeto->TraduzirTag(tag, r)) {
        const TOrtaPosComandos& c = m_dialeto->Cmd;
        struct Fonte {
            const char* liga;
            const char* desliga;
            F tipo;
        };
        // Pairs of on and off tags. Font B breaks the pattern: "</fb>" turns it on and "</fa>"
        // turns it off.
        static const Fonte fontes[] = {{"<e>", "</e>", F::ftExpandido},   {"<a>", "</a>", F::ftAlturaDupla},
                                       {"<n>", "</n>", F::ftNegrito},     {"<s>", "</s>", F::ftSublinhado},
                                       {"<c>", "</c>", F::ftCondensado},  {"<i>", "</i>", F::ftItalico},
                                       {"<in>", "</in>", F::ftInvertido}, {"</fb>", "</fa>", F::ftFonteB}};
        bool feito = false;
        for (const Fonte& f : fontes) {
            const bool liga = tag == f.liga;
            if (liga || tag == f.desliga) {
                r = m_dialeto->ComandoFonte(f.tipo, liga);
                // Updated during decoding, so a later tag of the same text sees the new width:
                // </linha_simples> after <c> is drawn with the condensed column count.
                FonteStatus.definir(f.tipo, liga);
                feito = true;
                break;
            }
        }
        // The paper feed is made even with CortaPapel off, so receipts stay apart on printers
        // without a cutter.
        auto corte = [&](const QByteArray& cmd) {
            r = m_dialeto->ComandoPuloLinhas(LinhasEntreCupons);
            if (CortaPapel)
                r += cmd;
        };
        // Resets the font state but keeps font B, as Reset does. The </fn> tag clears font B from
        // the state too.
        auto manterNormalEFonteB = [&] {
            const bool b = FonteStatus.contem(F::ftFonteB);
            FonteStatus = TOrtaPosFonte{F::ftNormal};
            FonteStatus.definir(F::ftFonteB, b);
        };
        if (feito) {
        } else if (tag == "</ae>") {
            r = c.AlinhadoEsquerda;
            Alinhamento = TOrtaPosTipoAlinhamento::alEsquerda;
        } else if (tag == "</ad>") {
            r = c.AlinhadoDireita;
            Alinhamento = TOrtaPosTipoAlinhamento::alDireita;
        } else if (tag == "</ce>") {
            r = c.AlinhadoCentro;
            Alinhamento = TOrtaPosTipoAlinhamento::alCentro;
        } else if (tag == "</fn>") {
            r = c.FonteNormal;
            FonteStatus = TOrtaPosFonte{F::ftNormal};
        } else if (tag == "</zera>") {
            r = c.Zera + m_dialeto->ComandoInicializa();
            manterNormalEFonteB();
            // The text being built now carries the initialisation itself. Decoding runs before the
            // send, so enviarStringDevice finds the flag up and adds nothing.
            Inicializada = true;
        } else if (tag == "</reset>") {
            r = c.Zera;
            manterNormalEFonteB();
            Inicializada = false;
        } else if (tag == "</linha_simples>") {
            r = QByteArray(Colunas(), '-');
        } else if (tag == "</linha_dupla>") {
            r = QByteArray(Colunas(), '=');
        } else if (tag == "</pular_linhas>") {
            r = m_dialeto->ComandoPuloLinhas(LinhasEntreCupons);
        } else if (tag == "</corte_parcial>" ||
                   (tag == "</corte>" && TipoCorte == TOrtaPosTipoCorte::ctParcial)) {
            corte(c.CorteParcial);
        } else if (tag == "</corte_total>" || tag == "</corte>") {
            // A plain </corte> arrives here when TipoCorte is not ctParcial, since the branch
            // above has taken the partial case.
            corte(c.CorteTotal);
        } else if (tag == "</abre_gaveta>") {
            r = m_dialeto->ComandoGaveta(1);
        } else if (tag == "</beep>") {
            r = c.Beep;
        } else if (tag == "</logo>") {
            r = ConfigLogo.IgnorarLogo ? QByteArray() : m_dialeto->ComandoLogo();
        } else if (tag == "</lf>") {
            r = m_dialeto->ComandoPuloLinhas(1);
        } else if (tag == "</cr>") {
            r = QByteArray(1, '\r');
        } else if (tag == "<mp>") {
            r = c.LigaModoPagina;
            ModoPagina = true;
        } else if (tag == "</mp>") {
            // Prints the page and then leaves page mode; </mp_imprimir> prints it and stays in the
            // mode.
            r = c.ImprimePagina + c.DesligaModoPagina;
            ModoPagina = false;
        } else if (tag == "</mp_imprimir>") {
            r = c.ImprimePagina;
        } else if (tag == "</mp_configurar>") {
            r = m_dialeto->ComandoConfiguraModoPagina();
        }
    }
    if (logLigado())
        GravarLog(QByteArray("TraduzirTag(") + tag + ") -> " + r, true, true);
}

QString TOrtaPosPrinter::arquivoImagemPermitido(const QString& nome) const {
    QFileInfo fi(nome);
    // A relative name is looked up in the first folder of the list, but the file may lie in any of
    // the folders to be accepted.
    if (fi.isRelative() && !PastasImagens.isEmpty())
        fi = QFileInfo(QDir(PastasImagens.first()), nome);
    if (!fi.isFile())
        throw EPosPrinterException(QStringLiteral("Arquivo: %1 não encontrado").arg(nome));
    // The canonical path has ".." and symbolic links resolved, so the file's real place is
    // compared and not the way its name is written.
    const QString real = fi.canonicalFilePath();
    for (const QString& pasta : PastasImagens) {
        const QString p = QFileInfo(pasta).canonicalFilePath();
        // The '/' after the folder keeps "/app/img2/x.bmp" from passing for "/app/img". A folder
        // that does not exist has an empty canonical path and is skipped; otherwise the bare '/'
        // would match every absolute path.
        if (!p.isEmpty() && real.startsWith(p + QLatin1Char('/')))
            return real;
    }
    throw EPosPrinterException(
        QStringLiteral("Arquivo: %1 fora das pastas de imagens do programa").arg(nome));
}

QByteArray TOrtaPosPrinter::comandoImagemTag(const QByteArray& conteudo) {
    const QByteArray c = conteudo.trimmed();
    if (c.isEmpty())
        return {};
    // The content may be drawn with 0 and 1, base64 or a file name, told apart in this order. The
    // first ten characters decide for the drawing, and this must come before the base64 test
    // because 0 and 1 are base64 characters too.
    const QByteArray inicio = c.left(10);
    bool arte = true;
    for (char ch : inicio)
        if (ch != '0' && ch != '1')
            arte = false;
    if (arte) {
        const TOrtaRaster r = OrtaAsciiArtParaRaster(c);
        if (r.vazio())
            return {};
        return m_dialeto->ComandoImprimirImagemRasterStr(r.dados, r.largura, r.altura);
    }
    if (OrtaEhBase64(c))
        return m_dialeto->ComandoImprimirImagemStream(QByteArray::fromBase64(c));
    // Neither a drawing nor base64, so it is taken as a file name, turned from Windows-1252 into
    // Unicode. The image folders limit which file is read, and a refused name throws.
    return m_dialeto->ComandoImprimirImagemArquivo(arquivoImagemPermitido(OrtaDeWindows1252(c)));
}

void TOrtaPosPrinter::doTraduzirTagBloco(const QByteArray& tag, const QByteArray& conteudo, QByteArray& r) {
    // Starts as the content, so a block the dialect does not support prints its text plain,
    // whereas an unsupported single tag vanishes.
    r = conteudo;
    if (m_dialeto->TagsNaoSuportadas.contains(tag))
        return;
    if (!m_dialeto->TraduzirTagBloco(tag, conteudo, r)) {
        static const QList<QByteArray> codBarras = {
            "<ean8>", "<ean13>", "<std>",     "<inter>", "<code11>",   "<code39>",   "<code93>",  "<code128>",
            "<upca>", "<upce>",  "<codabar>", "<msi>",   "<code128a>", "<code128b>", "<code128c>"};
        // The width under the font in force at this point; the three alignment blocks cut or pad
        // their content to exactly this many bytes.
        const int col = Colunas();
        if (tag == "<ae>") {
            r = conteudo.size() >= col ? conteudo.left(col)
                                       : conteudo + QByteArray(col - conteudo.size(), ' ');
        } else if (tag == "<ad>") {
            r = conteudo.size() >= col ? conteudo.left(col)
                                       : QByteArray(col - conteudo.size(), ' ') + conteudo;
        } else if (tag == "<ce>") {
            if (conteudo.size() >= col) {
                r = conteudo.left(col);
            } else {
                // An odd rest goes to the right: 5 bytes in 48 columns get 21 spaces before and 22
                // after.
                r = QByteArray(int((col - conteudo.size()) / 2), ' ') + conteudo;
                r += QByteArray(col - r.size(), ' ');
            }
        } else if (tag == "<abre_gaveta>") {
            // Empty or non-numeric content opens drawer 1.
            r = m_dialeto->ComandoGaveta(inteiroDe(conteudo, 1));
        } else if (tag == "<qrcode>") {
            if (conteudo.size() > OrtaQrCodeMaximo)
                OrtaRecusarCodigoLongo(QStringLiteral("QR Code"), conteudo.size(), OrtaQrCodeMaximo);
            r = m_dialeto->ComandoQrCode(conteudo);
        } else if (tag == "<qrcode_tipo>") {
            // The settings blocks from here on store a value for the tags that follow and clear r,
            // so that the number is not printed. Content that is no integer keeps the current
            // setting.
            ConfigQRCode.setTipo(inteiroDe(conteudo, ConfigQRCode.Tipo()));
            r.clear();
        } else if (tag == "<qrcode_largura>") {
            ConfigQRCode.setLarguraModulo(inteiroDe(conteudo, ConfigQRCode.LarguraModulo()));
            r.clear();
        } else if (tag == "<qrcode_error>") {
            ConfigQRCode.setErrorLevel(inteiroDe(conteudo, ConfigQRCode.ErrorLevel()));
            r.clear();
        } else if (tag == "<bmp>") {
            r = comandoImagemTag(conteudo);
        } else if (tag == "<mp_direcao>") {
            // Held at 0..3 before the cast to the enum. Unlike the other settings, unreadable
            // content gives 0 and not the current value.
            ConfigModoPagina.Direcao = static_cast<TOrtaPosDirecao>(qBound(0, inteiroDe(conteudo, 0), 3));
            r.clear();
        } else if (tag == "<mp_esquerda>") {
            ConfigModoPagina.Esquerda = inteiroEntre(conteudo, ConfigModoPagina.Esquerda, 0, DoisBytes);
            r.clear();
        } else if (tag == "<mp_topo>") {
            ConfigModoPagina.Topo = inteiroEntre(conteudo, ConfigModoPagina.Topo, 0, DoisBytes);
            r.clear();
        } else if (tag == "<mp_largura>") {
            ConfigModoPagina.Largura = inteiroEntre(conteudo, ConfigModoPagina.Largura, 0, DoisBytes);
            r.clear();
        } else if (tag == "<mp_altura>") {
            ConfigModoPagina.Altura = inteiroEntre(conteudo, ConfigModoPagina.Altura, 0, DoisBytes);
            r.clear();
        } else if (tag == "<mp_espaco>") {
            ConfigModoPagina.EspacoEntreLinhas =
                umByte(inteiroDe(conteudo, ConfigModoPagina.EspacoEntreLinhas));
            r.clear();
        } else if (tag == "<mp_pos>") {
            // "100,50" gives x 100 and y 50; "100" alone gives y 0. Spaces around the numbers are
            // trimmed, and a part that is no number counts as 0.
            const qsizetype v = conteudo.indexOf(',');
            const int x = inteiroEntre(v >= 0 ? conteudo.left(v) : conteudo, 0, 0, DoisBytes);
            const int y = v >= 0 ? inteiroEntre(conteudo.mid(v + 1), 0, 0, DoisBytes) : 0;
            r = m_dialeto->ComandoPosicionaModoPagina(x, y);
        } else if (tag == "<barra_mostrar>") {
            ConfigBarras.MostrarCodigo = booleanoDe(conteudo, ConfigBarras.MostrarCodigo);
            r.clear();
        } else if (tag == "<barra_largura>") {
            ConfigBarras.LarguraLinha = inteiroDe(conteudo, ConfigBarras.LarguraLinha);
            r.clear();
        } else if (tag == "<barra_altura>") {
            ConfigBarras.Altura = inteiroDe(conteudo, ConfigBarras.Altura);
            r.clear();
        } else if (tag == "<logo_imprimir>") {
            // The tag says whether to print and the field whether to ignore, hence the two
            // negations: "0" sets IgnorarLogo to true, and unreadable content leaves it as it was.
            ConfigLogo.IgnorarLogo = !booleanoDe(conteudo, !ConfigLogo.IgnorarLogo);
            r.clear();
        } else if (tag == "<logo_kc1>") {
            ConfigLogo.KeyCode1 = umByte(inteiroDe(conteudo, ConfigLogo.KeyCode1));
            r.clear();
        } else if (tag == "<logo_kc2>") {
            ConfigLogo.KeyCode2 = umByte(inteiroDe(conteudo, ConfigLogo.KeyCode2));
            r.clear();
        } else if (tag == "<logo_fatorx>") {
            ConfigLogo.FatorX = umByte(inteiroDe(conteudo, ConfigLogo.FatorX));
            r.clear();
        } else if (tag == "<logo_fatory>") {
            ConfigLogo.FatorY = umByte(inteiroDe(conteudo, ConfigLogo.FatorY));
            r.clear();
        } else if (codBarras.contains(tag)) {
            // The content is cut down to what the symbology accepts before the dialect sees it.
            r = m_dialeto->ComandoCodBarras(tag, AjustarCodBarras(conteudo, tag));
        }
    }
    if (logLigado())
        GravarLog(QByteArray("TraduzirTagBloco(") + tag + ", " + conteudo + ") -> " + r, true, true);
}

// ---------------------------------------------------------------- cheque station

void TOrtaPosPrinter::avisarCheque(TOrtaPosAguardaCheque etapa, bool* cancelar) {
    // With no handler the answer is false, so waiting is not cancelled. Steps that pass no pointer
    // inform the handler and ignore its answer.
    bool c = false;
    if (OnAguardarCheque)
        OnAguardarCheque(etapa, c);
    if (cancelar)
        *cancelar = c;
}

// Returns true once the cheque is in place and false when the handler cancels; running out of time
// throws.
bool TOrtaPosPrinter::aguardarCheque(bool lerCMC7, int segundos) {
    using S = TOrtaPosTipoStatus;
    ImprimirCmd(m_dialeto->ComandoCarregaCheque(lerCMC7, segundos));
    QElapsedTimer t;
    t.start();
    for (;;) {
        const TOrtaPosPrinterStatus st = LerStatusImpressora(1);
        // A failed read counts as still waiting, so a printer that does not answer while the
        // cheque is being loaded does not end the wait.
        if (!st.contem(S::stErroLeitura) && !st.contem(S::stAguardandoSlip))
            return true;
        bool cancelar = false;
        avisarCheque(TOrtaPosAguardaCheque::agcSleep, &cancelar);
        if (cancelar) {
            avisarCheque(TOrtaPosAguardaCheque::agcCancelado);
            EjetarCheque();
            return false;
        }
        // Tested after the status, so the printer is asked at least once. A segundos of 0 or less
        // counts as one second.
        if (t.elapsed() >= qint64(qMax(segundos, 1)) * 1000)
            throw EPosPrinterException(QStringLiteral("Tempo esgotado aguardando o cheque"));
        esperar(250);
    }
}

QString TOrtaPosPrinter::comandosPaginaCheque(const QList<QPair<QPoint, QString>>& campos) {
    // These values replace the page mode settings and remain after the cheque, so a later page
    // must set its own.
    ConfigModoPagina.Direcao = TOrtaPosDirecao::dirBaixoParaTopo;
    ConfigModoPagina.EspacoEntreLinhas = 0;
    ConfigModoPagina.Esquerda = 0;
    ConfigModoPagina.Topo = 0;
    ConfigModoPagina.Largura = 540;
    ConfigModoPagina.Altura = 858;
    const QSize d = Cheques.Dimensao;
    // The settings were written straight to the fields above, so </mp_configurar> needs no value
    // blocks before it. They are read when Imprimir decodes this text.
    QString t = QStringLiteral("<mp></mp_configurar>");
    for (const auto& [pos, texto] : campos) {
        if (texto.isEmpty())
            continue;
        // Positions are turned round to count from the opposite edge and then scaled. With a width
        // of 90 and x at 15, 75 * 5.65 = 423.75 gives 423. A field beyond the edge counts as
        // distance 1, so the result does not drop to zero or below.
        const int x = int(std::trunc(qMax(d.width() - pos.x(), 1) * 5.65));
        const int y = int(std::trunc(qMax(d.height() - pos.y(), 1) * 6.2));
        // The text goes through OrtaEscaparTags because the whole string is decoded for tags
        // afterwards, and a name containing '<' must not act as one.
        t += QStringLiteral("<mp_pos>%1,%2</mp_pos>").arg(x).arg(y) + OrtaEscaparTags(texto);
    }
    return t + QStringLiteral("</mp>");
}

bool TOrtaPosPrinter::ImprimirCheque(int codBanco, Currency valor, const QDate& dataEmissao,
                                     const QString& favorecido, const QString& cidade,
                                     const QString& complemento, bool lerCMC7, int segundosEspera) {
    GravarLog(QStringLiteral("ImprimirCheque( %1 )").arg(codBanco), false, true);
    // -1, a printer that cannot tell, is refused as well as 0.
    if (TemCheque() != 1)
        throw EPosPrinterException(QStringLiteral("Sem Impressora de Cheques"));
    // The layouts are loaded on first use and kept for later cheques.
    if (Cheques.Layouts.isEmpty())
        Cheques.Carregar();
    if (!aguardarCheque(lerCMC7, segundosEspera))
        return false;
    // The code line is read before printing, while the cheque is in the station. Its first three
    // digits name the bank when the caller gave none: "001" gives 1.
    if (lerCMC7) {
        avisarCheque(TOrtaPosAguardaCheque::agcLerCMC7);
        QString digitos;
        for (QChar c : m_dialeto->LeituraCheque())
            if (c.isDigit())
                digitos += c;
        if (codBanco <= 0 && digitos.size() >= 3)
            codBanco = digitos.left(3).toInt();
    }
    const TOrtaPosCheque* layout = Cheques.Achar(codBanco);
    if (!layout) {
        // An unknown bank falls back to the layout of BancoPadrao; an exception follows when that
        // one is missing too.
        layout = Cheques.Achar(Cheques.BancoPadrao);
        if (!layout)
            throw EPosPrinterException(QStringLiteral("Erro ao ler coordenadas do Banco: %1").arg(codBanco));
        GravarLog(QStringLiteral("   Banco %1 nao encontrado, usando Banco: %2")
                      .arg(codBanco)
                      .arg(Cheques.BancoPadrao),
                  false, true);
    }
    // The month is written out in Portuguese. month() of an invalid date is 0, which the limits in
    // the call below turn into the first entry; day and year come out empty then, and empty fields
    // are skipped.
    static const char* meses[] = {"janeiro", "fevereiro", "março",    "abril",   "maio",     "junho",
                                  "julho",   "agosto",    "setembro", "outubro", "novembro", "dezembro"};
    avisarCheque(TOrtaPosAguardaCheque::agcImpressao);
    Imprimir(
        comandosPaginaCheque({{layout->Valor, valor.toBrazilian(2)},
                              {layout->Extenso, OrtaValorPorExtenso(valor)},
                              {layout->Favorecido, favorecido},
                              {layout->Cidade, cidade},
                              {layout->Dia, dataEmissao.toString(QStringLiteral("dd"))},
                              {layout->Mes, QString::fromUtf8(meses[qBound(1, dataEmissao.month(), 12) - 1])},
                              {layout->Ano, dataEmissao.toString(QStringLiteral("yyyy"))},
                              {layout->Complemento, complemento}}));
    // Imprimir has sent the page by now, so the cheque is ejected after its text, and the handler
    // hears of completion last.
    EjetarCheque();
    avisarCheque(TOrtaPosAguardaCheque::agcConcluido);
    return true;
}

bool TOrtaPosPrinter::ImprimirTextoCheque(int x, int y, const QString& texto, bool aguardar,
                                          int segundosEspera) {
    GravarLog(QStringLiteral("ImprimirTextoCheque( %1, %2 )").arg(x).arg(y), false, true);
    if (TemCheque() != 1)
        throw EPosPrinterException(QStringLiteral("Sem Impressora de Cheques"));
    // With aguardar false, the cheque is taken to be in the station already.
    if (aguardar && !aguardarCheque(false, segundosEspera))
        return false;
    avisarCheque(TOrtaPosAguardaCheque::agcImpressao);
    // The cheque is not ejected, so further texts can be printed on it with aguardar false. The
    // caller ends with EjetarCheque.
    Imprimir(comandosPaginaCheque({{QPoint(x, y), texto}}));
    return true;
}

void TOrtaPosPrinter::EjetarCheque() {
    GravarLog(QStringLiteral("EjetarCheque"), false, true);
    ImprimirCmd(m_dialeto->ComandoEjetarCheque());
}

QString TOrtaPosPrinter::LerCMC7(int segundosEspera) {
    GravarLog(QStringLiteral("LerCMC7"), false, true);
    if (TemCheque() != 1)
        throw EPosPrinterException(QStringLiteral("Sem Impressora de Cheques"));
    ImprimirCmd(m_dialeto->ComandoLerCMC7(segundosEspera));
    avisarCheque(TOrtaPosAguardaCheque::agcLerCMC7);
    // Returns the reading as the dialect delivers it, without the digit filter that ImprimirCheque
    // applies to find the bank.
    return m_dialeto->LeituraCheque();
}

} // namespace ortaga::pos
