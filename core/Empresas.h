#pragma once

#include "Conexao.h"
#include "ConfigPadrao.h"
#include "Lista.h"

#include <QByteArray>
#include <QString>

#include <functional>
#include <optional>

namespace ortaga {

// What printed pages show of a company: its names, documents, address and contacts, the logo and the note
// printed on payment books. An empty column is a null text.
struct EmpresaImpressa {
    int codigo = 0;
    QString razao, fantasia, cnpj, ie, im;
    QString endereco, numero, complemento, bairro, cidade, uf, cep;
    QString fone, fax, email, site;
    QByteArray logomarca;
    QString obsCarne;
};

// Companies (EMPRESA) as the core screens read them, and the first run's new company.
class Empresas {
public:
    explicit Empresas(Conexao& conexao);

    bool alguma(); // at least one company exists
    Lista lista(); // code and trade name, by code
    // The company as pages print it; the first company when `empresa` is 0; none when there is no such one.
    std::optional<EmpresaImpressa> impressa(int empresa);
    // One column of the company's row as text; empty when there is no such row or column.
    QString campo(int empresa, const QString& coluna);
    // The application of the company's fiscal settings (VENDAS_PARAMETROS.TIPO_APLICATIVO; "S" and "M" are
    // SAT); empty when there is none.
    QString tipoAplicativo(int empresa);
    // A key for a new company (reserved).
    int novoCodigo();
    // First run: the company row `codigo` (the typed values over the defaults), the global settings row, the
    // company's fiscal settings (`parametros` over their defaults) and its four default tax rows, in one
    // transaction. Throws ortaga::Erro (a value too long for its column names the column).
    // `tambem` writes, in the same transaction, the starting rows of the domains above (the sale's money
    // rows, customer and seller; the product group).
    void criar(int codigo, const admin::Valores& informados, const QString& pastaPrograma,
               const admin::Valores& parametros = {}, const std::function<void()>& tambem = {});

private:
    Conexao& m_conexao;
};

} // namespace ortaga
