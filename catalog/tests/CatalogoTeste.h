#pragma once

#include "BancoTeste.h"

#include <QString>

namespace ortaga::test {

// A fresh database with the product tables, and helpers that write the rows the catalog's tests start from.
class CatalogoTest : public BancoDadosTest {
protected:
    // A company with the required columns filled; `extras` = "COLUMN = value, ..." pairs as SQL literals.
    void inserirEmpresa(int codigo, const QString& uf, const QString& colunas = {},
                        const QString& valores = {});
    // A product of company 1, group 1, with its required columns; `colunas`/`valores` add or replace columns.
    void inserirProduto(int codigo, const QString& colunas = {}, const QString& valores = {});
    // Tables of other families that a test needs and that this build may not have yet (created as their
    // owners describe them, only when missing).
    void criarSeFaltar(const QString& tabela, const QString& ddl);
    QString texto(const QString& sql, const Parametros& p = {}) { return escalar(sql, p).toString(); }
};

} // namespace ortaga::test
