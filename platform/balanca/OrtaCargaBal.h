#pragma once

#include "Currency.h"

#include <QString>
#include <QStringList>

#include <functional>
#include <vector>

namespace ortaga::balanca {

// Scale models in the order the settings and the model choice keep them.
enum class TModelo {
    modFilizola,
    modToledo,
    modUrano,
    modUranoS,
    modToledoMGV5,
    modToledoMGV6,
    modToledoMGV7,
    modUranoURF32,
    modRamuza,
    modToledoMGV5Ver1,
    modTriunfoRdc429
};
enum class TTipoVenda { tpvPeso, tpvUnidade, tpvEAN13 };
enum class TTipoValidade { tpvDias, tpvMeses };

struct TSetor {
    int Codigo = 1;
    QString Descricao;
};

// One product of the load.
struct TOrtaCargaBalItem {
    int ModeloEtiqueta = 1;
    TTipoVenda Tipo = TTipoVenda::tpvPeso;
    TSetor Setor;
    qint64 Codigo = 0;
    QString Descricao;
    Currency ValorVenda;
    TTipoValidade TipoValidade = TTipoValidade::tpvDias;
    int Validade = 0;
};

// Writes the product files of a scale model's loading software into a folder. Descriptions are cut to the
// layout's width and have no line breaks or field separators; amounts and codes that do not fit their
// fields stop the load with the product named, before any file is written.
class TOrtaCargaBal {
public:
    TModelo Modelo = TModelo::modFilizola;
    std::vector<TOrtaCargaBalItem> Produtos;
    // (message, step, steps) while the files are written.
    std::function<void(const QString&, int, int)> Progresso;

    // The names of the files the model's loader reads.
    static QStringList arquivosDoModelo(TModelo modelo);
    static QStringList nomesModelos(); // as the model choice shows them

    // Writes every file of the model into `pasta` (which must exist), replacing older ones only once each
    // new file is complete. Throws ortaga::Erro.
    void GerarArquivos(const QString& pasta);
};

} // namespace ortaga::balanca
