#pragma once

#include "FilaEtiquetas.h"
#include "OrtaETQ.h"
#include "uDefault.h"

#include <memory>
#include <vector>

class QCheckBox;
class QComboBox;
class QGroupBox;
class QLineEdit;
class QPushButton;
class QStackedWidget;
class QTableWidget;
class QWidget;

namespace ortaga::admin {
class Etiquetas;
}

// "Impressão de Etiquetas": the current company's label print queue. F2 lists the products, where a click
// marks or unmarks one and F6 queues the quantity asked of each marked product; F3 empties the queue; F4
// chooses a label template and "Confirmar" prints the queue on its printer.
class TfrmEtiquetas : public TfrmDefault {
    Q_OBJECT
public:
    explicit TfrmEtiquetas(ortaga::Contexto& contexto, QWidget* parent = nullptr);
    ~TfrmEtiquetas() override;

    QStackedWidget* paginas;
    QWidget* tsFila;
    QWidget* tsProdutos;
    QGroupBox* grpLocalizarFila;
    QLineEdit* edtLocalizarFila;
    QTableWidget* grdFila; // "Código>>", "Cód. Barras", "Descrição", "Grupo", "Qtd"
    QPushButton* btnPesquisar;
    QPushButton* btnLimpar;
    QPushButton* btnImprimir;
    QGroupBox* grpLocalizarProdutos;
    QLineEdit* edtLocalizarProdutos;
    QLineEdit* edtQtd;
    QTableWidget* grdProdutos; // "__", "Código>>", "Cód. Barras", "Descrição", "Grupo"
    QCheckBox* chkTodos;
    QPushButton* btnAdicionar;
    QPushButton* btnCancelar;
    QWidget* pnlImpressao;
    QComboBox* cbEtiqueta;
    QPushButton* btnConfirmar;
    QPushButton* btnCancelarImpressao;

    // The label printer; tests replace its delivery.
    ortaga::etiqueta::OrtaETQ impressora;

    void btnPesquisarClick();
    void btnLimparClick();
    void btnImprimirClick();
    // Prints the queue with the chosen template; false when refused or failed (the message was shown).
    bool btnConfirmarClick();
    void btnAdicionarClick();
    void voltarFila();
    // Marks or unmarks the product of a row of the product list.
    void alternarMarca(int linha);
    void marcarTodos(bool marcado);
    // Title click on either grid: the column searched and sorted by (the same one again turns the order).
    void escolherColuna(QTableWidget* grade, int coluna);
    void carregarFila();
    void carregarProdutos();
    const std::vector<ortaga::catalogo::ItemFilaEtiqueta>& itensFila() const { return m_fila; }
    const std::vector<ortaga::catalogo::ProdutoEtiqueta>& produtos() const { return m_produtos; }

protected:
    void PosOnShow() override;

private:
    ortaga::catalogo::ColunaEtiqueta colunaFila() const;
    ortaga::catalogo::ColunaEtiqueta colunaProdutos() const;
    void ajustarTitulos(QTableWidget* grade, QGroupBox* grupo, const QString& tecla);
    void ajustarDigitos();
    std::unique_ptr<ortaga::catalogo::FilaEtiquetas> m_filaServico;
    std::unique_ptr<ortaga::admin::Etiquetas> m_etiquetas;
    std::vector<ortaga::catalogo::ItemFilaEtiqueta> m_fila;
    std::vector<ortaga::catalogo::ProdutoEtiqueta> m_produtos;
    int m_idx = 2;
    bool m_descendente = false;
    QTableWidget* m_gradeOrdem = nullptr;
};
