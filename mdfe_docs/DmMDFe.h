#pragma once

#include "ConfigMDFe.h"
#include "GeracaoMDFe.h"
#include "Manifestos.h"
#include "OrtaMDFe.h"
#include "OrtaMDFeDAMDFeRL.h"
#include "Transporte.h"

#include <QDateTime>
#include <QString>

#include <functional>
#include <memory>
#include <optional>

// The MDF-e data module: the program's MDF-e component with its DAMDFE printer, set up from the company's
// settings before every operation, and the operations of the entry and list screens on one manifest
// (transmission, print, cancellation, recovery, WhatsApp), each storing its outcome in the manifest's row.
// The closing screen's own component is EncerramentoMDFe. No widgets.
namespace ortaga::mdfe {

struct Transmissao {
    enum class Resultado {
        Transmitido,    // authorised: " MDFe transmitido com sucesso!"
        JaTransmitido,  // found authorised by its stored key: "MDFe já transmitido!", state "D"
        NaoTransmitido, // the component gave false
        Erro            // the send failed: `mensagem` says why ("ERRO:" ...)
    };
    Resultado resultado = Resultado::NaoTransmitido;
    QString mensagem;
};

enum class Cancelamento {
    Cancelado,         // state "C" by the cancellation event
    CanceladoLocal,    // state "C" set here only: the manifest was never authorised
    NaoCancelado,      // the state does not allow it, or the event was not registered
    JustificativaCurta // "A Justificativa deve ter no minímo 15 caracteres!"
};

class TDmMDFe {
public:
    // `cadastros` may be null: building a manifest then raises, the other operations work.
    TDmMDFe(Conexao& conexao, const Sessao& sessao, CadastrosTransporte* cadastros);
    virtual ~TDmMDFe();

    fiscal::mdfe::TOrtaMDFe& OrtaMDFe() { return *m_mdfe; }
    fiscal::mdfe::TOrtaMDFeDAMDFeRL& DAMDFE() { return *m_damdfe; }
    Manifestos& manifestos() { return m_manifestos; }
    CadastrosTransporte* cadastros() const { return m_cadastros; }

    // Hears each step of the component: the wait text, or `ocioso` when the wait is over.
    std::function<void(const QString& texto, bool ocioso)> AoMudarStatus;
    // The clock; tests set it.
    std::function<QDateTime()> agora = [] { return QDateTime::currentDateTime(); };

    // Copies the company's settings and record into the component and its printer.
    void ConfiguraMDFe();
    const ConfigMDFe& config() const { return m_config; }
    const EmpresaMDFe& empresa() const { return m_empresa; }

    // Everything the model of the manifest is built from.
    DadosGeracao dadosGeracao(const Manifesto& m);
    // Adds one manifest to the component's list and fills it from the row.
    fiscal::mdfe::TManifesto& GerarMDFE(const Manifesto& m);

    // The transmission of an open manifest (the entry screen's F3), after ConfiguraMDFe.
    Transmissao transmitir(int codigo);
    // Prints the DAMDFE of an authorised manifest, writes its PDF into `pastaPDF` (the printer's folder
    // rule applied) and saves its XML; false for a manifest that is not "T".
    bool imprimir(int codigo, const QString& pastaPDF);

    // The list's cancellation: an open manifest never authorised is cancelled here; an authorised one
    // (also an open one whose stored key the authority reports authorised) by the event, with the
    // justification `pedirJustificativa` gives (none: nothing happens). The event counts only when its own
    // answer registers it for this key (otherwise raises with the reason); the manifest keeps it.
    Cancelamento cancelar(int codigo, const std::function<std::optional<QString>()>& pedirJustificativa);
    // Queries the stored manifest; when it is authorised stores its protocol, key and XML as "T".
    bool recuperar(int codigo);
    // The PDF of the stored manifest (written when missing); its file name.
    QString arquivoPDF(int codigo);
    // Prints the event a cancelled ("C") or closed ("E") manifest keeps, with the manifest's data; false
    // for a manifest in another state or without the processed event.
    bool imprimirEvento(int codigo);
    // Queues the DAMDFE for WhatsApp to the 11-character number; raises "Numero de Celular Inválido!".
    void enviarWhatsapp(int codigo, const QString& numero);

private:
    void status();
    // The stored XML loaded as the component's one manifest.
    fiscal::mdfe::TManifesto& carregar(const Manifesto& m);

    Conexao& m_conexao;
    Sessao m_sessao;
    CadastrosTransporte* m_cadastros;
    Manifestos m_manifestos;
    std::unique_ptr<fiscal::mdfe::TOrtaMDFe> m_mdfe;
    std::unique_ptr<fiscal::mdfe::TOrtaMDFeDAMDFeRL> m_damdfe;
    ConfigMDFe m_config;
    EmpresaMDFe m_empresa;
};

// The closing screen's own component (no printer, event files not split by company): the query of the
// company's manifests not closed and the closing event.
class EncerramentoMDFe {
public:
    EncerramentoMDFe(Conexao& conexao, const Sessao& sessao);
    ~EncerramentoMDFe();

    fiscal::mdfe::TOrtaMDFe& OrtaMDFe() { return *m_mdfe; }
    std::function<void(const QString& texto, bool ocioso)> AoMudarStatus;
    std::function<QDateTime()> agora = [] { return QDateTime::currentDateTime(); };

    void Configura();
    const EmpresaMDFe& empresa() const { return m_empresa; }
    QList<NaoEncerrado> lista();
    // Replaces the company's list with the authority's answer; a failed query raises its error and leaves
    // the list as it was. Returns the answer's status and reason.
    struct Resposta {
        int cStat = 0;
        QString xMotivo;
        int quantos = 0; // manifests the answer lists
    };
    Resposta consultar();
    // Sends the closing event of the list row in the company's state and municipality, today; true when
    // registered for that key (the row and its manifest become "E", the manifest keeps the processed event);
    // an answer for another key or not registering it raises with the reason.
    bool encerrar(const NaoEncerrado& item);

private:
    Conexao& m_conexao;
    Sessao m_sessao;
    Manifestos m_manifestos;
    std::unique_ptr<fiscal::mdfe::TOrtaMDFe> m_mdfe;
    EmpresaMDFe m_empresa;
};

} // namespace ortaga::mdfe
