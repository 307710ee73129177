#pragma once

#include "RegrasPreco.h"
#include "uDefault.h"

class QComboBox;
class QGroupBox;
class QLabel;
class QTableWidget;

// "Ajusta Preço": re-prices the listed products (active, with a brand and a group) with one new margin on the
// sale price. F6 searches, F7 previews the new margin and price of every row, F9 applies them. Purchase
// price, cost surcharge, margin and sale price may also be typed in the grid by users who may edit.
class TFrmAjustaPreco : public TfrmDefault {
    Q_OBJECT
public:
    explicit TFrmAjustaPreco(ortaga::Contexto& contexto, QWidget* parent = nullptr);

    enum Coluna {
        ColCodigo,
        ColReferencia,
        ColCodBarra,
        ColDescricao,
        ColPrCompra,
        ColPercCusto,
        ColPrCusto,
        ColMargem,
        ColPrVenda,
        ColMargemNova,
        ColPrVendaNovo,
        NumColunas
    };

    QComboBox* cbMarca;
    QComboBox* cbGrupo;
    QGroupBox* grpLocalizar;
    QLineEdit* edtLoc;
    QTableWidget* DBGrid1;
    QLineEdit* edtNovaMargem;
    QPushButton* btnBuscar;
    QPushButton* btnVisualizar;
    QPushButton* btnAplicar;
    QLabel* lblAtencao;

    void btnBuscarClick();
    void btnVisualizarClick();
    void btnAplicarClick();
    // A click on a column title: clears the search box; one of the first four also becomes the search and
    // sort column.
    void tituloClick(int coluna);
    const QList<ortaga::catalogo::AjustePrecoMassa::Linha>& linhas() const { return m_linhas; }

protected:
    void PosOnShow() override;

private:
    void preencherGrade();
    void celulaEditada(int linha, int coluna);
    ortaga::catalogo::AjustePrecoMassa m_ajuste;
    QList<ortaga::catalogo::AjustePrecoMassa::Linha> m_linhas;
    int m_colunaBusca = ColDescricao;
    bool m_preenchendo = false;
};
