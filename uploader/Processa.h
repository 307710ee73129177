#pragma once

#include "ConfigFiscal.h"
#include "UploadXML.h"

#include "BancoIni.h"
#include "Conexao.h"

#include <QByteArray>
#include <QHash>
#include <QSet>
#include <QString>
#include <QThread>

#include <functional>
#include <map>
#include <memory>

namespace brelvando {

// True when the file is well-formed XML (and valid against its own internal DTD when it declares one);
// otherwise Error holds the parser's error. Parsing never touches the network nor loads external entities.
bool IsValidXMLFile(const QString& XmlFile, QString& Error);
bool xmlValido(const QByteArray& conteudo, QString& Error);

// SHA-1 of the bytes as 40 upper-case hexadecimal characters.
QString sha1Hex(const QByteArray& conteudo);
// SHA-1 of a file; throws ortaga::Erro when it cannot be read.
QString FileSha1(const QString& xFilename);

// Register of accepted uploads (XML_ARQUIVO).
bool CheckHashSend(ortaga::Conexao& conexao, const QString& xHash, int xTag);
void MarkSendFile(ortaga::Conexao& conexao, const QString& xHash, const QString& xArquivo, int xTag);
// Company check: the first row of EMPRESA must hold a CNPJ of exactly 14 characters. Returns the reason
// of a failure (empty when it passes, with `cnpj` filled); database errors propagate.
QString conferirEmpresa(ortaga::Conexao& conexao, QString& cnpj);

// The register as a run uses it: the digests sent on a route are read with one query the first time the
// run asks about that route (a query per file would cost more than the rest of an idle run), and the
// uploads the run records join them. Records are committed together, every MarcasPorLote and whenever
// `confirmar` is called (the run calls it at the end of each folder): a commit per file cost more than its
// upload. A process killed meanwhile sends those files again, and the service stores a content once.
class RegistroEnvios {
public:
    static constexpr int MarcasPorLote = 100;

    explicit RegistroEnvios(ortaga::Conexao& conexao) : m_conexao(conexao) {}
    // Commits what is still pending; a failure is logged.
    ~RegistroEnvios();
    RegistroEnvios(const RegistroEnvios&) = delete;
    RegistroEnvios& operator=(const RegistroEnvios&) = delete;
    // `digest`: the 20 bytes of the SHA-1.
    bool enviado(const QByteArray& digest, int xTag);
    void marcar(const QByteArray& digest, const QString& xArquivo, int xTag);
    // Commits the records made since the last commit.
    void confirmar();

private:
    QSet<QByteArray>& daRota(int xTag);
    ortaga::Conexao& m_conexao;
    std::map<int, QSet<QByteArray>> m_rotas;
    std::unique_ptr<ortaga::TransacaoPropria> m_lote;
    int m_pendentes = 0;
};

// Where the lines of a run go: memo lines (an empty text is the separator line) and tray balloons.
struct SaidaRun {
    std::function<void(const QString&)> memo;
    std::function<void(const QString&)> balao;
};

struct ParametrosRun {
    QString pastaPrograma; // fiscal.ini is read from here at the start of every run
    QString Url;           // [WEBSERVICE] Url as read when the program started
    QString chave;         // access key of the service
    OpcoesEnvio envio;
    QHash<QString, QString>
        pastas; // [DATA] folders of this run by key (the window's); others from fiscal.ini
};

// What a run did, for the one-shot mode and the tests.
struct ResumoRun {
    int enviados = 0;
    int jaEnviados = 0; // content already sent on the file's route: skipped
    int recusados = 0;
    int invalidos = 0;
    int errosPasta = 0;
    bool interrompido = false; // the service ran out of time: the rest waits for the next run
};

// One run of the uploader: the six NF-e/NFC-e folder settings, each scanned depth first; every ".xml" file
// is hashed first, and only content not yet sent on its route is checked, uploaded and recorded. Folder
// settings left empty are passed over without a line. A service that lets an upload run out of time ends
// the run there.
class Varredura {
public:
    Varredura(ParametrosRun parametros, ortaga::Conexao& conexao, SaidaRun saida);

    void Execute();
    void ProcessaPasta(const QString& xPasta, int xTag);
    const ResumoRun& resumo() const { return m_resumo; }

private:
    void ListFilesFolder(const QString& xFolder, int xTag);
    void processaArquivo(const QString& full, int xTag);
    void memo(const QString& linha);
    void balao(const QString& texto);

    ParametrosRun m_p;
    ortaga::Conexao& m_conexao;
    RegistroEnvios m_registro;
    SaidaRun m_saida;
    ResumoRun m_resumo;
    QSet<QString> m_visitadas;
};

// Memo line prefix "<dd/mm/yyyy> - <hh:nn>".
QString carimbo();

// The worker thread of a run: its own database connection, lines handed to the window's thread.
class TProcessa : public QThread {
    Q_OBJECT
public:
    TProcessa(ParametrosRun parametros, ortaga::BancoIni banco, QObject* parent = nullptr);
    const ResumoRun& resumo() const { return m_resumo; }

signals:
    void linhaMemo(const QString& linha);
    void mensagemBalao(const QString& texto);

protected:
    void run() override;

private:
    ParametrosRun m_p;
    ortaga::BancoIni m_banco;
    ResumoRun m_resumo;
};

} // namespace brelvando
