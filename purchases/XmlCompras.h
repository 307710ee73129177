#pragma once

#include "Conexao.h"
#include "Currency.h"
#include "NotaFornecedor.h"
#include "ProdutosCompra.h"
#include "RegrasCompra.h"
#include "Sessao.h"

#include <QDate>
#include <QHash>
#include <QList>
#include <QString>
#include <QVariantMap>

#include <functional>
#include <optional>

namespace ortaga::pessoas {
class FornecedoresCompra;
}

// A supplier's NF-e on its way to a purchase: read and checked into the user's staging rows (XML_MASTER,
// XML_DETAIL, XML_DUPLICATA), its items tied to the shop's products (links remembered per supplier and
// company in XMLPRODUTO), and saved as an open purchase with the document's instalments as payables.
namespace ortaga::compras {

struct XmlCabecalho {
    int codigo = 0; // the user's code
    int empresa = 0, fornecedor = 0;
    QDate entrada, emissao;
    QString nota, modelo, serie, chave, cfop, xml, arquivo;
    Currency subTotal, frete, seguro, outras, desconto, total, baseIcms, totalIcms, baseSt, totalSt, totalIpi;
    Currency totalPis, totalCofins, basePis, baseCofins, baseIpi, baseFcp;
};

struct XmlItem {
    int codigo = 0, nItem = 0;
    QString idProdutoFor, referencia, descricaoFornecedor, descricaoLocal, codbarra, ncm, cest, cfop, cfopE;
    QString cstIcms, cstE, csosn, undE, undS;
    Quantidade4 quantE, embalagem, quantS, qtdTotal;
    Preco10 precoE, precoS;
    Currency vlItem, precoCDesconto, frete, seguro, despesas, desconto;
    Currency baseIcms, aliqIcms, vlIcms, redbc, baseSt, aliqSt, vlSt;
    QString cstIpi, cstPis, cstCofins;
    Currency baseIpi, aliqIpi, vlIpi, basePis, aliqPis, vlPis, baseCofins, aliqCofins, vlCofins, vfcp;
    int produtoLoc = 0, grupo = 0;
    Currency prAnterior, precoCusto, prMargem, prSugestao, prVenda, prVendaAnterior;
    QString checar;
};

struct XmlDuplicata {
    QString documento;
    QDate vencimento;
    Currency valor;
};

// A product registered from a staged item: the values it starts with (before the user completes it), the
// company's tax defaults where the item gives none. A null text is a column the company leaves empty.
struct ProdutoDaNota {
    Currency custo;            // the item's unit cost
    Currency custoComEncargos; // with the item's charges per unit when the company adds them to the cost
    Currency percentualCusto;  // what the charges add, in percent
    Currency venda;
    std::optional<Currency> margem; // over the cost, when positive
    QString descricao, codbarra, referencia;
    std::optional<int> fornecedor; // the staged document's supplier
    QDate dataPreco;
    int empresa = 0;
    std::optional<int> grupo;
    QString cest; // 7 characters, or empty
    QString unidade, ncm;
    QString cfop, csosn, csosnExterno;
    QString cstIcms, cstExterno, cstEntrada, cstSaida, cstIpi;
    std::optional<Currency> aliqIcms, aliqPis, aliqCofins, aliqIpi;
    QString situacaoTributaria; // "T", "F", "N", or empty for none
    // Fixed for every product registered this way.
    bool ativo = true, precoVariavel = false, grade = false, pagaComissao = false, fiscal = true;
    int qtdMinima = 2, origem = 0;
    QString tipo = QStringLiteral("00-MERCADORIA PARA REVENDA");
};

// The reactions of a staged item: the units per supplier unit give the total and the unit price; the
// margin gives the suggestion and the sale price.
void aplicarQuantS(XmlItem& item, Quantidade4 quantS);
void aplicarMargem(XmlItem& item, Currency margem);

class XmlCompras {
public:
    // `sessao` (the user's staging rows, the company) must outlive the object.
    XmlCompras(Conexao& conexao, const Sessao& sessao);

