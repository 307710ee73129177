#pragma once

#include "Conexao.h"
#include "Currency.h"
#include "EstadoNFe.h"
#include "TransicaoSituacao.h"

#include <QDate>
#include <QString>
#include <QStringList>
#include <QTime>

#include <QList>

#include <optional>

#include <vector>

namespace ortaga::nfe {

// One item of an NF-e (NFE_DETALHE), every amount as stored. Quantities, prices and rates keep their
// column's decimals (at most four), so Currency holds them all exactly.
struct ItemNFe {
    int codigo = 0;
    int fkNfe = 0;
    int idProduto = 0;
    int item = 0;
    QString codBarra;
    QString ncm;
    QString cest;
    QString cfop;
    QString cst;
    QString csosn;
    QString tipo;
    QString cstPis;
    QString cstCofins;
    QString cstIpi;
    QString codEnqIpi;
    QString situacao;
    QString unidade;
    QString geraEs;
    QString evenda;
    QString eS;
    QString bloqueado;
    QString descricao;
    QString descricaoComplementar;
    QString ctrib;
    QString cstIbs;
    int motDesIcms = 0;
    int nPedido = 0;

    Currency qtd, preco, total;
    Currency baseIcms, aliqIcms, valorIcms;
    Currency baseCofins, aliqCofins, valorCofins;
    Currency basePis, aliqPis, valorPis;
    Currency tribMun, tribEst, tribFed, tribImp;
    Currency frete, seguro, outros, desconto, despesas;
    Currency baseIpi, aliqIpi, valorIpi;
    Currency baseIcmsSt, aliqIcmsSt, valorIcmsSt, valorIcmsStRet;
    Currency vbcUfDest, vfcp, picmsUfDest, picmsInter, picmsInterPart, vfcpUfDest, vicmsUfDest, vicmsUfRemet;
    Currency baseDesoneracao, aliqDesoneracao, vicmsDeson;
    Currency picmsDiferido, vicmsDiferido;
    Currency mva;
    Currency vbcStRet, vicmsStRet, vbcStDest, vicmsStDest;
    Currency pesoL, pesoB;
    Currency aliqIbs, aliqCbs, valorIbs, valorCbs, valorIs;

    // Goods value of the item: its total with its shares of the NF-e's charges, less its discount share.
    Currency valorMercadoria() const { return total + seguro + frete + outros - desconto; }
};

// An amount column of NFE_DETALHE, the member holding it and its decimals.
struct ColunaItem {
    const char* nome;
    Currency ItemNFe::*membro;
    int casas;
};
const std::vector<ColunaItem>& colunasValorItem();

// The NF-e header (NFE_MASTER) as the entry screen edits it.
struct NotaFiscal {
    int codigo = 0;
    int numero = 0;
    QString chave;
    QString modelo;
    QString serie;
    QDate dataEmissao;
    QDate dataSaida;
    QTime horaSaida;
    int idCliente = 0;
    int idTransportador = 0;
    int fkEmpresa = 0;
    int fkVenda = 0;
    int cfop = 0;
    int qvol = 0;
    int indPag = 0;
    int tpPag = 0;
    int tpIntegra = 0;
    int tpBandeira = 0;
    int cstat = 0;
    int ambiente = 0;
    QString tipoFrete;
    QString obsFisco;
    QString obsContribuinte;
    QString especie;
    QString marca;
    QString numeracao;
    QString placa;
    QString ufPlaca;
    QString rntc;
    QString situacao;
    QString finalidade;
    QString movimento;
    QString nPedido;
    QString consumidorFinal;
    QString motivoContingencia;
    QString cnpjCartao;
    QString numeroAutorizacao;
    QString cnf;
    QString nome;
    QString xmotivo;

    Currency subtotal, despesas, seguro, frete, desconto, dinheiro, total;
    Currency baseIpi, totalIpi, baseIcms, totalIcms, basePis, totalPis, baseCofins, totalCofins;
    Currency baseIcmsSt, valorIcmsSt, vfcpUfDest, vicmsUfDest, vicmsUfRemet, outros;
    Currency pesoB, pesoL, tribMun, tribEst, tribFed, tribImp, totalDesoneracao, percDesconto;
};

struct ColunaNota {
    const char* nome;
    Currency NotaFiscal::*membro;
    int casas;
};
const std::vector<ColunaNota>& colunasValorNota();

// "ABERTA", "TRANSMITIDA" ... for a status code; empty for any other code.
QString textoSituacao(const QString& situacao);

// Moves NF-e `codigo` (NFE_MASTER) from `atual`, the state it was read in, to `novo`, with the other columns
// of `mudanca` in the same statement, in the caller's transaction. Raises TransicaoRecusada: "A NF-e na
// situação %1 não pode passar à situação %2." when the type refuses the move, "A NF-e %1 não está mais na
// situação %2: outro terminal a alterou." when the row was no longer in `atual`.
void mudarEstadoNFe(Conexao& conexao, int codigo, EstadoNFe atual, EstadoNFe novo,
                    const MudancaSituacao& mudanca = {});
// The stored state of NF-e `codigo`; nullopt when the row is missing or holds no known letter.
std::optional<EstadoNFe> estadoNFe(Conexao& conexao, int codigo);

// A code list of the header: the value stored and the text offered.
struct OpcaoCodigo {
    QString codigo;
    QString texto;
};
const QList<OpcaoCodigo>& finalidades();
const QList<OpcaoCodigo>& movimentos();
const QList<OpcaoCodigo>& condicoesPagamento();
const QList<OpcaoCodigo>& modalidadesFrete();
const QList<OpcaoCodigo>& meiosPagamento();
const QList<OpcaoCodigo>& integracoesCartao();
const QList<OpcaoCodigo>& bandeirasCartao();

} // namespace ortaga::nfe
