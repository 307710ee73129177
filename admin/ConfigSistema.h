#pragma once

#include "Conexao.h"
#include "DFeSSL.h"
#include "SincronizacaoWeb.h"

#include <QDate>
#include <QString>
#include <QStringList>

#include <functional>
#include <optional>
#include <vector>

namespace ortaga::admin {

// Pages of the settings screen, in order.
enum class PaginaConfig {
    Sefaz,
    Certificado,
    NFeGeral,
    NFeArquivos,
    NFCeGeral,
    NFCeArquivos,
    Sat,
    Mfe,
    Balanca,
    Email,
    CTe,
    MDFe
};

enum class TipoConfig { Texto, Senha, Numero, Escolha, Marca, Pasta, Arquivo, Imagem };

// Settings the screen and the checks handle by name.
enum class PapelConfig {
    Nenhum,
    TipoAplicativo,
    Ambiente,
    Uf,
    FormaEmissao,
    Justificativa,
    CaminhoCertificado,
    NumeroSerie,
    SenhaCertificado,
    CodigoVinculacao,
    TipoCriptografia,
    CryptLib,
    HttpLib,
    XmlSign,
    SerieCTe,
    SerieMDFe
};

// One setting of the company's fiscal and sale settings row: caption, page, kind, the captions and stored
// values of a choice, its length, and whether it is a secret (stored encrypted, never shown).
struct CampoConfig {
    const char* coluna;
    const char* rotulo;
    PaginaConfig pagina;
    TipoConfig tipo;
    int tamanho = 0;
    QStringList opcoes = {};  // captions of a choice
    QStringList valores = {}; // stored values of a choice (the ordinals when empty)
    PapelConfig papel = PapelConfig::Nenhum;
    bool segredo = false;
};
const std::vector<CampoConfig>& camposConfig();
// Index of the setting with that role in camposConfig().
size_t indiceConfig(PapelConfig papel);

// The values as the screen edits them, in camposConfig() order. A secret is empty unless the user typed a
// new one; `gravado` tells which secrets are stored.
struct ConfigSistema {
    std::vector<QString> valores;
    std::vector<bool> gravado;
    QString& operator[](PapelConfig p) { return valores[indiceConfig(p)]; }
    const QString& operator[](PapelConfig p) const { return valores[indiceConfig(p)]; }
    bool segredoGravado(PapelConfig p) const { return gravado[indiceConfig(p)]; }
};

// The 27 states of the SEFAZ choice.
const QStringList& ufsSefaz();

// What the fiscal pages show for a document kind ("N" NFC-e, "S" SAT, "M" MF-e).
struct PaginasFiscais {
    bool certificado = false, nfce = false, sat = false, mfe = false;
    QString legendaSat = QStringLiteral("SAT");
    bool ufERetorno = false; // UF choice and the "Retorno de Envio" group
};
PaginasFiscais paginasFiscais(const QString& tipoAplicativo);

// The user chose a document kind: SAT fixes UF "SP", MF-e "CE" (both locked, production, the published test
// signature when the stored environment is homologation); NFC-e unlocks. Returns the pages to show and
// whether UF and environment are locked.
struct EscolhaTipo {
    PaginasFiscais paginas;
    bool travado = false;
};
EscolhaTipo escolherTipoAplicativo(ConfigSistema& c, const QString& tipo, const QString& ambienteGravado);

// The stored library choices as this build reads them: one it lacks becomes the nearest one it has.
void lerBibliotecasDisponiveis(ConfigSistema& c);

// The crypto library preset chosen: the three back ends follow it (the fiscal components' presets).
void aplicarPresetCriptografia(ConfigSistema& c);

// The certificate's holder CNPJ and expiry, as the A1 file gives them.
struct CertificadoLido {
    QString cnpj;
    QDate validade;
};
// Loads an A1 (PKCS#12) file. Throws ortaga::Erro with the certificate layer's message.
CertificadoLido lerCertificadoA1(const QString& arquivo, const QString& senha);

// The certificates of the A3 store (the token's PKCS#11 module of this computer), read without the PIN.
// Throws ortaga::Erro with the store's reason (no module set, module not found, none on the token).
fiscal::TListaCertificados certificadosA3();

// Result of the save checks: nothing (save), a message that stops the save, or a question whose "Yes" saves.
struct VerificacaoConfig {
    enum class Nivel { Gravar, Informacao, Atencao, Confirmar } nivel = Nivel::Gravar;
    QString mensagem;
    PapelConfig foco = PapelConfig::Nenhum;
};
// The fiscal checks of the save, in order. `senhaGravada` is the stored certificate password, used when none
// was typed. `carregar` loads the A1 certificate.
VerificacaoConfig verificarConfig(
    const ConfigSistema& c, const QString& ufEmpresa, const QString& cnpjEmpresa, const QString& senhaGravada,
    const QDate& hoje,
    const std::function<CertificadoLido(const QString&, const QString&)>& carregar = lerCertificadoA1);

struct ResumoEmpresa {
    QString razao, cnpj, uf;
};

// The company's fiscal and sale settings (VENDAS_PARAMETROS), with the global row (CONFIG) and the SPED row
// the screen keeps. Owns its SQL.
class ConfiguracoesSistema {
public:
    ConfiguracoesSistema(Conexao& conexao, int empresa, int usuario);

    ResumoEmpresa empresa();
    // The row's values (the defaults of a new row when the company has none); secrets left empty.
    ConfigSistema ler(const QString& pastaPrograma);
    // The stored certificate password in clear (for the certificate check only).
    QString senhaCertificado();
    // One transaction: the CONFIG row (VERSAO 500) and the company's rows when missing, the edited values
    // (a secret only when typed, encrypted), then `tambem` (the label templates). Throws ortaga::Erro.
    void gravar(const ConfigSistema& c, const QString& pastaPrograma,
                const std::function<void()>& tambem = {});

    // The web sales app's four settings (SincronizacaoWeb.h): read, stored in the caller's transaction (the
    // `tambem` of gravar), and "Testar conexão": connects and disconnects, throwing ortaga::Erro with the
    // reason.
    ConfigAplicativoWeb lerAplicativo() { return lerConfigAplicativo(m_conexao); }
    void gravarAplicativo(const ConfigAplicativoWeb& c) { gravarConfigAplicativo(m_conexao, c); }
    void testarAplicativo(const ConfigAplicativoWeb& c);

private:
    Conexao& m_conexao;
    int m_empresa;
    int m_usuario;
};

} // namespace ortaga::admin
