#pragma once

#include "Conexao.h"
#include "DesenhoDocumento.h"
#include "Sessao.h"

#include <QString>

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>

// The CT-e component's headers stay out of this one: their "Configuracoes.h" is not the application's.
namespace ortaga::fiscal::cte {
class TOrtaCTe;
class TOrtaCTeDACTeRL;
enum class TStatusOrtaCTe : std::uint8_t;
} // namespace ortaga::fiscal::cte

namespace ortaga::cte_docs {

// The company's CT-e settings as the component takes them: VENDAS_PARAMETROS of the company and the
// software house's line of CONFIG. The certificate's password is held decrypted in memory only.
struct ConfigCTe {
    int tipoEmissao = 1; // SSL library preset 0-5
    int cryptLib = 1;
    int httpLib = 3;
    int xmlSign = 4;
    int sslTipo = 0;
    QString numeroSerie;
    QString senhaCertificado;
    QString caminhoCertificado;
    QString pathEvento, pathSalvar, pathCTe, pathSchemas, pathInu, pathPDF;
    std::optional<int> versao; // VERSAO_CTE: 0 2.00, 1 3.00, anything else the component's default
    QString uf;
    bool visualizar = false;
    QString logo;
    int ambiente = 0; // 1 homologation, anything else production
    QString cnpj;     // the company's, for today's CT-e folder
    QString sistema;  // "<name> | <phone 1> <phone 2>" of CONFIG
    QString site;
};

// Reads the settings of `empresa`; a company without its settings row gives the defaults. A database error
// propagates.
ConfigCTe lerConfigCTe(const Conexao& conexao, int empresa);

// Copies the settings into the component and its DACTE printer (when given). Calling it again with other
// settings leaves nothing of the previous call: a version that is neither 0 nor 1 restores layout 4.00.
// Connections use TLS 1.2 or newer whatever SSL_TIPO holds, with the server's certificate checked.
void aplicarConfigCTe(fiscal::cte::TOrtaCTe& cte, fiscal::cte::TOrtaCTeDACTeRL* dacte, const ConfigCTe& k);

// What the status window does for a status of the component.
struct AvisoStatus {
    enum class Acao { Esconder, Mostrar, Manter };
    Acao acao = Acao::Manter;
    QString texto;
};
AvisoStatus avisoStatus(fiscal::cte::TStatusOrtaCTe status);

// The one CT-e component of the CT-e screens with its DACTE printer, made at start-up and kept for the run.
// `ConfiguraCTe` copies the company's settings into both before each service operation; every status change
// of the component reaches `aoMudarStatus` (the status window of the program).
class TdmCTe {
public:
    TdmCTe(Conexao& conexao, int empresa);
    // The program's one data module, made at start: each configuration takes the company logged in then.
    TdmCTe(Conexao& conexao, const Sessao& sessao);
    ~TdmCTe();
    TdmCTe(const TdmCTe&) = delete;
    TdmCTe& operator=(const TdmCTe&) = delete;

    fiscal::cte::TOrtaCTe& OrtaCTe() { return *m_cte; }
    fiscal::cte::TOrtaCTeDACTeRL& DACTE() { return *m_dacte; }

    void ConfiguraCTe();
    // Where the DACTE printer shows its pages instead of printing them (none: it prints).
    void definirPrevia(fiscal::impressao::MostrarPrevia previa);
    // The printout of the component's event request (after a registered event) and of its last voiding.
    void imprimirEvento();
    void imprimirInutilizacao();
    std::function<void(const AvisoStatus&)> aoMudarStatus;

private:
    Conexao& m_conexao;
    int m_empresa;
    const Sessao* m_sessao = nullptr;
    std::unique_ptr<fiscal::cte::TOrtaCTe> m_cte;
    std::unique_ptr<fiscal::cte::TOrtaCTeDACTeRL> m_dacte;
};

} // namespace ortaga::cte_docs
