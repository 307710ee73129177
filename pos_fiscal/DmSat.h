#pragma once

#include "Conexao.h"
#include "OrtaIntegrador.h"
#include "OrtaPosPrinter.h"
#include "OrtaSAT.h"
#include "OrtaSATExtratoESCPOS.h"
#include "OrtaSATExtratoFortes.h"

#include <QDate>
#include <QString>

#include <functional>
#include <optional>

// The SAT data module: the SAT component and what depends on the installation around it (the maker's
// library and its calling form, environment, tax numbers, folders and logs, the receipt and its printer),
// set from this terminal's row, the company's fiscal settings and the company before every use. No widgets.
namespace ortaga::pos_fiscal {

// Values the installation supplies: the software house's CNPJ, and the published test values of the SAT
// emulator and of device homologation (signature, software-house CNPJ, issuer CNPJ and IE).
struct InstalacaoSat {
    QString cnpjSoftwareHouse;
    QString signACTeste;
    QString cnpjSoftwareHouseEmulador, cnpjEmitenteEmulador, ieEmitenteEmulador;
    QString cnpjSoftwareHouseHomologacao, cnpjEmitenteHomologacao, ieEmitenteHomologacao;
    fiscal::sat::TPoliticaBibliotecaSAT politica = fiscal::sat::TPoliticaBibliotecaSAT::Padrao();
    QString pastaPrograma; // base of the "CFe/" and "CFe/Log/" folders
};

// The rows the module reads, typed.
struct TerminalSat {
    QString nome, tipoSatDll, caminhoSatDll, modeloSatDll, cfeVersao;
    QString tipoImpressora, modelo, porta, velocidade, espacoEntreLinhas, linhasEntreCupom, colunas;
    int larguraBobina = 0;
    Currency margemDireita, margemEsquerda, margemInferior, margemSuperior;
    QString qrcodeLateral;
};
struct ParametrosSat {
    int ambiente = 1;
    QString tipoAplicativo, codigoVinculacao;
    QString pastaSchema, pastaVenda, pastaCancelamento, pastaEnvio, mfeInput, mfeOutput, logomarca;
};
struct EmpresaSat {
    int codigo = 0;
    QString cnpj, ie, im;
    int crt = 0;
};
struct DadosSat {
    TerminalSat terminal;
    std::optional<ParametrosSat> parametros; // none: the company has no fiscal settings row
    EmpresaSat empresa;
};

// Reads this terminal's row (by name, bound), the company's fiscal settings and the company.
DadosSat lerDadosSat(const Conexao& conexao, int empresa, const QString& terminal);

// "Epson", "Control ID" or "Gertec" in the path (case as written) call in the C convention.
fiscal::sat::TOrtaSATModelo modeloDaBiblioteca(const QString& tipoSatDll, const QString& caminho,
                                               fiscal::sat::TOrtaSATModelo atual);
// The layout version of the sale data; 0.09 when the text is no number.
Currency versaoDadosEnt(const QString& cfeVersao);

class TDMSat {
public:
    TDMSat(Conexao& conexao, int empresa, QString terminal, InstalacaoSat instalacao);
    TDMSat(const TDMSat&) = delete;
    TDMSat& operator=(const TDMSat&) = delete;

    fiscal::sat::TOrtaSAT& OrtaSAT1() { return m_sat; }
    fiscal::sat::TOrtaSATExtratoESCPOS& OrtaSATExtratoESCPOS1() { return m_escpos; }
    fiscal::sat::TOrtaSATExtratoFortes& OrtaSATExtratoFortes1() { return m_fortes; }
    pos::TOrtaPosPrinter& OrtaPosPrinter1() { return m_impressora; }
    // The MF-e Integrador client, attached to the SAT component on "mfe_Integrador_XML" terminals.
    fiscal::sat::TOrtaIntegrador& OrtaIntegrador1() { return m_integrador; }

    // The program's log ("Erro -101: ...") and the warning box; unset: nothing.
    std::function<void(const QString&)> GravaLog;
    std::function<void(const QString&)> Aviso;
    std::function<QDate()> hoje;

    // Configures the component and its receipt from the stored rows. Raises "Configure os parâmetros para
    // emissão do SAT-CFe!" when the company has no fiscal settings row.
    void ConfiguraSAT();
    // The same from rows already read.
    void Aplicar(const DadosSat& dados);
    // Raises, naming each, when the CF-e's software-house CNPJ, signature, issuer CNPJ or IE would go out
    // blank (the device would receive zeros).
    void ConferirIdentificacao();
    // Chooses and sets the receipt up (and, for the roll, its printer); failures are only logged.
    void ConfiguraImpressoraSAT();
    // The report receipt for the on-screen preview.
    void VisualizarCFe();
    void DiretoriosDeArquivos();
    QString PathApp() const;
    QString PathLog() const;

    const DadosSat& Dados() const { return m_dados; }

private:
    void log(const QString& t) const {
        if (GravaLog)
            GravaLog(t);
    }
    void logoDoReceptor(fiscal::sat::TOrtaSATExtratoClass& extrato) const;

    Conexao& m_conexao;
    int m_empresa;
    QString m_terminal;
    InstalacaoSat m_inst;
    DadosSat m_dados;
    fiscal::sat::TOrtaIntegrador m_integrador;
    fiscal::sat::TOrtaSAT m_sat;
    pos::TOrtaPosPrinter m_impressora;
    fiscal::sat::TOrtaSATExtratoESCPOS m_escpos;
    fiscal::sat::TOrtaSATExtratoFortes m_fortes;
};

} // namespace ortaga::pos_fiscal
