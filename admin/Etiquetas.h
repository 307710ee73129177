#pragma once

#include "Conexao.h"
#include "OrtaETQ.h"

#include <QPoint>
#include <QRect>
#include <QString>
#include <QStringList>

#include <optional>
#include <vector>

namespace ortaga::admin {

// A label template (ETIQUETAS): sizes in millimetres.
struct Etiqueta {
    int codigo = 0;
    bool nova = false;
    QString descricao;
    double largura = 0, altura = 0, esquerda = 0, topo = 0, espacamento = 0;
    double barraAltura = 0, barraLargura = 0, barraFina = 0;
    int colunas = 0; // labels across, 1 to 3
    QString porta, modelo = QStringLiteral("etqPpla"), dpi = QStringLiteral("dpi203"),
                   backfeed = QStringLiteral("bfNone");
};

// A field placed on the label (ETIQUETA_CAMPOS).
struct CampoEtiqueta {
    int codigo = 0;    // 0: not stored yet
    QString descricao; // one of camposEtiquetaDisponiveis()
    int coluna = 0, linha = 0, fontes = 0, caracteres = 0;
};

inline constexpr int MaximoCamposEtiqueta = 5;
const QStringList& camposEtiquetaDisponiveis();
bool campoCodigoBarras(const CampoEtiqueta& c); // "CÓDIGO DE BARRA"

// The label templates and their fields. Owns its SQL.
class Etiquetas {
public:
    explicit Etiquetas(Conexao& conexao);

    std::vector<Etiqueta> lista(); // by code
    std::optional<Etiqueta> ler(int codigo);
    // A new template: reserved key, sizes 0.
    Etiqueta nova();
    std::vector<CampoEtiqueta> campos(int etiqueta);
    // Saves the template and its fields (at most five; the stored ones not in `campos` are deleted) in the
    // caller's transaction or one of its own. Returns the fields with their keys. Throws ortaga::Erro.
    std::vector<CampoEtiqueta> gravar(const Etiqueta& e, const std::vector<CampoEtiqueta>& campos);

private:
    Conexao& m_conexao;
};

// The on-screen preview: one panel per label across, its sample texts and barcode placed by the fields.
struct TextoPreview {
    QString texto;
    QPoint posicao;
    int fonte = 0;
    bool visivel = false;
};
struct PainelPreview {
    QRect area;
    TextoPreview textos[5];
    bool barraVisivel = false;
    QRect barra;
};
// COLUNAS 0 or 1 gives one panel, 2 two, 3 three, more none.
std::vector<PainelPreview> montarPreview(const Etiqueta& e, const std::vector<CampoEtiqueta>& campos);

// Test print of the preview's labels with the sample data: sets the printer up from the template, prints each
// panel's texts and barcode at their fields' places and the copies asked (1 when `copias` is not a number).
void imprimirTeste(etiqueta::OrtaETQ& impressora, const Etiqueta& e, const std::vector<CampoEtiqueta>& campos,
                   const QString& copias);

} // namespace ortaga::admin
