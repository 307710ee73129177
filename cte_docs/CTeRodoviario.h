#pragma once

#include "Conexao.h"
#include "Currency.h"
#include "Sessao.h"

#include <QDate>
#include <QDateTime>
#include <QList>
#include <QString>

#include <optional>

namespace ortaga::fiscal::cte {
class TCTe;
}

// A road CT-e of CTE_MASTER with everything its document is made of (carried documents, insurance, the
// issuing company, sender, recipient, vehicles, driver), and the filling of the CT-e model from it.
namespace ortaga::cte_docs {

struct ParteCTe {
    QString cnpj, ie, nome, endereco, numero, bairro, cidade, uf, cep;
    int idCidade = 0;
    bool contribuinte = false; // senders only
};

struct VeiculoCTe {
    QString placa, uf, renavam, rntc;
    Currency tara, peso;
    std::optional<int> tipo, carroceria;
};

struct DocumentoCTe {
    qint64 numero = 0;
    QString descricao, chave;
    Currency total;
};

struct SeguroCTe {
    QString responsavel, nome, apolice, averbacao;
    Currency valor;
};

struct EmitenteCTe {
    QString cnpj, ie, razao, fantasia, endereco, numero, complemento, bairro, cidade, uf, cep, fone;
    int idCidade = 0;
    int idUf = 0;
    int crt = 0; // EMPRESA.CRT: 1 simples, 2 simples over the limit, 3 normal, 4 MEI
};

struct RespTecCTe {
    QString cnpj, contato, email, fone;
};

struct CTeRodoviario {
    int codigo = 0;
    int numero = 0;
    int serie = 0;
    int cfop = 0;
    QString natOp; // description of the CFOP
    int finalidade = 0;
    QString documento; // "S": other documents typed free; otherwise NF-e keys
    QDate dataEntrega;
    QString tomador; // "0" sender, "1" recipient
    QString metragem;
    QString obsFisco, obsContribuinte, chaveReferenciada;
    int codMunIni = 0, codMunFim = 0;
    QString munIni, munFim, ufIni, ufFim;
    Currency qtd, valorServico, valorCarga, aliquotaIcms, baseIcms, valorIcms, outrosTributos;
    std::optional<Currency> recebido;
    QString cst;
    std::optional<ParteCTe> remetente, destinatario;
    std::optional<VeiculoCTe> cavalo;
    QList<VeiculoCTe> reboques;
    std::optional<std::pair<QString, QString>> motorista; // name, CPF
    QList<DocumentoCTe> documentos;
    QList<SeguroCTe> seguros;

    EmitenteCTe emitente;
    int ambiente = 0;
    std::optional<int> tipoContribuinte;
    Currency pis, cofins; // percent of the service value
    std::optional<RespTecCTe> respTec;
};

// Reads the CT-e `codigo` of company `empresa` with its rows and registers. Throws Erro "CT-e não
// encontrado!" when there is none.
CTeRodoviario lerCTeRodoviario(Conexao& conexao, const Sessao& sessao, int codigo);

// The unit code ("0" m³ ... "4" litres) of a cargo unit as stored: the codes themselves, or a unit's name
// or abbreviation ("M3", "KG", "TON", "UN", "LT" ...); nullopt for a unit the layout does not have.
std::optional<int> unidadeCarga(const QString& metragem);

// Fills the model of a road CT-e. `agora` is the issue moment, `codigoNumerico` the 8-digit random code.
// Throws Erro (nothing filled is to be sent) when a vehicle is named and the tractor has no RNTRC, and when
// the cargo unit is not one of the layout's.
void preencherCTeRodoviario(fiscal::cte::TCTe& cte, const CTeRodoviario& d, const QDateTime& agora,
                            int codigoNumerico);

} // namespace ortaga::cte_docs
