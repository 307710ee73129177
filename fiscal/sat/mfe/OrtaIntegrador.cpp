/*
 * Sends a request to the Integrador as a file and turns the answer file back into text. Enviar
 * builds the XML, EnviaComando writes it into the input folder and then polls the output folder,
 * writing the request again while it lies there untouched. The session number inside the answer is
 * what ties it to its request. The caller is blocked until an answer or the time limit, and a
 * request without an answer ends in an exception. Pauses and timestamps go through the clock
 * returned by Relogio, so a replaced clock governs the whole exchange.
 */
#include "OrtaIntegrador.h"

#include "Metodo.h"
#include "xml/OrtaXmlDom.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLocale>
#include <QRegularExpression>
#include <QStringDecoder>
#include <QThread>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <optional>

namespace ortaga::fiscal::sat {

namespace {

// Windows-1252 bytes 0x80 to 0x9F; the rest of the page is Latin-1. 0 marks the five unused bytes.
const char16_t Cp1252Alto[32] = {0x20AC, 0,      0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021,
                                 0x02C6, 0x2030, 0x0160, 0x2039, 0x0152, 0,      0x017D, 0,
                                 0,      0x2018, 0x2019, 0x201C, 0x201D, 0x2022, 0x2013, 0x2014,
                                 0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0,      0x017E, 0x0178};

// An answer larger than this is no answer of the Integrador; it is never read whole into memory.
constexpr qint64 TamanhoMaximoResposta = 64ll * 1024 * 1024;
// Attempts to open one answer file in a single pass. With 500 ms between them that is four pauses,
// about 2 s, before the file counts as empty.
constexpr int TentativasLeitura = 5;

class RelogioSistema : public TRelogioIntegrador {
public:
    QDateTime Agora() override { return QDateTime::currentDateTime(); }
    // Timers and other events that are not user input run inside this call, so application code
    // can be entered while EnviaComando is still waiting further up the stack.
    void Esperar(int milissegundos) override {
        // Windows keep repainting while the Integrador works; the user's input waits.
        if (QCoreApplication::instance())
            QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
        QThread::msleep(static_cast<unsigned long>(milissegundos));
    }
};

bool mesmoNome(const TOrtaXmlNode& n, const QString& nome) {
    return n.name().compare(nome, Qt::CaseInsensitive) == 0;
}

// The first element of that name, depth first, the node itself included; names in any letter case.
TOrtaXmlNode primeiro(const TOrtaXmlNode& n, const QString& nome) {
    if (n.isNull())
        return {};
    if (mesmoNome(n, nome))
        return n;
    // Going depth first, a match deep inside an early child is returned before a direct child that
    // comes later.
    for (const TOrtaXmlNode& filho : n.childNodes())
        if (TOrtaXmlNode r = primeiro(filho, nome))
            return r;
    return {};
}

// Looks at direct children only, unlike primeiro. A null node gives a null node, so lookups can be
// nested without a check in between.
TOrtaXmlNode filho(const TOrtaXmlNode& n, const QString& nome) {
    if (n.isNull())
        return {};
    for (const TOrtaXmlNode& f : n.childNodes())
        if (mesmoNome(f, nome))
            return f;
    return {};
}

// The content of an element: its text with entities decoded, or its inner markup when it holds elements.
QString conteudo(const TOrtaXmlNode& n) {
    if (n.childNodes().isEmpty())
        return n.content();
    // Keeps what lies between the first closing angle bracket and the last end tag: a retorno
    // holding one element gives that element with its own tags, without those of retorno.
    const QString xml = n.outerXml();
    const qsizetype inicio = xml.indexOf(QLatin1Char('>'));
    const qsizetype fim = xml.lastIndexOf(QLatin1String("</"));
    return inicio >= 0 && fim > inicio ? xml.mid(inicio + 1, fim - inicio - 1) : n.content();
}

// A well-formed answer without a document type declaration; none otherwise.
bool carregar(TOrtaXmlDocument& doc, const QString& texto) {
    // A parse failure is an ordinary outcome here, because an answer may be read while it is half
    // written. Other exception types pass through to the caller.
    try {
        doc.loadFromXml(texto);
        return !doc.root().isNull();
    } catch (const EOrtaException&) {
        return false;
    }
}

// No number is kept apart from 0, because GerarNumeroSessao can draw 0: a file without a readable
// number must not pass for the answer of session 0.
std::optional<int> sessaoDaResposta(const TOrtaXmlDocument& doc) {
    const TOrtaXmlNode valor =
        filho(primeiro(doc.root(), QStringLiteral("Identificador")), QStringLiteral("Valor"));
    if (valor.isNull())
        return std::nullopt;
    bool ok = false;
    const int n = valor.content().trimmed().toInt(&ok);
    return ok ? std::optional<int>(n) : std::nullopt;
}

// A file name made from a method name stays in its folder.
bool nomeDeArquivoSeguro(const QString& nome) {
    if (nome.isEmpty() || nome == QLatin1String(".") || nome == QLatin1String(".."))
        return false;
    for (const QChar c : nome)
        if (c == QLatin1Char('/') || c == QLatin1Char('\\') || c.unicode() < 0x20)
            return false;
    return true;
}

// A value holding a CDATA section goes unescaped, as the Integrador expects embedded documents; the text
// around the sections is still escaped and an open section is closed, so the request stays well-formed.
QString protegerCData(const QString& valor) {
    auto escapar = [](QString s) {
        s.replace(QLatin1Char('&'), QLatin1String("&amp;"));
        s.replace(QLatin1Char('<'), QLatin1String("&lt;"));
        s.replace(QLatin1Char('>'), QLatin1String("&gt;"));
        return s;
    };
    static const QLatin1String abre("<![CDATA["), fecha("]]>");
    QString r;
    qsizetype pos = 0;
    // Each turn escapes the plain text up to the next opening mark and then copies one whole
    // section as it is. With a&b before a section that holds c&d, the first ampersand is escaped
    // and the second stays.
    while (pos < valor.size()) {
        const qsizetype inicio = valor.indexOf(abre, pos);
        if (inicio < 0) {
            r += escapar(valor.mid(pos));
            break;
        }
        r += escapar(valor.mid(pos, inicio - pos));
        const qsizetype fim = valor.indexOf(fecha, inicio + abre.size());
        if (fim < 0) {
            r += valor.mid(inicio) + fecha;
            break;
        }
        r += valor.mid(inicio, fim + fecha.size() - inicio);
        pos = fim + fecha.size();
    }
    return r;
}

// The words are looked for anywhere in the name and in any letter case, so a parameter called
// novaSenha is hidden too.
bool parametroSecreto(const QString& nome) {
    return nome.contains(QLatin1String("codigoDeAtivacao"), Qt::CaseInsensitive) ||
           nome.contains(QLatin1String("senha"), Qt::CaseInsensitive);
}

// What the log shows of a parameter: embedded documents and Base64 by their size, secrets not at all.
QString valorParaLog(const QString& nome, const QString& valor) {
    if (parametroSecreto(nome))
        return QStringLiteral("********");
    // Secrets were dealt with above, so not even their length is logged. A value of exactly 64
    // characters without markup still goes on to mascararParaLog.
    if (valor.size() > 64 || valor.contains(QLatin1Char('<')))
        return QStringLiteral("[omitido: %1 caracteres]").arg(valor.size());
    return integrador::mascararParaLog(valor);
}

// Matches are found in the original text and the result is built beside it, so what troca returns
// is not searched again by the same expression.
QString substituir(const QString& texto, const QRegularExpression& re,
                   const std::function<QString(const QRegularExpressionMatch&)>& troca) {
    QString r;
    qsizetype pos = 0;
    for (auto it = re.globalMatch(texto); it.hasNext();) {
        const QRegularExpressionMatch m = it.next();
        r += texto.mid(pos, m.capturedStart() - pos) + troca(m);
        pos = m.capturedEnd();
    }
    return r + texto.mid(pos);
}

// Returns nothing on failure; the sign is that the file is absent. gravarRequisicao looks for it,
// while copiarBackup does not, so a failed backup never stops a request.
void gravarArquivo(const QString& caminho, const QByteArray& dados) {
    // The old file must go first, because NewOnly refuses a name that exists.
    QFile::remove(caminho);
    QFile f(caminho);
    // A new file only (a link planted under this name is not followed), readable by this user alone.
    if (!f.open(QIODevice::WriteOnly | QIODevice::NewOnly))
        return;
    // Narrowed while the file is still empty, before any fiscal data is in it.
    f.setPermissions(QFileDevice::ReadOwner | QFileDevice::WriteOwner);
    const bool ok = f.write(dados) == dados.size() && f.flush();
    f.close();
    if (!ok) // a half-written request must not look complete
        QFile::remove(caminho);
}

} // namespace

namespace integrador {

QByteArray paraCp1252(const QString& texto) {
    QByteArray r;
    r.reserve(texto.size());
    for (const QChar c : texto) {
        const char16_t v = c.unicode();
        if (v < 0x80 || (v >= 0xA0 && v <= 0xFF)) {
            r += static_cast<char>(v);
            continue;
        }
        char byte = '?';
        // The index in the table gives the byte: 0x20AC stands at index 0 and becomes byte 0x80. A
        // character outside the 16-bit range is two QChar units and so becomes two question marks.
        for (int i = 0; i < 32; ++i)
            if (Cp1252Alto[i] != 0 && Cp1252Alto[i] == v)
                byte = static_cast<char>(0x80 + i);
        r += byte;
    }
    return r;
}

QString decodificarArquivo(const QByteArray& bytes) {
    if (bytes.startsWith("\xEF\xBB\xBF"))
        return QString::fromUtf8(bytes.mid(3));
    // The mark chooses the byte order and is then dropped, so the decoded text begins with the XML
    // itself.
    if (bytes.startsWith("\xFF\xFE") || bytes.startsWith("\xFE\xFF")) {
        QStringDecoder d(bytes.startsWith("\xFF\xFE") ? QStringDecoder::Utf16LE : QStringDecoder::Utf16BE);
        return d.decode(bytes.mid(2));
    }
    QString texto;
    texto.reserve(bytes.size());
    for (const char b : bytes) {
        // Plain char may be signed; without the cast, bytes from 0x80 up could be negative and
        // would miss the table range.
        const auto v = static_cast<unsigned char>(b);
        if (v >= 0x80 && v <= 0x9F && Cp1252Alto[v - 0x80] != 0)
            texto += QChar(Cp1252Alto[v - 0x80]);
        else
            texto += QChar(v);
    }
    return texto;
}

QString mascararParaLog(const QString& texto) {
    static const QRegularExpression cdata(QStringLiteral("<!\\[CDATA\\[(.*?)\\]\\]>"),
                                          QRegularExpression::DotMatchesEverythingOption);
    static const QRegularExpression base64(QStringLiteral("[A-Za-z0-9+/]{64,}={0,2}"));
    static const QRegularExpression cpf(QStringLiteral("(?<![0-9])[0-9]{11}(?![0-9])"));
    static const QRegularExpression nome(QStringLiteral("<xNome>([^<]*)</xNome>"),
                                         QRegularExpression::CaseInsensitiveOption);
    // The four replacements run in sequence, each on the result of the one before. CDATA goes
    // first, so that the size shown is that of the section as it was, before anything inside it is
    // shortened.
    QString r = substituir(texto, cdata, [](const QRegularExpressionMatch& m) {
        return QStringLiteral("<![CDATA[[omitido: %1 caracteres]]]>").arg(m.capturedLength(1));
    });
    r = substituir(r, base64, [](const QRegularExpressionMatch& m) {
        return QStringLiteral("[Base64 omitido: %1 caracteres]").arg(m.capturedLength());
    });
    // Exactly eleven digits in a row count, so longer digit runs are left as they are. 12345678901
    // becomes nine asterisks followed by 01.
    r = substituir(r, cpf, [](const QRegularExpressionMatch& m) {
        return QString(9, QLatin1Char('*')) + m.captured().right(2);
    });
    // Keeps the first letter and a fixed three asterisks, so the length of the name is not shown
    // either.
    return substituir(r, nome, [](const QRegularExpressionMatch& m) {
        return QStringLiteral("<xNome>") + m.captured(1).left(1) + QStringLiteral("***</xNome>");
    });
}

} // namespace integrador

// ---- TIntegradorResposta

void TIntegradorResposta::Clear() {
    Identificador = 0;
    Codigo.clear();
    Valor.clear();
}

void TIntegradorResposta::LerResposta(const QString& resposta) {
    Clear();
    TOrtaXmlDocument doc;
    if (!carregar(doc, resposta))
        return;
    // Read before the root is checked: an answer under another root element still gives its
    // number, while Codigo and Valor stay empty. A missing number becomes 0.
    Identificador = sessaoDaResposta(doc).value_or(0);
    const TOrtaXmlNode raiz = doc.root();
    if (!mesmoNome(raiz, QStringLiteral("Integrador")))
        return;
    const TOrtaXmlNode veredito = filho(raiz, QStringLiteral("IntegradorResposta"));
    Codigo = filho(veredito, QStringLiteral("Codigo")).content().trimmed();
    Valor = filho(veredito, QStringLiteral("Valor")).content().trimmed();
}

// ---- TComandoIntegrador

namespace {

// An empty folder stays empty instead of turning into the root folder, which lets EnviaComando
// recognise one that was not set.
QString comBarra(const QString& pasta) {
    if (pasta.isEmpty() || pasta.endsWith(QLatin1Char('/')))
        return pasta;
    return pasta + QLatin1Char('/');
}

} // namespace

TComandoIntegrador::TComandoIntegrador(TOrtaIntegrador& owner) : m_owner(owner) {}

void TComandoIntegrador::SetPastaInput(const QString& pasta) {
    if (pasta != m_pastaInput)
        m_pastaInput = comBarra(pasta);
}

void TComandoIntegrador::SetPastaOutput(const QString& pasta) {
    if (pasta != m_pastaOutput)
        m_pastaOutput = comBarra(pasta);
}

void TComandoIntegrador::Clear() {
    m_erro.clear();
    m_erroTimeout = false;
    m_resposta.clear();
    m_integradorResposta.Clear();
}

// Does not return, so callers rely on it to end their own path and put no return after it.
void TComandoIntegrador::falhar(const QString& mensagem) {
    m_owner.GravarLog(QStringLiteral("EComandoIntegradorException: ") + mensagem);
    throw EComandoIntegradorException(mensagem);
}

void TComandoIntegrador::conferirPasta(const QString& pasta) {
    struct stat st {};
    if (pasta.isEmpty() || ::stat(QFile::encodeName(pasta).constData(), &st) != 0)
        return; // a missing folder fails on its own, when the request is written or nothing ever answers
    // The mask 077 covers the group and other bits: 0700 leaves 0 and passes, 0750 leaves 050 and
    // is refused. As stat follows links, it is the folder a link leads to that is judged.
    if (!S_ISDIR(st.st_mode) || st.st_uid != ::geteuid() || (st.st_mode & 077) != 0)
        falhar(QStringLiteral("A pasta do Integrador não está protegida: %1. Ela deve pertencer ao usuário "
                              "deste programa e não dar acesso a outros usuários (permissão 0700).")
                   .arg(pasta));
}

void TComandoIntegrador::copiarBackup(const QString& nomeArquivo, const QString& texto) {
    if (PastaBackup.isEmpty())
        return;
    const QString pasta = comBarra(PastaBackup) +
                          m_owner.Relogio().Agora().toString(QStringLiteral("yyyyMMdd")) + QLatin1Char('/');
    // One subfolder a day. Its permissions are set only when it is created here; a folder that
    // already exists keeps those it has.
    if (!QFileInfo(pasta).isDir()) {
        QDir().mkpath(pasta);
        QFile::setPermissions(pasta,
                              QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner);
    }
    QString nome = nomeArquivo;
    if (!nome.endsWith(QLatin1String(".xml"), Qt::CaseInsensitive))
        nome += QStringLiteral(".xml");
    gravarArquivo(pasta + nome, integrador::paraCp1252(texto + QLatin1Char('\n')));
}

// The request is written under a .tmp name and renamed, so the .xml name appears only once the
// content is complete. The Integrador therefore cannot pick up half a request under that name.
void TComandoIntegrador::gravarRequisicao(const QString& base, const QString& comando) {
    const QString tmp = base + QStringLiteral(".tmp");
    const QString xml = base + QStringLiteral(".xml");
    m_owner.GravarLog(QStringLiteral("Criando arquivo: ") + tmp);
    gravarArquivo(tmp, integrador::paraCp1252(comando));
    if (!QFileInfo::exists(tmp))
        falhar(QStringLiteral("Erro ao criar o arquivo: ") + tmp);
    // Copied before the rename, because afterwards the Integrador may take the request at any
    // moment.
    copiarBackup(QFileInfo(xml).fileName(), comando);
    m_owner.GravarLog(QStringLiteral("Renomeando arquivo: ") + tmp + QStringLiteral(" para: ") + xml);
    // QFile::rename refuses an existing target, so a request still waiting under this name is
    // reported as an error and not overwritten.
    if (!QFile::rename(tmp, xml)) {
        QFile::remove(tmp);
        falhar(QStringLiteral("Erro ao renomear o arquivo: ") + tmp + QStringLiteral(" para: ") + xml);
    }
}

// Makes one pass over the output folder and returns an empty text when no file there answers this
// session; EnviaComando does the repeating.
QString TComandoIntegrador::aguardarResposta(int numeroSessao) {
    TRelogioIntegrador& relogio = m_owner.Relogio();
    m_owner.GravarLog(QLocale::system().toString(relogio.Agora(), QLocale::ShortFormat) +
                      QStringLiteral(" - AguardaArqResposta, sessao: ") + QString::number(numeroSessao));
    // Links are not followed: an answer is a plain file of this user inside the output folder.
    const QFileInfoList arquivos =
        QDir(m_pastaOutput)
            .entryInfoList({QStringLiteral("*.xml")}, QDir::Files | QDir::NoSymLinks, QDir::NoSort);
    // Gives a file that was just created time to be finished. The listed details are older than
    // this pause, so each file is examined afresh in the loop.
    relogio.Esperar(50);
    for (const QFileInfo& info : arquivos) {
        const QString caminho = info.filePath();
        QFileInfo atual(caminho);
        if (!atual.exists() || atual.isSymLink() || !atual.isFile() || atual.ownerId() != ::geteuid())
            continue;
        if (atual.size() > TamanhoMaximoResposta) {
            m_owner.GravarLog(QStringLiteral("Arquivo ignorado, grande demais para uma resposta: ") +
                              caminho);
            continue;
        }
        QString texto;
        for (int falhas = 0;;) {
            QFile f(caminho);
            if (f.open(QIODevice::ReadOnly)) {
                // The limit applies to the read as well, since the file may have grown after its
                // size was taken.
                texto = integrador::decodificarArquivo(f.read(TamanhoMaximoResposta));
                break;
            }
            if (++falhas >= TentativasLeitura)
                break;            // counts as empty
            relogio.Esperar(500); // the Integrador may still be writing it
        }
        TOrtaXmlDocument doc;
        // Skipped files stay in the folder: a half-written one can be complete on the next pass,
        // and one for another session is left for whoever waits for it.
        if (texto.isEmpty() || !carregar(doc, texto) || sessaoDaResposta(doc) != numeroSessao)
            continue; // another session's answer, or one not complete yet
        // Removed so that a later request with the same session number does not find this old
        // answer.
        QFile::remove(caminho);
        return texto.trimmed();
    }
    return {};
}

QString TComandoIntegrador::EnviaComando(int numeroSessao, const QString& Nome, const QString& Comando,
                                         int TimeOutComando) {
    Clear();
    if (!nomeDeArquivoSeguro(Nome))
        falhar(QStringLiteral("Nome de arquivo inválido para o Integrador: ") + Nome);
    // An empty folder would put the request wherever the program happens to run.
    if (m_pastaInput.isEmpty())
        falhar(QStringLiteral("Pasta de entrada do Integrador não informada"));
    if (m_pastaOutput.isEmpty())
        falhar(QStringLiteral("Pasta de saída do Integrador não informada"));
    conferirPasta(m_pastaInput);
    conferirPasta(m_pastaOutput);

    TRelogioIntegrador& relogio = m_owner.Relogio();
    const QString sessao = QString::number(numeroSessao);
    // For Nome Consulta and session 123 the file is consulta-123.xml; the same prefix serves each
    // repeated request.
    const QString prefixo = m_pastaInput + Nome.toLower() + QLatin1Char('-') + sessao;
    gravarRequisicao(prefixo, Comando);
    QString arquivo = prefixo + QStringLiteral(".xml");

    QDateTime t = relogio.Agora();
    QDateTime reenvio = t.addSecs(5);
    // With TimeOutComando 0 and Timeout 30 the wait is 30 s; with TimeOutComando 10 it is raised
    // to 25 s.
    int espera = TimeOutComando > 0 ? TimeOutComando : Timeout;
    if (espera <= 25)
        espera = 25;
    const QDateTime limite = t.addSecs(espera);

    QString resposta = aguardarResposta(numeroSessao);
    // A turn pauses 100 ms here and 50 ms in aguardarResposta. The limit is compared with the time
    // taken at the end of the previous turn, so the last turn can end a little after it and its
    // answer still counts.
    while (resposta.isEmpty() && limite > t) {
        relogio.Esperar(100);
        resposta = aguardarResposta(numeroSessao);
        t = relogio.Agora();
        // Once answered the request is never written again: the Integrador could run it twice.
        if (resposta.isEmpty() && t > reenvio) {
            reenvio = t.addSecs(5);
            // The request is repeated only if its file is still there after 5 s. A missing file
            // means it was taken, and then the loop just goes on waiting.
            if (QFileInfo::exists(arquivo)) {
                m_owner.GravarLog(QStringLiteral("Apagando arquivo não processado: ") + arquivo);
                QFile::remove(arquivo);
                // The time is added to give the repeat a name of its own. arquivo then follows
                // that name, so the next repeat and the final removal act on the latest file.
                const QString novo = prefixo + QLatin1Char('-') + t.toString(QStringLiteral("HHmmss"));
                gravarRequisicao(novo, Comando);
                arquivo = novo + QStringLiteral(".xml");
            }
        }
    }
    // This runs after an answer too, for the case that the request file was left behind.
    if (QFileInfo::exists(arquivo)) {
        // A late Integrador must not run a request its caller has given up on.
        m_owner.GravarLog(QStringLiteral("Apagando arquivo: ") + arquivo);
        QFile::remove(arquivo);
    }
    if (resposta.isEmpty()) {
        // Set before falhar, which throws. ErroTimeout is how a caller tells this failure from the
        // others of the same exception type.
        m_erroTimeout = true;
        falhar(QStringLiteral("Sem Resposta do Integrador"));
    }

    copiarBackup(Nome + QStringLiteral("-resposta-") + sessao + QStringLiteral(".xml"), resposta);
    m_owner.GravarLog(QStringLiteral("RespostaIntegrador: ") + integrador::mascararParaLog(resposta));
    m_resposta = resposta;
    m_integradorResposta.LerResposta(resposta);
    // A refusal is returned whole, with m_erro left empty; the code and text of the verdict are in
    // m_integradorResposta.
    if (m_integradorResposta.Codigo == QLatin1String("EE"))
        return resposta;

    // The result is not tested, because aguardarResposta already parsed this text.
    TOrtaXmlDocument doc;
    carregar(doc, resposta);
    const TOrtaXmlNode raiz = doc.root();
    QString texto;
    // retorno wins over Resposta wherever both occur. Names are compared whole, so
    // IntegradorResposta is not taken for Resposta.
    if (const TOrtaXmlNode retorno = primeiro(raiz, QStringLiteral("retorno")))
        texto = conteudo(retorno);
    else if (const TOrtaXmlNode r = primeiro(raiz, QStringLiteral("Resposta")))
        texto = conteudo(r);
    if (const TOrtaXmlNode erro = primeiro(raiz, QStringLiteral("Erro")))
        m_erro = erro.outerXml();
    // The whole answer stands in only when neither a text nor an Erro was found. With an Erro
    // alone the result stays empty, and enviar raises that Erro as its exception.
    if (texto.isEmpty() && m_erro.isEmpty())
        texto = resposta;
    return texto;
}

// ---- TOrtaIntegrador

TOrtaIntegrador::TOrtaIntegrador()
    : m_comando(std::make_unique<TComandoIntegrador>(*this)), m_aleatorio(std::random_device{}()) {
    // The stand-in of the Integrador's usual "C:\Integrador\" folders: the program user's home.
    SetPastaInput(QDir::homePath() + QStringLiteral("/Integrador/Input/"));
    SetPastaOutput(QDir::homePath() + QStringLiteral("/Integrador/Output/"));
}

TOrtaIntegrador::~TOrtaIntegrador() = default;

TRelogioIntegrador& TOrtaIntegrador::Relogio() {
    if (m_relogio)
        return *m_relogio;
    // Created on first use and kept by this object, so the returned reference outlives the call.
    if (!m_relogioSistema)
        m_relogioSistema = std::make_unique<RelogioSistema>();
    return *m_relogioSistema;
}

void TOrtaIntegrador::GravarLog(const QString& texto) {
    bool tratado = false;
    // The callback gets the text without the timestamp and may set tratado to keep the line out of
    // the file.
    if (OnGravarLog)
        OnGravarLog(texto, tratado);
    if (tratado || ArqLOG.isEmpty())
        return;
    const QString linha = Relogio().Agora().toString(QStringLiteral("dd/MM/yy HH:mm:ss:zzz")) +
                          QStringLiteral(" - ") + texto + QLatin1Char('\n');
    // The log holds fiscal data: owner and group only.
    const int fd =
        ::open(QFile::encodeName(ArqLOG).constData(), O_WRONLY | O_APPEND | O_CREAT | O_CLOEXEC, 0640);
    if (fd < 0)
        return; // a log that cannot be written never stops a request
    QFile f;
    // Once opened, QFile owns the descriptor and closes it; only when this fails must it be closed
    // by hand.
    if (f.open(fd, QIODevice::WriteOnly | QIODevice::Append, QFileDevice::AutoCloseHandle))
        f.write(linha.toUtf8());
    else
        ::close(fd);
}

void TOrtaIntegrador::Clear() {
    NumeroSessao = 0;
    NomeMetodo.clear();
    NomeComponente.clear();
    Parametros.clear();
}

void TOrtaIntegrador::SetNomeMetodo(const QString& nome, bool homologacao) {
    NomeMetodo = homologacao ? QLatin1Char('H') + nome : nome;
}

void TOrtaIntegrador::SetParametro(const QString& nome, const QString& valor) {
    const QString linha = nome + QLatin1Char('=') + valor;
    for (QString& l : Parametros) {
        // Only the part before the first equals sign is compared, in any letter case. The line is
        // replaced where it stands, so the order of the parameters does not change.
        if (l.section(QLatin1Char('='), 0, 0).compare(nome, Qt::CaseInsensitive) == 0) {
            l = linha;
            return;
        }
    }
    Parametros.append(linha);
}

int TOrtaIntegrador::GerarNumeroSessao() {
    int n = std::uniform_int_distribution<int>(0, 999998)(m_aleatorio);
    if (OnGetNumeroSessao) {
        // The callback works on a copy, so a value of 0 or less leaves the drawn number in force.
        int outro = n;
        OnGetNumeroSessao(outro);
        if (outro > 0)
            n = outro;
    }
    return n;
}

// The argument must be a bool: an int selects the private overload, which takes a session number
// instead.
QString TOrtaIntegrador::Enviar(bool AdicionarNumeroSessao) {
    // Cleared before anything can throw, so a failed request does not leave the previous answer
    // looking like its own.
    Respostas.clear();
    m_comando->Clear();
    return enviar(GerarNumeroSessao(), AdicionarNumeroSessao);
}

QString TOrtaIntegrador::Enviar(int numeroSessao) {
    Respostas.clear();
    m_comando->Clear();
    return enviar(numeroSessao, true);
}

// Both forms share this code, so the logged XML has the structure of the sent one and differs only
// in the values that are masked.
QString TOrtaIntegrador::gerarXML(int numeroSessao, bool paraLog) const {
    TGerador g;
    TMetodo metodo(g);
    TParametro parametro(g);
    metodo.GerarMetodo(numeroSessao, NomeComponente, NomeMetodo);
    for (const QString& linha : Parametros) {
        // Split at the first equals sign: a=b=c gives the name a and the value b=c. A line without
        // one is a name with an empty value.
        const qsizetype igual = linha.indexOf(QLatin1Char('='));
        const QString nome = igual < 0 ? linha : linha.left(igual);
        QString valor = igual < 0 ? QString() : linha.mid(igual + 1);
        if (paraLog)
            valor = valorParaLog(nome, valor);
        // protegerCData escapes by itself, so the writer's own escaping is switched off for such a
        // value; both together would escape it twice.
        const bool cdata = valor.contains(QLatin1String("<![CDATA["));
        parametro.GerarParametro(nome, cdata ? protegerCData(valor) : valor, !cdata, TOrtaTipoCampo::tcStr);
    }
    metodo.FinalizarMetodo();
    return g.ArquivoFormatoXML;
}

QString TOrtaIntegrador::GerarXML(int numeroSessao) const {
    return gerarXML(numeroSessao, false);
}

QString TOrtaIntegrador::enviar(int numeroSessao, bool adicionarNumeroSessao) {
    NumeroSessao = numeroSessao;
    const QString sessao = QString::number(numeroSessao);
    // This changes Parametros itself, so the session parameter is still there after the call.
    if (adicionarNumeroSessao) {
        // A request sent again keeps one session parameter, the new one.
        Parametros.erase(std::remove_if(Parametros.begin(), Parametros.end(),
                                        [](const QString& l) {
                                            return l.section(QLatin1Char('='), 0, 0)
                                                       .compare(QLatin1String("numeroSessao"),
                                                                Qt::CaseInsensitive) == 0;
                                        }),
                         Parametros.end());
        Parametros.prepend(QStringLiteral("numeroSessao=") + sessao);
    }
    const QString xml = GerarXML(numeroSessao);
    if (NomeMetodo.isEmpty()) {
        GravarLog(QStringLiteral("EIntegradorException: NomeMetodo não definido"));
        throw EIntegradorException(QStringLiteral("NomeMetodo não definido"));
    }
    // Method and time to the second; EnviaComando puts this name in lower case and adds the
    // session number for the request file.
    const QString nome =
        NomeMetodo + QLatin1Char('-') + Relogio().Agora().toString(QStringLiteral("yyyyMMddHHmmss"));
    GravarLog(QStringLiteral("Sessão: ") + sessao + QStringLiteral(", Dados: ") +
              gerarXML(numeroSessao, true));
    QString resposta = m_comando->EnviaComando(numeroSessao, nome, xml, 0);
    GravarLog(QStringLiteral("Sessão: ") + sessao + QStringLiteral(", Resposta: ") +
              integrador::mascararParaLog(resposta));
    if (resposta.isEmpty()) {
        const QString erro =
            m_comando->Erro().isEmpty() ? QStringLiteral("Sem resposta do Integrador") : m_comando->Erro();
        GravarLog(QStringLiteral("EIntegradorException: ") + erro);
        throw EIntegradorException(erro);
    }
    // Drops a leading backslash and quote before the split, so that they do not end up in the
    // first field.
    if (resposta.startsWith(QLatin1String("\\\"")))
        resposta.remove(0, 2);
    // Empty parts are kept so that each field stays at its position: a||b gives three entries, the
    // middle one empty.
    Respostas = resposta.split(QLatin1Char('|'), Qt::KeepEmptyParts);
    return resposta;
}

} // namespace ortaga::fiscal::sat