    // Reads the NF-e number `indice` (from 0) of `xml` (the file's bytes, which may hold several, each
    // one purchase; `arquivo` its path, or empty) into the user's staging rows, replacing what was staged;
    // `documentos` gets how many the file holds. Returns the refusal (nothing staged then) or empty. Throws
    // Erro for text that is not a readable NF-e. One transaction.
    QString ler(const QByteArray& xml, const QString& arquivo, const QDate& hoje, int indice = 0,
                int* documentos = nullptr);
    void limpar();
    // Asked when the company accepts files signed outside the ICP-Brasil (EMPRESA.ACEITA_XML_SEM_ICP) and
    // this one is: true reads it. Unset, such a file is refused.
    std::function<bool(const QString& aviso)> confirmarCertificado;

    std::optional<XmlCabecalho> cabecalho();
    QList<XmlItem> itens();
    QList<XmlDuplicata> duplicatas();
    // The header's entry CFOP as the user chose it.
    void alterarCfop(const QString& cfop);

    // Stores the item as edited and writes its link back.
    void gravarItem(XmlItem& item);
    // Ties the item to `produto` (refused, with the message, when it is already tied).
    QString vincular(XmlItem& item, int produto);
    // Removes every link of the supplier to the item's product and unties the item.
    void desvincular(XmlItem& item);

    // The values a product registered from the item starts with. Refused (Erro) without a sale price.
    ProdutoDaNota novoProduto(const XmlItem& item, const QDate& hoje);
    // The shop's product with the item's barcode, to offer before registering a new one.
    std::optional<catalogo::ProdutoCompra> produtoComCodigoBarras(const XmlItem& item);

    // The item's quantity in the product's unit (the staged total, converted when the product's unit is
    // not the supplier's and a conversion exists).
    Quantidade quantidadeEstoque(const XmlItem& item);

    // The first reason the staged document may not be saved, or empty.
    QString recusaGravacao();
    // Writes (or rewrites the open purchase of this company for the same document) the purchase, its items
    // and the document's instalments as payables, and the links; one transaction. Returns the purchase.
    int gravarCompra(const QDate& hoje);

    // The product links of the staged items are written back (after each item is stored).
    void gravarVinculo(const XmlItem& item, int fornecedor);

private:
    struct Vinculo {
        int produto = 0;
        QString unS;
        Quantidade4 qtdS;
        int grupo = 0;
    };
    XmlItem itemDe(const ItemNota& n, const QHash<QString, Vinculo>& vinculos,
                   const QHash<int, catalogo::ProdutoCompra>& produtos, bool simples, Currency lucroPadrao);
    QString lerDocumento(const QByteArray& xml, const QString& arquivo, const QDate& hoje, int indice,
                         int* documentos);
    // Deletes the user's staging rows (joins the caller's transaction).
    void apagarStaging();
    static QString comandoInserirItem();
    // The first of `quantos` new staged-item keys in a row.
    int reservarChaves(int quantos);
    void inserirItem(Consulta& inserir, const XmlItem& item);
    void gravarItem(XmlItem& item, int fornecedor);
    static void ratear(const XmlCabecalho& c, QList<XmlItem>& itens);
    // The document's supplier, registered now when the shop has none with its document.
    int fornecedorDaNota(pessoas::FornecedoresCompra& fornecedores, const NotaFornecedor& nota,
                         const QDate& hoje);
    // The supplier's product links, by its product code.
    QHash<QString, Vinculo> vinculosDe(int fornecedor);
    void gravarCabecalho(const XmlCabecalho& c);
    void gravarDuplicatas(int master, const QList<DuplicataNota>& duplicatas);

    Conexao& m_conexao;
    const Sessao& m_sessao; // the caller's, read at each call
};

} // namespace ortaga::compras
