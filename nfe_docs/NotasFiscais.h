#pragma once

#include "AuxiliaresPessoas.h"
#include "AuxiliaresProduto.h"
#include "Conexao.h"
#include "DmNFe.h"
#include "ImpostosNFe.h"
#include "ItemNFe.h"
#include "ReceberNFe.h"
#include "Sessao.h"

#include <QDateTime>
#include <QList>

#include <optional>
#include <vector>

namespace ortaga::nfe {

// What the NF-e screens read of the company (EMPRESA) and its fiscal settings (VENDAS_PARAMETROS).
struct EmpresaNFe {
    int codigo = 0;
    QString razao, fantasia;
    QString uf;
    QString obsFisco;
    int crt = 0;
    QString serie; // EMPRESA.NFE_SERIE as text; empty: not configured
    QString numeroInicial;
    bool usarNumeroInicial = false;
    QString puxaCfopProduto;
    QString cfopPadrao, cfopExternoPadrao; // the company's defaults of new products
    bool baixarEstoqueNfe = false;
    bool recolheFcp = false;
    Currency difalOrigem, difalDestino;
    bool usaCreditoSimples = false;
    bool ativarReforma = false;
    bool pesquisaPorParte = false;
    QString exibeEstoqueFiscal; // "S": fiscal stock is kept
    int ambiente = 0;
    int formaEmissao = 0;
    int transportadorPadrao = 0;
    QString justificativaContingencia;
};

// A referenced access key (NFE_REFERENCIA).
struct Referencia {
    int codigo = 0;
    QString referencia;
};

// The NF-e entry screen's data: the header, its items with their taxes and totals, the recipient and the
// references. Each change is stored and committed at once, as the screen posts it; the few that touch
// several rows (a new NF-e with its number, saving with the apportionment) run in one transaction.
class NotasFiscais {
public:
    NotasFiscais(Conexao& conexao, const Sessao& sessao);

    // Whether user `usuario` recorded any NF-e (a user with notes is never deleted).
    static bool usuarioTemNotas(Conexao& conexao, int usuario);

    EmpresaNFe empresa();

    // A new open NF-e of the session's company, stored at once with its number and the defaults of a new
    // NF-e; returns its CODIGO. Throws Erro "Série da NF-e não está configurada!" when the company has no
    // NF-e series (nothing is stored).
    int criar(const QDateTime& agora);

    std::optional<NotaFiscal> ler(int codigo);
    // Stores the header as edited (FK_USUARIO, ID_EMITENTE and AMBIENTE set; CNF drawn when empty).
    void gravar(NotaFiscal& nota);

    std::vector<ItemNFe> itens(int nfe);
    QList<Referencia> referencias(int nfe);
    // Adds an empty reference row and returns it.
    Referencia novaReferencia(int nfe);
    void gravarReferencia(const Referencia& r);
    void excluirReferencia(int codigo);

    // Recipient search as the name box types: by name (anywhere or at the start, as the company searches)
    // or by the first 14 characters of the text as the start of the CNPJ.
    QList<pessoas::Destinatario> pesquisarDestinatarios(const QString& texto);
    std::optional<pessoas::Destinatario> destinatario(int codigo);
    // The recipient's rules: ID_CLIENTE and NOME set, an entry turned into an exit with CFOP 6102 (unless
    // it already begins with "6"), a recipient of the company's state gets 5102 (unless it begins with
    // "5"), and "Consumidor Final" follows the document: ticked for a CPF, unticked otherwise. Not stored.
    void escolherDestinatario(NotaFiscal& nota, const pessoas::Destinatario& d);

    QList<catalogo::CfopAtivo> cfops();
    QList<catalogo::ProdutoAtivo> produtos();
    QList<pessoas::Transportadora> transportadoras();
    // Puts the header's CFOP on every item.
    void aplicarCfopNosItens(int nfe, int cfop);

