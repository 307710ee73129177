#pragma once

#include "Conexao.h"
#include "Currency.h"
#include "OrtaNFe.h"
#include "OrtaNFeDANFCeFortes.h"
#include "OrtaNFeDANFCeFortesA4.h"
#include "OrtaNFeDANFeESCPOS.h"
#include "OrtaNFeDANFeRL.h"
#include "OrtaPosPrinter.h"

#include <QString>

#include <functional>

#include <memory>
#include <optional>

// The NF-e/NFC-e data module: the one NF-e component of the program, set up from the settings tables before
// each operation, and the operations on stored documents (recovery, cancellation, voiding) that write their
// outcome into the master rows. No widgets.
namespace ortaga::fiscal::sat {
class TOrtaIntegrador;
}

namespace ortaga::pos_fiscal {

// The DANFE columns of a terminal's row (DmNFe.cpp).
struct TerminalDanfe;

// MF-e Integrador client as the data module holds it until the MF-e is built: a time-out and the link the
// NF-e component uses for its web-service calls.
class IIntegrador {
public:
    virtual ~IIntegrador() = default;
    virtual void SetTimeout(int segundos) = 0;
    virtual fiscal::TOrtaIntegrador* componente() = 0;
};

// The company's fiscal settings (VENDAS_PARAMETROS) as the component takes them; secrets in clear.
struct ConfigNFe {
    QString uf, tipoAplicativo, formatoAlerta, idToken, token, csrt;
    std::optional<int> idCsrt;
    int ambiente = 0, formaEmissao = 0, versaoNFe = 3, versaoQRCode = 0;
    int tipoEmissao = 0, cryptLib = 0, httpLib = 0, xmlSign = 0, sslTipo = 0;
    QString caminhoCertificado, numeroSerie, senhaCertificado;
    bool visualizar = false, salvarArquivo = false, literal = false;
    std::optional<int> aguardar, tentativas, intervalo, timeout;
    QString proxyHost, proxyPorta, proxyUsuario, proxySenha;
    QString pathSalvar, pathSchemas, pathNFe, pathInu, pathEvento;                // NFC-e
    QString pathSalvarNFe, pathSchemasNFe, pathNFeNFe, pathInuNFe, pathEventoNFe; // NF-e
    QString mfeInput, mfeOutput; // folders of the MF-e Integrador
};

// Reads the settings of `empresa`; none when the company has no row. Secrets are decrypted with this
// installation's key (raises ortaga::Erro naming the key file when it is not the one they were stored with).
std::optional<ConfigNFe> lerConfigNFe(const Conexao& conexao, int empresa);

// A wait setting: below 1000 it is seconds, from 1000 on milliseconds.
int milissegundos(int valor);

// Copies the settings into the component for "NFe" or "NFCe". TLS below 1.2 is never used and the
// certificate's validity is always checked.
void aplicarConfigNFe(fiscal::nfe::TOrtaNFe& nfe, const ConfigNFe& config, const QString& tipo,
                      IIntegrador* integrador = nullptr);

// The code page whose name is `nome` ("pcNone", "pc437", "pc850", "pc852", "pc860", "pcUTF8", "pc1252"); none
// for any other text.
std::optional<pos::TOrtaPosPaginaCodigo> StrToPaginaCodigo(const QString& nome);
// The printer dialect of a terminal's MODELO (exact text); "TEXTO" and anything unknown print plain text.
pos::TOrtaPosPrinterModelo dialetoDoModelo(const QString& modelo);

// The wait text of a step of the NF-e component ("Enviando dados da NFe..."); none for the idle state and for
// steps without a text of their own (the text shown stays).
std::optional<QString> textoStatus(fiscal::nfe::TStatusOrtaNFe status);

// How a batch of documents goes to the authority: its number, answered at once (one document) or by a later
// receipt query, zipped or not, and whether the component prints the DANFE itself (the program prints it).
enum class RespostaLote { Imediata, PorRecibo };
struct EnvioLote {
    QString lote = QStringLiteral("1");
    RespostaLote resposta = RespostaLote::Imediata;
    bool compactado = false;
    bool imprimir = false;
};

// Sends the component's documents as `envio` says; false or a raise as the component's send.
bool enviarLote(fiscal::nfe::TOrtaNFe& nfe, const EnvioLote& envio = {});

// The authority's answer to a cancellation event and to a protocol query.
struct RespostaSefaz {
    bool respondeu = false; // false: the request raised or nothing came back
    int cStat = 0;
    QString xMotivo, nProt, xml;
    int cMsg = 0; // message of the authority for the consumer (query)
    QString xMsg;
    QString chave{}; // the access key the answer is about
};

// What the taxpayer registry says of a party: its regime ("NORMAL" or "SIMPLES") and state registration
// (digits), and the answer's reason text.
struct CadastroIE {
    bool encontrado = false;
    QString regime, ie, motivo;
};

// A cancellation of the document of key `chave` counts only when the event was registered (135, 155) or the
// document is found cancelled (101, 151), each by an answer about that very key; an authorised document (100)
// is not cancelled.
bool cancelamentoAceito(const RespostaSefaz& evento, const RespostaSefaz& consulta, const QString& chave);

class TdmNFe {
public:
    TdmNFe(Conexao& conexao, int empresa);
    virtual ~TdmNFe();

