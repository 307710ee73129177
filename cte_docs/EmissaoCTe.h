#pragma once

#include "CTeRodoviario.h"
#include "Lista.h"

#include <QStringList>

// What the road CT-e entry window edits: the open row of CTE_MASTER with its carried documents and
// insurance, and the lists it chooses from. Every change is stored at once; only an open row ("A") of the
// session's company is changed.
namespace ortaga::cte_docs {

struct CabecalhoCTe {
    int codigo = 0;
    int numero = 0;
    int serie = 0;
    QString situacao;
    int cfop = 0;
    int transportador = 0; // 0: none
    QDate data, dataEntrega;
    QString placa;
    int destinatario = 0, remetente = 0;
    QString tomador = QStringLiteral("0"); // "0" sender, "1" recipient
    bool documentosAvulsos = false;        // DOCUMENTO "S": other documents instead of NF-e keys
    int finalidade = 0;                    // 0 normal, 1 complement
    QString ufIni, ufFim;
    int codMunIni = 0, codMunFim = 0;
    QString obsFisco, obsContribuinte, chaveReferenciada;
    Currency qtd;
    QString metragem; // "0" m³, "1" kg, "2" t, "3" units, "4" litres
    Currency valorCarga, valorServico;
    std::optional<Currency> recebido; // none: the service value
    QString cst;
    Currency baseIcms, aliquotaIcms, valorIcms, outrosTributos;
    QString chave, protocolo;
};

struct LinhaDocumentoCTe {
    int codigo = 0;
    qint64 numero = 0;
    QString descricao, chave;
    Currency preco, qtd, total;
};

struct LinhaSeguroCTe {
    int codigo = 0;
    SeguroCTe seguro;
};

// "ABERTO", "TRANSMITIDO" ... for a road row's status letter; empty for any other.
QString descricaoSituacaoCTe(const QString& situacao);

class EmissaoCTe {
public:
    EmissaoCTe(Conexao& conexao, const Sessao& sessao);

    std::optional<CabecalhoCTe> ler(int codigo);
    // Stores the edited fields of an open row (the municipalities' names from CIDADE). Throws Erro for a row
    // that is not open or not the company's.
    void gravar(const CabecalhoCTe& cte);

    // What the save still asks for ("Informe a Placa", "Informe o CST", "Informe a Metragem", "Informe os
    // itens da NF-e"); empty when nothing.
    QString pendencia(int codigo);

    QList<LinhaDocumentoCTe> documentos(int codigo);
    // A typed document row: its total is quantity times price, rounded half away from zero to cents. Throws
    // Erro "CFOP não encontrado!" unless the CT-e's CFOP is an active output CFOP, and as
    // CTesRodoviarios::adicionarDocumento.
    int adicionarDocumento(int codigo, const LinhaDocumentoCTe& linha);
    // Rewrites a document row (`linha.codigo`) as typed, its total again quantity times price; a NF-e key
    // another row of this CT-e carries is refused.
    void alterarDocumento(int codigo, const LinhaDocumentoCTe& linha);
    void excluirDocumento(int codigo, int documento);

    QList<LinhaSeguroCTe> seguros(int codigo);
    int adicionarSeguro(int codigo, const SeguroCTe& seguro);
    void excluirSeguro(int codigo, int seguro);

    // A new row never saved is dropped when its window closes: an open row without documents, insurance or
    // key. True when it was deleted.
    bool descartarSeNovo(int codigo);

    Lista cfops();           // active output CFOP: code and description
    Lista transportadoras(); // by name
    Lista destinatarios();   // by name
    Lista remetentes();      // by name
    Lista cidades();         // IBGE code and "name - UF", by name
    QStringList placas();    // tractors, by plate
    QStringList reboques(const QString& placa);
    QString empresa(); // the company's trade name

private:
    void exigirAberto(int codigo);
    Conexao& m_conexao;
    const Sessao& m_sessao; // the context's, followed as it changes
};

} // namespace ortaga::cte_docs