    // A new item of the NF-e with its defaults and its key and number. Throws Erro "CFOP não encontrado!"
    // when the header's CFOP is not an active one, "Cliente não encontrado!" without a recipient.
    ItemNFe novoItem(const NotaFiscal& nota);
    // Fills the item from its product (rates by the recipient's state, CFOP, codes, relief, barcode).
    void preencherDoProduto(ItemNFe& item, const NotaFiscal& nota);
    // The item's save: description required ("Informe a descrição do produto"), stock flag, unit price from
    // the total, the tax chain; stored; then the header totals and the header CFOP follow the items.
    void gravarItem(NotaFiscal& nota, ItemNFe& item);
    // "3*789..." or "789...": the item of that barcode with that quantity. Returns false with
    // "Item está com a quantidade inválida!" in `*mensagem` for a quantity not above 0 or above 9999; other
    // failures throw Erro "Erro:" + message + line break + "Entre em contato com o suporte técnico".
    bool inserirPorCodigoBarras(NotaFiscal& nota, const QString& texto, QString* mensagem);
    // Deletes an item of an open NF-e (nothing otherwise), renumbers the rest and sums the header again.
    void excluirItem(NotaFiscal& nota, int codigoItem);

    // Saving: the checks, in order, each returning its message; then the apportionment (when SUBTOTAL is
    // above zero) and the totals, in one transaction. Empty when saved.
    QString salvar(NotaFiscal& nota);
    // Sums the items into the header and stores it.
    void calcularTotais(NotaFiscal& nota);
    // Spreads the header's charges over the items (the remainder on the greatest) and stores them.
    void ratearItens(NotaFiscal& nota);

    // The NF-e's instalments (receivables tied to it).
    QList<financeiro::ParcelaNFe> parcelas(int nfe);
    // Why instalments cannot be made for the NF-e now: "Informe o valor total da NFe!", "Já existe lançamento
    // no caixa!", the sale's own titles, "Forma de pagamento selecionada não permite gerar parcelas!"; empty
    // when they can.
    QString recusaParcelas(const NotaFiscal& nota);
    // Replaces the instalments with `quantidade` of TOTAL / n (the rounding difference on the first), due
    // every interval of the store-credit method from `hoje`; DINHEIRO becomes what they leave of TOTAL.
    // "Digite o número de parcelas!" for none; the refusals above; empty when made.
    QString gerarParcelas(NotaFiscal& nota, int quantidade, const QDate& hoje);
    void alterarParcela(int codigo, const QDate& vencimento, Currency valor);
    // The NF-e's cash-book row, once (called at authorisation); false when it already has one.
    bool gerarCaixa(const NotaFiscal& nota, const QDateTime& agora);

    // Recover (list's F6): asks the authority again through `dm` for the stored NF-e; on authorisation the
    // data module stores it as "2" and stock moves here, in the NF-e's own direction, only when the NF-e was
    // not already authorised (a second recovery moves nothing). Throws the data module's errors, and
    // "Erro XML não encontrado" for an NF-e without XML.
    bool recuperar(pos_fiscal::TdmNFe& dm, int codigo);

    // The stored XML the DANFE of the NF-e is drawn from: the XML of an authorised, denied or contingency
    // NF-e, the cancellation's (or the XML) of a cancelled one; empty for the other states, which print
    // nothing. Throws Erro "Erro XML não encontrado" when the NF-e has no XML.
    QString xmlDanfe(int codigo);
    // The accountants' e-mail addresses, in order.
    QStringList emailsContadores();

    // What the item's taxes depend on besides the item.
    BaseTributacao baseTributacao(const NotaFiscal& nota, const catalogo::Produto* produto);

private:
    void gravarItemSemTotais(const NotaFiscal& nota, ItemNFe& item);
    void renumerar(int nfe);
    void cfopMaisUsado(NotaFiscal& nota);
    Currency aliquota(const QString& origem, const QString& destino);

    Conexao& m_conexao;
    Sessao m_sessao;
    catalogo::AuxiliaresProduto m_produtos;
    pessoas::AuxiliaresPessoas m_pessoas;
};

// Splits "quantity*barcode": the quantity in the Brazilian format (1 when missing or no number).
struct EntradaCodigo {
    Currency quantidade;
    QString codigoBarras;
};
EntradaCodigo lerEntradaCodigo(const QString& texto);

// TOTAL in `quantidade` instalments of TOTAL / n rounded to 2 decimals, the difference on the first.
QList<Currency> dividirParcelas(Currency total, int quantidade);

} // namespace ortaga::nfe