    fiscal::nfe::TOrtaNFe& OrtaNFe() { return *m_nfe; }
    // The receipt printer of the NFC-e receipts (and the drawer).
    pos::TOrtaPosPrinter& OrtaPosPrinter() { return *m_impressora; }
    // Hears each step of the component: the wait text to show, or `ocioso` when the wait is over. The window
    // that shows the wait form sets it.
    std::function<void(const QString& texto, bool ocioso)> AoMudarStatus;

    // This computer's terminal row (VENDAS_TERMINAIS.NOME).
    void SetTerminal(const QString& nome) { m_terminal = nome; }
    const QString& Terminal() const { return m_terminal; }

    // The four DANFE prints the module owns: A4 NF-e, A4 NFC-e, the NFC-e roll drawn as a report (preview)
    // and the NFC-e in the receipt printer's tag language. One of them is the component's current DANFE.
    fiscal::danfe::TOrtaNFeDANFeRL& DANFeA4NFe() { return *m_danfeA4NFe; }
    fiscal::danfe::TOrtaNFeDANFCeFortesA4& DANFCeA4() { return *m_danfceA4; }
    fiscal::danfe::TOrtaNFeDANFCeFortes& DANFCeVisualizar() { return *m_danfceRolo; }
    fiscal::danfe::TOrtaNFeDANFeESCPOS& DANFeBobina() { return *m_danfeBobina; }
    // The printer of the A4 and report prints (none: the program's shared printer); not owned.
    void SetImpressoraRelatorio(report::ReportPrinter* impressora);

    // Printer choices: each makes one DANFE current and sets it from the company's settings (PDF folder,
    // logo) and, for the roll, from this terminal's row.
    void ImpressoraA4NFe(const QString& tipo = QString());
    void ImpressoraA4NFCe(const QString& tipo = QString());
    void VisualizarNFCe();
    // A4 NFC-e when the terminal prints on paper (TIPOIMPRESSORA "1"), the receipt printer otherwise.
    void ImpressoraNFCeDoTerminal();
    // This terminal's TIPOIMPRESSORA ("0" none, "1" A4, "2" receipt roll); empty without a row.
    QString TipoImpressoraTerminal();

    // Prints a stored document: NF-e on the A4 DANFE; NFC-e on A4 or the receipt printer as the terminal
    // says, cancelled for situation "3"/"C", two copies (consumer's, then establishment's) when issued
    // off-line, and an authorised one printed on A4 also written as PDF. Raises "Erro XML não encontrado"
    // for a blank XML.
    void ImprimirNFe(const QString& xml, const QString& situacao, const QString& tipo);

    // Makes the receipt-printer DANFE current and sets the receipt printer up from this terminal's row
    // (dialect, port, speed, code page, spacing, columns, logo keys, drawer signal, roll width and margins),
    // prints its stored logo and activates it. Raises ortaga::Erro when the terminal has no row.
    void ImpressoraBobina(const QString& tipo = QString());
    // The MF-e Integrador client the NF-e calls of an MF-e company of "CE" go through: the one given here
    // (the SAT module's, not owned), else the module's own, set from the MF-e folders of the settings.
    void SetIntegrador(IIntegrador* integrador) { m_integrador = integrador; }

    // Raises "Configure os parâmetros para emissão da <kind>!" when the company has no settings row.
    void ConfiguraNFe(const QString& tipo);
    // Runs on the component after every ConfiguraNFe, when set: the services file and trust store of a
    // local authority (the tests that walk the windows set it on the family services; the program never
    // does).
    std::function<void(fiscal::nfe::TOrtaNFe&)> aoConfigurar;

