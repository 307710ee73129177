#pragma once

#include "ConfigFiscal.h"
#include "UploadXML.h"

#include "BancoIni.h"
#include "Conexao.h"

#include <QByteArray>
#include <QSet>
#include <QString>
#include <QThread>

#include <functional>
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
// Creates XML_ARQUIVO from the uploader's schema when the database has no such table yet.
void garantirXmlArquivo(ortaga::Conexao& conexao);

// The register as a run uses it: lookups share one read transaction and one prepared statement (a commit
// per lookup would cost more than the rest of the run); every record is committed at once.
class RegistroEnvios {
public:
    explicit RegistroEnvios(ortaga::Conexao& conexao) : m_conexao(conexao) {}
    ~RegistroEnvios();
    bool enviado(const QString& xHash, int xTag);
    void marcar(const QString& xHash, const QString& xArquivo, int xTag);
    // Ends the read transaction (end of a folder setting, or before a record).
    void encerrar();

private:
    ortaga::Conexao& m_conexao;
    std::unique_ptr<ortaga::Transacao> m_leitura;
    std::unique_ptr<ortaga::Consulta> m_consulta;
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
};

// What a run did, for the one-shot mode and the tests.
struct ResumoRun {
    int enviados = 0;
    int recusados = 0;
    int invalidos = 0;
    int errosPasta = 0;
};

// One run of the uploader: the six NF-e/NFC-e folder settings, each scanned depth first; every new ".xml"
// file is checked, uploaded once per route and content, and recorded.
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
