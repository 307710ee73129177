#pragma once

#include "Conexao.h"
#include "Produto.h"
#include "SatelitesProduto.h"
#include "Sessao.h"

#include <QDate>
#include <QList>
#include <QString>
#include <QVariant>

#include <functional>
#include <optional>

namespace ortaga::catalogo {

// Writes one ACERTA_ESTOQUE row on the caller's connection, in its transaction when one is open; returns
// its key (the next one).
int inserirAcerto(Conexao& conexao, int produto, const QDate& data, const QString& es, Quantidade qtdA,
                  Quantidade qtdF, const QVariant& transacao = QVariant(),
                  const QVariant& fabrica = QVariant());

// EMPRESA.BLOQUEAR_ESTOQUE_NEGATIVO of the company is "S".
bool bloqueiaEstoqueNegativo(Conexao& conexao, int empresa);

// Real stock (QTD_A, QTD_ATUAL) or fiscal stock (QTD_F, QTD_FISCAL).
enum class ModoAcerto { Real = 1, Fiscal = 2 };

// A product as the adjustment screen shows it.
struct ProdutoAcerto {
    int codigo = 0;
    QString descricao;
    Quantidade real{};   // QTD_ATUAL
    Quantidade fiscal{}; // QTD_FISCAL
    bool grade = false;
    QString codigoBarras{};
    QString referencia{};
};

// One entry of the list.
struct LinhaAcerto {
    int codigo = 0;
    int produto = 0; // FKPRODUTO
    QDate data;
    QString es;          // "E" or "S"
    Quantidade real{};   // QTD_A (none: 0)
    Quantidade fiscal{}; // QTD_F (none: 0)
    QString descricao;   // the product's (empty when it is gone)
};

// A new adjustment entry: the product, "E" or "S" and the quantity of the screen's mode.
struct NovoAcerto {
    int produto = 0;
    QString es;
    Quantidade quantidade;
};

// Stock adjustment entries (ACERTA_ESTOQUE) made by hand, and the zeroing of negative stock. Saving an entry
// moves the stock through the stock service and writes the row in one transaction; deleting undoes the
// movement and removes the row in one transaction; the zeroing of all products is one transaction.
class AcertosEstoque {
public:
    AcertosEstoque(Conexao& conexao, const Sessao& sessao);

    // Entries of the period with a quantity of the mode; `coluna` 1 product code, 2 description (from the
    // start, or anywhere when the company searches by part), 3 quantity at least the text (decimal comma),
    // 0 none. Ordered by that column (0 date).
    QList<LinhaAcerto> listar(ModoAcerto modo, const QDate& inicio, const QDate& fim, int coluna,
                              const QString& texto, bool decrescente);
    std::optional<ProdutoAcerto> produto(int codigo);
    // Products for the description look-up (CODIGO, DESCRICAO), by description.
    QList<ProdutoAcerto> produtos();
    // The first product (by description) whose barcode starts with the text trimmed; 0 when none.
    int porCodigoBarras(const QString& texto);
    // The first product whose reference is the text; 0 when none.
    int porReferencia(const QString& texto);
    // The product's variants, by key.
    QList<LinhaGrade> grade(int produto);

    // Checks and saves a new entry; `grade` is the variant panel as typed (null while it is hidden), stored
    // as typed in the same transaction. Throws ErroCampo with the first failed check ("FKPRODUTO", "E_S",
    // "QTD"), Erro from the stock service. Returns the entry's key.
    int gravar(ModoAcerto modo, const NovoAcerto& acerto, const QList<LinhaGrade>* grade, const QDate& hoje);
    // Undoes the entry's movement and deletes it.
    void excluir(ModoAcerto modo, int codigo);

    // Every product whose real stock is below zero goes back to zero, each logged as an "E" entry of the
    // change made. `progresso(feitos, total)` after each product. Returns how many were corrected.
    int zerarNegativos(const QDate& hoje, const std::function<void(int, int)>& progresso = {});

private:
    int primeiro(const QString& sql, const QVariant& valor);

    Conexao& m_conexao;
    const Sessao& m_sessao; // the company is read at each call
};

} // namespace ortaga::catalogo
