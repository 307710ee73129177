#pragma once

#include "Conexao.h"
#include "Currency.h"
#include "Produto.h"

#include <QList>
#include <QString>

namespace ortaga::catalogo {

// The four rates of the IBPT table for one NCM, as stored (texts with a decimal point, empty for none).
struct AliquotasIBPT {
    QString nacionalFederal;
    QString importadosFederal;
    QString estadual;
    QString municipal;
};

// An active product of a company as the document item lists offer it.
struct ProdutoAtivo {
    int codigo = 0;
    QString descricao;
    QString codigoBarras;
    Currency quantidade;
    Currency preco;
};

// A CFOP code and its description.
struct CfopAtivo {
    int codigo = 0;
    QString descricao;
};

// Small product look-ups and corrections that screens of many families call instead of writing the same
// query: a product's description by code or barcode and its code by barcode, the one direct stock
// correction outside the stock service, the release of a serial number, and the interstate ICMS rate.
class AuxiliaresProduto {
public:
    explicit AuxiliaresProduto(Conexao& conexao) : m_conexao(conexao) {}

    // Empty when there is no such product.
    QString BuscaDescricaoProduto(int codigo);
    QString BuscaDescricaoProdutoBarra(const QString& codigoBarras);
    // Code of the first product with this barcode; throws ortaga::Erro "Produto não encontrado!" when none.
    int buscacodigoProduto(const QString& codigoBarras);

    // Adds `quantidade` (negative takes away) to the real stock of a product that is not a service, for a
    // deleted purchase item. No commit of its own: it joins the caller's transaction.
    void AtualizaEstoque(int produto, Quantidade quantidade);
    // A serial number of a cancelled sale or fiscal receipt becomes free for sale again.
    void estornaserial(int codigoSerial);

    // ICMS rate in percent of an operation from `ufOrigem` to `ufDestino` (TabelaIcms::aliquota); the kind of
    // operation does not change the rate.
    Currency BuscaIcms(const QString& operacao, const QString& ufOrigem, const QString& ufDestino);

    // The IBPT rates of `ncm`; empty texts when the table has no line for it.
    AliquotasIBPT ibpt(const QString& ncm);
    // The active CFOP codes (ATIVO "S"), by description.
    QList<CfopAtivo> cfopsAtivos();
    // The company's active products, by description.
    QList<ProdutoAtivo> produtosAtivos(int empresa);
    // A relief reason's description; empty when there is none.
    QString motivoDesoneracao(int codigo);

private:
    QString descricao(const QString& sql, const QVariant& chave);

    Conexao& m_conexao;
};

} // namespace ortaga::catalogo
