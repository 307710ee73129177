#pragma once

#include "Boleto.h"
#include "Conexao.h"
#include "Sessao.h"

#include <QDateTime>
#include <QList>
#include <QString>
#include <QVariant>

#include <memory>
#include <optional>

namespace ortaga::financeiro {

// The company's collection settings (CBR_CONFIG).
struct ConfigCobranca {
    int empresa = 0;
    QString direnvia;
    QString dirrecebe;
    QString dirrecebebkp;
    QString cnab;
    QString tipoCobranca;
    QVariant codBanco; // null when not typed
    QVariant agencia;
    QString agenciaD;
    QString conta;
    QString contaDig;
    QString codCedente;
    QString convenio;
    QString carteira;
    QString modalidade;
    QString especieDoc;
    QString cobMoeda;
    QString cobAceite;
    QString localPagto;
    QString instrucao1;
    QString instrucao2;
    QVariant numeroBoleto;
    Currency tarifa;
};

// The slip engine configured for the current company: the bank module, the beneficiary and the folders.
struct ConfiguracaoBoleta {
    ConfigCobranca config;
    boleto::Cedente cedente;
    boleto::LayoutRemessa layout = boleto::LayoutRemessa::Cnab240;
    std::shared_ptr<const boleto::BancoCobranca> banco;
    QString pastaLogos;
};

// One slip ready to print: the title's code, the slip and its bar code.
struct BoletoEmitido {
    int receber = 0;
    boleto::Titulo titulo;
    QString codigoBarras;
    QString linhaDigitavel;
    QString nossoNumero; // as the slip shows it
};

// The slips of one issue and whom they go to.
struct EmissaoBoletos {
    ConfiguracaoBoleta configuracao;
    QList<BoletoEmitido> boletos;
    QString cliente;      // RAZAO of the first title's customer
    QString emailCliente; // EMAIL1
};

// A remittance (CBR_REMESSA) as the list and the register show it.
struct RemessaCobranca {
    qint64 id = 0; // 0 until first saved
    QString uuid;
    int empresa = 0;
    QDateTime data;
    QVariant idBanco;
    QString agencia;
    QString agenciaDigito;
    QString conta;
    QString contaDigito;
    QString codigoCedente;
    QString convenio;
    QString modalidade;
    QString carteira;
    QString localPagamento;
    QString mensagem;
    QString instrucao1;
    QString instrucao2;
    QDateTime dataGeracao;
    QString localArquivo;
    int numeroArquivo = 0; // the file's number at the bank, 0 until generated
    QDateTime dataProcBanco;
    bool cancelada = false;
};

// A receivable gathered into a remittance.
struct TituloRemessa {
    int codigo = 0;
    QString razao;
    Currency valor;
    QDate data;
    QDate vencimento;
    QString historico;
    QString reenvio; // "Sim" / "Não"
};

// A row of the remittance report (CBR_REMESSA_TITULOS).
struct LinhaRelatorioRemessa {
    qint64 titulo = 0;
    Currency valor;
    QDate vencimento;
    QString cliente;
    QString pagamentoLoja;
    QString alteracaoLoja;
    QString cancelamentoLoja;
    QString cnpjCpf;
};

struct RelatorioRemessa {
    QString empresa;
    RemessaCobranca remessa;
    QList<LinhaRelatorioRemessa> linhas;
};

// Bank-slip collection of one company: its settings, slips for receivables, their e-mail, and CNAB
// remittances. Every value reaches the database as a bound parameter; each action that writes several rows
// is one transaction.
class Cobranca {
public:
    Cobranca(Conexao& conexao, int empresa);
    // For the session's company, read at each call (`sessao` must outlive the object).
    Cobranca(Conexao& conexao, const Sessao& sessao);

    // ---- settings ----
    std::optional<ConfigCobranca> lerConfig();
    // A new row's defaults; the "Boleto" folders under `pastaPrograma` are created when missing.
    static ConfigCobranca configNova(int empresa, const QString& pastaPrograma);
    void gravarConfig(const ConfigCobranca& config);

    // ---- slips ----
    // Reads the settings into the engine; throws Erro with the user's message when settings or folders
    // are missing.
    ConfiguracaoBoleta ConfigurarBoleta();
    // Gives each title its slip number (kept when it has one) and builds its slip. Titles of other
    // companies are left out.
    EmissaoBoletos emitir(const QList<int>& receber);
    // E-mails the slips' PDF to `endereco` (the company's own address when blank) with a copy to the shop's
    // mail account. Throws Erro when the company has no e-mail address or the mail fails.
    void EnviarEmal(const QString& endereco, const QString& cliente, const QByteArray& pdf,
                    const QString& arquivoCA = QString());

    // ---- remittances ----
    // A new remittance with the settings' bank data (not saved yet).
    RemessaCobranca novaRemessa();
    // Saves a new remittance (drawing its key); an existing one has nothing of its own to write.
    void gravarRemessa(RemessaCobranca& remessa);
    qint64 GetNewID();
    QList<RemessaCobranca> remessas();
    std::optional<RemessaCobranca> remessa(qint64 id);
    QList<TituloRemessa> titulosDaRemessa(const QString& uuid);
    // Links the company's open slip titles not yet sent (or to be sent again); returns how many.
    int incluirTitulos(const QString& uuid);
    void excluirTitulo(const QString& uuid, int receber);
    // Unlinks every title of the remittance and marks them to be sent again.
    void limpar(const QString& uuid);
    void cancelarRemessa(qint64 id);
    void marcarProcessada(qint64 id);
    // Writes the remittance file into the settings' remittance folder and marks its titles sent; returns
    // the file's path. The file's number at the bank follows the company's and agreement's sequence
    // (CBR_REMESSA_SEQUENCIA), one more than the last file of that agreement.
    QString gerarArquivo(qint64 id);
    RelatorioRemessa relatorio(qint64 id);

    // ---- titles of the two other callers of the slips ----
    // The sale's titles of one payment kind (CARTAO: "F" store credit, "Q" cheque, "C" and "E" cards).
    QList<int> titulosDaVenda(int venda, const QString& cartao);
    // The NF-e's titles.
    QList<int> titulosDaNFe(int nfe);

private:
    void gravarTitulosDaRemessa(const RemessaCobranca& remessa);
    boleto::Titulo tituloDaRemessa(const Consulta& linhas, const RemessaCobranca& remessa,
                                   const ConfiguracaoBoleta& cfg);
    void prepararSequencia(const RemessaCobranca& remessa);
    // The next file number of the remittance's company and agreement, in the caller's transaction.
    int proximoNumeroArquivo(const RemessaCobranca& remessa);

    int empresaAtual() const { return m_sessao ? m_sessao->empresa : m_empresa; }

    Conexao& m_conexao;
    const Sessao* m_sessao = nullptr;
    int m_empresa = 0;
};

} // namespace ortaga::financeiro