    // Update of the master row; XML and cancellation XML only when not blank; FLAG always set.
    void AtualizaNFe(const QString& chave, const QString& protocolo, const QString& xml,
                     const QString& xmlCancelamento, const QString& situacao, const QString& flag,
                     int codigo);
    void AtualizaNFCe(const QString& chave, const QString& protocolo, const QString& xml,
                      const QString& xmlCancelamento, const QString& situacao, const QString& flag,
                      int codigo);

    // Sends the cancellation event of the stored document and, when the authority accepted it, stores
    // `situacao`; raises "Erro:" and the authority's reason otherwise, storing nothing.
    bool CancelaNFe(const QString& xml, const QString& justificativa, int codigo, const QString& tipo,
                    const QString& situacao);

    // Queries the stored document again and, when it is authorised (100), stores its key, protocol and XML
    // with situation "2" (NF-e) or "T" (NFC-e), saves the XML and writes its A4 DANFE as PDF (into PATHPDF,
    // with the three tax totals). Raises "Status: " with the code and reason otherwise.
    bool RecuperaNFe(int codigo, const QString& xml, Currency federal, Currency estadual, Currency municipal,
                     const QString& tipo);

    // Sends a correction letter; true only when the authority registered it (135, 136).
    bool CartaCorrecao(const QString& chave, const QString& cnpj, int sequencia, const QString& correcao,
                       const QString& tipo);

    // The registry's answer for a CPF (up to 11 characters) or CNPJ in a state; never raises.
    CadastroIE ConsultaIE(const QString& documento, const QString& uf);

    // The state lottery's web address added to the message of a prize-winning NFC-e in "MS".
    void SetEnderecoLoteriaMS(const QString& endereco) { m_loteriaMS = endereco; }
    const QString& EnderecoLoteriaMS() const { return m_loteriaMS; }

    // Voids a number range; a refusal because the range is already voided (256, 563) counts as done.
    bool Inutilizar(const QString& justificativa, const QString& cnpj, const QString& ano,
                    const QString& modelo, const QString& serie, int inicial, int final, const QString& tipo);

    // E-mails the XML of a stored document (and its DANFE PDF when a DANFE is linked to the component) to
    // `para`, or to the company's own address when it is empty; nothing when the company has no e-mail. The
    // account's password is only sent over TLS with the server's certificate checked.
    void EnviarEmal(const QString& para, const QString& numero, const QString& xml, const QString& cliente);
    // Extra trusted authorities for the mail server (empty: the system's).
    void SetArquivoCAEmail(const QString& arquivo) { m_caEmail = arquivo; }

protected:
    // The web-service steps, on the loaded document (replaced in tests by a fake authority).
    // Sends the component's event batch (EventoNFe) and returns the answer to its first event.
    virtual RespostaSefaz enviarEventos();
    virtual RespostaSefaz consultarProtocolo();
    virtual RespostaSefaz inutilizar(const QString& cnpj, const QString& justificativa, int ano, int modelo,
                                     int serie, int inicial, int final);
    virtual CadastroIE consultarCadastro(const QString& uf, const QString& documento);

private:
    struct ParametrosDanfe {
        QString pathPdf, pathPdfNFe, logo;
    };
    ParametrosDanfe parametrosDanfe();
    // The receipt printer set up with the terminal's DANFE columns already read.
    void impressoraBobina(const TerminalDanfe& terminal);
    void semRodape(fiscal::danfe::TOrtaDFeReport& danfe);
    void atualizar(const QString& tabela, const QString& chave, const QString& protocolo, const QString& xml,
                   const QString& xmlCancelamento, const QString& situacao, const QString& flag, int codigo);
    Conexao& m_conexao;
    int m_empresa;
    std::unique_ptr<fiscal::nfe::TOrtaNFe> m_nfe;
    std::unique_ptr<pos::TOrtaPosPrinter> m_impressora;
    // Declared after the component: each unlinks itself from it when destroyed.
    std::unique_ptr<fiscal::danfe::TOrtaNFeDANFeRL> m_danfeA4NFe;
    std::unique_ptr<fiscal::danfe::TOrtaNFeDANFCeFortesA4> m_danfceA4;
    std::unique_ptr<fiscal::danfe::TOrtaNFeDANFCeFortes> m_danfceRolo;
    std::unique_ptr<fiscal::danfe::TOrtaNFeDANFeESCPOS> m_danfeBobina;
    QString m_terminal;
    QString m_textoStatus;
    IIntegrador* m_integrador = nullptr;
    std::unique_ptr<fiscal::sat::TOrtaIntegrador> m_integradorProprio;
    std::unique_ptr<IIntegrador> m_adaptadorProprio;
    QString m_caEmail;
    QString m_loteriaMS;
};

} // namespace ortaga::pos_fiscal
