#pragma once

#include "Conexao.h"
#include "Currency.h"

#include <QDate>
#include <QString>

#include <optional>
#include <vector>

namespace ortaga::catalogo {

// A product of the scale load: active, fiscal, with a scale code, of the company.
struct ProdutoBalanca {
    int codigo = 0;
    QString descricao;
    Currency prVenda, precoPromocao;
    QDate inicioPromocao, fimPromocao; // invalid: empty
    int diasValidade = 0;
};

// The company's products for the scale (PREFIXO_BALANCA filled, ATIVO "S", EFISCAL "S"), by code.
std::vector<ProdutoBalanca> produtosBalanca(const Conexao& conexao, int empresa);
// VENDAS_PARAMETROS.TIPO_BALANCA of the company (1 by weight, 2 by unit, 3 EAN-13); none when not set.
std::optional<int> tipoBalanca(const Conexao& conexao, int empresa);
// The price the scale sells by: the promotional price while the promotion runs on `hoje` (an empty start
// runs from always; an empty end means no promotion), else the retail price.
Currency precoBalanca(const ProdutoBalanca& p, const QDate& hoje);

} // namespace ortaga::catalogo
