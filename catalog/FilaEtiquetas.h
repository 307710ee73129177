#pragma once

#include "Conexao.h"
#include "Currency.h"
#include "OrtaETQ.h"

#include <QList>
#include <QString>
#include <QVariant>

#include <vector>

namespace ortaga::catalogo {

// The column a label list is searched and sorted by.
enum class ColunaEtiqueta { Nenhuma, Codigo, CodBarra, Descricao, Grupo, Referencia };

// A product of the list that labels are queued from.
struct ProdutoEtiqueta {
    int codigo = 0;
    QString descricao, referencia, codbarra, unidade, localizacao, grupo;
    Currency prVenda;
    bool marcado = false; // ETQ "S"
};

// One label of the print queue (ETIQUETA_IMPRESSAO) with its product's fields.
struct ItemFilaEtiqueta {
    int codigo = 0, produto = 0, empresa = 0, qtd = 1;
    QString descricao, unidade, referencia, codbarra, localizacao, grupo;
    Currency prVenda, precoAtacado;
};

// A field placed on a label template (ETIQUETA_CAMPOS): CAMPO names the queue field printed.
struct CampoLayoutEtiqueta {
    QString campo, descricao;
    int coluna = 0, linha = 0; // millimetres from the label's origin
    QString fonte;
    int caracteres = 0;
    bool barras() const { return descricao == QStringLiteral("CÓDIGO DE BARRA"); }
};

// What printing reads of a label template (ETIQUETAS).
struct ModeloImpressaoEtiqueta {
    double largura = 0, barraAltura = 0, barraLargura = 0, barraFina = 0;
    double altura = 0, esquerda = 0, topo = 0; // the label's length and where it starts, in millimetres
    QVariant colunas;                          // 1 to 3 labels across
    QString porta, modelo;
    QString dpi = QStringLiteral("dpi203"), backfeed = QStringLiteral("bfNone"); // names as stored
};

// The label print queue of one company and the product marks it is filled from. A company only ever sees,
// fills and clears its own queue and marks.
class FilaEtiquetas {
public:
    FilaEtiquetas(Conexao& conexao, int empresa);

    // The company's products; `texto` filters the chosen column (the code by equality, the others by their
    // start), in `descendente` order of that column (the code when none).
    std::vector<ProdutoEtiqueta> produtos(ColunaEtiqueta coluna = ColunaEtiqueta::Nenhuma,
                                          const QString& texto = {}, bool descendente = false);
    void marcar(int produto, bool marcado);
    void marcarTodos(const QList<int>& produtos, bool marcado);
    // Queues `quantidade` labels of each marked product of the company and clears the marks, in one
    // transaction (a failure queues nothing and keeps the marks). Returns the labels queued.
    int adicionar(int quantidade);
    // The queue (no filter and no order but the queue number's for Nenhuma).
    std::vector<ItemFilaEtiqueta> fila(ColunaEtiqueta coluna = ColunaEtiqueta::Nenhuma,
                                       const QString& texto = {}, bool descendente = false);
    void limpar();
    // The field layout of a template, in the order stored.
    std::vector<CampoLayoutEtiqueta> campos(int etiqueta);

private:
    Conexao& m_conexao;
    int m_empresa;
};

// A queue field as printed: prices as "R$ 1.234,50", the rest as text. Throws ortaga::Erro for a name that
// is no queue field.
QString valorCampoEtiqueta(const ItemFilaEtiqueta& item, const QString& campo);

// Prints the queue on the template's printer, COLUNAS labels across each strip (the second and third at
// one and two label widths), each strip in the copies of its first label. Throws ortaga::Erro "Informe o
// número de colunas!" when COLUNAS is not 1 to 3, before anything is sent. Returns the strips printed.
int imprimirEtiquetas(etiqueta::OrtaETQ& impressora, const ModeloImpressaoEtiqueta& modelo,
                      const std::vector<CampoLayoutEtiqueta>& campos,
                      const std::vector<ItemFilaEtiqueta>& fila);

} // namespace ortaga::catalogo
