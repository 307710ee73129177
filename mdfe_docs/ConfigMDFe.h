#pragma once

#include "Conexao.h"
#include "OrtaMDFe.h"

#include <QString>

#include <optional>

namespace ortaga::fiscal::mdfe {
class TOrtaMDFeDAMDFeRL;
}

// The company's settings and record as the MDF-e component takes them, and how they are copied into it
// before every operation, so that changes made in the settings screen apply without a restart.
namespace ortaga::mdfe {

// VENDAS_PARAMETROS of one company, the MDF-e columns; the certificate password in clear.
struct ConfigMDFe {
    int tipoEmissao = 0, cryptLib = 0, httpLib = 0, xmlSign = 0, sslTipo = 0; // library choices (ordinals)
    QString caminhoCertificado, numeroSerie, senhaCertificado;
    QString pathMDFe, pathEvento, pathSchema, pathSalvar, pathPDF; // as stored
    std::optional<int> versao;                                     // MDFE_VERSAO
    std::optional<int> ambiente;                                   // AMBIENTE
    QString uf, visualizar;                                        // as stored
    std::optional<int> serie;                                      // MDFE_SERIE
};

// The company record (EMPRESA) as the manifests use it.
struct EmpresaMDFe {
    int codigo = 0;
    QString razao, fantasia, cnpj, ie, endereco, numero, complemento, bairro, cidade, uf, cep, fone, site;
    QString logomarca;
    int idCidade = 0, idUf = 0;
    bool pesquisaPorParte = false;
};

// Raises "Configure os parâmetros para emissão do MDFe!" when the company has no settings row. The password
// is decrypted with this installation's key.
ConfigMDFe lerConfigMDFe(const Conexao& conexao, int empresa);
// Raises "Empresa não encontrada!" for an unknown company.
EmpresaMDFe lerEmpresaMDFe(const Conexao& conexao, int empresa);

// What differs between the data module's component and the closing screen's own one.
enum class UsoComponente { Emissao, Encerramento };

// Copies the settings into the component (and, when given, its DAMDFE printer). Emission is always normal;
// TLS below 1.2 is never used; the certificate is unloaded so that the next operation loads it again.
void aplicarConfigMDFe(fiscal::mdfe::TOrtaMDFe& mdfe, const ConfigMDFe& config, const EmpresaMDFe& empresa,
                       UsoComponente uso = UsoComponente::Emissao,
                       fiscal::mdfe::TOrtaMDFeDAMDFeRL* damdfe = nullptr);

// The wait text of a step of the component; none for the idle state (the wait is over) and for steps
// without a text (the text shown stays).
std::optional<QString> textoStatusMDFe(fiscal::mdfe::TStatusOrtaMDFe status);

} // namespace ortaga::mdfe
