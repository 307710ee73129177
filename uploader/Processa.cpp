/*
 * Walks the configured folders for XML files, validates those not yet sent and uploads them,
 * recording each accepted file's SHA-1 per route so that later runs skip it. TProcessa::run sets
 * up a connection and a Varredura on the worker thread; Execute picks the folders, ProcessaPasta
 * handles one of them through ListFilesFolder, and processaArquivo decides a file's fate.
 * RegistroEnvios answers from memory what was already sent and groups new records into
 * transactions. A time-out sets m_resumo.interrompido, which ends the walk at all levels.
 */
#include "Processa.h"

#include "IniArquivo.h"
#include "LogEnvio.h"
#include "SchemaUploader.h"

#include "Erro.h"
#include "xml/OrtaXmlDom.h"

#include <QCryptographicHash>
#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <libxml/parser.h>
#include <libxml/tree.h>
#include <libxml/valid.h>
#include <libxml/xmlerror.h>

#include <mutex>

namespace brelvando {

namespace {

const QString ClassePasta = QStringLiteral("TProcessa.ProcessaPasta");
const QString ClasseArquivo = QStringLiteral("TForm1.ListFilesFolder");
// Equality in Firebird ignores trailing blanks, so this is the trimmed comparison, and it uses the index.
const QString SqlEnviado = QStringLiteral("select 1 from XML_ARQUIVO where HASH = :hash and PATH = :path");
const QString SqlEnviadosDaRota = QStringLiteral("select HASH from XML_ARQUIVO where PATH = :path");

// No entity, DTD or document is ever fetched while checking scanned files.
xmlParserInputPtr semCarregamento(const char*, const char*, xmlParserCtxtPtr) {
    return nullptr;
}

// The entity loader is process-wide in libxml2, so it is set once, before the first parse here;
// call_once covers several threads arriving together.
void prepararLibXml() {
    static std::once_flag uma;
    std::call_once(uma, [] {
        xmlInitParser();
        xmlSetExternalEntityLoader(&semCarregamento);
    });
}

// Called for each validity error, but only the first text is kept, cut to 511 bytes by the buffer.
void juntarErroValidacao(void* usuario, const char* formato, ...) {
    auto* erros = static_cast<QString*>(usuario);
    va_list args;
    va_start(args, formato);
    char buffer[512];
    vsnprintf(buffer, sizeof buffer, formato, args);
    va_end(args);
    if (erros->isEmpty())
        *erros = QString::fromUtf8(buffer).trimmed();
}

QByteArray lerArquivo(const QString& caminho) {
    QFile f(caminho);
    if (!f.open(QIODevice::ReadOnly))
        throw ortaga::Erro(
            QStringLiteral("Não foi possível abrir o arquivo %1: %2").arg(caminho, f.errorString()));
    QByteArray bytes = f.readAll();
    // readAll returns what it got even when reading broke off; without this test a partial file
    // would be hashed as if complete.
    if (f.error() != QFileDevice::NoError)
        throw ortaga::Erro(
            QStringLiteral("Não foi possível ler o arquivo %1: %2").arg(caminho, f.errorString()));
    return bytes;
}

} // namespace

// Returns true with Error empty, or false with the reason in it. RecusaPrevia runs first, so
// content it refuses does not reach the parse below.
bool xmlValido(const QByteArray& conteudo, QString& Error) {
    prepararLibXml();
    Error.clear();
    Error = ortaga::fiscal::OrtaXmlDom::RecusaPrevia(conteudo);
    if (!Error.isEmpty())
        return false;
    std::unique_ptr<xmlParserCtxt, decltype(&xmlFreeParserCtxt)> ctxt(xmlNewParserCtxt(), &xmlFreeParserCtxt);
    if (!ctxt) {
        Error = QStringLiteral("sem memória para ler o XML");
        return false;
    }
    // No XML_PARSE_NOENT, DTDLOAD or HUGE: entities stay unexpanded, nothing external is read and the
    // parser's limits on entity amplification stay in force.
    const int opcoes = XML_PARSE_NONET | XML_PARSE_NOERROR | XML_PARSE_NOWARNING;
    std::unique_ptr<xmlDoc, decltype(&xmlFreeDoc)> doc(xmlCtxtReadMemory(ctxt.get(), conteudo.constData(),
                                                                         static_cast<int>(conteudo.size()),
                                                                         nullptr, nullptr, opcoes),
                                                       &xmlFreeDoc);
    if (!doc || !ctxt->wellFormed) {
        Error = ortaga::fiscal::OrtaXmlDom::MotivoErro(xmlCtxtGetLastError(ctxt.get()));
        return false;
    }
    // A document that declares its own DTD is validated against it (the internal subset only).
    xmlDtdPtr dtd = doc->intSubset;
    // A bare "DOCTYPE a" declaration has a subset without children; there is nothing to validate
    // against, so such a document passes on being well formed.
    if (dtd && dtd->children) {
        std::unique_ptr<xmlValidCtxt, decltype(&xmlFreeValidCtxt)> v(xmlNewValidCtxt(), &xmlFreeValidCtxt);
        QString erros;
        v->userData = &erros;
        v->error = &juntarErroValidacao;
        v->warning = nullptr;
        if (!xmlValidateDtd(v.get(), doc.get(), dtd)) {
            Error = erros.isEmpty() ? QStringLiteral("documento inválido segundo o seu DTD") : erros;
            return false;
        }
    }
    return true;
}

bool IsValidXMLFile(const QString& XmlFile, QString& Error) {
    try {
        return xmlValido(lerArquivo(XmlFile), Error);
    } catch (const ortaga::Erro& e) {
        Error = e.mensagem();
        return false;
    }
}

// Upper-case hexadecimal, 40 characters: the form in which marcar stores a digest and daRota
// accepts it.
QString sha1Hex(const QByteArray& conteudo) {
    return QString::fromLatin1(
        QCryptographicHash::hash(conteudo, QCryptographicHash::Sha1).toHex().toUpper());
}

QString FileSha1(const QString& xFilename) {
    return sha1Hex(lerArquivo(xFilename));
}

// Asks the database about a single hash, unlike RegistroEnvios::enviado, which answers from a set
// loaded beforehand.
bool CheckHashSend(ortaga::Conexao& conexao, const QString& xHash, int xTag) {
    if (!conexao.conectado())
        conexao.conectar();
    ortaga::Consulta c(conexao, SqlEnviado);
    c.bind(QStringLiteral("hash"), xHash.trimmed()).bind(QStringLiteral("path"), rota(xTag)).executar();
    return c.proximo();
}

// Inserts without looking for an existing row and without a commit of its own; marcar opens the
// transaction around it.
void MarkSendFile(ortaga::Conexao& conexao, const QString& xHash, const QString& xArquivo, int xTag) {
    if (!conexao.conectado())
        conexao.conectar();
    conexao.executar(
        QStringLiteral("insert into XML_ARQUIVO (PATH, HASH, ARQUIVO) values (:path, :hash, :arquivo)"),
        {{QStringLiteral(":path"), rota(xTag)},
         {QStringLiteral(":hash"), xHash},
         {QStringLiteral(":arquivo"), xArquivo}});
}

// Loads a route's digests on first use and keeps them, so rows added later through another
// connection are not seen by this object. The set is stored only once the query has finished: if
// that throws, the next call loads again.
QSet<QByteArray>& RegistroEnvios::daRota(int xTag) {
    auto it = m_rotas.find(xTag);
    if (it != m_rotas.end())
        return it->second;
    if (!m_conexao.conectado())
        m_conexao.conectar();
    QSet<QByteArray> digests;
    ortaga::Consulta c(m_conexao);
    // Has to be set before the query is prepared; the rows are read once and in order, so they
    // need no caching for moving back.
    c.query().setForwardOnly(true);
    c.preparar(SqlEnviadosDaRota);
    c.bind(QStringLiteral("path"), rota(xTag)).executar();
    while (c.proximo()) {
        // Only a 40-character upper-case hexadecimal text can equal a digest as the check compares them.
        const QByteArray texto = c.query().value(0).toString().trimmed().toLatin1();
        // fromHex skips characters that are not hexadecimal, so the size alone proves nothing.
        // Encoding back and comparing drops lower-case text and stray characters: "0a" would come
        // back as "0A" and differ.
        const QByteArray d = QByteArray::fromHex(texto);
        if (d.size() == 20 && d.toHex().toUpper() == texto)
            digests.insert(d);
    }
    return m_rotas.emplace(xTag, std::move(digests)).first->second;
}

bool RegistroEnvios::enviado(const QByteArray& digest, int xTag) {
    return daRota(xTag).contains(digest);
}

// Commits the last incomplete batch. An exception leaving a destructor would end the program, so a
// failed commit is only logged.
RegistroEnvios::~RegistroEnvios() {
    try {
        confirmar();
    } catch (const std::exception& e) {
        TLog::GetInstance().ERRO(ClassePasta, QStringLiteral("ERRO: ") + ortaga::mensagemDe(e));
    }
}

void RegistroEnvios::marcar(const QByteArray& digest, const QString& xArquivo, int xTag) {
    if (!m_conexao.conectado())
        m_conexao.conectar();
    if (!m_lote)
        m_lote = std::make_unique<ortaga::TransacaoPropria>(m_conexao);
    // The row comes before the set entry: if the insert throws, the set does not claim the file
    // was sent. The entry then lets a second file with the same content be skipped within this
    // run.
    MarkSendFile(m_conexao, QString::fromLatin1(digest.toHex().toUpper()), xArquivo, xTag);
    daRota(xTag).insert(digest);
    if (++m_pendentes >= MarcasPorLote)
        confirmar();
}

// Does nothing when no batch is open, so it can be called after each folder and again from the
// destructor.
void RegistroEnvios::confirmar() {
    if (!m_lote)
        return;
    // Whatever the commit does, the next record starts a new transaction.
    const std::unique_ptr<ortaga::TransacaoPropria> lote = std::move(m_lote);
    m_pendentes = 0;
    lote->commit();
}

// An empty result means success, and only then is cnpj changed. One row is read, and the test is
// on length alone: a null counts as 0 characters and a number with its punctuation has 18, so both
// are refused.
QString conferirEmpresa(ortaga::Conexao& conexao, QString& cnpj) {
    if (!conexao.conectado())
        conexao.conectar();
    ortaga::Consulta qryAux(conexao, QStringLiteral("select cnpj from empresa"));
    qryAux.executar();
    if (!qryAux.proximo())
        return QStringLiteral("Não existe empresa cadastrada!");
    const QVariant v = qryAux.query().value(0);
    const QString texto = v.isNull() ? QString() : v.toString();
    if (texto.size() != 14)
        return QStringLiteral("Empresa requer CNPJ cadastrado!");
    cnpj = texto;
    return QString();
}

// Both halves come from one reading of the clock, so they cannot disagree around midnight.
QString carimbo() {
    const QDateTime agora = QDateTime::currentDateTime();
    return agora.toString(QStringLiteral("dd/MM/yyyy")) + QStringLiteral(" - ") +
           agora.toString(QStringLiteral("hh:mm"));
}

Varredura::Varredura(ParametrosRun parametros, ortaga::Conexao& conexao, SaidaRun saida)
    : m_p(std::move(parametros)), m_conexao(conexao), m_registro(conexao), m_saida(std::move(saida)) {}

void Varredura::memo(const QString& linha) {
    if (m_saida.memo)
        m_saida.memo(linha);
}

void Varredura::balao(const QString& texto) {
    if (m_saida.balao)
        m_saida.balao(texto);
}

void Varredura::Execute() {
    const IniArquivo ini(ConfigFiscal::arquivo(m_p.pastaPrograma));
    std::vector<std::pair<QString, int>> pastas;
    for (const PastaEnvio& p : PastasEnvio) {
        const QString chave = QString::fromLatin1(p.chave);
        // A key present in m_p.pastas wins even when its value is empty, which lets the caller
        // switch off a folder that the ini file still names.
        const QString pasta =
            m_p.pastas.contains(chave) ? m_p.pastas.value(chave) : ini.ler(QStringLiteral("DATA"), chave);
        if (!pasta.trimmed().isEmpty())
            pastas.emplace_back(pasta, p.tag);
    }
    // Say why nothing can be sent, instead of a run that shows nothing.
    const QString falta =
        m_p.Url.trimmed().isEmpty()
            ? QStringLiteral("Endereço do serviço não informado: preencha-o em Configurações.")
        : pastas.empty() ? QStringLiteral("Nenhuma pasta de XML informada: escolha as pastas nas abas NFCe "
                                          "e NFe.")
                         : QString();
    if (!falta.isEmpty()) {
        TLog::GetInstance().ERRO(ClassePasta, falta);
        memo(carimbo() + QStringLiteral(" - ") + falta);
        memo(QString());
        return;
    }
    for (const auto& [pasta, tag] : pastas) {
        if (m_resumo.interrompido)
            break;
        ProcessaPasta(pasta, tag);
    }
}

// Keeps the failures of one root folder to itself: an exception is counted, logged and shown, and
// Execute goes on with the next folder.
void Varredura::ProcessaPasta(const QString& xPasta, int xTag) {
    // A folder the shop never set is no fault: nothing to say every run.
    if (xPasta.isEmpty())
        return;
    TLog& log = TLog::GetInstance();
    try {
        log.INFO(ClassePasta, QStringLiteral("PROCESSANDO:") + xPasta);
        if (!QFileInfo(xPasta).isDir()) {
            log.ERRO(ClassePasta, QStringLiteral("PASTA: ") + xPasta + QStringLiteral(" - NÃO EXISTE."));
            memo(carimbo() + QStringLiteral(" - Pasta inválida ou não configurada."));
            memo(QString());
            return;
        }
        log.INFO(ClassePasta, QStringLiteral("PASTA: ") + xPasta);
        // Cleared for each root, since two configured folders may overlap under different tags and
        // a file then has to be considered for both.
        m_visitadas.clear();
        ListFilesFolder(xPasta, xTag);
        // Commits before success is announced, so a failing commit lands in the handler below
        // instead of showing "Sincronizado". It also runs after a time-out, which keeps the
        // uploads made so far.
        m_registro.confirmar();
        if (m_resumo.interrompido) {
            const QString texto =
                QStringLiteral("Envio interrompido: o serviço não respondeu a tempo. Os "
                               "arquivos restantes serão enviados na próxima sincronização.");
            log.ERRO(ClassePasta, texto);
            memo(carimbo() + QStringLiteral(" - ") + texto);
            memo(QString());
            balao(QStringLiteral("Brelvando - Erro ao sincronizar"));
            return;
        }
        memo(carimbo() + QStringLiteral(" - Processando: ") + xPasta);
        memo(QString());
        balao(QStringLiteral("Sincronizado"));
    } catch (const std::exception& e) {
        const QString m = ortaga::mensagemDe(e);
        ++m_resumo.errosPasta;
        log.ERRO(ClassePasta, QStringLiteral("ERRO: ") + m);
        memo(QStringLiteral("Error: ") + m);
        memo(carimbo());
        memo(QString());
        balao(QStringLiteral("Brelvando - Erro ao sincronizar"));
        // The uploads recorded before the failure stay recorded.
        try {
            m_registro.confirmar();
        } catch (const std::exception& f) {
            log.ERRO(ClassePasta, QStringLiteral("ERRO: ") + ortaga::mensagemDe(f));
        }
    }
}

void Varredura::ListFilesFolder(const QString& xFolder, int xTag) {
    // A folder reached again through a link is not walked twice.
    const QString canonica = QFileInfo(xFolder).canonicalFilePath();
    if (canonica.isEmpty() || m_visitadas.contains(canonica))
        return;
    // Inserted before descending: this is what stops a link to a parent folder from recursing
    // without end.
    m_visitadas.insert(canonica);

    const QFileInfoList entradas = QDir(xFolder).entryInfoList(
        QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot, QDir::Name);
    for (const QFileInfo& e : entradas) {
        if (m_resumo.interrompido)
            return;
        const QString nome = e.fileName();
        if (nome.startsWith(QLatin1Char('.')))
            continue;
        const QString full = xFolder + QLatin1Char('/') + nome;
        if (e.isDir()) {
            ListFilesFolder(full, xTag);
            continue;
        }
        // A link with a missing target passes, so lerArquivo fails on it and it is reported as
        // refused instead of being ignored. Pipes and devices do not pass; opening one could block
        // the run.
        const bool arquivo = e.isFile() || (e.isSymLink() && !e.exists());
        if (!arquivo || !nome.endsWith(QLatin1String(".xml")))
            continue;
        processaArquivo(full, xTag);
    }
}

void Varredura::processaArquivo(const QString& full, int xTag) {
    // Looks at the whole path, so a folder with this text in its name excludes the files below it
    // too.
    if (full.contains(QLatin1String("-NFeDFe")))
        return;
    TLog& log = TLog::GetInstance();
    QByteArray conteudo;
    try {
        // Read once: the same bytes are hashed, validated and sent, so the recorded digest matches
        // the upload even if the file changes meanwhile.
        conteudo = lerArquivo(full);
    } catch (const ortaga::Erro& e) {
        // An unreadable file (still being written, no permission) is tried again next run; the folder goes
        // on.
        ++m_resumo.recusados;
        log.ERRO(ClasseArquivo,
                 QStringLiteral("ARQUIVO: ") + full + QStringLiteral(" ERRO: ") + e.mensagem());
        memo(carimbo() + QStringLiteral(" - ARQUIVO: ") + full + QStringLiteral(" ERRO: ") + e.mensagem());
        memo(QString());
        return;
    }
    // Already sent is the common case of an idle run: it costs a digest and a set lookup, no parsing.
    const QByteArray digest = QCryptographicHash::hash(conteudo, QCryptographicHash::Sha1);
    // Content and tag decide, not the name: a renamed or copied file is skipped.
    if (m_registro.enviado(digest, xTag)) {
        ++m_resumo.jaEnviados;
        return;
    }
    QString error;
    // Nothing is recorded for an invalid file, so the next run examines and reports it again.
    if (!xmlValido(conteudo, error)) {
        ++m_resumo.invalidos;
        const QString texto = QStringLiteral("ARQUIVO: ") + full + QStringLiteral(" XML INVÁLIDO: ") + error;
        log.ERRO(ClasseArquivo, texto);
        memo(carimbo() + QStringLiteral(" - ") + texto);
        memo(QString());
        return;
    }
    const ResultadoEnvio envio = enviarXML(m_p.Url + rota(xTag), m_p.chave, full, conteudo, m_p.envio);
    if (envio.aceito) {
        // Recorded only after acceptance. If marcar throws, the exception ends this folder in
        // ProcessaPasta and enviados is not raised.
        m_registro.marcar(digest, full, xTag);
        ++m_resumo.enviados;
        log.INFO(ClasseArquivo, QStringLiteral("ARQUIVO: ") + full + QStringLiteral(" ENVIADO"));
        memo(carimbo() + QStringLiteral(" - ARQUIVO: ") + full + QStringLiteral(" ENVIADO"));
    } else {
        ++m_resumo.recusados;
        // Only a time-out stops the run; after another refusal this stays false and the walk goes
        // on.
        m_resumo.interrompido = envio.tempoEsgotado;
        log.ERRO(ClasseArquivo, QStringLiteral("ARQUIVO: ") + full + QStringLiteral(" ERRO: ") + envio.erro);
        memo(carimbo() + QStringLiteral(" - ARQUIVO: ") + full + QStringLiteral(" ERRO: ") + envio.erro);
    }
    memo(QString());
}

TProcessa::TProcessa(ParametrosRun parametros, ortaga::BancoIni banco, QObject* parent)
    : QThread(parent), m_p(std::move(parametros)), m_banco(std::move(banco)) {}

void TProcessa::run() {
    {
        // Created here and not in the constructor because a Qt SQL connection may be used only in
        // the thread that created it. The object's address keeps two live TProcessa objects from
        // sharing a connection name.
        ortaga::Conexao conexao(QStringLiteral("BrelvandoEnvio-%1").arg(reinterpret_cast<quintptr>(this)));
        conexao.configurar(m_banco, m_p.pastaPrograma);
        // The connection opens on demand during Execute, so the schema hook has to be in place
        // before that.
        conexao.aposConectar = [&conexao] { atualizarSchemaUploader(conexao); };
        SaidaRun saida;
        // Emitted on the worker thread; with the default connection type, a receiver living in
        // another thread gets the call through its own event loop.
        saida.memo = [this](const QString& l) { emit linhaMemo(l); };
        saida.balao = [this](const QString& t) { emit mensagemBalao(t); };
        // Declared after conexao and so destroyed first: its registry may still have to commit
        // through that connection while being destroyed.
        Varredura v(m_p, conexao, std::move(saida));
        v.Execute();
        m_resumo = v.resumo();
    }
}

} // namespace brelvando
