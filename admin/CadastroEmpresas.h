#pragma once

#include "Conexao.h"

#include <QByteArray>
#include <QString>
#include <QVariant>

#include <functional>
#include <optional>
#include <vector>

class TDMRotinas;

namespace ortaga::admin {

// One row of the company search.
struct LinhaEmpresa {
    int codigo = 0;
    QString fantasia, razao, cidade, cnpj, ie;
};

// Columns the search filters and orders by, in the grid's order.
enum class ColunaEmpresa { Codigo, Fantasia, Razao, Cidade, Cnpj, Ie };

// A parameter offered on the register's "Parâmetros" page: its caption, its group and its kind.
enum class TipoParametro { Texto, Inteiro, Decimal, Marca };
struct Parametro {
    const char* coluna;
    const char* rotulo;
    const char* grupo; // "Geral", "Permissões", "Normal", "DIFAL", "Outros"
    TipoParametro tipo;
    int tamanho; // text length
};
const std::vector<Parametro>& parametrosEmpresa();

// The register's fields, named in the failures of the checks.
enum class CampoEmpresa {
    Nenhum,
    Tipo,
    Razao,
    Fantasia,
    Email,
    Uf,
    Cep,
    Endereco,
    Numero,
    Bairro,
    Cidade,
    CodigoCidade,
    Pais,
    Cnpj,
    Fone,
    Ie,
    Crt,
    Logo
};

// A company as the register edits it.
struct Empresa {
    int codigo = 0;
    bool nova = false;
    QString tipo; // "FÍSICA" or "JURÍDICA"
    QString cnpj, ie;
    int crt = 0; // 0: not chosen
    QString razao, fantasia, responsavel, endereco, numero, complemento, bairro, cep, cidade, uf;
    int idCidade = 0;
    int idUf = 0;
    int codigoPais = 0;
    QString fone, email, site, cnpjRepresentante;
    QByteArray logomarca;
    QString obsFisco, obsCarne, obsNfce, mensagemCobranca, observacaoVenda;
    // Values of parametrosEmpresa(), in its order ("S"/"N" for the check boxes).
    std::vector<QVariant> parametros;
};

struct Cidade {
    int codigo = 0; // IBGE
    QString nome, uf;
    int codUf = 0;
};
struct Pais {
    int codigo = 0;
    QString nome;
};

// A failed check: the message to show, the field to focus and whether its text is cleared.
struct FalhaEmpresa {
    QString mensagem;
    CampoEmpresa campo = CampoEmpresa::Nenhum;
    bool limpar = false;
    bool atencao = false; // a warning rather than information
};

// A default tax situation row of a company (PRODUTO_IMPOSTOS_PADRAO).
struct ImpostoSituacao {
    int codigo = 0;
    QString sigla, descricao;
    QString cfopDentro, cfopFora, cstDentro, cstFora, csosnDentro, csosnFora, cstIpi;
    QString aliqDentro, aliqFora; // decimal text with a point ("18.00")
};

enum class CodigoImposto { Cst, Csosn, Ipi };
// Empty when the code has an accepted length (CST and CSOSN 0 or 3, IPI CST 0 or 2); else the message with
// the list of valid codes.
QString verificarCodigoImposto(CodigoImposto tipo, const QString& codigo);

// The register's checks in their order (the person's name becomes the trade name, an empty representative
// CNPJ becomes zeros, an empty state code is taken from the city). `cidade` gives the city of an IBGE code.
std::optional<FalhaEmpresa> validarEmpresa(Empresa& e,
                                           const std::function<std::optional<Cidade>(int)>& cidade);

// "11.222.333/0001-81" for a 14-digit CNPJ; other texts as they are.
QString cnpjFormatado(const QString& cnpj);

// Address found by a postal code look-up.
struct EnderecoCep {
    QString tipoLogradouro, logradouro, bairro, cidade, uf;
    QString ibge; // blank when the service gives none
};

// The companies: search, read, checks and save, the cities and countries, the default tax rows and the
// look-ups that fill a company. Owns its SQL; one transaction per save.
class CadastroEmpresas {
public:
    explicit CadastroEmpresas(Conexao& conexao);

    // Companies with CODIGO > 0 filtered by `coluna` (code equal to the number typed; the texts starting with
    // it, or containing it when `porParte`), ordered by that column. The text is a bound value.
    std::vector<LinhaEmpresa> pesquisar(ColunaEmpresa coluna, const QString& texto, bool porParte);
    // PESQUISA_POR_PARTE of a company ("S" is the default).
    bool pesquisaPorParte(int empresa);

    // A new company with its defaults and a reserved key.
    Empresa nova();
    std::optional<Empresa> ler(int codigo);
    // Saves the company and the tax situation rows given, in one transaction; the CNPJ is kept as its digits
    // and letters. Throws ErroBanco.
    void gravar(const Empresa& e, const std::vector<ImpostoSituacao>& impostos = {});

    std::vector<Cidade> cidades();
    std::optional<Cidade> cidade(int codigo);
    std::vector<Pais> paises();
    int codigoIbge(const QString& nome, const QString& uf);

    // The company's four tax situation rows, created (committed) the first time they are asked for.
    std::vector<ImpostoSituacao> impostos(int empresa);

    // Fills the company from the CNPJ service (upper case); returns a warning when the city is not in the
    // city table. Throws ortaga::Erro with the validator's or the service's message.
    QString preencherPorCnpj(Empresa& e, TDMRotinas& rotinas);
    // Fills the address from a postal code answer; returns a warning when the city is not found.
    QString preencherPorCep(Empresa& e, const EnderecoCep& endereco);

private:
    Conexao& m_conexao;
};

// Postal code look-up: GET of the service's address ([CEP] Url of Configuracoes.ini, "%1" standing for the
// eight digits; https, or http to a local address). No address: nullopt. Throws ortaga::Erro.
std::optional<EnderecoCep> consultarCep(const QString& cep, const QString& url = QString());
QString urlCep();

} // namespace ortaga::admin
