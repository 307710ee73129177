#pragma once

#include "Conexao.h"

#include <QString>

#include <functional>

namespace ortaga::admin {

// The folder of a company's archive: "exportação" in the program's folder, then the company's CNPJ as stored
// (a masked CNPJ's "/" makes one more level). Components that would leave the folder are dropped.
QString pastaExportacao(const QString& pastaPrograma, const QString& cnpj);

// The product registers of one company in "cadastros.zip": groups, brands, payment methods, units, products,
// kit compositions and grid variants, one JSON dataset per table (column names and types, every row, nulls
// kept), keys as they are.
class ExportacaoCadastros {
public:
    // The indicator's value and caption as the work goes on.
    using Progresso = std::function<void(int valor, const QString& rotulo)>;

    ExportacaoCadastros(Conexao& conexao, int empresa);

    // Writes `pasta`/cadastros.zip (replacing an old one). Returns its path, or an empty text when the
    // company has none of these registers (no archive is written then). Throws ortaga::Erro.
    QString exportar(const QString& pasta, const Progresso& progresso = {});

    // Replaces this company's groups and products (with their compositions and variants) and the shared
    // brands, payment methods and units (the unit "UN" stays) by the archive's, in one transaction, the
    // company's code taking the place of the archive's. Returns false when the archive holds none of the
    // products, compositions or variants (nothing is changed then). Throws ortaga::Erro, with nothing
    // changed, for an archive that can't be read, an entry outside its root, or rows the database refuses.
    bool importar(const QString& arquivo, const Progresso& progresso = {});
    // The same import on a connection of its own, opened as this one is (its settings are read here, on the
    // caller's thread): the work to run on another thread, so that the window's thread stays free. The
    // progress is reported on that other thread.
    std::function<bool(const Progresso&)> importacaoSeparada(const QString& arquivo) const;

private:
    Conexao& m_conexao;
    int m_empresa;
};

} // namespace ortaga::admin
