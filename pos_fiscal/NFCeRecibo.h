#pragma once

#include "CargaTributaria.h"
#include "Conexao.h"
#include "Currency.h"
#include "OrtaNFe.h"
#include "OrtaNFeNotasFiscais.h"

#include <QDateTime>
#include <QList>
#include <QMap>
#include <QString>

#include <optional>

// The NFC-e of a fiscal receipt record: the record, the sale, the company and the customer read into typed
// values (lerDadosNFCe), then poured into the NF-e model (preencherNFCe) with its items and taxes, payments,
// technical responsible and texts, and the XML generated (GerarNFCe). Signing, sending and storing are the
// issue's.
namespace ortaga::pos_fiscal {

struct EmpresaNFCe {
    QString cnpj, ie, im, razao, fantasia, endereco, numero, complemento, bairro, cidade, uf, cep, fone;
    int crt = 0, idUf = 0, idCidade = 0;
    bool informarGtin = false, recolheFcp = false, reforma = false;
    QString obsNfce, obsFisco;
    Currency aliquotaInterna; // ICMS rate of the company's state, for the exempted ICMS
};

struct ClienteNFCe {
    QString razao, fone, cep, endereco, numero, complemento, bairro, municipio, uf, cnpj;
    int codmun = 0;
};

// One item of the receipt with what the filling reads of its product.
struct ItemNFCe {
    int item = 0, produto = 0;
    QString codBarra, descricao, ncm, cfop, unidade, cest, cst, csosn, cstPis, cstCofins, cstIbs, cTrib;
    Currency qtd, preco, valorItem, desconto, outros, frete, total;
    Currency baseIcms, aliqIcms, valorIcms, reducaoBase, fcp;
    Currency basePis, aliqPis, valorPis, baseCofins, aliqCofins, valorCofins;
    Currency tribFed, tribEst, tribMun, tribImp, aliqIbs, aliqCbs;
    // From PRODUTO.
    QString codBeneficio, anp;
    int origem = 0;
    std::optional<int> motivoDesoneracao;
    bool combustivel = false, monofasico = false;
    Currency glp, gnn, gni, pesoLiq, adRemIcmsRet;

    // Approximate taxes: the one federal value the origin takes (imported or national rate), and the item's
    // whole burden with the state and municipal ones.
    Currency tribFederal() const { return fiscal::origemEstrangeira(origem) ? tribImp : tribFed; }
    Currency cargaAproximada() const { return tribFederal() + tribEst + tribMun; }
};

struct PagamentoNFCe {
    QString tipo; // FORMA_PAGAMENTO.TIPO
    Currency valor;
};

struct DadosNFCe {
    // NFCE_MASTER
    int numero = 0, cnf = 0, serie = 0, idCliente = 0;
    QString cpfNota, observacoes;
    Currency subtotal, desconto, outros, total, troco, baseIcms, totalIcms, totalPis, totalCofins;
    Currency tribFed, tribEst, tribMun, tribImp;
    // VENDAS_MASTER
    int clienteVenda = 0;
    QString tela, situacaoVenda;
    Currency totalVenda, dinheiro;
    EmpresaNFCe empresa;
    ClienteNFCe cliente;
    QList<ItemNFCe> itens;
    QList<PagamentoNFCe> pagamentos;
    int clientePadrao = 0;           // VENDAS_PARAMETROS.CLIENTE_PADRAO
    int ambiente = 0;                // VENDAS_PARAMETROS.AMBIENTE
    std::optional<QString> contador; // the accountant's CNPJ or CPF, when there is one
    QString terminal, usuario;
    QString tipoImpressora; // VENDAS_TERMINAIS.TIPOIMPRESSORA of the terminal
    QString fonteIbpt, versaoIbpt, chaveIbpt;
};

// Settings of the installation that the texts and the technical responsible carry.
struct InstalacaoNFCe {
    QString respTecCnpj, respTecContato, respTecEmail, respTecFone;
    QString versao;                        // the program's version
    QString site;                          // the program's web address
    QMap<QString, QString> enderecoProcon; // per UF: the consumer agency's e-mail or web address
    int idCsrt = 0;
    QString csrt;
};

// "ON" normal emission, "OFF" off-line contingency; anything else keeps the component's form of emission.
enum class TipoEmissao { Normal, Contingencia, Configurada };

// Reads the receipt `codigo` (NFCE_MASTER), its items, its sale and payments, the company and the customer.
// Raises ortaga::Erro when the receipt is missing.
DadosNFCe lerDadosNFCe(Conexao& conexao, int codigo, const QString& terminal, const QString& usuario);

// Sums of the items kept while filling, for the totals and texts.
struct SomasNFCe {
    Currency frete, icmsDeson, fcp, monoRet, qBCMonoRet, ibs, cbs, federal, estadual, cargaAproximada;
    QString creditoPresumido;
};

// The consumer-agency lines of a state (none for a state without them).
QStringList linhasProcon(const QString& uf, const QString& endereco);

// Fills `nfe` (a new document) from `dados`. Raises ortaga::Erro for an empty receipt, a state rate of 100 %
// on an exempted item, or an unknown exemption reason. `agora` is the emission moment.
SomasNFCe preencherNFCe(fiscal::nfe::TNFe& nfe, const DadosNFCe& dados, const InstalacaoNFCe& instalacao,
                        TipoEmissao tipo, const QDateTime& agora);

// The settings of the current DANFE that the filling sets: with a printer kind "1" (A4) or "2" (roll) the
// taxes printed and the footer texts blank; on the roll also the item adjustments and the change.
void ajustarDanfeNFCe(fiscal::nfe::TOrtaNFe& componente, const QString& tipoImpressora,
                      const fiscal::nfe::TNFe& nfe);

// Adds a document to the component's collection, fills it, generates its XML (and the technical responsible's
// hash), and sets the current DANFE up (ajustarDanfeNFCe). Failures are logged ("Erro -54: ") and raised as
// "Erro: ..." with the support line.
fiscal::nfe::NotaFiscal& GerarNFCe(fiscal::nfe::TOrtaNFe& componente, const DadosNFCe& dados,
                                   const InstalacaoNFCe& instalacao, TipoEmissao tipo,
                                   const QDateTime& agora = QDateTime::currentDateTime());

} // namespace ortaga::pos_fiscal
